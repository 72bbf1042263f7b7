#include "core/notify/NotificationRules.h"
#include "core/scene/TimeTexts.h"

#include <QTest>

class TestNotificationRules : public QObject {
    Q_OBJECT

  private slots:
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
        QTest::newRow("padded minute from the file") << "ON"
                                                     << "12"
                                                     << "00" << false;
    }
    void firesOnlyWhenArmedAtItsMinute() {
        QFETCH(QString, state);
        QFETCH(QString, armedHour);
        QFETCH(QString, armedMinute);
        QFETCH(bool, fires);
        const Notification watched{armedHour, armedMinute, QString(),
                                   notificationStateFromText(state)};
        QCOMPARE(notificationFires(QStringLiteral("12"), QStringLiteral("0"), watched), fires);
    }

    // What set.DATA's last line holds, read and written again.
    void stateTexts_data() {
        QTest::addColumn<QString>("text");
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

QTEST_APPLESS_MAIN(TestNotificationRules)

#include "test_notification_rules.moc"
