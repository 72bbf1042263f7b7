#include "platform/ExecutableFolder.h"

#include <QFile>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The kernel's own record of the file this process runs, whatever its name is made of; empty
// where it cannot be read.
QByteArray executableBytes() {
    QByteArray path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || length >= path.size()) {
        return {};
    }
    path.truncate(length);
    return path;
}

} // namespace

std::optional<QString> fileSystemName(const QByteArray &bytes) {
    const QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) != bytes) {
        return std::nullopt;
    }
    return name;
}

QString folderOfExecutable(const QByteArray &executablePath) {
    const qsizetype slash = executablePath.lastIndexOf('/');
    if (!executablePath.startsWith('/') || slash < 0) {
        return {};
    }
    return fileSystemName(executablePath.left(slash + 1)).value_or(QString());
}

QString executableFilePath() {
    return fileSystemName(executableBytes()).value_or(QString());
}

QString folderReachedByDescriptor(const QByteArray &folder) {
    const int descriptor = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    return descriptorFolderPrefix + QString::number(descriptor) + QLatin1Char('/');
}

// Found once: a folder reached by a descriptor keeps that descriptor for the program's life.
QString executableFolder() {
    static const QString folder = [] {
        const QByteArray executable = executableBytes();
        const QString named = folderOfExecutable(executable);
        const qsizetype slash = executable.lastIndexOf('/');
        if (!named.isEmpty() || !executable.startsWith('/') || slash < 0) {
            return named;
        }
        return folderReachedByDescriptor(executable.left(slash + 1));
    }();
    return folder;
}
