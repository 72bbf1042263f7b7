/*
 * Drives VoiceStep and playSaveChirp with a recording player and compares what was asked of it:
 * paths, play modes and order. Ticks stands in for the scene tick and pairs each reading with the
 * one before, so a test lists clock times only. The draw is handed to the step as a function,
 * which lets a test fix it, change it between ticks or count its calls. Tests of the file lookup
 * make temporary folders; the others get by with a folder name, because a sound that is not found
 * is still asked for.
 */
#include "core/voice/BirdCallDraw.h"
#include "core/voice/SaveChirp.h"
#include "core/voice/VoiceStep.h"
#include "support/RecordingSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <utility>

namespace {
// No test creates this folder. A sound found nowhere is asked for under the planned name, so
// op.wav is expected as /opt/tekuteku/oto/op.wav.
const QStringList installedSounds{"/opt/tekuteku/oto"};

// "9:10:00", "9:10:00.300" or "2024-04-10 0:00:01" as a reading of the clock; April 9th, 2024
// where no date is given.
QDateTime reading(const QString &text) {
    // Two parts mean that a date leads. takeFirst removes it, so the first part left is the time
    // in either case.
    QStringList dateAndTime = text.split(' ');
    const QDate date = dateAndTime.size() == 2
                           ? QDate::fromString(dateAndTime.takeFirst(), Qt::ISODate)
                           : QDate(2024, 4, 9);
    const QString time = dateAndTime.first();
    // The format has to fit the whole text: "9:10:00" read with the milliseconds format would give
    // an invalid time.
    return QDateTime(date, QTime::fromString(time, time.contains('.') ? "h:mm:ss.zzz" : "h:mm:ss"));
}

// The talking clock as the scene tick drives it: every tick hands over its reading and the one
// of the tick before.
class Ticks {
  public:
    explicit Ticks(VoiceStep &step) : step_(step) {}

    void tick(const QString &time) {
        const QDateTime now = reading(time);
        // exchange hands over the old reading while storing the new one. On the first tick the old
        // one is a null QDateTime, which tells the step that no tick came before.
        step_.run({std::exchange(previous_, now), now});
    }

  private:
    VoiceStep &step_;
    QDateTime previous_;
};

// Creates the folder and an empty file for each name, stopping at the first failure. It returns a
// bool for the caller to check, because QVERIFY leaves with a plain return and so does not fit a
// function with a result.
bool makeFiles(const QString &folder, const QStringList &names) {
    if (!QDir().mkpath(folder)) {
        return false;
    }
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
    }
    return true;
}
} // namespace

class TestVoiceStep : public QObject {
    Q_OBJECT

  private slots:
    void announcesThenDrawsABirdCall();
    void soundsAskedForAsTheTicksGoOn_data();
    void soundsAskedForAsTheTicksGoOn();
    void announcesEachMinuteOnce_data();
    void announcesEachMinuteOnce();
    void announcesTheMarkTheTicksPass_data();
    void announcesTheMarkTheTicksPass();
    void drawsEveryStepEvenWhenTheMinuteWasAnnounced();
    void findsSoundsWithoutRegardToCase();
    void saveChirp_data();
    void saveChirp();
    void soundComesFromTheFirstFolderThatHoldsIt_data();
    void soundComesFromTheFirstFolderThatHoldsIt();
    void birdCallDrawSpansZeroToFiftyNine();
};

// One first tick on the hour, with a draw that calls a bird, shows the whole order: the four cues
// of the announcement, then the call. DESU.wav is the only one asked for until the next sound, so
// the call may cut it short.
void TestVoiceStep::announcesThenDrawsABirdCall() {
    RecordingSoundPlayer player;
    VoiceStep step(player, installedSounds, [] { return 1; });

    Ticks(step).tick("9:00:00");

    using Request = RecordingSoundPlayer::Request;
    const QString folder = "/opt/tekuteku/oto/";
    QCOMPARE(player.requests, (QList<Request>{
                                  {folder + "op.wav", PlayMode::Whole},
                                  {folder + "AM.wav", PlayMode::Whole},
                                  {folder + "09時.wav", PlayMode::Whole},
                                  {folder + "DESU.wav", PlayMode::UntilNext},
                                  {folder + "tori1.wav", PlayMode::Whole},
                              }));
}

