/*
 * Feeds planVoice fixed readings and bird-call draws and compares the cues it returns, with no
 * player or sound files involved. The reading before is a null QDateTime throughout, as on a first
 * tick, so an announcement is due only in second 00 of a tenth minute. The plan keeps the
 * announcement and the bird call in separate lists, and each has its own table here.
 */
#include "core/voice/VoicePlan.h"

#include <QTest>

namespace {
QStringList fileNames(const QList<VoiceCue> &cues) {
    QStringList names;
    for (const VoiceCue &cue : cues) {
        names.append(cue.fileName);
    }
    return names;
}
} // namespace

class TestVoicePlan : public QObject {
    Q_OBJECT

  private slots:
    void announcement_data();
    void announcement();
    void birdCall_data();
    void birdCall();
};

// The words for the mark, heard from a first tick in its second "00".
void TestVoicePlan::announcement_data() {
    QTest::addColumn<QTime>("reading");
    QTest::addColumn<QStringList>("files");

    const QString closing = "DESU.wav";
    QTest::newRow("0:00:00") << QTime(0, 0, 0)
                             << QStringList{"op.wav", "AM.wav", "00時.wav", closing};
    QTest::newRow("9:00:00") << QTime(9, 0, 0)
                             << QStringList{"op.wav", "AM.wav", "09時.wav", closing};
    // Noon goes without the word only on the hour: 12:10 and 12:30 below are spoken with PM.
    QTest::newRow("12:00:00 has no AM/PM word")
        << QTime(12, 0, 0) << QStringList{"op.wav", "12時.wav", closing};
    // Hours past 12 are spoken less 12 and written with two digits, so 13 becomes 01時.wav.
    // Midnight stays 00 and noon stays 12.
    QTest::newRow("13:00:00") << QTime(13, 0, 0)
                              << QStringList{"op.wav", "PM.wav", "01時.wav", closing};
    QTest::newRow("16:00:00") << QTime(16, 0, 0)
                              << QStringList{"op.wav", "PM.wav", "04時.wav", closing};
    QTest::newRow("0:50:00") << QTime(0, 50, 0)
                             << QStringList{"pp1.wav", "AM.wav", "00時.wav", "50分.wav", closing};
    QTest::newRow("11:40:00") << QTime(11, 40, 0)
                              << QStringList{"pp1.wav", "AM.wav", "11時.wav", "40分.wav", closing};
    QTest::newRow("12:10:00") << QTime(12, 10, 0)
                              << QStringList{"pp1.wav", "PM.wav", "12時.wav", "10分.wav", closing};
    QTest::newRow("12:30:00") << QTime(12, 30, 0)
                              << QStringList{"pp1.wav", "PM.wav", "12時.wav", "30分.wav", closing};
    QTest::newRow("13:30:00") << QTime(13, 30, 0)
                              << QStringList{"pp1.wav", "PM.wav", "01時.wav", "30分.wav", closing};
    QTest::newRow("22:20:00") << QTime(22, 20, 0)
                              << QStringList{"pp1.wav", "PM.wav", "10時.wav", "20分.wav", closing};
    QTest::newRow("23:50:00.999") << QTime(23, 50, 0, 999)
                                  << QStringList{"pp1.wav", "PM.wav", "11時.wav", "50分.wav",
                                                 closing};
    // An empty list means no announcement at all, without even the opening or the closing word.
    QTest::newRow("9:05:00 is no tenth minute") << QTime(9, 5, 0) << QStringList{};
    QTest::newRow("9:01:00 is no tenth minute") << QTime(9, 1, 0) << QStringList{};
    QTest::newRow("9:55:00 is no tenth minute") << QTime(9, 55, 0) << QStringList{};
    QTest::newRow("9:10:01 is past the second") << QTime(9, 10, 1) << QStringList{};
    QTest::newRow("12:00:59 is past the second") << QTime(12, 0, 59) << QStringList{};
}

void TestVoicePlan::announcement() {
    QFETCH(QTime, reading);
    QFETCH(QStringList, files);

    // A draw of 0 calls no bird at any hour in the table below, which leaves the announcement
    // alone in the plan.
    const VoicePlan plan = planVoice(QDateTime(), QDateTime(QDate(2024, 4, 9), reading), 0);
    QCOMPARE(fileNames(plan.announcement), files);
    // Every word holds the clock until it has been said, except the closing one, which the next
    // sound may cut.
    for (qsizetype i = 0; i < plan.announcement.size(); ++i) {
        const bool last = i == plan.announcement.size() - 1;
        QCOMPARE(plan.announcement[i].mode, last ? PlayMode::UntilNext : PlayMode::Whole);
    }
}

void TestVoicePlan::birdCall_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("file");

    // 1 and 2 are the draws that call a bird; 0 and 3 lie just outside them, and 59 is the highest
    // draw.
    const QList<int> draws{0, 1, 2, 3, 59};
    const QString none;
    // This list and the next run parallel to draws and must keep its length, since the loop below
    // reads files[i] for draws[i].
    const QStringList silent{none, none, none, none, none};
    const QStringList calling{none, "tori1.wav", "tori2.wav", none, none};
    // Hours 6 and 7, and 15 and 16, stand on either side of the two ends of the calling hours.
    const QList<std::pair<int, QStringList>> filesByHour{
        {0, silent},   {6, silent},  {7, calling}, {12, calling},
        {15, calling}, {16, silent}, {23, silent},
    };
    for (const auto &[hour, files] : filesByHour) {
        for (qsizetype i = 0; i < draws.size(); ++i) {
            QTest::addRow("hour %d, draw %d", hour, draws[i]) << hour << draws[i] << files[i];
        }
    }
}

void TestVoicePlan::birdCall() {
    QFETCH(int, hour);
    QFETCH(int, draw);
    QFETCH(QString, file);

    // On the hour, so that an announcement stands beside the call: the call does not depend on it.
    for (const int second : {0, 37}) {
        // Second 0 brings the hour's announcement. Second 37 brings none, as no earlier tick is
        // given from which the mark could have been passed.
        const QDateTime reading(QDate(2024, 4, 9), QTime(hour, 0, second));
        const VoicePlan plan = planVoice(QDateTime(), reading, draw);
        if (file.isEmpty()) {
            QCOMPARE(plan.birdCall, QList<VoiceCue>{});
        } else {
            // The outer parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            QCOMPARE(plan.birdCall, (QList<VoiceCue>{{file, PlayMode::Whole}}));
        }
    }
}

QTEST_GUILESS_MAIN(TestVoicePlan)
#include "test_voice_plan.moc"
