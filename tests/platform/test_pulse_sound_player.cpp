#include "platform/DefaultAlert.h"
#include "platform/PulseSoundPlayer.h"
#include "support/FifoWithoutWriter.h"
#include "support/PrivateSoundServer.h"
#include "support/WavFiles.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {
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
    PulseSoundPlayer::Listener listener() {
        return {[this](const QString &path) { add(QFileInfo(path).fileName() + ": Started"); },
                [this](const QString &path, PlaybackOutcome outcome) {
                    add(QFileInfo(path).fileName() + ": " + outcomeName(outcome));
                }};
    }
    void add(const QString &entry) {
        const std::scoped_lock lock(mutex_);
        entries_.append(entry);
        ticksAt_.append(ticks.load());
    }
    QStringList entries() const {
        const std::scoped_lock lock(mutex_);
        return entries_;
    }
    bool has(const QString &entry) const { return entries().contains(entry); }
    // The sounds that have ended so far, whatever their outcome.
    qsizetype endings() const {
        qsizetype count = 0;
        for (const QString &entry : entries()) {
            count += entry.contains(": ") && !entry.endsWith(": Started");
        }
        return count;
    }
    // Whether fileName has started or ended.
    bool heardOf(const QString &fileName) const {
        const QString prefix = fileName + ": ";
        const QStringList all = entries();
        return std::any_of(all.begin(), all.end(),
                           [&](const QString &entry) { return entry.startsWith(prefix); });
    }
    qsizetype indexOf(const QString &entry) const { return entries().indexOf(entry); }
    int ticksAt(const QString &entry) const {
        const std::scoped_lock lock(mutex_);
        const qsizetype at = entries_.indexOf(entry);
        return at < 0 ? -1 : ticksAt_[at];
    }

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

void postMousePress(QWidget &window) {
    const QPointF point(5, 5);
    QCoreApplication::postEvent(&window,
                                new QMouseEvent(QEvent::MouseButtonPress, point, point,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

// The entries of a sequence played through: each file started, then played.
QStringList playedThrough(const QStringList &fileNames) {
    QStringList entries;
    for (const QString &name : fileNames) {
        entries << name + ": Started" << name + ": Played";
    }
    return entries;
}

// The longest line of sounds here lasts a few seconds; a loaded machine may take as long again.
constexpr int soundTimeout = 10000;

// Holds whoever enters it until it is opened, or for half a minute at the most. Shared with the
// player's thread, which may still be inside it when the test has gone on.
class Gate {
  public:
    void pass() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
        left_ = true;
        changed_.notify_all();
    }
    bool waitUntilEntered() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return entered_; });
    }
    void open() {
        const std::scoped_lock lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool waitUntilLeft() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return left_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
    bool left_ = false;
};
} // namespace

// Starts a sound server of the test's own and points the player at it, or skips the test.
#define USE_PRIVATE_SERVER(server)                                                                 \
    PrivateSoundServer server;                                                                     \
    if (!server.start()) {                                                                         \
        QSKIP(qPrintable("no private sound server: " + server.failure()));                         \
    }                                                                                              \
    useServer(server.address())

// These waits end as soon as the sounds waited for have started or ended, however they ended: a
// sound that goes otherwise than the test expects fails it at once on the comparison after the
// wait, not at its time-out. They are not QTRY_*, which on failure waits twice as long again to
// tell how long the wait would have needed.
#define WAIT_FOR_ENDINGS(log, count)                                                               \
    QVERIFY2(QTest::qWaitFor([&] { return (log).endings() >= (count); }, soundTimeout),            \
             qPrintable("fewer than " + QString::number(count) +                                   \
                        " sounds ended: " + (log).entries().join(", ")))