// The step only asks for its sounds and returns; the ticks and saves that follow while an
// announcement is being spoken ask for theirs behind it. The words are played whole, so what comes
// after them waits; the closing word and the chirp give way to the next sound.
void TestVoiceStep::soundsAskedForAsTheTicksGoOn_data() {
    QTest::addColumn<QStringList>("events"); // "time/draw" for a tick, "chirp" for a save
    QTest::addColumn<QStringList>("asked");

    const QStringList half1330{"pp1.wav (whole)", "PM.wav (whole)", "01時.wav (whole)",
                               "30分.wav (whole)", "DESU.wav (until next)"};
    // The second tick reads the same second, so the half hour is not announced again, but its draw
    // of 1 still calls a bird.
    QTest::newRow("bird call of the next tick, still in second 00")
        << QStringList{"13:30:00/0", "13:30:00/1"} << half1330 + QStringList{"tori1.wav (whole)"};
    QTest::newRow("ticks through the announcement, a bird call at the end")
        << QStringList{"13:30:00/0", "13:30:00/0", "13:30:01/0", "13:30:02/2"}
        << half1330 + QStringList{"tori2.wav (whole)"};
    // The chirp asks for Tori1.wav and the bird call for tori1.wav; the capital tells them apart
    // in these lists.
    QTest::newRow("save while the words are spoken")
        << QStringList{"13:30:00/0", "chirp", "13:30:00/0"}
        << half1330 + QStringList{"Tori1.wav (until next)"};
    QTest::newRow("bird call of the announcing tick, then a save")
        << QStringList{"9:00:00/1", "chirp"}
        << QStringList{"op.wav (whole)",        "AM.wav (whole)",    "09時.wav (whole)",
                       "DESU.wav (until next)", "tori1.wav (whole)", "Tori1.wav (until next)"};
    // 31 is no tenth minute, so nothing is announced, even though the jump from 15:31 to 16:31
    // passes several marks. The draw of 2 stays silent because hour 16 lies outside the calling
    // hours.
    QTest::newRow("saves and ticks of a quiet minute")
        << QStringList{"chirp", "15:31:00/1", "chirp", "15:31:00/0", "16:31:00/2"}
        << QStringList{"Tori1.wav (until next)", "tori1.wav (whole)", "Tori1.wav (until next)"};
}

void TestVoiceStep::soundsAskedForAsTheTicksGoOn() {
    QFETCH(QStringList, events);
    QFETCH(QStringList, asked);

    RecordingSoundPlayer player;
    int draw = 0;
    // The draw is captured by reference, so the value set for an event below is the one the step
    // gets on that tick.
    VoiceStep step(player, installedSounds, [&draw] { return draw; });
    Ticks ticks(step);
    for (const QString &event : events) {
        if (event == "chirp") {
            // A save goes straight to the player and not through the step, so it leaves the
            // reading before untouched for the next tick.
            playSaveChirp(player, installedSounds);
            continue;
        }
        // "13:30:02/2" becomes the time 13:30:02 and the draw 2. The draw must be set before the
        // tick, which asks for it.
        const QStringList timeAndDraw = event.split('/');
        draw = timeAndDraw[1].toInt();
        ticks.tick(timeAndDraw[0]);
    }
    QCOMPARE(player.asked(), asked);
}

