/*
 * Carries a one-line raise request from one process to another over a local socket. The server
 * peeks at each connection until its bytes either complete raiseRequestLine or depart from it,
 * then drops the connection and calls the raise callback only on a full match. The sender
 * connects, writes the line and reports whether it went out in time.
 */
#include "platform/RaiseRequest.h"

#include "platform/HandlerGuard.h"

#include <QLocalSocket>

namespace {

// Only a wedged or missing peer makes the sender wait this long, and then start-up goes on.
constexpr int sendTimeoutMs = 1000;

} // namespace

std::unique_ptr<RaiseRequestServer> RaiseRequestServer::listen(const QString &socketPath,
                                                               Raise raise) {
    std::unique_ptr<RaiseRequestServer> server(new RaiseRequestServer(std::move(raise)));
    // A socket file left by a crashed process would make listen() fail. A live server's file is
    // removed just the same, so no other instance may be serving this path.
    QLocalServer::removeServer(socketPath);
    server->server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->server_.listen(socketPath)) {
        return nullptr;
    }
    return server;
}

RaiseRequestServer::RaiseRequestServer(Raise raise) : raise_(std::move(raise)) {
    connect(&server_, &QLocalServer::newConnection, this, guarded([this] { acceptConnections(); }));
}

void RaiseRequestServer::acceptConnections() {
    while (QLocalSocket *connection = server_.nextPendingConnection()) {
        // Nothing longer than the request is ever buffered, whatever a peer pours in.
        connection->setReadBufferSize(raiseRequestLine.size());
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QLocalSocket::readyRead, this,
                guarded([this, connection] { examine(connection); }));
        // Bytes that arrived before readyRead was connected may bring no further signal, so look
        // once now.
        examine(connection);
    }
}

void RaiseRequestServer::examine(QLocalSocket *connection) {
    // Peeking leaves the bytes in the buffer, so each look compares from the start of the line; an
    // empty or partial match waits for more.
    const QByteArray received = connection->peek(raiseRequestLine.size());
    const bool onTheWay = raiseRequestLine.startsWith(received);
    if (onTheWay && received.size() < raiseRequestLine.size()) {
        return;
    }
    connection->abort();
    connection->deleteLater();
    if (onTheWay) {
        raise_();
    }
}

bool sendRaiseRequest(const QString &socketPath) {
    QLocalSocket socket;
    socket.connectToServer(socketPath, QIODevice::WriteOnly);
    if (!socket.waitForConnected(sendTimeoutMs)) {
        return false;
    }
    const bool queued = socket.write(raiseRequestLine) == raiseRequestLine.size();
    socket.flush();
    const bool sent =
        queued && (socket.bytesToWrite() == 0 || socket.waitForBytesWritten(sendTimeoutMs));
    socket.disconnectFromServer();
    return sent;
}
