#include "settings/SettingsFile.h"

#include "platform/AppError.h"
#include "settings/SettingsCodec.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's own words for an error, in Japanese like the message around them, where the
// system has its Japanese messages; otherwise in the system's plain words.
QString systemText(int error) {
    static const locale_t japanese = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", locale_t(nullptr));
    return japanese ? QString::fromUtf8(strerror_l(error, japanese))
                    : QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void failToOpen(const QString &path, int error) {
    throw AppError(openErrorMessage(path, systemText(error)));
}

[[noreturn]] void failToCreate(const QString &path, int error) {
    throw AppError(createErrorMessage(path, systemText(error)));
}

void failToCreateOn(const QString &path, int error) {
    if (error != 0)
        failToCreate(path, error);
}

class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return descriptor_; }

  private:
    int descriptor_;
};

// A new file beside the one it is to replace; removed again unless it took that file's place.
class ReplacementFile {
  public:
    explicit ReplacementFile(const QByteArray &target) {
        const qsizetype slash = target.lastIndexOf('/');
        const QByteArray folder = target.left(slash + 1);
        const QByteArray name = target.mid(slash + 1);
        // A fresh name each try; O_EXCL makes sure no other file is ever overwritten.
        for (int attempt = 0; attempt < 16; ++attempt) {
            path_ = folder + '.' + name + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate(), 36);
            descriptor_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            openError_ = descriptor_ >= 0 ? 0 : errno;
            if (openError_ != EEXIST)
                return;
        }
    }
    ~ReplacementFile() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!placed_ && created())
            ::unlink(path_.constData());
    }
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    bool created() const { return descriptor_ >= 0 || closed_; }
    int openError() const { return openError_; }

    // Each step returns 0 or the error that stopped it.
    int write(const QByteArray &bytes) {
        const char *data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(descriptor_, data, static_cast<size_t>(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return errno;
            data += written;
            left -= written;
        }
        return 0;
    }
    int takePermissionsOf(const QByteArray &target) {
        struct stat status {};
        if (::stat(target.constData(), &status) != 0)
            return errno == ENOENT ? 0 : errno;
        return ::fchmod(descriptor_, status.st_mode & 07777) == 0 ? 0 : errno;
    }
    // Closing is part of writing: some file systems report a failed write only here.
    int finish() {
        if (::fsync(descriptor_) != 0)
            return errno;
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        closed_ = true;
        return result == 0 ? 0 : errno;
    }
    int replace(const QByteArray &target) {
        if (::rename(path_.constData(), target.constData()) != 0)
            return errno;
        placed_ = true;
        return 0;
    }

  private:
    QByteArray path_;
    int descriptor_ = -1;
    int openError_ = 0;
    bool closed_ = false;
    bool placed_ = false;
};

// The file a write really replaces: the end of a chain of links, or the path itself while
// there is no such file yet.
QByteArray replacedFile(const QByteArray &path) {
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved) != nullptr)
        return resolved;
    return path;
}

} // namespace

QByteArray readSettingsFile(const QString &path) {
    // Non-blocking, so that a FIFO put in the file's place cannot stall the program at open.
    Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        failToOpen(path, errno);

    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        failToOpen(path, errno);
    if (S_ISDIR(status.st_mode))
        failToOpen(path, EISDIR);

    // Read up to the limit rather than trust the size, which a device or a growing file can belie.
    QByteArray bytes;
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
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
    const QByteArray target = replacedFile(QFile::encodeName(path));
    ReplacementFile replacement(target);
    if (!replacement.created())
        failToCreate(path, replacement.openError());
    // In this order, each step only after the one before it succeeded.
    failToCreateOn(path, replacement.takePermissionsOf(target));
    failToCreateOn(path, replacement.write(bytes));
    failToCreateOn(path, replacement.finish());
    failToCreateOn(path, replacement.replace(target));
}