void TestVoiceStep::announcesEachMinuteOnce_data() {
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<int>("announcements");

    // The second tick starts from a reading already on the mark, so it does not pass the mark
    // again.
    QTest::newRow("two ticks in second 00") << QStringList{"19:10:00", "19:10:00"} << 1;
    QTest::newRow("three ticks, the last one past it")
        << QStringList{"19:10:00", "19:10:00", "19:10:01"} << 1;
    QTest::newRow("the next tenth minute")
        << QStringList{"19:10:00", "19:10:00", "19:10:01", "19:20:00"} << 2;
    QTest::newRow("on the hour, then ten past") << QStringList{"19:00:00", "19:10:00"} << 2;
    QTest::newRow("the same minute of the next hour") << QStringList{"19:10:00", "20:10:00"} << 2;
    // Going back from second 04 to second 00 counts as reaching the mark anew, so the minute is
    // announced twice.
    QTest::newRow("clock set back into second 00")
        << QStringList{"19:10:00", "19:10:04", "19:10:00"} << 2;
    QTest::newRow("every tick of a quiet minute")
        << QStringList{"19:15:00", "19:15:00", "19:15:01"} << 0;
}

void TestVoiceStep::announcesEachMinuteOnce() {
    QFETCH(QStringList, times);
    QFETCH(int, announcements);

    RecordingSoundPlayer player;
    VoiceStep step(player, installedSounds, [] { return 0; });
    Ticks ticks(step);
    for (const QString &time : times) {
        ticks.tick(time);
    }
    // The closing word is asked for once in each announcement, so its count is the number of
    // announcements.
    QCOMPARE(player.fileNames().count("DESU.wav"), announcements);
    // An announcement opens with op.wav on the hour and pp1.wav at the other marks, so the two are
    // added: 19:00 and 19:10 give one of each, 2 in all.
    QCOMPARE(player.fileNames().count("pp1.wav") + player.fileNames().count("op.wav"),
             announcements);
}

// Ticks come late on a busy machine, and the clock may jump: the mark is announced by the tick
// that passes it, as long as that tick still reads the mark's minute, and by no other.
void TestVoiceStep::announcesTheMarkTheTicksPass_data() {
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("files");

    const QStringList noon{"op.wav", "12時.wav", "DESU.wav"};
    const QStringList tenPast{"pp1.wav", "AM.wav", "09時.wav", "10分.wav", "DESU.wav"};
    // The second tick passes 9:10:00 and announces it. The third starts from 9:10:00.300, beyond
    // the mark, and stays silent.
    QTest::newRow("on time") << QStringList{"9:09:59.500", "9:10:00.300", "9:10:01.100"} << tenPast;
    QTest::newRow("late past second 00")
        << QStringList{"11:59:59.600", "12:00:01.200", "12:00:02.000"} << noon;
    QTest::newRow("late by seconds")
        << QStringList{"13:29:59.900", "13:30:04.100", "13:30:04.900", "13:30:05.700"}
        << QStringList{"pp1.wav", "PM.wav", "01時.wav", "30分.wav", "DESU.wav"};
    // 59 seconds late still reads 9:10, so the words are true when they are spoken. The next row
    // is barely later but reads 9:11, and the mark is dropped.
    QTest::newRow("late into the mark's last second")
        << QStringList{"9:09:59.900", "9:10:59.000", "9:10:59.800"} << tenPast;
    QTest::newRow("late past the mark's minute")
        << QStringList{"9:09:59.900", "9:11:00.200"} << QStringList{};
    // The date on the second reading matters: without it the clock would seem to go back by almost
    // a day instead of passing midnight.
    QTest::newRow("late over midnight") << QStringList{"23:59:59.600", "2024-04-10 0:00:01.300"}
                                        << QStringList{"op.wav", "AM.wav", "00時.wav", "DESU.wav"};
    QTest::newRow("started in second 00") << QStringList{"9:10:00.700", "9:10:01.500"} << tenPast;
    // With no tick before, only second 00 itself counts as the mark, so a start at 9:10:01 says
    // nothing until the next one.
    QTest::newRow("started a second past")
        << QStringList{"9:10:01", "9:10:01.800"} << QStringList{};
    // The jump passes every mark from 8:50 to 12:00, and only the one whose minute is being read
    // is spoken.
    QTest::newRow("woken in the mark's minute")
        << QStringList{"8:40:10", "12:00:20", "12:00:20.800"} << noon;
    QTest::newRow("woken hours later past the mark's minute")
        << QStringList{"8:40:10", "12:02:30", "12:02:30.800"} << QStringList{};
    // Unlike a step back from a later second, one that stays within second 00 does not announce
    // the mark again.
    QTest::newRow("nudged back within second 00")
        << QStringList{"9:10:00.700", "9:10:00.200", "9:10:01.000"} << tenPast;
    // The start at 9:10:30 is too late for the mark, and going back to 9:10:03 neither passes it
    // nor lands in its second 00.
    QTest::newRow("put back within the mark's minute")
        << QStringList{"9:10:30", "9:10:03", "9:10:03.800"} << QStringList{};
    // The step back to 9:09:59.500 is silent, as minute 9 is no mark. The tick after it passes
    // 9:10 in the usual way.
    QTest::newRow("put back before the mark")
        << QStringList{"9:12:00", "9:09:59.500", "9:10:00.300"} << tenPast;
    // The hour put back lands in second 00 of 2:00, so that hour is announced although the reading
    // before was later.
    QTest::newRow("put back an hour at the end of summer time")
        << QStringList{"2:59:59.600", "2:00:00.400", "2:00:01.200"}
        << QStringList{"op.wav", "AM.wav", "02時.wav", "DESU.wav"};
}

