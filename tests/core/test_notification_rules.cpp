/*
 * Checks the rules by which a notification is armed, fires once at its minute and is acknowledged,
 * with the time texts those rules compare. Hours and minutes are compared as texts, so the
 * unpadded form made for the clock and the plain numbers stored on arming have to agree. The state
 * moves from off to armed to fired and back to off. It is held in two forms, one watched by the
 * tick and one saved to the file, which differ while a firing waits for its OK.
 */
#include "core/notify/Notification.h"
#include "core/notify/NotificationRules.h"
#include "core/scene/TimeTexts.h"

#include <QTest>

class TestNotificationRules : public QObject {
    Q_OBJECT

  private slots:
    // Hour and minute are expected without padding but seconds with two digits, so 9:05:07 reads
    // "9:5:07". The hour and minute texts alone must match the unpadded parts, as the firing check
    // compares against such texts.
    void clockTexts_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::newRow("single digits") << QTime(9, 5, 7) << ":"
                                       << "9:5:07"
                                       << "9"
                                       << "5";
        QTest::newRow("on the hour") << QTime(10, 0, 0) << ":"
                                     << "10:0:00"
                                     << "10"
                                     << "0";
        QTest::newRow("last minute") << QTime(23, 59, 0) << ":"
                                     << "23:59:00"
                                     << "23"
                                     << "59";
        QTest::newRow("midnight") << QTime(0, 0, 0) << ":"
                                  << "0:0:00"
                                  << "0"
                                  << "0";
        QTest::newRow("other separator") << QTime(9, 5, 7) << "."
                                         << "9.5.07"
                                         << "9"
                                         << "5";
    }
    void clockTexts() {
        QFETCH(QTime, time);
        QFETCH(QString, separator);
        QFETCH(QString, clock);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QCOMPARE(clockText(time, separator), clock);
        QCOMPARE(hourText(time), hour);
        QCOMPARE(minuteText(time), minute);
    }

    // The separator is what stands between the hour and the minute letters of a format, whatever
    // the number of letters or the suffix. A format with nothing between them, with no hour or
    // with no text at all falls back to a colon.
    void timeSeparator_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("separator");
        QTest::newRow("colon") << "HH:mm"
                               << ":";
        QTest::newRow("single hour letter") << "h:mm AP"
                                            << ":";
        QTest::newRow("dot") << "H.mm"
                             << ".";
        QTest::newRow("with seconds") << "HH:mm:ss"
                                      << ":";
        QTest::newRow("none between") << "HHmm"
                                      << ":";
        QTest::newRow("no hour") << "mm"
                                 << ":";
        QTest::newRow("empty") << ""
                               << ":";
    }
    void timeSeparator() {
        QFETCH(QString, format);
        QFETCH(QString, separator);
        QCOMPARE(timeSeparatorOf(format), separator);
    }

    // The boxes accept only whole numbers; what they hold is armed as its plain number.
    void armedNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("armed");
        QTest::newRow("plain") << "7"
                               << "7";
        QTest::newRow("leading zero") << "07"
                                      << "7";
        QTest::newRow("leading space") << " 7"
                                       << "7";
        QTest::newRow("zero") << "00"
                              << "0";
        // The default is the second argument, "12" in this test. A text of blanks counts as empty,
        // while "00" is a real zero and gives "0" instead of the default.
        QTest::newRow("empty takes the default") << ""
                                                 << "12";
        QTest::newRow("blank takes the default") << "  "
                                                 << "12";
    }
    void armedNumbers() {
        QFETCH(QString, typed);
        QFETCH(QString, armed);
        QCOMPARE(armedNumberText(typed, QStringLiteral("12")), armed);
    }

    // Each row is checked at the same moment, hour "12" and minute "0". Firing needs the armed
    // state and both texts equal to that moment.
    void firesOnlyWhenArmedAtItsMinute_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("armedHour");
        QTest::addColumn<QString>("armedMinute");
        QTest::addColumn<bool>("fires");
        QTest::newRow("armed, its minute") << "ON"
                                           << "12"
                                           << "0" << true;
        QTest::newRow("fired, not acknowledged") << "ONN"
                                                 << "12"
                                                 << "0" << false;
        QTest::newRow("acknowledged") << "OFF"
                                      << "12"
                                      << "0" << false;
        QTest::newRow("never loaded") << ""
                                      << ""
                                      << "" << false;
        QTest::newRow("state in lower case") << "on"
                                             << "12"
                                             << "0" << false;
        QTest::newRow("other hour") << "ON"
                                    << "13"
                                    << "0" << false;
        // Equal as numbers is not enough: "00" from the file differs from the clock's "0" as text,
        // so it does not fire.
        QTest::newRow("padded minute from the file") << "ON"
                                                     << "12"
                                                     << "00" << false;
    }
    void firesOnlyWhenArmedAtItsMinute() {
        QFETCH(QString, state);
        QFETCH(QString, armedHour);
        QFETCH(QString, armedMinute);
        QFETCH(bool, fires);
        Notification watched;
        // The watched values are set one by one instead of through arm(), which would turn "00"
        // into "0" and hide the difference the padded row is about.
        watched.watchHour(armedHour);
        watched.watchMinute(armedMinute);
        watched.watchState(notificationStateFromText(state));
        QCOMPARE(watched.firesAt(QStringLiteral("12"), QStringLiteral("0")), fires);
    }

    // What 登録, the firing and OK leave for the tick to watch and for set.DATA to keep.
    void transitions_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("watched");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("firedRowShown");
        // With no steps the rows start from a new notification, which is off in both forms and
        // shows no fired row.
        QTest::newRow("fresh") << QStringList() << "OFF"
                               << "OFF" << false;
        QTest::newRow("armed") << QStringList{"arm"} << "ON"
                               << "ON" << false;
        // Saved armed: after a load it fires again.
        QTest::newRow("fired, waiting for its OK") << QStringList{"arm", "fire"} << "ONN"
                                                   << "ON" << true;
        QTest::newRow("acknowledged") << QStringList{"arm", "fire", "ok"} << "OFF"
                                      << "OFF" << false;
        // The row with its OK stays after a new 登録, and its OK disarms the new one too.
        QTest::newRow("armed again before OK") << QStringList{"arm", "fire", "arm"} << "ON"
                                               << "ON" << true;
        QTest::newRow("OK after arming again") << QStringList{"arm", "fire", "arm", "ok"} << "OFF"
                                               << "OFF" << false;
    }
    // Replays the steps on one notification and looks at the end state alone. After "arm", "fire"
    // the tick sees "ONN", which keeps it from firing again, while the file gets "ON".
    void transitions() {
        QFETCH(QStringList, steps);
        QFETCH(QString, watched);
        QFETCH(QString, saved);
        QFETCH(bool, firedRowShown);
        Notification notification;
        for (const QString &step : steps) {
            if (step == "arm") {
                notification.arm();
            } else if (step == "fire") {
                notification.fire();
            } else {
                // Any step that is neither "arm" nor "fire" lands here, so a misspelt step in a
                // row would be played as an acknowledgement.
                notification.acknowledge();
            }
        }
        QCOMPARE(notificationStateText(notification.watchedState()), watched);
        QCOMPARE(notificationStateText(notification.savedState()), saved);
        // The fired row is tracked apart from the state: after "arm", "fire", "arm" the state is
        // "ON" again and the row still shows.
        QCOMPARE(notification.firedRowShown, firedRowShown);
    }

    // 登録 arms the boxes' plain numbers and shows them from then on.
    void armingTakesTheBoxesPlainNumbers() {
        Notification notification;
        // Arming must change both boxes: "07" becomes "7" and the empty minute takes its default
        // "0". Without this the text comparison with the clock's unpadded hour and minute would
        // fail.
        notification.hour = QStringLiteral("07");
        notification.minute = QString();
        notification.arm();
        QCOMPARE(notification.hour, QStringLiteral("7"));
        QCOMPARE(notification.minute, QStringLiteral("0"));
        QVERIFY(notification.firesAt(QStringLiteral("7"), QStringLiteral("0")));
        // Firing moves the state on from armed, so a second check within the same minute must say
        // no; otherwise each tick of that minute would fire again.
        notification.fire();
        QVERIFY(!notification.firesAt(QStringLiteral("7"), QStringLiteral("0")));
    }

    // What set.DATA's last line holds, read and written again.
    void stateTexts_data() {
        QTest::addColumn<QString>("text");
        // The state travels as an int, which Qt can store in a data column without the enum being
        // registered as a meta type.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("written");
        QTest::newRow("OFF") << "OFF" << int(NotificationState::Off) << "OFF";
        QTest::newRow("ON") << "ON" << int(NotificationState::Armed) << "ON";
        QTest::newRow("ONN") << "ONN" << int(NotificationState::Fired) << "ONN";
        QTest::newRow("empty") << "" << int(NotificationState::Off) << "OFF";
        QTest::newRow("lower case") << "on" << int(NotificationState::Off) << "OFF";
        QTest::newRow("trailing blank") << "ON " << int(NotificationState::Off) << "OFF";
    }
    void stateTexts() {
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(QString, written);
        QCOMPARE(int(notificationStateFromText(text)), state);
        QCOMPARE(notificationStateText(notificationStateFromText(text)), written);
    }
};

// These rules need no event loop, so the test runs without creating an application object.
QTEST_APPLESS_MAIN(TestNotificationRules)

#include "test_notification_rules.moc"
