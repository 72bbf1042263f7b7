#pragma once

#include <QFont>

// The windows were laid out for Tahoma, with Japanese drawn by the system's proportional gothic.
// Wine's metric-compatible Tahoma (Debian's fonts-wine) is loaded where it is installed, and IPA
// P Gothic (fonts-ipafont-gothic), whose kana are narrow enough for those boxes, draws the
// Japanese, so that the texts fit their fixed boxes. Without them the nearest fonts stand in.
void loadTahoma();

QFont tahoma(int pixelSize, bool bold = false, bool italic = false);

// The monospaced Japanese gothic, for texts set in it on purpose: IPA Gothic shares its metrics.
QFont japaneseGothic(int pixelSize, bool bold = false);

// The proportional Japanese gothic for the message boxes, whose texts mix Japanese with file
// names: it draws the Latin letters too, so that a quote in the text looks the same beside a
// kana as beside a letter. The font a box would take by itself draws each by its neighbours'
// script, a full-width quote next to a kana and a narrow one next to a letter.
QFont messageFont();
