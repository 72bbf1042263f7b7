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

} // namespace

// One peer, kept while what it has sent so far begins the request and hung up on as soon as the
// request is complete, turns out to be anything else, or has not come in time. Nothing longer than
// the request is ever buffered, whatever a peer pours in.
class RequestConnection final : public QObject {
  public:
    RequestConnection(Descriptor socket, RaiseRequestServer &server)
        : QObject(&server), socket_(std::move(socket)),
          readable_(socket_.fd(), QSocketNotifier::Read), server_(server) {
        connect(&readable_, &QSocketNotifier::activated, this, guarded([this] { examine(); }));
        patience_.setSingleShot(true);
        connect(&patience_, &QTimer::timeout, this, guarded([this] { hangUp(); }));
        patience_.start(requestPatienceMs);
    }

    bool isOpen() const { return socket_.isOpen(); }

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
            server_.raise_();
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
        auto *connection = new RequestConnection(std::move(next.connection), *this);
        connection->examine();
        if (connection->isOpen()) {
            reading_.append(connection);
        }
        if (reading_.size() > readingAtOnce) {
            reading_.front()->hangUp();
        }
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