#define WAIT_UNTIL_STARTED(log, fileName)                                                          \
    QVERIFY2(QTest::qWaitFor([&] { return (log).heardOf(fileName); }, soundTimeout),               \
             qPrintable(QString(fileName) + " never started: " + (log).entries().join(", ")));     \
    QVERIFY2((log).has(QString(fileName) + ": Started"),                                           \
             qPrintable(QString(fileName) + " ended unstarted: " + (log).entries().join(", ")))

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
    void fifoInASoundsPlaceHoldsNothingUp();
    void endOfThePlayerWaitsForNoSoundStuckInItsFile();
    void serverGoingAwayEndsTheSound();
    void nextSoundFindsARestartedServer();
    void hungServerHoldsNoSoundPastItsTime();

  private:
    QString sound(const QString &fileName) const { return folder_.filePath(fileName); }
    // The client side too keeps to the test's folder: no cookie is written into the home.
    void useServer(const QString &address) const {
        qputenv("PULSE_SERVER", address.toUtf8());
        qputenv("PULSE_COOKIE", QFile::encodeName(folder_.filePath("cookie")));
    }

    QTemporaryDir folder_;
};

void TestPulseSoundPlayer::initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(wav::write(sound("short.wav"), wav::tone(0.3)));
    QVERIFY(wav::write(sound("long.wav"), wav::tone(2.0)));
    QVERIFY(wav::write(sound("broken.wav"), "RIFF, but nothing after it"));
    for (const char *word : {"word1.wav", "word2.wav", "word3.wav", "word4.wav"}) {
        QVERIFY(wav::write(sound(word), wav::tone(0.4)));
    }
    // Long enough to be cut while it plays, however slowly the test gets to it.
    QVERIFY(wav::write(sound("closing.wav"), wav::tone(1.5)));
}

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
    useServer("unix:" + folder_.filePath("no-server-here"));

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound(fileName), mode);
    WAIT_FOR_ENDINGS(log, 1);
    QCOMPARE(log.entries(), QStringList{fileName + ": NoConnection"});
}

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
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound(fileName), mode);
    WAIT_FOR_ENDINGS(log, 1);
    QCOMPARE(log.entries(), playedThrough({fileName}));
}

// An announcement of several words keeps neither the timers nor the input of the windows waiting.
void TestPulseSoundPlayer::sequencePlaysInOrderWhileTheWindowsGoOn() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, [&log] { ++log.ticks; });
    timer.start();
    PressRecordingWindow window(log);
    PulseSoundPlayer player(log.listener());

    const QStringList words{"word1.wav", "word2.wav", "word3.wav", "word4.wav"};
    for (const QString &word : words) {
        player.play(sound(word), PlayMode::Whole);
    }
    player.play(sound("closing.wav"), PlayMode::UntilNext);
    QVERIFY(!log.has("word1.wav: Played"));

    WAIT_UNTIL_STARTED(log, "word1.wav");
    postMousePress(window);
    WAIT_FOR_ENDINGS(log, words.size() + 1);

    QStringList sounds = log.entries();
    sounds.removeAll("mouse pressed");
    QCOMPARE(sounds, playedThrough(words + QStringList{"closing.wav"}));
    QVERIFY2(log.indexOf("mouse pressed") < log.indexOf("word4.wav: Started"),
             qPrintable(log.entries().join(", ")));
    QVERIFY(log.ticksAt("word4.wav: Started") > log.ticksAt("word1.wav: Started"));
}

void TestPulseSoundPlayer::soundAskedForDuringASequence_data() {
    QTest::addColumn<QString>("askedWhilePlaying");
    QTest::addColumn<PlayMode>("mode");
    QTest::addColumn<QStringList>("entries");

    const QStringList words = playedThrough({"word1.wav", "word2.wav"});
    // The words hold it back; the closing word, due next, gives way to it at once.
    QTest::newRow("chirp while a word plays")
        << "word1.wav" << PlayMode::UntilNext
        << words + QStringList{"closing.wav: Cut", "short.wav: Started", "short.wav: Played"};
    QTest::newRow("bird call while a word plays")
        << "word2.wav" << PlayMode::Whole
        << words + QStringList{"closing.wav: Cut", "short.wav: Started", "short.wav: Played"};
    QTest::newRow("chirp while the closing word plays")
        << "closing.wav" << PlayMode::UntilNext
        << words + QStringList{"closing.wav: Started", "closing.wav: Cut", "short.wav: Started",
                               "short.wav: Played"};
}

