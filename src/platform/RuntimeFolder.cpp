/*
 * Finds a folder that belongs to the effective user alone and points the process environment at
 * it. The session's own folder is preferred if isPrivateFolder accepts it, else one is made under
 * /tmp and put to the same test. shareRuntimeFolder then publishes the chosen folder, and a bus
 * address if none is set.
 */
#include "platform/RuntimeFolder.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QString> privateRuntimeFolder() {
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeFolder.isEmpty() && isPrivateFolder(runtimeFolder)) {
        return runtimeFolder;
    }
    return privateFolderUnder(QStringLiteral("/tmp"), QStringLiteral("tikkel_2"));
}

std::optional<QString> privateFolderUnder(const QString &base, const QString &name) {
    const QString folder = QStringLiteral("%1/%2-%3").arg(base, name).arg(geteuid());
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    if (!isPrivateFolder(folder)) {
        return std::nullopt;
    }
    return folder;
}

void shareRuntimeFolder(const QString &folder) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        // Must be read before XDG_RUNTIME_DIR is overwritten below, or the user's bus would be
        // sought in the new folder.
        const QString usersRuntimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString usersBus = usersRuntimeFolder + QStringLiteral("/bus");
        struct stat status {};
        const bool usersBusThere = !usersRuntimeFolder.isEmpty() &&
                                   ::stat(QFile::encodeName(usersBus).constData(), &status) == 0 &&
                                   S_ISSOCK(status.st_mode);
        const QString bus = usersBusThere ? usersBus : folder + QStringLiteral("/bus");
        // D-Bus addresses need special bytes percent-encoded. Slashes may stay, but a tilde, which
        // Qt would leave alone, is forced: "/run/a~b" becomes "/run/a%7Eb".
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                "unix:path=" + QFile::encodeName(bus).toPercentEncoding("/", "~"));
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

bool isPrivateFolder(const QString &path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return false;
    }
    // Reading by others is tolerated, writing is not: mode 0755 passes, 0775 fails on the group's
    // write bit.
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
