/*
 * Plays sounds through PulseSoundPlayer against a sound server started for the test and checks the
 * order and outcome of each. The player reports from its own threads to a PlaybackLog, which turns
 * the reports into text entries; the tests poll that log while the event loop runs and compare it
 * with the expected list. The sound files are written once into a temporary folder shared by all
 * tests. Each test points the environment at its server before it builds a player, and declares
 * the log before the player, so that the log outlives it.
 */
#include "PrivateSoundServer.h"
#include "WavFiles.h"
#include "platform/PulseSoundPlayer.h"

#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <mutex>

namespace {
// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new one. The "?" after it is reached only by a value without a case.
QString outcomeName(PlaybackOutcome outcome) {
    switch (outcome) {
    case PlaybackOutcome::Played:
        return "Played";
    case PlaybackOutcome::Cut:
        return "Cut";
    case PlaybackOutcome::NoConnection:
        return "NoConnection";
    case PlaybackOutcome::Broken:
        return "Broken";
    case PlaybackOutcome::NoAnswer:
        return "NoAnswer";
    }
    return "?";
}

// Collects, as "file: event", how each sound goes, from the player's threads, and what the test's
// own window hears on the UI thread. Each entry also keeps the count of timer ticks the UI thread
// had seen by then.
class PlaybackLog {
  public:
    // Both callbacks hold a bare pointer to this log, so the log must live longer than the player
    // that gets them. Only the file name of the path is kept, so the entries do not depend on
    // where the temporary folder lies.
    PulseSoundPlayer::Listener listener() {
        return {[this](const QString &path) { add(QFileInfo(path).fileName() + ": Started"); },
                [this](const QString &path, PlaybackOutcome outcome) {
                    add(QFileInfo(path).fileName() + ": " + outcomeName(outcome));
                }};
    }
    // The entry and the tick count are added under one lock, so the two lists stay the same length
    // and one index fits both.
    void add(const QString &entry) {
        const std::scoped_lock lock(mutex_);
        entries_.append(entry);
        ticksAt_.append(ticks.load());
    }
    // Gives back a copy taken under the lock, so a test can go through it while the player's
    // threads add more.
    QStringList entries() const {
        const std::scoped_lock lock(mutex_);
        return entries_;
    }
    bool has(const QString &entry) const { return entries().contains(entry); }
    qsizetype indexOf(const QString &entry) const { return entries().indexOf(entry); }
    // Looks at the first entry with this text and gives -1 if there is none. It searches entries_
    // itself, as indexOf would lock the mutex a second time in the same thread, which std::mutex
    // does not allow.
    int ticksAt(const QString &entry) const {
        const std::scoped_lock lock(mutex_);
        const qsizetype at = entries_.indexOf(entry);
        return at < 0 ? -1 : ticksAt_[at];
    }

    // Raised by a timer on the UI thread and read in add on the player's threads, hence atomic;
    // the mutex does not cover it.
    std::atomic<int> ticks{0};

  private:
    mutable std::mutex mutex_;
    QStringList entries_;
    QList<int> ticksAt_;
};

// A window of the test's own that notes every mouse press it is given.
class PressRecordingWindow : public QWidget {
  public:
    explicit PressRecordingWindow(PlaybackLog &log) : log_(log) {}

  protected:
    void mousePressEvent(QMouseEvent *) override { log_.add("mouse pressed"); }

