#pragma once

#include <QString>
#include <QStringList>

// The path to play for a sound name: the file of that name in the first of the sound folders
// that holds one, found with or without regard to case. When none does, the plain path in the
// last folder is given all the same, and the player sounds its default alert for it.
QString soundFilePath(const QStringList &soundFolders, const QString &name);
