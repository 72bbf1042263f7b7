#pragma once

#include "platform/Descriptor.h"

#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>

// Plain AF_UNIX stream sockets, so that a local request needs no more than Qt Core: Qt's own local
// sockets would bring QtNetwork and its Kerberos and proxy libraries into every start.

// A non-blocking socket listening at path, a socket file that only our user may connect to;
// backlog connections may wait there to be accepted. Closed when the socket cannot be set up,
// also when path does not fit into a socket address: a shortened path would be someone else's.
// Whatever is at path already makes it fail; clearing it away is up to the caller.
Descriptor listenAt(const QString &path, int backlog);

struct Accepted {
    Descriptor connection; // closed when no connection is waiting
    // The listener broke down (out of descriptors, for one). It stays readable then, and
    // accepting on would only spin.
    bool listenerFailed = false;
};

// The next connection waiting at listener, non-blocking.
Accepted acceptNext(int listener);

// A non-blocking connection to the socket at path, tried until deadline while the listener's
// queue is full. Closed when there is no such socket, no one listens, or time is up.
Descriptor connectTo(const QString &path, const QDeadlineTimer &deadline);

// Writes all of bytes, waiting for room until deadline; false when not all of it went out. A peer
// that has hung up makes it fail, never raises SIGPIPE.
bool writeAll(int fd, QByteArrayView bytes, const QDeadlineTimer &deadline);