  private:
    PlaybackLog &log_;
};

// Posted rather than sent: the press reaches the window only when the UI thread gets back to its
// event loop, so a blocked loop would delay it. The queue takes over the event and deletes it.
void postMousePress(QWidget &window) {
    const QPointF point(5, 5);
    QCoreApplication::postEvent(&window,
                                new QMouseEvent(QEvent::MouseButtonPress, point, point,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

// The entries of a sequence played through: each file started, then played.
QStringList playedThrough(const QStringList &fileNames) {
    // For example, a.wav and b.wav give "a.wav: Started", "a.wav: Played", "b.wav: Started",
    // "b.wav: Played". A sound that overlapped the one before it would not match this order.
    QStringList entries;
    for (const QString &name : fileNames) {
        entries << name + ": Started" << name + ": Played";
    }
    return entries;
}

// Long enough for anything after it to be looked at while the sound server plays it.
constexpr int soundTimeout = 20000;
} // namespace

// Starts a sound server of the test's own and points the player at it, or skips the test.
#define USE_PRIVATE_SERVER(server)                                                                 \
    PrivateSoundServer server;                                                                     \
    if (!server.start()) {                                                                         \
        QSKIP(qPrintable("no private sound server: " + server.failure()));                         \
    }                                                                                              \
    useServer(server.address())

class TestPulseSoundPlayer : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void withoutServerNothingWaits_data();
    void withoutServerNothingWaits();

    void soundPlaysToItsEnd_data();
    void soundPlaysToItsEnd();
    void sequencePlaysInOrderWhileTheWindowsGoOn();
    void soundAskedForDuringASequence_data();
    void soundAskedForDuringASequence();
    void newSoundAndTheOneStillPlaying_data();
    void newSoundAndTheOneStillPlaying();
    void endOfThePlayerCutsTheSounds();
    void serverGoingAwayEndsTheSound();
    void nextSoundFindsARestartedServer();
    void hungServerHoldsNoSoundPastItsTime();

  private:
    // Only builds the path and does not ask whether the file is there; absent.wav, which is never
    // written, serves as the missing file this way.
    QString sound(const QString &fileName) const { return folder_.filePath(fileName); }
    // The client side too keeps to the test's folder: no cookie is written into the home.
    void useServer(const QString &address) const {
        // The environment belongs to the whole process and keeps the address of the test before,
        // so a test must call this before it asks for a sound.
        qputenv("PULSE_SERVER", address.toUtf8());
        qputenv("PULSE_COOKIE", QFile::encodeName(folder_.filePath("cookie")));
    }

    QTemporaryDir folder_;
};

void TestPulseSoundPlayer::initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(wav::write(sound("short.wav"), wav::tone(0.3)));
    QVERIFY(wav::write(sound("long.wav"), wav::tone(2.0)));
    // Begins as a sound file does but holds no sound, for the rows about a file that is there and
    // cannot be played.
    QVERIFY(wav::write(sound("broken.wav"), "RIFF, but nothing after it"));
    for (const char *word : {"word1.wav", "word2.wav", "word3.wav", "word4.wav"}) {
        QVERIFY(wav::write(sound(word), wav::tone(0.4)));
    }
    // Long enough to be cut while it plays, however slowly the test gets to it.
    QVERIFY(wav::write(sound("closing.wav"), wav::tone(1.5)));
}

// All rows expect the same single entry, so neither the mode nor the state of the file may change
// what is reported when there is no server.
void TestPulseSoundPlayer::withoutServerNothingWaits_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<PlayMode>("mode");

    QTest::newRow("sound played whole") << "long.wav" << PlayMode::Whole;
    QTest::newRow("sound played until the next") << "long.wav" << PlayMode::UntilNext;
    QTest::newRow("missing file played whole") << "absent.wav" << PlayMode::Whole;
    QTest::newRow("broken file played until the next") << "broken.wav" << PlayMode::UntilNext;
}

void TestPulseSoundPlayer::withoutServerNothingWaits() {
    QFETCH(QString, fileName);
    QFETCH(PlayMode, mode);
    // Nothing listens at this path inside the test's own folder, so the attempt cannot end up at
    // the sound server of the user.
    useServer("unix:" + folder_.filePath("no-server-here"));

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound(fileName), mode);
    // Compares the whole list, so a "Started" before the failure would be caught too.
    QTRY_COMPARE_WITH_TIMEOUT(log.entries(), QStringList{fileName + ": NoConnection"},
                              soundTimeout);
}

// The missing and the broken file expect the same two entries as a good one: the alert is reported
// under the name of the file that was asked for.
void TestPulseSoundPlayer::soundPlaysToItsEnd_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<PlayMode>("mode");

    QTest::newRow("sound file") << "short.wav" << PlayMode::Whole;
    QTest::newRow("missing file plays the alert") << "absent.wav" << PlayMode::Whole;
    QTest::newRow("broken file plays the alert") << "broken.wav" << PlayMode::Whole;
    QTest::newRow("sound file with nothing after it") << "short.wav" << PlayMode::UntilNext;
}

void TestPulseSoundPlayer::soundPlaysToItsEnd() {
    QFETCH(QString, fileName);
    QFETCH(PlayMode, mode);
    // The macro declares server here and may leave the test through QSKIP, so it has to stand in
    // the test function itself. Being declared first, the server is destroyed last, after the
    // player and the log.
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound(fileName), mode);
    QTRY_COMPARE_WITH_TIMEOUT(log.entries(), playedThrough({fileName}), soundTimeout);
}