void TestPulseSoundPlayer::soundAskedForDuringASequence() {
    QFETCH(QString, askedWhilePlaying);
    QFETCH(PlayMode, mode);
    QFETCH(QStringList, entries);
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("word1.wav"), PlayMode::Whole);
    player.play(sound("word2.wav"), PlayMode::Whole);
    player.play(sound("closing.wav"), PlayMode::UntilNext);
    WAIT_UNTIL_STARTED(log, askedWhilePlaying);
    player.play(sound("short.wav"), mode);
    WAIT_FOR_ENDINGS(log, 4);
    QCOMPARE(log.entries(), entries);
}

void TestPulseSoundPlayer::newSoundAndTheOneStillPlaying_data() {
    QTest::addColumn<PlayMode>("first");
    QTest::addColumn<PlayMode>("next");
    QTest::addColumn<int>("serverLateByMs");
    QTest::addColumn<QStringList>("entries");

    const QStringList nextPlayed{"short.wav: Started", "short.wav: Played"};
    QTest::newRow("cut by a sound played whole")
        << PlayMode::UntilNext << PlayMode::Whole << 0
        << QStringList{"long.wav: Started", "long.wav: Cut"} + nextPlayed;
    QTest::newRow("cut by a sound played until the next")
        << PlayMode::UntilNext << PlayMode::UntilNext << 0
        << QStringList{"long.wav: Started", "long.wav: Cut"} + nextPlayed;
    QTest::newRow("played whole before the next")
        << PlayMode::Whole << PlayMode::UntilNext << 0
        << QStringList{"long.wav: Started", "long.wav: Played"} + nextPlayed;
    // The server reads only a few tens of milliseconds ahead of the sound, so a sound held for its
    // length alone would be cut; the delay stays well within the sound's second of grace.
    QTest::newRow("played whole though the server takes it late")
        << PlayMode::Whole << PlayMode::UntilNext << 400
        << QStringList{"long.wav: Started", "long.wav: Played"} + nextPlayed;
}

void TestPulseSoundPlayer::newSoundAndTheOneStillPlaying() {
    QFETCH(PlayMode, first);
    QFETCH(PlayMode, next);
    QFETCH(int, serverLateByMs);
    QFETCH(QStringList, entries);
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    if (serverLateByMs > 0) {
        server.freeze();
    }
    player.play(sound("long.wav"), first);
    if (serverLateByMs > 0) {
        QTest::qSleep(serverLateByMs);
        server.thaw();
    }
    WAIT_UNTIL_STARTED(log, "long.wav");
    player.play(sound("short.wav"), next);
    WAIT_FOR_ENDINGS(log, 2);
    QCOMPARE(log.entries(), entries);
}

void TestPulseSoundPlayer::endOfThePlayerCutsTheSounds() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    {
        PulseSoundPlayer player(log.listener());
        player.play(sound("long.wav"), PlayMode::Whole);
        player.play(sound("short.wav"), PlayMode::Whole);
        WAIT_UNTIL_STARTED(log, "long.wav");
    }
    QCOMPARE(log.entries(), (QStringList{"long.wav: Started", "long.wav: Cut", "short.wav: Cut"}));
}

