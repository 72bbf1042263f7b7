#pragma once

#include "platform/LocalSocket.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

// A later start asks the running instance to bring its scene window forward through a local
// socket that only our own user can reach. The request is this one fixed line; a connection that
// sends anything else, or not all of it within a second, is dropped unheard. Only a few
// connections are read at a time, so that a peer holding many open takes none of the clock's
// descriptors beyond those. The window is raised at once, and then no more than once in half a
// second however many requests come: those within that time are heard as one.
inline const QByteArray raiseRequestLine = QByteArrayLiteral("tikkel_2 raise\n");

class RequestConnection;

class RaiseRequestServer final : public QObject {
  public:
    using Raise = std::function<void()>;

    // Listens at socketPath, first clearing away a socket left behind by an instance that ended
    // without closing it. Only the holder of the instance lock may do this: anyone else would
    // take the running instance's socket away. Nothing when the socket cannot be set up, a path
    // too long for a socket address included.
    static std::unique_ptr<RaiseRequestServer> listen(const QString &socketPath, Raise raise);
    // Takes the socket file away with the listener, so that later starts find no one to ask.
    ~RaiseRequestServer() override;

  private:
    RaiseRequestServer(Descriptor listener, const QString &socketPath, Raise raise);
    void acceptConnections();
    void stopListening();
    void raiseSoon();
    void raiseNow();
    friend class RequestConnection;

    Descriptor listener_;
    QByteArray socketFile_;
    QSocketNotifier incoming_;
    Raise raise_;
    // Runs from a raise for the interval in which no other raise is made.
    QTimer raiseHold_;
    // A request came while the raise was held.
    bool raiseAsked_ = false;
    // The connections being read, oldest first.
    QList<RequestConnection *> reading_;
};

// Sends the request to the instance listening at socketPath; true when all of it went out. The
// running instance reads it whenever its event loop gets to it, so this never waits on that; a
// wedged instance that accepts no connection makes it give up after a second.
bool sendRaiseRequest(const QString &socketPath);
