#pragma once

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO that nobody writes to, as `mkfifo` leaves one in a file's place: whoever opens it to read
// waits for a writer. As it goes it opens its writing end once, which lets a reader stuck at the
// open through to the end of the data, so that a test that failed on it ends instead of hanging.
class FifoWithoutWriter {
  public:
    explicit FifoWithoutWriter(const QString &path)
        : path_(QFile::encodeName(path)), made_(::mkfifo(path_.constData(), 0600) == 0) {}
    ~FifoWithoutWriter() {
        letStuckReadersThrough();
        if (made_) {
            ::unlink(path_.constData());
        }
    }
    FifoWithoutWriter(const FifoWithoutWriter &) = delete;
    FifoWithoutWriter &operator=(const FifoWithoutWriter &) = delete;

    bool made() const { return made_; }

    // Without a reader there, the open fails at once and nothing happens.
    void letStuckReadersThrough() const {
        const int writer = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            ::close(writer);
        }
    }

  private:
    QByteArray path_;
    bool made_;
};
