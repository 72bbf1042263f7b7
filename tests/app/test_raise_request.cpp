// The running instance's side of the raise request: only the one fixed line raises, whatever
// else a peer sends is dropped.

#include "app/RaiseRequest.h"
#include "support/SocketPeer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

qsizetype openDescriptors() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

// While it lives, the process may open no descriptor beyond those it has open now: the next
// accept fails as it would in a process that has run out of them.
class DescriptorsRunOut {
  public:
    DescriptorsRunOut() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorsRunOut() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    DescriptorsRunOut(const DescriptorsRunOut &) = delete;
    DescriptorsRunOut &operator=(const DescriptorsRunOut &) = delete;

  private:
    rlimit saved_{};
};

// While it lives, the process may hold this many descriptors, as far as the hard limit lets it.
class MoreDescriptors {
  public:
    explicit MoreDescriptors(rlim_t wanted) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit raised = saved_;
        raised.rlim_cur = std::min(std::max(saved_.rlim_cur, wanted), saved_.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &raised);
    }
    ~MoreDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    MoreDescriptors(const MoreDescriptors &) = delete;
    MoreDescriptors &operator=(const MoreDescriptors &) = delete;

  private:
    rlimit saved_{};
};

bool hungUpOn(const Descriptor &peer) {
    char byte;
    const ssize_t count = ::recv(peer.fd(), &byte, 1, MSG_DONTWAIT);
    return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Ends the server's listening, one way or another, and gives it the time it needs for that.
using EndListening =
    std::function<void(std::unique_ptr<RaiseRequestServer> &server, const QString &socketPath)>;

} // namespace

Q_DECLARE_METATYPE(EndListening)

