#pragma once

#include <QString>

// The path to play for a sound name: the file of that name in the sound folder "oto" next to
// the executable, found with or without regard to case. When there is no such file the plain
// path is given all the same, and the player sounds its default alert for it.
QString soundFilePath(const QString &executableFolder, const QString &name);
