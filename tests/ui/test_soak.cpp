#include "core/notify/NotificationRules.h"
#include "platform/HeapPolicy.h"
#include "support/Controls.h"
#include "support/ProgramWindows.h"
#include "ui/notify/NotificationPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTest>

namespace {

// Resident memory of this process in kilobytes.
long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool memoryIsKeptBySanitizer = true; // freed memory waits in quarantine
#else
constexpr bool memoryIsKeptBySanitizer = false;
#endif

} // namespace

// A whole simulated day through the real windows: 108,000 scene ticks and 86,400 clock ticks
// against the fake clock, with the notification opened, armed, fired and acknowledged along
// the way, painting as the program would.
class TestSoak : public QObject {
    Q_OBJECT

  private slots:
    void aDayOfTicksKeepsTheProgramSteady() {
        const QDateTime midnight(QDate(2024, 6, 1), QTime(0, 0, 0));
        ProgramWindows program(midnight);
        SceneWindow &sceneWindow = program.sceneWindow;
        // Quiet: the recording player keeps every sound asked of it, which would count as growth.
        control<QCheckBox>(program.settingsWindow, "voiceBox")->setChecked(false);
        program.program.armNotification(); // START: the scene shows at its compact size
        sceneWindow.show();

        struct Step {
            int second;
            std::function<void()> run;
        };
        const QList<Step> steps = {
            {8 * 3600, [&] { sceneWindow.openNotificationPanel(); }},
            {8 * 3600 + 5,
             [&] {
                 NotificationPanel &panel = *panelOf(sceneWindow);
                 timeBox(panel, "hour")->setEditText(QStringLiteral("9"));
                 timeBox(panel, "minute")->setEditText(QStringLiteral("0"));
                 program.program.armNotification();
             }},
            {9 * 3600 + 30, [&] { program.program.acknowledgeNotification(); }},
            {18 * 3600, [&] { sceneWindow.openNotificationPanel(); }},
            {18 * 3600 + 1, [&] { program.program.armNotification(); }},
        };

        // Resident memory at the ends of two stretches of ticks with no panel round inside: each
        // showing of the panel in a new light may lay in pictures, glyphs and heap for good.
        long residentAfterWarmUp = 0;
        long residentBeforeEveningRound = 0;
        long residentAfterEveningRound = 0;
        int scene = 0;
        int clock = 0;
        qsizetype nextStep = 0;
        for (qint64 ms = 0; ms < 24LL * 3600 * 1000; ms += 200) {
            program.clock.set(midnight.addMSecs(ms));
            if (ms % 800 == 0) {
                sceneWindow.sceneTick();
                ++scene;
            }
            if (ms % 1000 == 0) {
                const int second = int(ms / 1000);
                sceneWindow.clockTick();
                ++clock;
                if (nextStep < steps.size() && steps[nextStep].second == second) {
                    steps[nextStep++].run();
                }
                if (second == 9 * 3600) {
                    QCOMPARE(notificationStateText(
                                 program.session.settings().notification.watchedState()),
                             QStringLiteral("ONN"));
                    QVERIFY(!control<QFrame>(*panelOf(sceneWindow), "firedRow")->isHidden());
                }
                if (second == 10 * 3600) {
                    residentAfterWarmUp = residentKilobytes();
                } else if (second == 18 * 3600 - 1) {
                    residentBeforeEveningRound = residentKilobytes();
                } else if (second == 18 * 3600 + 10) {
                    residentAfterEveningRound = residentKilobytes();
                }
            }
            QCoreApplication::processEvents();
        }
        QCOMPARE(scene, 108000);
        QCOMPARE(clock, 86400);
        QCOMPARE(nextStep, steps.size());
        QCOMPARE(notificationStateText(program.session.settings().notification.watchedState()),
                 QStringLiteral("ON"));
        QCOMPARE(sceneWindow.size(), QSize(75, 89));

        const long dayGrowth = residentBeforeEveningRound - residentAfterWarmUp;
        const long eveningGrowth = residentKilobytes() - residentAfterEveningRound;
        qInfo("resident memory grew by %ld kB from 10:00 to 18:00 and by %ld kB from 18:00:10 to "
              "the end of the day",
              dayGrowth, eveningGrowth);
        if (!memoryIsKeptBySanitizer) {
            for (const long growth : {dayGrowth, eveningGrowth}) {
                QVERIFY2(growth < 256, qPrintable(QStringLiteral("grew by %1 kB").arg(growth)));
            }
        }
    }
};

int main(int argc, char **argv) {
    returnLargeBlocksWhenFreed(); // as the program does: pictures given back leave no trace
    QApplication app(argc, argv);
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_soak.moc"
