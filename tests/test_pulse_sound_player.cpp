#include "PrivateSoundServer.h"
#include "WavFiles.h"
#include "platform/PulseSoundPlayer.h"

#include <QTest>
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
    }
    return "?";
}

// Collects, as "file: event", how each sound goes, from the player's worker threads.
class PlaybackLog {
  public:
    PulseSoundPlayer::Listener listener() {
        return {[this](const QString &path) { add(path, "Started"); },
                [this](const QString &path, PlaybackOutcome outcome) {
                    add(path, outcomeName(outcome));
                }};
    }
    QStringList entries() const {
        const std::scoped_lock lock(mutex_);
        return entries_;
    }
    bool has(const QString &entry) const { return entries().contains(entry); }

  private:
    void add(const QString &path, const QString &event) {
        const std::scoped_lock lock(mutex_);
        entries_.append(QFileInfo(path).fileName() + ": " + event);
    }

  private:
    mutable std::mutex mutex_;
    QStringList entries_;
};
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

    void synchronousPlayReturnsAfterTheSound_data();
    void synchronousPlayReturnsAfterTheSound();
    void asynchronousPlayReturnsAtOnce();
    void newSoundCutsTheOneStillPlaying();
    void endOfThePlayerCutsTheSound();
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
}

void TestPulseSoundPlayer::withoutServerNothingWaits_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<PlayMode>("mode");

    QTest::newRow("synchronous sound") << "long.wav" << PlayMode::Synchronous;
    QTest::newRow("asynchronous sound") << "long.wav" << PlayMode::Asynchronous;
    QTest::newRow("synchronous missing file") << "absent.wav" << PlayMode::Synchronous;
    QTest::newRow("asynchronous broken file") << "broken.wav" << PlayMode::Asynchronous;
}

void TestPulseSoundPlayer::withoutServerNothingWaits() {
    QFETCH(QString, fileName);
    QFETCH(PlayMode, mode);
    useServer("unix:" + folder_.filePath("no-server-here"));

    PlaybackLog log;
    {
        PulseSoundPlayer player(log.listener());
        player.play(sound(fileName), mode);
        if (mode == PlayMode::Synchronous) {
            // Returned because connecting failed, not because a deadline ran out.
            QCOMPARE(log.entries(), QStringList{fileName + ": NoConnection"});
        }
    }
    QCOMPARE(log.entries(), QStringList{fileName + ": NoConnection"});
}

void TestPulseSoundPlayer::synchronousPlayReturnsAfterTheSound_data() {
    QTest::addColumn<QString>("fileName");

    QTest::newRow("sound file") << "short.wav";
    QTest::newRow("missing file plays the alert") << "absent.wav";
    QTest::newRow("broken file plays the alert") << "broken.wav";
}

void TestPulseSoundPlayer::synchronousPlayReturnsAfterTheSound() {
    QFETCH(QString, fileName);
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound(fileName), PlayMode::Synchronous);
    QCOMPARE(log.entries(), (QStringList{fileName + ": Started", fileName + ": Played"}));
}

void TestPulseSoundPlayer::asynchronousPlayReturnsAtOnce() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("long.wav"), PlayMode::Asynchronous);
    QVERIFY(!log.has("long.wav: Played"));
    QTRY_COMPARE_WITH_TIMEOUT(log.entries(), (QStringList{"long.wav: Started", "long.wav: Played"}),
                              10000);
}

void TestPulseSoundPlayer::newSoundCutsTheOneStillPlaying() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("long.wav"), PlayMode::Asynchronous);
    QTRY_VERIFY_WITH_TIMEOUT(log.has("long.wav: Started"), 10000);
    player.play(sound("short.wav"), PlayMode::Synchronous);
    QCOMPARE(log.entries(), (QStringList{"long.wav: Started", "long.wav: Cut", "short.wav: Started",
                                         "short.wav: Played"}));
}

void TestPulseSoundPlayer::endOfThePlayerCutsTheSound() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    {
        PulseSoundPlayer player(log.listener());
        player.play(sound("long.wav"), PlayMode::Asynchronous);
        QTRY_VERIFY_WITH_TIMEOUT(log.has("long.wav: Started"), 10000);
    }
    QCOMPARE(log.entries(), (QStringList{"long.wav: Started", "long.wav: Cut"}));
}

void TestPulseSoundPlayer::serverGoingAwayEndsTheSound() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("long.wav"), PlayMode::Asynchronous);
    QTRY_VERIFY_WITH_TIMEOUT(log.has("long.wav: Started"), 10000);
    server.kill();
    QTRY_COMPARE_WITH_TIMEOUT(log.entries(), (QStringList{"long.wav: Started", "long.wav: Broken"}),
                              10000);
}

void TestPulseSoundPlayer::nextSoundFindsARestartedServer() {
    USE_PRIVATE_SERVER(server);

    PlaybackLog log;
    PulseSoundPlayer player(log.listener());
    player.play(sound("short.wav"), PlayMode::Synchronous);
    server.kill();
    player.play(sound("short.wav"), PlayMode::Synchronous);
    QVERIFY2(server.start(), qPrintable(server.failure()));
    player.play(sound("short.wav"), PlayMode::Synchronous);

    QCOMPARE(log.entries(),
             (QStringList{"short.wav: Started", "short.wav: Played", "short.wav: NoConnection",
                          "short.wav: Started", "short.wav: Played"}));
}

void TestPulseSoundPlayer::hungServerHoldsNoSoundPastItsTime() {
    USE_PRIVATE_SERVER(server);
    server.freeze();

    PlaybackLog log;
    {
        PulseSoundPlayer player(log.listener());
        // Each play gives up at its deadline, and the second one and the player's end do not wait
        // for the first sound's worker, which hangs on until libpulse's timeouts run out.
        player.play(sound("short.wav"), PlayMode::Synchronous);
        player.play(sound("short.wav"), PlayMode::Synchronous);
    }
    QCOMPARE(log.entries(), QStringList{});
}

QTEST_GUILESS_MAIN(TestPulseSoundPlayer)
#include "test_pulse_sound_player.moc"
