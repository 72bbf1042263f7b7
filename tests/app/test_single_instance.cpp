// Two real processes: a stand-in for the running clock, started here, and the second start run
// in this process.

#include "app/SingleInstance.h"
#include "support/SocketPeer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

struct ShownNotice {
    QString caption;
    QString text;
    bool operator==(const ShownNotice &) const = default;
};

class FirstInstance {
  public:
    explicit FirstInstance(const QString &runtimeFolder) {
        process_.start(QStringLiteral(INSTANCE_HOLDER), {runtimeFolder});
    }
    ~FirstInstance() {
        process_.kill();
        process_.waitForFinished();
    }

    // The next line it prints; empty when none comes.
    QByteArray nextLine() {
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(30000)) {
                return {};
            }
        }
        return process_.readLine().trimmed();
    }

    // Ends it the hard way, as a crash would, and returns everything it printed but never read.
    QByteArray killAndCollect() {
        process_.kill();
        process_.waitForFinished();
        return process_.readAllStandardOutput();
    }

  private:
    QProcess process_;
};

void sendGarbage(const QString &socketPath, const QByteArray &garbage) {
    SocketPeer peer(socketPath);
    QVERIFY(peer.isConnected());
    peer.send(garbage);
    // The server hangs up on a stranger's words; only then has it surely read them.
    QTRY_VERIFY_WITH_TIMEOUT(peer.hungUp(), 30000);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QList<ShownNotice> notices;
    int raisedHere = 0;

    DoubleStartNotice recordNotice() {
        return [this](const QString &caption, const QString &text) {
            notices.append({caption, text});
        };
    }
    RaiseRequestServer::Raise countRaises() {
        return [this] { ++raisedHere; };
    }

  private slots:
    void init() {
        // A process keeps every lock it takes, so each case gets a folder of its own.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        notices.clear();
        raisedHere = 0;
    }

    void secondStartShowsTheNoticeThenRaisesTheFirst() {
        FirstInstance first(folder->path());
        QCOMPARE(first.nextLine(), "serving");

        const SingleInstance second =
            checkSingleInstance(folder->path(), recordNotice(), countRaises());

        QCOMPARE(second.lock, InstanceLockState::Busy);
        QVERIFY(!second.raiseRequests);
        const QList<ShownNotice> expected{
            {QStringLiteral("二重起動のお知らせ"),
             QStringLiteral("********** てくてくどけいは既に起動されています。**********")}};
        QCOMPARE(notices, expected);
        QCOMPARE(first.nextLine(), "raise");
        QCOMPARE(raisedHere, 0);
    }

    void garbageToTheFirstRaisesNothing() {
        FirstInstance first(folder->path());
        QCOMPARE(first.nextLine(), "serving");
        sendGarbage(raiseRequestSocketPath(folder->path()), "raise\n");
        sendGarbage(raiseRequestSocketPath(folder->path()), "GET / HTTP/1.0\r\n\r\n");

        QVERIFY(sendRaiseRequest(raiseRequestSocketPath(folder->path())));
        QCOMPARE(first.nextLine(), "raise");
        QCOMPARE(first.killAndCollect(), QByteArray());
    }

    void lockOfAKilledInstanceIsFreeAgain() {
        {
            FirstInstance first(folder->path());
            QCOMPARE(first.nextLine(), "serving");
            QCOMPARE(first.killAndCollect(), QByteArray());
        }

        const SingleInstance next =
            checkSingleInstance(folder->path(), recordNotice(), countRaises());

        QCOMPARE(next.lock, InstanceLockState::Held);
        QVERIFY(notices.isEmpty());
        // The killed instance left its socket behind; the new holder serves in its place.
        QVERIFY(next.raiseRequests);
        QVERIFY(sendRaiseRequest(raiseRequestSocketPath(folder->path())));
        QTRY_COMPARE(raisedHere, 1);
    }

    void nothingShownWhenNoPrivateFolderIsFound() {
        const SingleInstance instance =
            checkSingleInstance(std::nullopt, recordNotice(), countRaises());
        QCOMPARE(instance.lock, InstanceLockState::Unavailable);
        QVERIFY(!instance.raiseRequests);
        QVERIFY(notices.isEmpty());
    }

    void nothingShownWhenTheLockFileCannotBeOpened() {
        QVERIFY(QFile::link(folder->filePath("elsewhere"), instanceLockPath(folder->path())));
        const SingleInstance instance =
            checkSingleInstance(folder->path(), recordNotice(), countRaises());
        QCOMPARE(instance.lock, InstanceLockState::Unavailable);
        QVERIFY(!instance.raiseRequests);
        QVERIFY(notices.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
