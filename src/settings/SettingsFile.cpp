#include "settings/SettingsFile.h"

#include "platform/AppError.h"
#include "settings/SettingsCodec.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OpenFile {
  public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    int descriptor() const { return descriptor_; }

  private:
    int descriptor_;
};

// The system's own words for the error, in the user's language where the system has them.
[[noreturn]] void failToOpen(const QString &path, int error) {
    throw AppError(openErrorMessage(path, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

QByteArray readSettingsFile(const QString &path) {
    // Non-blocking, so that a FIFO put in the file's place cannot stall the program at open.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        failToOpen(path, errno);
    const OpenFile file(descriptor);

    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0)
        failToOpen(path, errno);
    if (S_ISDIR(status.st_mode))
        failToOpen(path, EISDIR);

    // Read up to the limit rather than trust the size, which a device or a growing file can belie.
    QByteArray bytes;
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.descriptor(), chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            failToOpen(path, errno);
        if (count == 0)
            return bytes;
        if (bytes.size() + count > settingsFileSizeLimit)
            failToOpen(path, EFBIG);
        bytes.append(chunk, count);
    }
}

void writeSettingsFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(createErrorMessage(path, file.errorString()));
}
