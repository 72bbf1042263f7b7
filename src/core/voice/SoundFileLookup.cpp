#include "core/voice/SoundFileLookup.h"

#include <QDir>
#include <QFileInfo>

QString findSoundFile(const QString &folder, const QString &name) {
    const QDir dir(folder);
    const QString exactPath = dir.filePath(name);
    if (QFileInfo(exactPath).isFile()) {
        return exactPath;
    }
    // Sorted by name, so that of several spellings the same one wins on every run.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return dir.filePath(entry);
        }
    }
    return {};
}
