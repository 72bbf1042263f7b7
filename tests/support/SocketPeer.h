#pragma once

// Any local program of ours talking to the raise-request socket: it sends whatever bytes it is
// given, as much as the socket takes at a time, and never blocks, so that the server may run in
// the same thread.

#include "platform/LocalSocket.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <sys/socket.h>

class SocketPeer {
  public:
    explicit SocketPeer(const QString &socketPath)
        : socket_(connectTo(socketPath, QDeadlineTimer(30000))) {}

    bool isConnected() const { return socket_.isOpen(); }

    // Queues bytes behind what has not gone out yet and sends what the socket takes now.
    void send(const QByteArray &bytes) {
        unsent_ += bytes;
        pour();
    }

    // Sends more of what is queued; true once the other side has hung up, only then has it surely
    // read all it was going to.
    bool hungUp() {
        if (!pour()) {
            return true;
        }
        char byte;
        const ssize_t count = ::recv(socket_.fd(), &byte, 1, MSG_DONTWAIT);
        return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

  private:
    // False when the other side has hung up.
    bool pour() {
        while (!unsent_.isEmpty()) {
            const ssize_t count = ::send(socket_.fd(), unsent_.constData(), unsent_.size(),
                                         MSG_DONTWAIT | MSG_NOSIGNAL);
            if (count < 0) {
                return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            }
            unsent_.remove(0, count);
        }
        return true;
    }

    Descriptor socket_;
    QByteArray unsent_;
};