// `mkfifo oto/pp1.wav`: the FIFO sounds as the alert, at once, and the player ends at once.
void TestPulseSoundPlayer::fifoInASoundsPlaceHoldsNothingUp() {
    useServer("unix:" + folder_.filePath("no-server-here"));

    PlaybackLog log;
    QElapsedTimer ending;
    {
        PulseSoundPlayer player(log.listener());
        // Gone before the player, so that a player stuck on the FIFO gets through to its end.
        const FifoWithoutWriter fifo(sound("fifo.wav"));
        QVERIFY(fifo.made());
        player.play(sound("fifo.wav"), PlayMode::Whole);
        WAIT_FOR_ENDINGS(log, 1);
        QCOMPARE(log.entries(), QStringList{"fifo.wav: NoConnection"});
        player.play(sound("fifo.wav"), PlayMode::Whole);
        ending.start();
    }
    QVERIFY2(ending.elapsed() < 5000, qPrintable(QString::number(ending.elapsed()) + " ms"));
}

// However long a sound's file takes to read, the end of the player, and of the program, does not
// wait for it: the sound and those in line after it are cut.
void TestPulseSoundPlayer::endOfThePlayerWaitsForNoSoundStuckInItsFile() {
    const auto gate = std::make_shared<Gate>();
    PlaybackLog log;
    QElapsedTimer ending;
    {
        PulseSoundPlayer player(log.listener(), [gate](const QString &) {
            gate->pass();
            return defaultAlert();
        });
        player.play(sound("short.wav"), PlayMode::Whole);
        player.play(sound("long.wav"), PlayMode::Whole);
        QVERIFY(gate->waitUntilEntered());
        ending.start();
    }
    const qint64 took = ending.elapsed();
    gate->open();
    QVERIFY(gate->waitUntilLeft());
    QVERIFY2(took < 5000, qPrintable(QString::number(took) + " ms"));
    QCOMPARE(log.entries(), (QStringList{"short.wav: Cut", "long.wav: Cut"}));
}

void TestPulseSoundPlayer::serverGoingAwayEndsTheSound() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("long.wav"), PlayMode::Whole);
    WAIT_UNTIL_STARTED(log, "long.wav");
    server.kill();
    WAIT_FOR_ENDINGS(log, 1);
    QCOMPARE(log.entries(), (QStringList{"long.wav: Started", "long.wav: Broken"}));
}

void TestPulseSoundPlayer::nextSoundFindsARestartedServer() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("short.wav"), PlayMode::Whole);
    WAIT_FOR_ENDINGS(log, 1);
    server.kill();
    player.play(sound("short.wav"), PlayMode::Whole);
    WAIT_FOR_ENDINGS(log, 2);
    QVERIFY2(server.start(), qPrintable(server.failure()));
    player.play(sound("short.wav"), PlayMode::Whole);
    WAIT_FOR_ENDINGS(log, 3);

    QCOMPARE(log.entries(),
             (QStringList{"short.wav: Started", "short.wav: Played", "short.wav: NoConnection",
                          "short.wav: Started", "short.wav: Played"}));
}

// A server that takes connections and never answers holds each sound only for its length and a
// little more; once it answers again, the sound in line plays, and the sounds given up stay given
// up, whatever their connections do once they wake.
void TestPulseSoundPlayer::hungServerHoldsNoSoundPastItsTime() {
    USE_PRIVATE_SERVER(server);
    server.freeze();

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("word1.wav"), PlayMode::Whole);
    player.play(sound("word2.wav"), PlayMode::Whole);
    player.play(sound("word3.wav"), PlayMode::Whole);
    WAIT_FOR_ENDINGS(log, 2);
    QCOMPARE(log.entries(), (QStringList{"word1.wav: NoAnswer", "word2.wav: NoAnswer"}));
    server.thaw();
    WAIT_FOR_ENDINGS(log, 3);
    player.play(sound("short.wav"), PlayMode::Whole);
    WAIT_FOR_ENDINGS(log, 4);
    QCOMPARE(log.entries(), (QStringList{"word1.wav: NoAnswer", "word2.wav: NoAnswer"} +
                             playedThrough({"word3.wav", "short.wav"})));
}

QTEST_MAIN(TestPulseSoundPlayer)
#include "test_pulse_sound_player.moc"
