#include "app/RaiseRequest.h"

#include "ui/HandlerGuard.h"

#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

// Only a wedged or missing peer makes the sender wait this long, and then start-up goes on.
constexpr int sendTimeoutMs = 1000;

// Later starts wait here while the event loop is busy; no one starts the clock this often by hand.
constexpr int waitingConnections = 50;

// A later start sends the whole request at once; one not all there after this long is not coming.
constexpr int requestPatienceMs = 1000;

// Connections read at a time. A later start's request is heard as it is accepted, so only peers
// that hold back keep a place here, and the oldest of them gives way to a newcomer.
constexpr qsizetype readingAtOnce = 8;

// Connections taken from the queue before the event loop gets its turn again: a peer that keeps
// connecting cannot keep the clock's windows waiting.
constexpr int acceptedAtOnce = 16;

// The scene window is raised at most once in this long. Raising it asks the window manager to
// restack and refocus, so a flood of requests would swamp the desktop; the requests that come
// within it are heard as one, at its end.
constexpr int raiseIntervalMs = 500;

enum class Heard { Request, NotYet, Nothing };

// Reads what the peer has sent on, into received, never past the request's length: whether that
// is the request, its beginning still coming, or anything else (closed or broken before the
// request was complete included).
Heard readRequest(int socket, QByteArray &received) {
    const qsizetype before = received.size();
    received.resize(raiseRequestLine.size());
    ssize_t count;
    do {
        count = ::read(socket, received.data() + before, received.size() - before);
    } while (count < 0 && errno == EINTR);
    const int readError = count < 0 ? errno : 0;
    received.resize(before + std::max<ssize_t>(count, 0));
    if (readError == EAGAIN || readError == EWOULDBLOCK) {
        return Heard::NotYet;
    }
    if (count <= 0 || !raiseRequestLine.startsWith(received)) {
        return Heard::Nothing;
    }
    return received.size() < raiseRequestLine.size() ? Heard::NotYet : Heard::Request;
}

} // namespace

// One peer whose request had not all come in when it was accepted, kept while what it has sent
// so far begins the request and hung up on as soon as the request is complete, turns out to be
// anything else, or has not come in time. Nothing longer than the request is ever buffered,
// whatever a peer pours in.
class RequestConnection final : public QObject {
  public:
    RequestConnection(Descriptor socket, QByteArray received, RaiseRequestServer &server)
        : QObject(&server), socket_(std::move(socket)),
          readable_(socket_.fd(), QSocketNotifier::Read), server_(server),
          received_(std::move(received)) {
        connect(&readable_, &QSocketNotifier::activated, this, guarded([this] { examine(); }));
        patience_.setSingleShot(true);
        connect(&patience_, &QTimer::timeout, this, guarded([this] { hangUp(); }));
        patience_.start(requestPatienceMs);
    }

    void examine() {
        const Heard heard = readRequest(socket_.fd(), received_);
        if (heard == Heard::NotYet) {
            return;
        }
        hangUp();
        if (heard == Heard::Request) {
            server_.raiseSoon();
        }
    }

    void hangUp() {
        // The notifier lets go of the descriptor before it is closed and its number reused.
        readable_.setEnabled(false);
        patience_.stop();
        socket_ = Descriptor();
        server_.reading_.removeOne(this);
        deleteLater();
    }

  private:
    Descriptor socket_;
    QSocketNotifier readable_;
    QTimer patience_;
    RaiseRequestServer &server_; // its connections are its children
    QByteArray received_;
};

std::unique_ptr<RaiseRequestServer> RaiseRequestServer::listen(const QString &socketPath,
                                                               Raise raise) {
    ::unlink(QFile::encodeName(socketPath).constData());
    Descriptor listener = listenAt(socketPath, waitingConnections);
    if (!listener.isOpen()) {
        return nullptr;
    }
    return std::unique_ptr<RaiseRequestServer>(
        new RaiseRequestServer(std::move(listener), socketPath, std::move(raise)));
}

RaiseRequestServer::RaiseRequestServer(Descriptor listener, const QString &socketPath, Raise raise)
    : listener_(std::move(listener)), socketFile_(QFile::encodeName(socketPath)),
      incoming_(listener_.fd(), QSocketNotifier::Read), raise_(std::move(raise)) {
    connect(&incoming_, &QSocketNotifier::activated, this,
            guarded([this] { acceptConnections(); }));
    raiseHold_.setSingleShot(true);
    raiseHold_.setInterval(raiseIntervalMs);
    connect(&raiseHold_, &QTimer::timeout, this, guarded([this] {
        if (raiseAsked_) {
            raiseAsked_ = false;
            raiseNow();
        }
    }));
}

RaiseRequestServer::~RaiseRequestServer() {
    stopListening();
}

// A peer that sent its request whole before it was accepted, as a later start does, is heard and
// let go at once, without anything kept for it.
void RaiseRequestServer::acceptConnections() {
    for (int accepted = 0; accepted < acceptedAtOnce; ++accepted) {
        Accepted next = acceptNext(listener_.fd());
        if (next.listenerFailed) {
            stopListening();
        }
        if (!next.connection.isOpen()) {
            return;
        }
        QByteArray received;
        const Heard heard = readRequest(next.connection.fd(), received);
        if (heard == Heard::Request) {
            raiseSoon();
        } else if (heard == Heard::NotYet) {
            reading_.append(
                new RequestConnection(std::move(next.connection), std::move(received), *this));
            if (reading_.size() > readingAtOnce) {
                reading_.front()->hangUp();
            }
        }
    }
}

void RaiseRequestServer::raiseSoon() {
    if (raiseHold_.isActive()) {
        raiseAsked_ = true;
    } else {
        raiseNow();
    }
}

void RaiseRequestServer::raiseNow() {
    raiseHold_.start();
    raise_();
}

void RaiseRequestServer::stopListening() {
    if (!listener_.isOpen()) {
        return;
    }
    incoming_.setEnabled(false);
    listener_ = Descriptor();
    ::unlink(socketFile_.constData());
}

bool sendRaiseRequest(const QString &socketPath) {
    const QDeadlineTimer deadline(sendTimeoutMs);
    const Descriptor socket = connectTo(socketPath, deadline);
    return socket.isOpen() && writeAll(socket.fd(), raiseRequestLine, deadline);
}
