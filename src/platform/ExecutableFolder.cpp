#include "platform/ExecutableFolder.h"

#include <QFile>
#include <climits>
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

QString executableFolder() {
    return folderOfExecutable(executableBytes());
}