void TestVoiceStep::announcesTheMarkTheTicksPass() {
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, files);

    RecordingSoundPlayer player;
    VoiceStep step(player, installedSounds, [] { return 0; });
    Ticks clock(step);
    for (const QString &time : ticks) {
        clock.tick(time);
    }
    // Comparing the whole list also catches a second announcement or a stray sound after the
    // expected words.
    QCOMPARE(player.fileNames(), files);
}

void TestVoiceStep::drawsEveryStepEvenWhenTheMinuteWasAnnounced() {
    RecordingSoundPlayer player;
    int draws = 0;
    // Counts its calls and gives 2 each time, so a tick that skipped the draw would show both in
    // the count and as a missing tori2.wav.
    VoiceStep step(player, installedSounds, [&draws] {
        ++draws;
        return 2;
    });

    Ticks ticks(step);
    ticks.tick("10:30:00");
    // The same reading again: the announcement is not repeated, yet the draw is made and the bird
    // called a second time.
    ticks.tick("10:30:00");

    QCOMPARE(draws, 2);
    QCOMPARE(player.fileNames(), (QStringList{"pp1.wav", "AM.wav", "10時.wav", "30分.wav",
                                              "DESU.wav", "tori2.wav", "tori2.wav"}));
}

void TestVoiceStep::findsSoundsWithoutRegardToCase() {
    QTemporaryDir executableFolder;
    QVERIFY(executableFolder.isValid());
    const QString soundFolder = executableFolder.filePath("oto");
    // The files are spelled otherwise than the plan spells them, except for 09時.wav. The bird
    // call's tori1.wav is met by Tori1.wav, the chirp's spelling.
    QVERIFY(makeFiles(soundFolder, {"OP.WAV", "am.wav", "09時.wav", "Desu.wav", "Tori1.wav"}));

    RecordingSoundPlayer player;
    VoiceStep step(player, {soundFolder}, [] { return 1; });
    Ticks(step).tick("9:00:00");

    const QDir sounds(soundFolder);
    // A failed comparison ends the test here, which keeps the indexes below within the list. The
    // paths must carry the spelling on disk, as that is what the player has to open.
    QCOMPARE(player.requests.size(), 5);
    QCOMPARE(player.requests[0].path, sounds.filePath("OP.WAV"));
    QCOMPARE(player.requests[1].path, sounds.filePath("am.wav"));
    QCOMPARE(player.requests[2].path, sounds.filePath("09時.wav"));
    QCOMPARE(player.requests[3].path, sounds.filePath("Desu.wav"));
    QCOMPARE(player.requests[4].path, sounds.filePath("Tori1.wav"));
}

void TestVoiceStep::saveChirp_data() {
    QTest::addColumn<QStringList>("soundFiles");
    QTest::addColumn<QString>("played");

    // The exact spelling wins where both files exist. This row needs a file system that keeps
    // names differing only in case apart.
    QTest::newRow("own file") << QStringList{"Tori1.wav", "tori1.wav"} << "Tori1.wav";
    QTest::newRow("shares the bird call's file") << QStringList{"tori1.wav"} << "tori1.wav";
    // A missing file is still asked for, so that the player sounds its alert.
    QTest::newRow("missing") << QStringList{"tori2.wav"} << "Tori1.wav";
}

