#include "platform/LocalSocket.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

// A full queue at the listener empties only as its event loop gets round to it; until then the
// connection is tried again this often.
constexpr int connectRetryMs = 10;

struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;

    const sockaddr *get() const { return reinterpret_cast<const sockaddr *>(&address); }
};

// Nothing for a path the address cannot hold whole: an empty one would bind to an abstract name
// anyone can reach, and a long one would be cut short.
std::optional<SocketAddress> socketAddress(const QString &path) {
    const QByteArray encoded = QFile::encodeName(path);
    SocketAddress socket;
    if (encoded.isEmpty() || encoded.contains('\0') ||
        static_cast<std::size_t>(encoded.size()) >= sizeof socket.address.sun_path) {
        return std::nullopt;
    }
    socket.address.sun_family = AF_UNIX;
    std::memcpy(socket.address.sun_path, encoded.constData(), encoded.size());
    socket.length = offsetof(sockaddr_un, sun_path) + encoded.size() + 1;
    return socket;
}

Descriptor newSocket() {
    return Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Waits until fd is ready for events or deadline; false when time ran out first.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline) {
    pollfd watched{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, static_cast<int>(deadline.remainingTime()));
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
    }
}

int pendingError(int fd) {
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 ? error : errno;
}

} // namespace

Descriptor listenAt(const QString &path, int backlog) {
    const std::optional<SocketAddress> address = socketAddress(path);
    if (!address) {
        return Descriptor();
    }
    Descriptor listener = newSocket();
    // The socket file takes its mode from the socket, so it is born private: there is no moment
    // in which another user could connect, and the process-wide umask stays untouched.
    if (!listener.isOpen() || ::fchmod(listener.fd(), S_IRUSR | S_IWUSR) != 0 ||
        ::bind(listener.fd(), address->get(), address->length) != 0 ||
        ::listen(listener.fd(), backlog) != 0) {
        return Descriptor();
    }
    return listener;
}

Accepted acceptNext(int listener) {
    for (;;) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            return {Descriptor(fd), false};
        }
        // A peer that gave up while waiting in the queue says nothing about the listener.
        if (errno != EINTR && errno != ECONNABORTED) {
            return {Descriptor(), errno != EAGAIN && errno != EWOULDBLOCK};
        }
    }
}

Descriptor connectTo(const QString &path, const QDeadlineTimer &deadline) {
    const std::optional<SocketAddress> address = socketAddress(path);
    if (!address) {
        return Descriptor();
    }
    Descriptor socket = newSocket();
    if (!socket.isOpen()) {
        return Descriptor();
    }
    while (::connect(socket.fd(), address->get(), address->length) != 0) {
        if (errno == EINPROGRESS || errno == EINTR) {
            // The connection goes on by itself; it is done once the socket is writable.
            const bool connected =
                waitFor(socket.fd(), POLLOUT, deadline) && pendingError(socket.fd()) == 0;
            return connected ? std::move(socket) : Descriptor();
        }
        if (errno != EAGAIN || deadline.hasExpired()) {
            return Descriptor();
        }
        ::poll(nullptr, 0,
               static_cast<int>(std::min<qint64>(connectRetryMs, deadline.remainingTime())));
    }
    return socket;
}

bool writeAll(int fd, QByteArrayView bytes, const QDeadlineTimer &deadline) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written > 0) {
            bytes = bytes.sliced(written);
            continue;
        }
        const bool tryAgain =
            written < 0 && (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) &&
                                               waitFor(fd, POLLOUT, deadline)));
        if (!tryAgain) {
            return false;
        }
    }
    return true;
}