// An announcement of several words keeps neither the timers nor the input of the windows waiting.
void TestPulseSoundPlayer::sequencePlaysInOrderWhileTheWindowsGoOn() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    QTimer timer;
    timer.setInterval(10);
    // The count goes up only while the UI thread runs its event loop, which makes it a measure of
    // whether the windows go on.
    connect(&timer, &QTimer::timeout, [&log] { ++log.ticks; });
    timer.start();
    PressRecordingWindow window(log);
    PulseSoundPlayer player(log.listener());

    const QStringList words{"word1.wav", "word2.wav", "word3.wav", "word4.wav"};
    for (const QString &word : words) {
        player.play(sound(word), PlayMode::Whole);
    }
    player.play(sound("closing.wav"), PlayMode::UntilNext);
    // Five sounds have been asked for and the first is not over yet, so play did not wait for it.
    QVERIFY(!log.has("word1.wav: Played"));

    QTRY_VERIFY_WITH_TIMEOUT(log.has("word1.wav: Started"), soundTimeout);
    // Pressed only once the first word is playing, so that the press falls into the sequence and
    // not before it.
    postMousePress(window);
    QTRY_VERIFY_WITH_TIMEOUT(log.has("closing.wav: Played"), soundTimeout);

    QStringList sounds = log.entries();
    // The press may fall between any two entries, so it is taken out before the order of the
    // sounds is compared.
    sounds.removeAll("mouse pressed");
    QCOMPARE(sounds, playedThrough(words + QStringList{"closing.wav"}));
    QVERIFY2(log.indexOf("mouse pressed") < log.indexOf("word4.wav: Started"),
             qPrintable(log.entries().join(", ")));
    // A higher count at the fourth word than at the first means that the timer fired while the
    // words between them played.
    QVERIFY(log.ticksAt("word4.wav: Started") > log.ticksAt("word1.wav: Started"));
}

void TestPulseSoundPlayer::soundAskedForDuringASequence_data() {
    QTest::addColumn<QString>("askedWhen");
    QTest::addColumn<PlayMode>("mode");
    QTest::addColumn<QStringList>("entries");

    // Both words are played to their end in every row, whatever is asked for meanwhile and in
    // whichever mode.
    const QStringList words = playedThrough({"word1.wav", "word2.wav"});
    // The words hold it back; the closing word, due next, gives way to it at once.
    QTest::newRow("chirp while a word plays")
        << "word1.wav: Started" << PlayMode::UntilNext
        << words + QStringList{"closing.wav: Cut", "short.wav: Started", "short.wav: Played"};
    // Asked for one word later and in the other mode, with the same result. The closing word is
    // cut before it starts, so it has a "Cut" and no "Started".
    QTest::newRow("bird call while a word plays")
        << "word2.wav: Started" << PlayMode::Whole
        << words + QStringList{"closing.wav: Cut", "short.wav: Started", "short.wav: Played"};
    // Here the closing word is already playing, so its "Started" comes before its "Cut".
    QTest::newRow("chirp while the closing word plays")
        << "closing.wav: Started" << PlayMode::UntilNext
        << words + QStringList{"closing.wav: Started", "closing.wav: Cut", "short.wav: Started",
                               "short.wav: Played"};
}

void TestPulseSoundPlayer::soundAskedForDuringASequence() {
    QFETCH(QString, askedWhen);
    QFETCH(PlayMode, mode);
    QFETCH(QStringList, entries);
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("word1.wav"), PlayMode::Whole);
    player.play(sound("word2.wav"), PlayMode::Whole);
    player.play(sound("closing.wav"), PlayMode::UntilNext);
    // This wait sets the moment of the request. The row "word1.wav: Started" asks while the first
    // word plays and the second is still in line.
    QTRY_VERIFY_WITH_TIMEOUT(log.has(askedWhen), soundTimeout);
    player.play(sound("short.wav"), mode);
    QTRY_VERIFY_WITH_TIMEOUT(log.has("short.wav: Played"), soundTimeout);
    QCOMPARE(log.entries(), entries);
}

// The mode of the first sound decides its fate, not that of the next: UntilNext is cut in both
// rows, while Whole is played out before the short sound starts.
void TestPulseSoundPlayer::newSoundAndTheOneStillPlaying_data() {
    QTest::addColumn<PlayMode>("first");
    QTest::addColumn<PlayMode>("next");
    QTest::addColumn<QStringList>("entries");

    const QStringList nextPlayed{"short.wav: Started", "short.wav: Played"};
    QTest::newRow("cut by a sound played whole")
        << PlayMode::UntilNext << PlayMode::Whole
        << QStringList{"long.wav: Started", "long.wav: Cut"} + nextPlayed;
    QTest::newRow("cut by a sound played until the next")
        << PlayMode::UntilNext << PlayMode::UntilNext
        << QStringList{"long.wav: Started", "long.wav: Cut"} + nextPlayed;
    QTest::newRow("played whole before the next")
        << PlayMode::Whole << PlayMode::UntilNext
        << QStringList{"long.wav: Started", "long.wav: Played"} + nextPlayed;
}