void TestVoiceStep::saveChirp() {
    QFETCH(QStringList, soundFiles);
    QFETCH(QString, played);

    QTemporaryDir executableFolder;
    QVERIFY(executableFolder.isValid());
    const QString soundFolder = executableFolder.filePath("oto");
    QVERIFY(makeFiles(soundFolder, soundFiles));

    RecordingSoundPlayer player;
    playSaveChirp(player, {soundFolder});

    QCOMPARE(player.requests, (QList<RecordingSoundPlayer::Request>{
                                  {QDir(soundFolder).filePath(played), PlayMode::UntilNext}}));
}

// An installed clock looks in the user's own folder first, then in the installed one, file by
// file: one recording replaced leaves the others as they were installed.
void TestVoiceStep::soundComesFromTheFirstFolderThatHoldsIt_data() {
    QTest::addColumn<QStringList>("usersFiles"); // "-" for no folder of the user's at all
    QTest::addColumn<QStringList>("installedFiles");
    QTest::addColumn<QString>("played"); // "user/NAME" or "installed/NAME"

    QTest::newRow("the user's own recording")
        << QStringList{"Tori1.wav"} << QStringList{"Tori1.wav"} << "user/Tori1.wav";
    // The order of the folders outweighs the spelling: another case in the user's folder comes
    // before an exact match in the installed one.
    QTest::newRow("the user's, named in other case")
        << QStringList{"TORI1.WAV"} << QStringList{"Tori1.wav"} << "user/TORI1.WAV";
    QTest::newRow("another file of the user's")
        << QStringList{"op.wav"} << QStringList{"Tori1.wav"} << "installed/Tori1.wav";
    QTest::newRow("no folder of the user's")
        << QStringList{"-"} << QStringList{"Tori1.wav"} << "installed/Tori1.wav";
    // When no folder holds the sound, the path is built from the last folder in the list and the
    // name as asked for.
    QTest::newRow("in neither: the installed path, for the alert")
        << QStringList{"op.wav"} << QStringList{} << "installed/Tori1.wav";
}

void TestVoiceStep::soundComesFromTheFirstFolderThatHoldsIt() {
    QFETCH(QStringList, usersFiles);
    QFETCH(QStringList, installedFiles);
    QFETCH(QString, played);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString user = root.filePath("user");
    const QString installed = root.filePath("installed");
    // "-" leaves the user's folder uncreated, though its path is still passed on, so the lookup
    // has to step over a folder that does not exist.
    if (usersFiles != QStringList{"-"}) {
        QVERIFY(makeFiles(user, usersFiles));
    }
    // An empty list still creates the folder, so the last row looks in an installed folder with
    // nothing in it.
    QVERIFY(makeFiles(installed, installedFiles));

    RecordingSoundPlayer player;
    playSaveChirp(player, {user, installed});
    QCOMPARE(player.requests.size(), 1);
    QCOMPARE(player.requests[0].path, root.filePath(played));
}

void TestVoiceStep::birdCallDrawSpansZeroToFiftyNine() {
    // Reseeded on every draw: a seed that repeated between draws would show as missing values.
    BirdCallDraw draw;
    std::set<int> seen;
    // 6000 draws give each of the 60 values about 100 turns, so an even draw has practically no
    // chance of leaving one out.
    for (int i = 0; i < 6000; ++i) {
        const int value = draw();
        QVERIFY2(value >= 0 && value <= 59, qPrintable(QString::number(value)));
        seen.insert(value);
    }
    // The check above keeps the values within 0 to 59 and the set drops repeats, so a size of 60
    // means that each value came up at least once.
    QCOMPARE(seen.size(), std::size_t{60});
}

QTEST_GUILESS_MAIN(TestVoiceStep)
#include "test_voice_step.moc"
