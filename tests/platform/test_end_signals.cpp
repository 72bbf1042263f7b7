// A desktop ends its programs with SIGTERM or SIGHUP at logout, a terminal with SIGINT: the
// program hears of them in its event loop, keeps running until it has saved, and then ends as the
// signal would have ended it.
#include "platform/EndSignals.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void addEndingSignalRows() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM, as at logout") << int(SIGTERM);
    QTest::newRow("SIGHUP, as when the terminal closes") << int(SIGHUP);
    QTest::newRow("SIGINT, as from Ctrl+C") << int(SIGINT);
}

} // namespace

class TestEndSignals : public QObject {
    Q_OBJECT

  private slots:
    void eachSignalReachesTheEventLoop_data() { addEndingSignalRows(); }

    void eachSignalReachesTheEventLoop() {
        QFETCH(int, signalNumber);
        EndSignals signals_;
        QSignalSpy received(&signals_, &EndSignals::received);

        QCOMPARE(::raise(signalNumber), 0);
        QVERIFY(received.wait(10000));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toInt(), signalNumber);
    }

    void signalsInARowAreEachHeard() {
        EndSignals signals_;
        QSignalSpy received(&signals_, &EndSignals::received);

        ::raise(SIGHUP);
        ::raise(SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 10000);
        QCOMPARE(received.at(0).first().toInt(), int(SIGHUP));
        QCOMPARE(received.at(1).first().toInt(), int(SIGTERM));
    }

    // Once nobody listens, the signal ends the process again: here a child, which must not
    // outlive its signal.
    void withoutAListenerTheSignalEndsTheProcess() {
        { EndSignals listenedOnce; }
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::raise(SIGTERM);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGTERM);
    }

    void endsAsTheSignalWould_data() { addEndingSignalRows(); }

    // Also while the signal is still caught and blocked, as in the handler's own moment.
    void endsAsTheSignalWould() {
        QFETCH(int, signalNumber);
        EndSignals caught;
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, signalNumber);
            ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
            endAsBy(signalNumber);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), signalNumber);
    }
};

QTEST_GUILESS_MAIN(TestEndSignals)
#include "test_end_signals.moc"
