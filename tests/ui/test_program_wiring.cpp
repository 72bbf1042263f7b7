#include "support/Controls.h"
#include "support/ProgramWindows.h"
#include "ui/WidgetLook.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

const QDateTime mayMorning(QDate(2024, 5, 3), QTime(10, 0, 0));

} // namespace

// The windows as views of one model: a change made in one shows in the others, and a command
// saves once.
class TestProgramWiring : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;

    void choose(const char *name) {
        control<QAction>(*control<QMenu>(windows->sceneWindow, "menu"), name)->trigger();
    }

  private slots:
    void init() {
        QFile::remove(ProgramWindows::settingsPath());
        windows = std::make_unique<ProgramWindows>(mayMorning);
    }
    void cleanup() {
        windows.reset();
        QFile::remove(ProgramWindows::settingsPath());
    }

    // The menu's デジタル時計を表示しない is the settings window's check box, and back.
    void hidingTheClockReachesEveryWindow() {
        choose("hideDigitalClock");
        QVERIFY(windows->session.settings().options.clockHidden);
        QVERIFY(control<QCheckBox>(windows->settingsWindow, "hideClockBox")->isChecked());
        control<QCheckBox>(windows->settingsWindow, "hideClockBox")->click();
        QVERIFY(!windows->session.settings().options.clockHidden);
        windows->sceneWindow.sceneTick();
        QCOMPARE(windows->sceneWindow.size(), QSize(75, 89));
        QCOMPARE(windows->saves(), 0);
    }

    // A load shows in the settings window's controls and in the scene's frame and place; the
    // settings window's reset reaches the scene's frame.
    void aLoadAndAResetReachEveryWindow() {
        ProgramWindows::writeSettings([] {
            SettingsRecord record = placedAt(QPoint(40, 50));
            record.voiceAllowed = false;
            record.frameColour = 255;
            return record;
        }());
        windows->session.load();
        QVERIFY(!control<QCheckBox>(windows->settingsWindow, "voiceBox")->isChecked());
        QCOMPARE(windows->sceneWindow.frameColour(), QColor(255, 0, 0));
        QCOMPARE(windows->sceneWindow.pos(), QPoint(40, 50));

        control<QPushButton>(windows->settingsWindow, "resetColourButton")->click();
        QCOMPARE(windows->session.settings().options.frameColour, creamColourValue);
        QCOMPARE(windows->sceneWindow.frameColour(), colourOfValue(creamColourValue));
    }

    // The loaded place is the window's own even where it is where the window already was: the
    // window manager does not place it elsewhere when it first shows.
    void aLoadedPlaceHoldsWhereTheWindowAlreadyWas() {
        ProgramWindows::writeSettings(placedAt(QPoint(0, 0)));
        QVERIFY(!windows->sceneWindow.testAttribute(Qt::WA_Moved));
        windows->session.load();
        QVERIFY(windows->sceneWindow.testAttribute(Qt::WA_Moved));
    }

    // The start-up load brings a clock mostly off the screen onto it, measured at the clock's own
    // size: hidden, it is 75 pixels tall, so at the screen's foot with 40 of them on the screen it
    // is half on and stays; shown, it is 89 tall and comes up.
    void startUpPlaceMeasuresTheClocksOwnSize_data() {
        QTest::addColumn<bool>("clockHidden");
        QTest::addColumn<int>("raisedBy"); // how far above the saved place it comes up
        QTest::newRow("hidden: kept") << true << 0;
        QTest::newRow("shown: brought onto the screen") << false << 89 - 40;
    }
    void startUpPlaceMeasuresTheClocksOwnSize() {
        QFETCH(bool, clockHidden);
        QFETCH(int, raisedBy);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), screen);
        const QPoint saved(100, screen.y() + screen.height() - 40);
        SettingsRecord record = placedAt(saved);
        record.clockHidden = clockHidden;
        ProgramWindows::writeSettings(record);
        windows->session.load();
        QCOMPARE(windows->sceneWindow.pos(), saved - QPoint(0, raisedBy));
    }

    // While the notification panel stands in for the clock in the middle of the screen, a save
    // (a close, a logout's signal) keeps the clock's own place, where it comes back to.
    void aSaveWithThePanelOpenKeepsTheClocksPlace_data() {
        QTest::addColumn<QString>("opening");
        QTest::newRow("おしらせタイマー from the menu") << "menu";
        QTest::newRow("the notification fired") << "fired";
    }
    void aSaveWithThePanelOpenKeepsTheClocksPlace() {
        QFETCH(QString, opening);
        ProgramWindows::writeSettings(placedAt(QPoint(200, 150)));
        windows->session.load();
        windows->sceneWindow.show();
        if (opening == "menu") {
            choose("openNotificationPanel");
        } else {
            windows->sceneWindow.fireNotification();
        }
        QVERIFY(windows->sceneWindow.pos() != QPoint(200, 150));
        windows->session.save();
        QCOMPARE(ProgramWindows::settingsBytes().split('\n').mid(5, 2),
                 QByteArrayList({"200\r", "150\r"}));
    }

    // 設定画面 brings the settings window back as the user can use it, also after they had
    // minimised it.
    void openingTheSettingsRestoresAMinimisedWindow() {
        windows->settingsWindow.show();
        windows->settingsWindow.setWindowState(Qt::WindowMinimized);
        windows->sceneWindow.show();
        choose("openSettings");
        QVERIFY(windows->settingsWindow.isVisible());
        QVERIFY(!windows->settingsWindow.isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(&windows->settingsWindow));
        QVERIFY(windows->sceneWindow.isHidden());
    }

    // START and its confirmation arm the notification and save once, with the controls' values.
    void startSavesOnce() {
        ProgramWindows::writeSettings(placedAt(QPoint(30, 40)));
        windows->session.load();
        windows->settingsWindow.show();
        control<QCheckBox>(windows->settingsWindow, "fixSeasonBox")->click();
        control<QPushButton>(windows->settingsWindow, "startButton")->click();
        control<QPushButton>(windows->settingsWindow, "confirmStartButton")->click();
        QVERIFY(windows->sceneWindow.isVisible());
        QCOMPARE(windows->saves(), 1);
        SettingsRecord expected = placedAt(QPoint(30, 40));
        expected.seasonFixed = true;
        expected.dateLabel = QStringLiteral("2024年5月3日");
        expected.notifyState = QStringLiteral("ON");
        QCOMPARE(ProgramWindows::settingsBytes(), encodeSettingsFile(settingsLines(expected)));
    }
};

QTEST_MAIN(TestProgramWiring)

#include "test_program_wiring.moc"
