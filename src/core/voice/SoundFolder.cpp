#include "core/voice/SoundFolder.h"

#include "core/voice/SoundFileLookup.h"

#include <QDir>

QString soundFilePath(const QString &executableFolder, const QString &name) {
    const QString folder = QDir(executableFolder).filePath(QStringLiteral("oto"));
    const QString found = findSoundFile(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}
