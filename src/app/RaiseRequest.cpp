#include "app/RaiseRequest.h"

#include "ui/HandlerGuard.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

// Only a wedged or missing peer makes the sender wait this long, and then start-up goes on.
constexpr int sendTimeoutMs = 1000;

// Later starts wait here while the event loop is busy; no one starts the clock this often by hand.
constexpr int waitingConnections = 50;

// One peer, kept while what it has sent so far begins the request and hung up on as soon as the
// request is complete or turns out to be anything else. Nothing longer than the request is ever
// buffered, whatever a peer pours in, and a peer that sends nothing holds up no one.
class RequestConnection final : public QObject {
  public:
    RequestConnection(Descriptor socket, const RaiseRequestServer::Raise &raise, QObject *server)
        : QObject(server), socket_(std::move(socket)),
          readable_(socket_.fd(), QSocketNotifier::Read), raise_(raise) {
        connect(&readable_, &QSocketNotifier::activated, this, guarded([this] { examine(); }));
    }

  private:
    void examine() {
        const qsizetype before = received_.size();
        received_.resize(raiseRequestLine.size());
        ssize_t count;
        do {
            count = ::read(socket_.fd(), received_.data() + before, received_.size() - before);
        } while (count < 0 && errno == EINTR);
        const int readError = count < 0 ? errno : 0;
        received_.resize(before + std::max<ssize_t>(count, 0));
        if (readError == EAGAIN || readError == EWOULDBLOCK) {
            return;
        }
        // Closed or broken before the request was complete: nothing to hear.
        const bool onTheWay = count > 0 && raiseRequestLine.startsWith(received_);
        if (onTheWay && received_.size() < raiseRequestLine.size()) {
            return;
        }
        hangUp();
        if (onTheWay) {
            raise_();
        }
    }

    void hangUp() {
        // The notifier lets go of the descriptor before it is closed and its number reused.
        readable_.setEnabled(false);
        socket_ = Descriptor();
        deleteLater();
    }

    Descriptor socket_;
    QSocketNotifier readable_;
    const RaiseRequestServer::Raise &raise_; // the server's: its connections are its children
    QByteArray received_;
};

} // namespace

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
}

RaiseRequestServer::~RaiseRequestServer() {
    stopListening();
}

void RaiseRequestServer::acceptConnections() {
    for (;;) {
        Accepted next = acceptNext(listener_.fd());
        if (next.listenerFailed) {
            stopListening();
        }
        if (!next.connection.isOpen()) {
            return;
        }
        new RequestConnection(std::move(next.connection), raise_, this);
    }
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
