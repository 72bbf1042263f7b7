// The running instance's side of the raise request: only the one fixed line raises, whatever
// else a peer sends is dropped.

#include "platform/RaiseRequest.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

class TestRaiseRequest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // The folder lasts for the whole run, so every test listens at this same path, one after the
    // other.
    QString socketPath() const { return folder.filePath(QStringLiteral("raise.socket")); }
    int raised = 0;
    // Held by pointer so that a test can end the server early, to stand for an instance that is
    // gone, and start another.
    std::unique_ptr<RaiseRequestServer> server;

  private slots:
    void init() {
        raised = 0;
        server = RaiseRequestServer::listen(socketPath(), [this] { ++raised; });
        QVERIFY(server);
    }
    // Ends the server before the next init listens at the same path.
    void cleanup() { server.reset(); }

    void requestRaisesOnce() {
        QVERIFY(sendRaiseRequest(socketPath()));
        // The count is awaited, as the request is taken in by the event loop, which QTRY_COMPARE
        // keeps running.
        QTRY_COMPARE(raised, 1);
        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 2);
    }

    void requestTwiceOnOneConnectionRaisesOnceAndHangsUp() {
        QLocalSocket peer;
        peer.connectToServer(socketPath());
        QVERIFY(peer.waitForConnected());
        // Both lines go out in one write, so the second is already on its way when the first
        // raises. The count is read only after the server has hung up, when nothing more can come
        // from this peer.
        peer.write(raiseRequestLine + raiseRequestLine);
        peer.flush();
        QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(raised, 1);
    }

    void requestInPiecesRaises() {
        QLocalSocket peer;
        peer.connectToServer(socketPath());
        QVERIFY(peer.waitForConnected());
        for (const char byte : raiseRequestLine) {
            // Checked before each byte goes out, so nothing short of the complete line may raise.
            QCOMPARE(raised, 0);
            peer.write(&byte, 1);
            peer.flush();
            // Lets the event loop run between the bytes, so that the server can see them as
            // separate pieces.
            QTest::qWait(0);
        }
        QTRY_COMPARE(raised, 1);
    }

    void strangerIsHungUpOn_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::newRow("other words") << QByteArray("hello\n");
        QTest::newRow("shouted") << raiseRequestLine.toUpper();
        QTest::newRow("something before the request") << " " + raiseRequestLine;
        // Takes off the last character, the line end, and puts a different one in its place; the
        // words themselves are right.
        QTest::newRow("other line end") << raiseRequestLine.chopped(1) + "\r\n";
        QTest::newRow("zero bytes") << QByteArray(64 * 1024, '\0');
        QTest::newRow("flood") << QByteArray(4 * 1024 * 1024, 'x');
    }
    void strangerIsHungUpOn() {
        QFETCH(QByteArray, words);
        QLocalSocket peer;
        peer.connectToServer(socketPath());
        QVERIFY(peer.waitForConnected());
        peer.write(words);
        QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(raised, 0);
        // Hanging up on a stranger must not cost the server its ability to take the next proper
        // request.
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
            QLocalSocket peer;
            peer.connectToServer(socketPath());
            QVERIFY(peer.waitForConnected());
            peer.write(words);
            peer.flush();
            // The block ends this peer before the proper requests are sent.
            peer.disconnectFromServer();
        }
        QVERIFY(sendRaiseRequest(socketPath()));
        // A count of exactly 1, then 2, shows that the unfinished words neither raised by
        // themselves nor got mixed into the request after them.
        QTRY_COMPARE(raised, 1);
        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 2);
    }

    void socketLeftBehindIsReplaced() {
        server.reset();
        // An ordinary file stands in for the socket of an instance that ended without tidying up;
        // listening must succeed although the path is taken.
        QFile leftBehind(socketPath());
        QVERIFY(leftBehind.open(QIODevice::WriteOnly));
        leftBehind.close();
        server = RaiseRequestServer::listen(socketPath(), [this] { ++raised; });
        QVERIFY(server);
        QVERIFY(sendRaiseRequest(socketPath()));
        QTRY_COMPARE(raised, 1);
    }

    void socketIsForOurUserAlone() {
        const QFileInfo socket(socketPath());
        QCOMPARE(socket.permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    void requestWithNoOneListeningFails() {
        server.reset();
        // Two ways of finding no one: a path whose server has ended, and one where there never was
        // a server.
        QVERIFY(!sendRaiseRequest(socketPath()));
        QVERIFY(!sendRaiseRequest(folder.filePath(QStringLiteral("never-there.socket"))));
    }
};

QTEST_GUILESS_MAIN(TestRaiseRequest)
#include "test_raise_request.moc"
