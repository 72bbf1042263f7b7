#pragma once

#include <QFont>

// The windows were laid out for Tahoma. Wine's metric-compatible Tahoma (Debian's fonts-wine) is
// loaded where it is installed, so that texts fit their fixed boxes; without it the nearest sans
// serif stands in. Japanese glyphs come from the system's CJK font either way.
void loadTahoma();

QFont tahoma(int pixelSize, bool bold = false, bool italic = false);
