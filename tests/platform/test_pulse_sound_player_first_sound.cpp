#include "platform/PulseSoundPlayer.h"
#include "support/PrivateSoundServer.h"
#include "support/WavFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

namespace {
// The sound libraries the player opens and the ones they bring, by their names up to ".so", among
// everything this process has mapped.
QStringList mappedSoundLibraries() {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) {
        return {"/proc/self/maps unreadable"};
    }
    const QStringList watched{"libpulse-simple.so", "libpulse.so", "libsndfile.so"};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString fileName =
            QFileInfo(QString::fromLocal8Bit(line.split(' ').last())).fileName();
        const QString library = fileName.left(fileName.indexOf(".so") + 3);
        if (watched.contains(library) && !found.contains(library)) {
            found.append(library);
        }
    }
    found.sort();
    return found;
}

int threadCount() {
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}
} // namespace

// A session that never plays a sound must not pay for the player's thread nor for the sound
// libraries with their dozen codecs; the first sound brings them.
class TestPulseSoundPlayerFirstSound : public QObject {
    Q_OBJECT

  private slots:
    void threadAndLibrariesComeWithTheFirstSound();
};

void TestPulseSoundPlayerFirstSound::threadAndLibrariesComeWithTheFirstSound() {
    const int threadsBefore = threadCount();
    {
        const PulseSoundPlayer neverPlays;
        QCOMPARE(threadCount(), threadsBefore);
    }

    std::atomic<int> outcome{-1};
    PulseSoundPlayer player(
        {{}, [&outcome](const QString &, PlaybackOutcome ended) { outcome = int(ended); }});
    QCOMPARE(threadCount(), threadsBefore);
    QCOMPARE(mappedSoundLibraries(), QStringList{});

    PrivateSoundServer server;
    if (!server.start()) {
        QSKIP(qPrintable("no private sound server: " + server.failure()));
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    qputenv("PULSE_SERVER", server.address().toUtf8());
    qputenv("PULSE_COOKIE", QFile::encodeName(folder.filePath("cookie")));
    const QString sound = folder.filePath("short.wav");
    QVERIFY(wav::write(sound, wav::tone(0.2)));

    player.play(sound, PlayMode::Whole);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.load(), int(PlaybackOutcome::Played), 20000);
    QCOMPARE(mappedSoundLibraries(),
             (QStringList{"libpulse-simple.so", "libpulse.so", "libsndfile.so"}));
}

QTEST_GUILESS_MAIN(TestPulseSoundPlayerFirstSound)
#include "test_pulse_sound_player_first_sound.moc"