void TestPulseSoundPlayer::newSoundAndTheOneStillPlaying() {
    QFETCH(PlayMode, first);
    QFETCH(PlayMode, next);
    QFETCH(QStringList, entries);
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("long.wav"), first);
    // Without this wait the second request could come before the long sound starts, and a sound
    // cut that early has no "Started" entry.
    QTRY_VERIFY_WITH_TIMEOUT(log.has("long.wav: Started"), soundTimeout);
    player.play(sound("short.wav"), next);
    QTRY_VERIFY_WITH_TIMEOUT(log.has("short.wav: Played"), soundTimeout);
    QCOMPARE(log.entries(), entries);
}

void TestPulseSoundPlayer::endOfThePlayerCutsTheSounds() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    {
        // The inner block ends the player before the log is looked at. The comparison after it
        // does not poll, so both cuts must be reported by the time the destructor returns. The
        // second sound is still in line then and is cut without having started.
        PulseSoundPlayer player(log.listener());
        player.play(sound("long.wav"), PlayMode::Whole);
        player.play(sound("short.wav"), PlayMode::Whole);
        QTRY_VERIFY_WITH_TIMEOUT(log.has("long.wav: Started"), soundTimeout);
    }
    QCOMPARE(log.entries(), (QStringList{"long.wav: Started", "long.wav: Cut", "short.wav: Cut"}));
}

void TestPulseSoundPlayer::serverGoingAwayEndsTheSound() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("long.wav"), PlayMode::Whole);
    QTRY_VERIFY_WITH_TIMEOUT(log.has("long.wav: Started"), soundTimeout);
    // Killed only after the sound has started: a connection lost on the way gives "Broken", while
    // one that never came about gives "NoConnection".
    server.kill();
    QTRY_COMPARE_WITH_TIMEOUT(log.entries(), (QStringList{"long.wav: Started", "long.wav: Broken"}),
                              soundTimeout);
}

void TestPulseSoundPlayer::nextSoundFindsARestartedServer() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("short.wav"), PlayMode::Whole);
    // Each wait lets one sound finish before the server changes: 2 entries after the first sound,
    // 3 after the one that finds no server, 5 after the one that finds it again. Without them a
    // sound could meet the wrong state of the server.
    QTRY_COMPARE_WITH_TIMEOUT(log.entries().size(), 2, soundTimeout);
    server.kill();
    player.play(sound("short.wav"), PlayMode::Whole);
    QTRY_COMPARE_WITH_TIMEOUT(log.entries().size(), 3, soundTimeout);
    QVERIFY2(server.start(), qPrintable(server.failure()));
    // The same player is used as before the server went away, so it has to connect anew by itself.
    player.play(sound("short.wav"), PlayMode::Whole);
    QTRY_COMPARE_WITH_TIMEOUT(log.entries().size(), 5, soundTimeout);

    QCOMPARE(log.entries(),
             (QStringList{"short.wav: Started", "short.wav: Played", "short.wav: NoConnection",
                          "short.wav: Started", "short.wav: Played"}));
}

// A server that takes connections and never answers holds each sound only for its length and a
// little more; once it answers again, the sound in line plays, and the sounds given up stay given
// up, whatever their connections do once they wake.
void TestPulseSoundPlayer::hungServerHoldsNoSoundPastItsTime() {
    USE_PRIVATE_SERVER(server);
    // Frozen before the player is built, so the very first sound already meets a server that does
    // not answer.
    server.freeze();

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("word1.wav"), PlayMode::Whole);
    player.play(sound("word2.wav"), PlayMode::Whole);
    player.play(sound("word3.wav"), PlayMode::Whole);
    // The server is thawed as soon as two sounds are given up, while the third is still in line
    // and can be played.
    QTRY_COMPARE_WITH_TIMEOUT(
        log.entries(), (QStringList{"word1.wav: NoAnswer", "word2.wav: NoAnswer"}), soundTimeout);
    server.thaw();
    QTRY_VERIFY_WITH_TIMEOUT(log.has("word3.wav: Played"), soundTimeout);
    // One more sound gives late reports from the abandoned connections time to show up; the
    // comparison of the whole list would then catch them.
    player.play(sound("short.wav"), PlayMode::Whole);
    QTRY_VERIFY_WITH_TIMEOUT(log.has("short.wav: Played"), soundTimeout);
    QCOMPARE(log.entries(), (QStringList{"word1.wav: NoAnswer", "word2.wav: NoAnswer"} +
                             playedThrough({"word3.wav", "short.wav"})));
}

// PressRecordingWindow is a widget and needs a QApplication, which the guiless main would not
// create.
QTEST_MAIN(TestPulseSoundPlayer)
#include "test_pulse_sound_player.moc"
