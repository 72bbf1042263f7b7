#include "platform/InstanceLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only a plain file of ours may serve as the lock: a FIFO or a device in its place would not
// lock like a file.
bool isOwnPlainFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid();
}

} // namespace

InstanceLockState holdInstanceLock(const QString &lockFilePath) {
    const int fd =
        ::open(QFile::encodeName(lockFilePath).constData(),
               O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return InstanceLockState::Unavailable;
    }
    if (!isOwnPlainFile(fd)) {
        ::close(fd);
        return InstanceLockState::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return InstanceLockState::Held; // fd stays open for the rest of the process
    }
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? InstanceLockState::Busy : InstanceLockState::Unavailable;
}
