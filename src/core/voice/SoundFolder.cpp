/*
 * Searches the folders in list order, so an earlier folder's file hides a later one's.
 */
#include "core/voice/SoundFolder.h"

#include "core/voice/SoundFileLookup.h"

#include <QDir>

QString soundFilePath(const QStringList &soundFolders, const QString &name) {
    for (const QString &folder : soundFolders) {
        const QString found = findSoundFile(folder, name);
        if (!found.isEmpty()) {
            return found;
        }
    }
    // The empty list is tested first because last() needs at least one element.
    return QDir(soundFolders.isEmpty() ? QString() : soundFolders.last()).filePath(name);
}
