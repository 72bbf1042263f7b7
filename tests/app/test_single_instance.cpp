// Two real processes: a stand-in for the running clock, started here, and the second start run
// in this process.

#include "app/SingleInstance.h"
#include "support/SocketPeer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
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

    // The lines it prints until it has been quiet for a second and a half, for ten seconds at the
    // most, each with the time on since when it came in.
    QList<std::pair<QByteArray, qint64>> linesUntilQuiet(const QElapsedTimer &since) {
        QList<std::pair<QByteArray, qint64>> lines;
        const QDeadlineTimer atMost(10000);
        while (!atMost.hasExpired() && process_.waitForReadyRead(1500)) {
            while (process_.canReadLine()) {
                lines.append({process_.readLine().trimmed(), since.elapsed()});
            }
        }
        return lines;
    }

    qsizetype openDescriptors() const {
        return QDir(QStringLiteral("/proc/%1/fd").arg(process_.processId()))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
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

    // A script of the user's floods the running clock with requests, as a second start sends
    // them: it raises its window a few times, not once for each, and lets go of every connection.
    void floodOfRequestsRaisesTheFirstAFewTimes() {
        constexpr int requests = 1000;
        FirstInstance first(folder->path());
        QCOMPARE(first.nextLine(), "serving");
        const qsizetype baseline = first.openDescriptors();
        const QString socket = raiseRequestSocketPath(folder->path());
        QElapsedTimer flood;
        flood.start();
        int sent = 0;
        for (int request = 0; request < requests; ++request) {
            sent += sendRaiseRequest(socket) ? 1 : 0;
        }
        QCOMPARE(sent, requests);

        // Half a second apart, give or take the timer's own slack, and the last request heard.
        const auto lines = first.linesUntilQuiet(flood);
        QVERIFY2(lines.size() >= 2, "the last request was not heard");
        const qint64 lastRaise = lines.constLast().second;
        QVERIFY2(lines.size() <= 2 + lastRaise / 400,
                 qPrintable(QStringLiteral("%1 raises in %2 ms").arg(lines.size()).arg(lastRaise)));
        for (const auto &[line, heard] : lines) {
            QCOMPARE(line, "raise");
        }
        QTRY_COMPARE(first.openDescriptors(), baseline);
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
