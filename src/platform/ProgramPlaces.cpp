/*
 * Works out the paths of the settings file and sound folders, and gives a user their first
 * settings file. The base folders come from the environment and are passed into programPlaces(),
 * which picks a layout with a single look at the disk. Only placeUserSettings() changes anything
 * on disk, and it has to run before the settings are loaded.
 */
#include "platform/ProgramPlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString programName = QStringLiteral("tekuteku");
const QString settingsName = QStringLiteral("set.DATA");
const QString soundFolderName = QStringLiteral("oto");

QString baseFolder(const char *variable, const QString &defaultUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    // An unset, empty or relative value falls through to the default, so the result never depends
    // on the working directory.
    if (QDir::isAbsolutePath(value)) {
        return QDir::cleanPath(value);
    }
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + defaultUnderHome);
}

} // namespace

QString userConfigHome() {
    return baseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString userDataHome() {
    return baseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

ProgramPlaces portablePlaces(const QString &executableFolder) {
    const QDir beside(executableFolder);
    return {false, beside.filePath(settingsName), QString(), {beside.filePath(soundFolderName)}};
}

ProgramPlaces programPlaces(const QString &executableFolder, const QString &configHome,
                            const QString &dataHome) {
    const QDir userSettings(configHome + QLatin1Char('/') + programName);
    const QDir userData(dataHome + QLatin1Char('/') + programName);
    // Tested first, because an empty folder would turn the path built below into one starting at
    // the root.
    if (executableFolder.isEmpty()) {
        return {false,
                userSettings.filePath(settingsName),
                QString(),
                {userData.filePath(soundFolderName)},
                true};
    }
    // A program in /usr/bin looks in /usr/share/tekuteku.
    const QDir installedData(
        QDir::cleanPath(executableFolder + QStringLiteral("/../share/") + programName));
    if (!QFileInfo(installedData.filePath(soundFolderName)).isDir()) {
        return portablePlaces(executableFolder);
    }
    return {true,
            userSettings.filePath(settingsName),
            installedData.filePath(settingsName),
            {userData.filePath(soundFolderName), installedData.filePath(soundFolderName)}};
}

void placeUserSettings(const ProgramPlaces &places) {
    // exists() follows links and is false for a dangling one, so the link itself is tested too and
    // left alone.
    if (!(places.installed || places.folderUnnamed) || QFileInfo(places.settingsFile).exists() ||
        QFileInfo(places.settingsFile).isSymLink()) {
        return;
    }
    const QString folder = QFileInfo(places.settingsFile).absolutePath();
    // The folder is made before the default is looked at, so it exists for a later save even
    // without a default.
    if (!QDir().mkpath(folder) || places.defaultSettingsFile.isEmpty()) {
        return;
    }
    // Copied under a temporary name and renamed into place, never over a file (Qt renames with
    // RENAME_NOREPLACE), so that a second first start at the same moment neither reads a
    // half-written file nor replaces the first one's.
    QFile source(places.defaultSettingsFile);
    if (!source.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray content = source.readAll();
    // The process id keeps two simultaneous starts from writing to the same temporary file.
    const QString partial = places.settingsFile + QStringLiteral(".new-") +
                            QString::number(QCoreApplication::applicationPid());
    QFile copy(partial);
    // write() may only fill a buffer; flush() brings out a full disk before the rename.
    if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
        copy.write(content) == content.size() && copy.flush()) {
        copy.close();
        if (QFile::rename(partial, places.settingsFile)) {
            return;
        }
    }
    // Also reached when the rename was refused because a settings file had appeared meanwhile.
    QFile::remove(partial);
}
