#include "core/settings/SettingsFile.h"

#include "core/AppError.h"
#include "core/SystemText.h"
#include "core/settings/SettingsCodec.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// Both return 0 or the error that stopped them.
int writeAll(int descriptor, const QByteArray &bytes) {
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        data += written;
        left -= written;
    }
    return 0;
}

// Some file systems report a failed write only when the data goes to the disk.
int flushToDisk(int descriptor) {
    return ::fsync(descriptor) == 0 ? 0 : errno;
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

// Two running clocks of the user's may save at the same moment, and both would use the one fixed
// name of the new file (see ReplacementFile) and write over a file in place: one waits for the
// other's save to end. The turn is a lock on a file in the user's runtime folder that no one else
// may open, so that no one else can hold it and stall the clock's interface with it; all the
// user's saves share it, as they take a moment each.
class SaveTurn {
  public:
    explicit SaveTurn(const QByteArray &folder) {
        lock_ = openPrivateLock();
        if (lock_ >= 0) {
            while (::flock(lock_, LOCK_EX) != 0 && errno == EINTR) {
            }
            return;
        }
        lockFolderBriefly(folder);
    }
    ~SaveTurn() {
        if (lock_ >= 0)
            ::close(lock_);
    }
    SaveTurn(const SaveTurn &) = delete;
    SaveTurn &operator=(const SaveTurn &) = delete;

  private:
    // Where the runtime folder is not the user's alone, or the file there is not theirs alone,
    // someone else could hold the lock.
    static int openPrivateLock() {
        const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
        struct stat status {};
        if (!folder.startsWith('/') || ::lstat(folder.constData(), &status) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
            (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return -1;
        const QByteArray path = folder + "/tikkel_2-settings.lock";
        const int lock =
            ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (lock < 0)
            return -1;
        if (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid() || (status.st_mode & 077) != 0 || status.st_nlink != 1) {
            ::close(lock);
            return -1;
        }
        return lock;
    }

    // Without a private runtime folder, the lock is on the settings' folder, which anyone who may
    // read the folder can hold as well: it is waited for a moment, as long as a save of the
    // user's takes, and then the save goes on without it rather than stall the clock.
    void lockFolderBriefly(const QByteArray &folder) {
        lock_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock_ < 0)
            return;
        for (int attempt = 0; attempt < folderLockAttempts; ++attempt) {
            if (::flock(lock_, LOCK_EX | LOCK_NB) == 0)
                return;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            const timespec pause{0, folderLockPauseNs};
            ::nanosleep(&pause, nullptr);
        }
    }

    static constexpr int folderLockAttempts = 100;
    static constexpr long folderLockPauseNs = 10'000'000;

    int lock_ = -1;
};

// The new file beside the one it is to replace, under one fixed name, so that a save killed
// half-way leaves this one file behind for the next save to take over, instead of a pile of
// them. Made in the save's turn, and removed again unless it took that place.
class ReplacementFile {
  public:
    explicit ReplacementFile(const QByteArray &target) {
        const qsizetype slash = target.lastIndexOf('/');
        path_ = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".new";
        // A file under that name is what a killed save left behind: nobody else writes it in
        // this save's turn. A new file, rather than that one, so that it cannot keep the
        // left-behind file's permissions or anything a link leads to.
        ::unlink(path_.constData());
        descriptor_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        openError_ = descriptor_ >= 0 ? 0 : errno;
    }
    ~ReplacementFile() {
        if (descriptor_ >= 0) {
            if (!placed_)
                ::unlink(path_.constData());
            ::close(descriptor_);
        }
    }
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    bool created() const { return descriptor_ >= 0; }
    int openError() const { return openError_; }

    // Each step returns 0 or the error that stopped it.
    int write(const QByteArray &bytes) { return writeAll(descriptor_, bytes); }
    int takePermissionsOf(const QByteArray &target) {
        struct stat status {};
        if (::stat(target.constData(), &status) != 0)
            return errno == ENOENT ? 0 : errno;
        return ::fchmod(descriptor_, status.st_mode & 07777) == 0 ? 0 : errno;
    }
    int flush() { return flushToDisk(descriptor_); }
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

// A folder of someone else's may still hold a settings file that this user may write.
bool refusedByTheFolder(int error) {
    return error == EACCES || error == EPERM;
}

// Where the folder refuses a new file in the old one's place, the old file itself is written over
// when this user may write it. Unlike a replacement, a save cut short here leaves the file short.
// Where there is no regular file to write over, the folder's refusal is the cause to report.
void writeInPlace(const QString &path, const QByteArray &target, const QByteArray &bytes,
                  int folderRefusal) {
    struct stat status {};
    if (::lstat(target.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        failToCreate(path, folderRefusal);
    // The target is already the end of any chain of links; a link put there since is not
    // followed. Non-blocking, so that a FIFO put there since cannot stall the program at open.
    Descriptor file(::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        failToCreate(path, errno);
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        failToCreate(path, folderRefusal);
    failToCreateOn(path, ::ftruncate(file.get(), 0) == 0 ? 0 : errno);
    failToCreateOn(path, writeAll(file.get(), bytes));
    failToCreateOn(path, flushToDisk(file.get()));
}

// A file the user may not write is kept as it is, as an editor keeps it: whoever made it read-only
// meant it to stay, though replacing it would only need the folder's permission.
bool mayNotWrite(const QByteArray &target) {
    return ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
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
    if (mayNotWrite(target))
        failToCreate(path, EACCES);
    // Writing over the file in place happens in the save's turn too, so that two clocks saving at
    // once take turns there as well.
    const qsizetype slash = target.lastIndexOf('/');
    const SaveTurn turn(slash < 0 ? QByteArray(".") : target.left(slash + 1));
    ReplacementFile replacement(target);
    if (!replacement.created()) {
        if (!refusedByTheFolder(replacement.openError()))
            failToCreate(path, replacement.openError());
        writeInPlace(path, target, bytes, replacement.openError());
        return;
    }
    // In this order, each step only after the one before it succeeded.
    failToCreateOn(path, replacement.takePermissionsOf(target));
    failToCreateOn(path, replacement.write(bytes));
    failToCreateOn(path, replacement.flush());
    const int replaceError = replacement.replace(target);
    if (refusedByTheFolder(replaceError))
        writeInPlace(path, target, bytes, replaceError);
    else
        failToCreateOn(path, replaceError);
}