class TestRaiseRequest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString socketPath() const { return folder.filePath(QStringLiteral("raise.socket")); }
    int raised = 0;
    std::unique_ptr<RaiseRequestServer> server;

  private slots:
    void init() {
        raised = 0;
        server = RaiseRequestServer::listen(socketPath(), [this] { ++raised; });
        QVERIFY(server);
    }
    void cleanup() { server.reset(); }

    void requestRaisesOnce() {
        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 1);
        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 2);
    }

    void requestTwiceOnOneConnectionRaisesOnceAndHangsUp() {
        SocketPeer peer(socketPath());
        QVERIFY(peer.isConnected());
        peer.send(raiseRequestLine + raiseRequestLine);
        QTRY_VERIFY(peer.hungUp());
        QCOMPARE(raised, 1);
    }

    void requestInPiecesRaises() {
        SocketPeer peer(socketPath());
        QVERIFY(peer.isConnected());
        for (const char byte : raiseRequestLine) {
            QCOMPARE(raised, 0);
            peer.send(QByteArray(1, byte));
            QTest::qWait(0);
        }
        QTRY_COMPARE(raised, 1);
    }

    void strangerIsHungUpOn_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::newRow("other words") << QByteArray("hello\n");
        QTest::newRow("shouted") << raiseRequestLine.toUpper();
        QTest::newRow("something before the request") << " " + raiseRequestLine;
        QTest::newRow("other line end") << raiseRequestLine.chopped(1) + "\r\n";
        QTest::newRow("zero bytes") << QByteArray(64 * 1024, '\0');
        QTest::newRow("flood") << QByteArray(4 * 1024 * 1024, 'x');
    }
    void strangerIsHungUpOn() {
        QFETCH(QByteArray, words);
        SocketPeer peer(socketPath());
        QVERIFY(peer.isConnected());
        peer.send(words);
        QTRY_VERIFY(peer.hungUp());
        QCOMPARE(raised, 0);
        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 1);
    }

    void unfinishedRequestRaisesNothing_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("first half") << raiseRequestLine.left(raiseRequestLine.size() / 2);
        QTest::newRow("all but the line end") << raiseRequestLine.chopped(1);
    }
    void unfinishedRequestRaisesNothing() {
        QFETCH(QByteArray, words);
        {
            SocketPeer peer(socketPath());
            QVERIFY(peer.isConnected());
            peer.send(words);
        }
        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 1);
        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 2);
    }

    // Whatever a peer sends before it hangs up, and however long it stays, the server keeps no
    // descriptor of it afterwards: a running clock meets many later starts.
    void peerThatHangsUpLeavesNothingOpen_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<int>("raises");
        QTest::newRow("nothing") << QByteArray() << 0;
        QTest::newRow("first half") << raiseRequestLine.left(raiseRequestLine.size() / 2) << 0;
        QTest::newRow("all but the line end") << raiseRequestLine.chopped(1) << 0;
        QTest::newRow("the request") << raiseRequestLine << 1;
        QTest::newRow("other words") << QByteArray("hello\n") << 0;
        QTest::newRow("flood") << QByteArray(1024 * 1024, 'x') << 0;
    }
    void peerThatHangsUpLeavesNothingOpen() {
        QFETCH(QByteArray, words);
        QFETCH(int, raises);
        const qsizetype baseline = openDescriptors();
        {
            SocketPeer peer(socketPath());
            QVERIFY(peer.isConnected());
            peer.send(words);
            // Still there while a later start is heard.
            QVERIFY(sendRaiseRequest(socketPath()));
            QTRY_COMPARE(raised, raises + 1);
        }
        QVERIFY2(QTest::qWaitFor([&] { return openDescriptors() == baseline; }),
                 qPrintable(QStringLiteral("%1 descriptors open, %2 before the peer came")
                                .arg(openDescriptors())
                                .arg(baseline)));
    }

    void listenerThatEndsTakesItsSocketAway_data() {
        QTest::addColumn<EndListening>("endListening");
        QTest::newRow("server closed") << EndListening(
            [](std::unique_ptr<RaiseRequestServer> &server, const QString &) { server.reset(); });
        // A listener that cannot accept stays readable; listening on would spin for good.
        QTest::newRow("accepting finds no descriptor free")
            << EndListening([](std::unique_ptr<RaiseRequestServer> &, const QString &socketPath) {
                   const DescriptorsRunOut runOut;
                   (void)QTest::qWaitFor([&] { return !QFileInfo::exists(socketPath); });
               });
    }
    void listenerThatEndsTakesItsSocketAway() {
        QFETCH(EndListening, endListening);
        SocketPeer waiting(socketPath());
        QVERIFY(waiting.isConnected());

        endListening(server, socketPath());

        QVERIFY(!QFileInfo::exists(socketPath()));
        QVERIFY2(QTest::qWaitFor([&] { return waiting.hungUp(); }),
                 "a peer waiting to be accepted is not hung up on");
        QVERIFY(!sendRaiseRequest(socketPath()));
        QCOMPARE(raised, 0);
    }

    void socketLeftBehindIsReplaced() {
        server.reset();
        QFile leftBehind(socketPath());
        QVERIFY(leftBehind.open(QIODevice::WriteOnly));
        leftBehind.close();
        server = RaiseRequestServer::listen(socketPath(), [this] { ++raised; });
        QVERIFY(server);
        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 1);
    }

    void waitingPeersHoldUpNoOne() {
        SocketPeer silent(socketPath());
        SocketPeer halfway(socketPath());
        QVERIFY(silent.isConnected() && halfway.isConnected());
        const qsizetype half = raiseRequestLine.size() / 2;
        halfway.send(raiseRequestLine.left(half));

        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 1);
        QVERIFY(!silent.hungUp());
        QVERIFY(!halfway.hungUp());

        halfway.send(raiseRequestLine.mid(half));
        QTRY_COMPARE(raised, 2);
        QTRY_VERIFY(halfway.hungUp());
    }

    // A process of our user opens a thousand connections and sends half the request on each: the
    // clock reads only a few of them at a time, still hears a later start, and lets go of every
    // one of them soon while the peer holds them open.
    void peerHoldingManyHalfRequestsTakesFewDescriptors() {
        constexpr int connections = 1000;
        constexpr qsizetype fewAtATime = 16;
        const MoreDescriptors room(connections + 256);
        const QByteArray half = raiseRequestLine.left(raiseRequestLine.size() / 2);
        const qsizetype baseline = openDescriptors();
        std::vector<Descriptor> peers;
        qsizetype mostHeld = 0;
        const auto heldByTheServer = [&] {
            return openDescriptors() - baseline - static_cast<qsizetype>(peers.size());
        };
        const QDeadlineTimer giveUp(60000);
        while (peers.size() < connections && !giveUp.hasExpired()) {
            Descriptor peer = connectTo(socketPath(), QDeadlineTimer(0));
            if (!peer.isOpen()) {
                // The queue is full until the server gets to it.
                QTest::qWait(1);
                mostHeld = std::max(mostHeld, heldByTheServer());
                continue;
            }
            QCOMPARE(::send(peer.fd(), half.constData(), half.size(), MSG_NOSIGNAL),
                     ssize_t(half.size()));
            peers.push_back(std::move(peer));
        }
        QVERIFY2(peers.size() == connections,
                 qPrintable(QStringLiteral("only %1 connections in a minute").arg(peers.size())));
        QTest::qWait(10);
        mostHeld = std::max(mostHeld, heldByTheServer());
        QVERIFY2(mostHeld <= fewAtATime,
                 qPrintable(QStringLiteral("the server held %1 connections").arg(mostHeld)));

        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 1);

        const auto allHungUpOn = [&] { return std::all_of(peers.begin(), peers.end(), hungUpOn); };
        QVERIFY2(QTest::qWaitFor(allHungUpOn, 10000),
                 "after ten seconds, the server still reads unfinished requests");
        QCOMPARE(heldByTheServer(), 0);
        QCOMPARE(raised, 1);
    }

    // A script of our user's pours requests in, as fast as the socket takes them: the scene
    // window is raised at once and then at most once in half a second, the last request is not
    // lost, and every connection is let go of.
    void burstOfRequestsRaisesAFewTimes() {
        constexpr int requests = 500;
        QElapsedTimer burst;
        qint64 lastRaise = 0;
        server.reset();
        server = RaiseRequestServer::listen(socketPath(), [&] {
            ++raised;
            lastRaise = burst.elapsed();
        });
        QVERIFY(server);
        const qsizetype baseline = openDescriptors();
        std::atomic<int> sent = 0;
        std::atomic<bool> done = false;
        burst.start();
        std::thread peer([&] {
            for (int request = 0; request < requests; ++request) {
                sent += sendRaiseRequest(socketPath()) ? 1 : 0;
            }
            done = true;
        });
        const bool ended = QTest::qWaitFor([&] { return done.load(); }, 60000);
        peer.join();
        QVERIFY2(ended, "the requests were not all sent in a minute");
        QCOMPARE(sent.load(), requests);

        QVERIFY2(QTest::qWaitFor([&] { return raised >= 2; }, 5000),
                 qPrintable(QStringLiteral("%1 raises").arg(raised)));
        QTest::qWait(1500);
        // Half a second apart, give or take the timer's own slack.
        QVERIFY2(raised <= 2 + lastRaise / 400,
                 qPrintable(QStringLiteral("%1 raises in %2 ms").arg(raised).arg(lastRaise)));
        QVERIFY2(QTest::qWaitFor([&] { return openDescriptors() == baseline; }),
                 qPrintable(QStringLiteral("%1 descriptors open, %2 before the burst")
                                .arg(openDescriptors())
                                .arg(baseline)));
    }

    void socketIsForOurUserAlone() {
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(socketPath()).constData(), &status), 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        QCOMPARE(status.st_mode & 07777, mode_t(S_IRUSR | S_IWUSR));
    }

    // The path goes into a fixed-size socket address; one that does not fit must not be cut
    // short into somebody else's path.
    void socketPathOnlyAsLongAsTheAddressHolds_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fits");
        const QString start = folder.filePath(QStringLiteral("x"));
        const qsizetype longest = sizeof(sockaddr_un::sun_path) - 1;
        QTest::newRow("longest that fits")
            << start + QString(longest - start.size(), QLatin1Char('y')) << true;
        QTest::newRow("one byte too long")
            << start + QString(longest + 1 - start.size(), QLatin1Char('y')) << false;
        QTest::newRow("empty") << QString() << false;
    }
    void socketPathOnlyAsLongAsTheAddressHolds() {
        QFETCH(QString, path);
        QFETCH(bool, fits);
        int raisedThere = 0;
        const std::unique_ptr<RaiseRequestServer> there =
            RaiseRequestServer::listen(path, [&raisedThere] { ++raisedThere; });
        QCOMPARE(bool(there), fits);
        QCOMPARE(sendRaiseRequest(path), fits);
        QTRY_COMPARE(raisedThere, fits ? 1 : 0);
        const QStringList expected = fits ? QStringList{"raise.socket", QFileInfo(path).fileName()}
                                          : QStringList{"raise.socket"};
        QCOMPARE(QDir(folder.path()).entryList(QDir::System | QDir::Files, QDir::Name), expected);
    }

    // An instance whose event loop is stuck accepts no connection; once its queue is full, a
    // later start must give up on it and go on.
    void requestToAWedgedInstanceGivesUp() {
        server.reset();
        const Descriptor wedged = listenAt(socketPath(), 0);
        QVERIFY(wedged.isOpen());
        std::vector<Descriptor> queued;
        for (;;) {
            Descriptor waiting = connectTo(socketPath(), QDeadlineTimer(0));
            if (!waiting.isOpen()) {
                break;
            }
            queued.push_back(std::move(waiting));
        }
        QVERIFY(!queued.empty());
        QVERIFY(!sendRaiseRequest(socketPath()));
    }

    void requestWithNoOneListeningFails() {
        server.reset();
        QVERIFY(!sendRaiseRequest(socketPath()));
        QVERIFY(!sendRaiseRequest(folder.filePath(QStringLiteral("never-there.socket"))));
    }
};

QTEST_GUILESS_MAIN(TestRaiseRequest)
#include "test_raise_request.moc"
