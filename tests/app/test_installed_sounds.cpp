// An installed clock as main() makes it: a sound the user put into their own folder is the one
// the talking clock says, and the installed one says the rest.
#include "app/ClockProgram.h"
#include "core/Clock.h"
#include "support/RecordingSoundPlayer.h"
#include "support/WavFiles.h"
#include "ui/scene/SceneWindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Runs the clock program in-process against a throwaway folder tree, with a fake clock and a
// player that records requests, so neither real time nor a sound device decides the result.
class TestInstalledSounds : public QObject {
    Q_OBJECT

  private slots:
    void talkingClockSaysTheUsersOwnSounds() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir base(root.path());
        QVERIFY(base.mkpath("usr/bin"));
        QVERIFY(base.mkpath("usr/share/tekuteku/oto"));
        QVERIFY(base.mkpath("data/tekuteku/oto"));
        const QString installed = base.filePath("usr/share/tekuteku/oto/");
        const QString usersOwn = base.filePath("data/tekuteku/oto/");
        for (const char *name : {"op.wav", "PM.wav", "08時.wav", "DESU.wav"}) {
            QVERIFY(wav::write(installed + QString::fromUtf8(name), wav::tone(0.1)));
        }
        // The same file name now exists in both folders, so the recorded path alone tells which
        // one was chosen.
        QVERIFY(wav::write(usersOwn + "DESU.wav", wav::tone(0.2)));
        const ProgramPlaces places = programPlaces(base.filePath("usr/bin/"),
                                                   base.filePath("config"), base.filePath("data"));
        QVERIFY(places.installed);

        FakeClock clock;
        RecordingSoundPlayer player;
        ClockProgram program(clock, player, places);
        // Two ticks 0.8 seconds apart straddle the hour, 19:59:59.600 and then 20:00:00.400; 20
        // o'clock is 8 PM, hence PM.wav and 08時.wav below.
        for (const QTime time : {QTime(19, 59, 59, 600), QTime(20, 0, 0, 400)}) {
            clock.set(QDateTime(QDate(2024, 4, 9), time));
            program.sceneWindow().sceneTick();
        }

        QStringList paths;
        for (const RecordingSoundPlayer::Request &request : player.requests) {
            paths << request.path;
        }
        // The whole list is compared, so a missing, repeated or reordered sound fails too.
        const QStringList expected = {installed + "op.wav", installed + "PM.wav",
                                      installed + "08時.wav", usersOwn + "DESU.wav"};
        QCOMPARE(paths, expected);
    }
};

// The scene window is a GUI object, so this needs the full application rather than the guiless
// main.
QTEST_MAIN(TestInstalledSounds)
#include "test_installed_sounds.moc"
