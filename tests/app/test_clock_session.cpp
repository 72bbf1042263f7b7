#include "app/ClockSession.h"
#include "core/AppError.h"
#include "core/Clock.h"
#include "core/notify/NotificationRules.h"
#include "core/settings/SettingsCodec.h"
#include "support/RecordingSoundPlayer.h"
#include "support/SettingsFiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime mayMorning(QDate(2024, 5, 3), QTime(10, 0, 0));

} // namespace

// The model on its own, without a window: what it reads, what it writes, and whom it tells.
class TestClockSession : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    FakeClock clock{mayMorning};
    RecordingSoundPlayer player;
    std::unique_ptr<ClockSession> session;
    QPoint scenePlace;

    QString settingsPath() const { return folder.filePath(QStringLiteral("set.DATA")); }
    QByteArray settingsBytes() const { return fileBytes(settingsPath()); }
    void writeSettings(const QByteArray &bytes) { writeFileBytes(settingsPath(), bytes); }

  private slots:
    void init() {
        QFile::remove(settingsPath());
        player.requests.clear();
        scenePlace = QPoint(0, 0);
        session = std::make_unique<ClockSession>(clock, player, settingsPath(),
                                                 QStringList{folder.filePath("oto")});
        session->setScenePlaceSource([this] { return scenePlace; });
    }

    void startsAtTheDefaultsWithTodaysNoteDate() {
        const ClockSettings &settings = session->settings();
        QCOMPARE(settings.options, ClockOptions());
        QCOMPARE(settings.notification.noteDate, QStringLiteral("2024年5月3日"));
        QCOMPARE(settings.notification.hour, QStringLiteral("12"));
        QCOMPARE(settings.notification.minute, QStringLiteral("0"));
    }

    // A save writes the file once, with the scene's place where the user left it, and reads
    // nothing back.
    void saveWritesOnceWhatTheModelHolds() {
        ClockOptions options;
        options.voiceOn = false;
        options.season = 2;
        session->setOptions(options);
        scenePlace = QPoint(-150, 40);
        session->save();
        QCOMPARE(player.fileNames(), QStringList{"Tori1.wav"});
        QCOMPARE(settingsBytes(),
                 crlfLines({"0", "0", "0", "2", "2", "-150", "40", "15793151", "", "12", "0",
                            "2024\x94\x4e"
                            "5\x8c\x8e"
                            "3\x93\xfa",
                            "OFF"}));
    }

    // Every listener hears of what a load changed, and only of that.
    void loadTellsWhatChanged_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("optionChanges");
        QTest::addColumn<int>("placeChanges");
        QTest::addColumn<int>("notificationChanges");
        // The place is told even where it stays: the window takes it as its own.
        QTest::newRow("the defaults: the place and the watched time")
            << crlfLines({"1", "0", "0", "1", "1", "0", "0", "15793151", "", "12", "0", "x", "OFF"})
            << 0 << 1 << 1;
        QTest::newRow("voice off, placed, armed")
            << crlfLines(
                   {"0", "0", "0", "1", "1", "20", "30", "15793151", "", "7", "45", "x", "ON"})
            << 1 << 1 << 1;
        QTest::newRow("stops before the place")
            << crlfLines({"0", "1", "1", "3", "1"}) << 1 << 0 << 0;
    }
    void loadTellsWhatChanged() {
        QFETCH(QByteArray, file);
        QFETCH(int, optionChanges);
        QFETCH(int, placeChanges);
        QFETCH(int, notificationChanges);
        writeSettings(file);
        QSignalSpy options(session.get(), &ClockSession::optionsChanged);
        QSignalSpy place(session.get(), &ClockSession::scenePlaceChanged);
        QSignalSpy notification(session.get(), &ClockSession::notificationChanged);
        try {
            session->load();
        } catch (const AppError &) {
            // what came before the fault is applied and told all the same
        }
        QCOMPARE(options.count(), optionChanges);
        QCOMPARE(place.count(), placeChanges);
        QCOMPARE(notification.count(), notificationChanges);
        QVERIFY(player.requests.isEmpty()); // a load chirps not
    }

    // Each line counts once it is read: a fault further on keeps it.
    void loadStoppedByAFaultKeepsTheLinesBeforeIt() {
        writeSettings(crlfLines({"0", "1", "1", "3", "1", "20", "3x", "255", "", "", "", "", ""}));
        scenePlace = QPoint(5, 6);
        QVERIFY_THROWS_EXCEPTION(AppError, session->load());
        const ClockSettings &settings = session->settings();
        QVERIFY(!settings.options.voiceOn);
        QVERIFY(settings.options.clockHidden);
        QCOMPARE(settings.options.season, 3);
        QCOMPARE(QPoint(settings.sceneLeft, settings.sceneTop), QPoint(20, 6));
        QCOMPARE(settings.options.frameColour, creamColourValue);
    }

    // A notification that fired and was never acknowledged is saved armed, and fires again
    // after a load.
    void firedNotificationFiresAgainAfterALoad() {
        session->setNotificationTime(QStringLiteral("07"), QStringLiteral("5"));
        session->armNotification();
        session->fireNotification();
        QVERIFY(!session->settings().notification.firesAt("7", "5"));
        session->save();
        QVERIFY(settingsBytes().endsWith("7\r\n5\r\n2024\x94\x4e"
                                         "5\x8c\x8e"
                                         "3\x93\xfa\r\nON\r\n"));
        session->load();
        QVERIFY(session->settings().notification.firesAt("7", "5"));

        session->acknowledgeNotification();
        session->save();
        QVERIFY(settingsBytes().endsWith("\r\nOFF\r\n"));
        session->load();
        QVERIFY(!session->settings().notification.firesAt("7", "5"));
    }

    // Once the program runs, the panel keeps the date it shows; a load reads the date line and
    // leaves the date alone.
    void loadKeepsTheNoteDate() {
        writeSettings(
            crlfLines({"1", "0", "0", "1", "1", "0", "0", "0", "", "12", "0", "2020年", "OFF"}));
        session->load();
        session->setNoteDate(QStringLiteral("2025年2月28日"));
        session->load();
        QCOMPARE(session->settings().notification.noteDate, QStringLiteral("2025年2月28日"));
    }

    // The notification a user set survives a restart: the start-up load gives the panel the
    // stored hour, minute, date and state, so that START arms what it shows and an end before
    // START keeps the file as it was. A fresh file starts as it always did.
    void startUpGivesThePanelTheStoredNotification_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("savedBeforeStart");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("noteDate");
        QTest::addColumn<bool>("armedAfterStart");

        const QByteArray january = "2025\x94\x4e"
                                   "1\x8c\x8e"
                                   "2\x93\xfa";
        const QByteArray armed = crlfLines(
            {"1", "0", "0", "1", "1", "0", "0", "15793151", "", "12", "1", january, "ON"});
        const QByteArray off = crlfLines(
            {"1", "0", "0", "1", "1", "0", "0", "15793151", "", "7", "45", january, "OFF"});
        QTest::newRow("armed for 12:01") << armed << armed << "12"
                                         << "1"
                                         << "2025年1月2日" << true;
        QTest::newRow("off at 7:45") << off << off << "7"
                                     << "45"
                                     << "2025年1月2日" << false;
        QTest::newRow("a fresh file")
            << crlfLines({"1", "0", "0", "1", "1", "0", "0", "15793151", "", "12", "0", "", "OFF"})
            << crlfLines({"1", "0", "0", "1", "1", "0", "0", "15793151", "", "12", "0",
                          "2024\x94\x4e"
                          "5\x8c\x8e"
                          "3\x93\xfa",
                          "OFF"})
            << "12"
            << "0"
            << "2024年5月3日" << false;
    }

    void startUpGivesThePanelTheStoredNotification() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, savedBeforeStart);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, noteDate);
        QFETCH(bool, armedAfterStart);
        writeSettings(stored);
        session->load();
        const Notification &notification = session->settings().notification;
        QCOMPARE(notification.hour, hour);
        QCOMPARE(notification.minute, minute);
        QCOMPARE(notification.noteDate, noteDate);

        // An end before START writes back what was stored.
        session->save();
        QCOMPARE(settingsBytes(), savedBeforeStart);
        QCOMPARE(notification.firesAt(hour, minute), armedAfterStart);

        // START arms what the panel shows.
        session->armNotification();
        QVERIFY(notification.firesAt(hour, minute));
    }

    // Later loads, when the user comes back to the settings window, leave the panel as the user
    // has it, and the state set.DATA keeps as 登録 or OK left it, even where the file, edited
    // meanwhile, says otherwise.
    void laterLoadsLeaveThePanelAlone_data() {
        QTest::addColumn<QByteArray>("storedState");
        QTest::addColumn<QByteArray>("laterState");
        QTest::addColumn<bool>("keptArmed");
        QTest::newRow("armed, then a file turned off")
            << QByteArray("ON") << QByteArray("OFF") << true;
        QTest::newRow("off, then a file armed") << QByteArray("OFF") << QByteArray("ON") << false;
    }
    void laterLoadsLeaveThePanelAlone() {
        QFETCH(QByteArray, storedState);
        QFETCH(QByteArray, laterState);
        QFETCH(bool, keptArmed);
        const auto withState = [](const QByteArray &state) {
            return crlfLines(
                {"1", "0", "0", "1", "1", "0", "0", "15793151", "", "12", "1", "", state});
        };
        writeSettings(withState(storedState));
        session->load();
        session->setNotificationTime(QStringLiteral("9"), QStringLiteral("30"));
        writeSettings(withState(laterState));
        session->load();
        QCOMPARE(session->settings().notification.hour, QStringLiteral("9"));
        QCOMPARE(session->settings().notification.minute, QStringLiteral("30"));
        QCOMPARE(session->settings().notification.savedState() == NotificationState::Armed,
                 keptArmed);
        session->armNotification();
        QVERIFY(session->settings().notification.firesAt("9", "30"));
    }

    // A save or a change that comes before the start-up load (a logout right after login, a
    // window manager that does not focus the settings window) reads the file first: it writes
    // what the file kept plus what the user changed, never the defaults over every setting.
    void earlySavesKeepWhatTheFileKept_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray january = "2025\x94\x4e"
                                   "1\x8c\x8e"
                                   "2\x93\xfa";
        QTest::newRow("a save alone") << ""
                                      << crlfLines({"0", "1", "1", "3", "1", "512", "384", "255",
                                                    "", "7", "30", january, "OFF"});
        QTest::newRow("the digital clock shown from the menu")
            << "clock shown"
            << crlfLines(
                   {"0", "0", "1", "3", "1", "512", "384", "255", "", "7", "30", january, "OFF"});
        QTest::newRow("summer chosen in a window that showed the defaults")
            << "summer"
            << crlfLines(
                   {"0", "1", "1", "2", "1", "512", "384", "255", "", "7", "30", january, "OFF"});
        QTest::newRow("START's arming") << "armed"
                                        << crlfLines({"0", "1", "1", "3", "1", "512", "384", "255",
                                                      "", "7", "30", january, "ON"});
    }
    void earlySavesKeepWhatTheFileKept() {
        QFETCH(QString, change);
        QFETCH(QByteArray, saved);
        writeSettings(crlfLines({"0", "1", "1", "3", "1", "512", "384", "255", "", "7", "30",
                                 "2025\x94\x4e"
                                 "1\x8c\x8e"
                                 "2\x93\xfa",
                                 "OFF"}));
        // The scene window goes where the file says, as the program's wiring moves it.
        connect(session.get(), &ClockSession::scenePlaceChanged, this,
                [this](QPoint place) { scenePlace = place; });
        if (change == "clock shown") {
            session->setClockHidden(false);
        } else if (change == "summer") {
            ClockOptions defaultsWithSummer;
            defaultsWithSummer.season = 2;
            session->setOptions(defaultsWithSummer);
        } else if (change == "armed") {
            session->armNotification();
        }
        session->save();
        QCOMPARE(settingsBytes(), saved);
    }

    // A file that fails to load before the first save is left as it is: nothing of it is lost to
    // the defaults.
    void earlySaveLeavesAFileThatFailsToLoad() {
        const QByteArray stored =
            crlfLines({"0", "1", "1", "3", "1", "20", "3x", "255", "", "7", "30", "", "ON"});
        writeSettings(stored);
        QVERIFY_THROWS_EXCEPTION(AppError, session->save());
        QCOMPARE(settingsBytes(), stored);
        QVERIFY(player.requests.isEmpty());
    }

    void changesAreToldOnlyWhenTheyChangeSomething() {
        QSignalSpy options(session.get(), &ClockSession::optionsChanged);
        QSignalSpy notification(session.get(), &ClockSession::notificationChanged);
        session->setClockHidden(false);
        session->setNotificationTime(QStringLiteral("12"), QStringLiteral("0"));
        QCOMPARE(options.count(), 0);
        QCOMPARE(notification.count(), 0);
        session->setClockHidden(true);
        session->setNoteDate(QStringLiteral("2024年5月4日"));
        QCOMPARE(options.count(), 1);
        QCOMPARE(notification.count(), 1);
        QVERIFY(player.requests.isEmpty()); // a change is no save
    }
};

QTEST_GUILESS_MAIN(TestClockSession)

#include "test_clock_session.moc"
