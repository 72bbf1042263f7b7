/*
 * Exercises SceneWindow through its public calls: tests set a fake clock and a settings object,
 * run ticks or send mouse moves, then look at sprites, readouts, counters and rendered pixels. The
 * clock moves when a test sets it, and no event loop has to run, so each result follows from the
 * calls in the test. Many expectations depend on how many ticks have gone before, because the
 * walker changes frame with each tick and a new window looks different until its first one.
 */
#include "core/Clock.h"
#include "core/scene/SceneTypes.h"
#include "core/settings/ClockSettings.h"
#include "core/voice/VoiceHandOver.h"
#include "core/voice/VoiceStep.h"
#include "support/Controls.h"
#include "support/FirstDifference.h"
#include "support/RecordingSoundPlayer.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/ScenePictures.h"
#include "ui/scene/SceneWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <array>
#include <memory>

namespace {

const QDateTime aprilMorning(QDate(2024, 4, 9), QTime(9, 30, 0));

// RGB32 has no alpha, so comparing two renderings compares their colours alone.
QImage render(SceneWindow &sceneWindow) {
    return sceneWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Hands the window a move with no button down, as when the pointer hovers. sendEvent delivers it
// at once, so the handlers have finished when this returns and the real pointer plays no part.
void sendMove(SceneWindow &sceneWindow, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, sceneWindow.mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&sceneWindow, &move);
}

} // namespace

class TestSceneWindow : public QObject {
    Q_OBJECT

    FakeClock clock{aprilMorning};
    // Tests change these options after the window has been made and expect the next tick to follow
    // them, so the window has to read this very object.
    ClockSettings settings;
    std::unique_ptr<SceneWindow> sceneWindow;

  private slots:
    // Runs before each test and each data row. The clock and settings go back to their starting
    // values before the window is built, so no tick count, frame or option carries over from the
    // row before.
    void init() {
        clock.set(aprilMorning);
        settings = ClockSettings();
        sceneWindow = std::make_unique<SceneWindow>(clock, settings);
    }
    void cleanup() { sceneWindow.reset(); }

    // Describes the window before any tick. It starts at 265 x 163, and the first tick brings it
    // down to the compact size.
    void creationWindow() {
        QCOMPARE(sceneWindow->size(), QSize(265, 163));
        QCOMPARE(sceneWindow->clockReadout().text(), QString());
        QCOMPARE(sceneWindow->clockReadout().rect(), QRect(3, 71, 69, 15));
        // Both readouts take the same rectangle, so the date appears in the place of the time.
        QCOMPARE(sceneWindow->dateReadout().rect(), QRect(3, 71, 69, 15));
        QVERIFY(!sceneWindow->dateReadout().isVisible());
        // This text does not come from the clock, which stands at 9:30; hovering over the scene
        // replaces it.
        QCOMPARE(sceneWindow->dateReadout().text(), QStringLiteral("12:55:51"));
        QCOMPARE(sceneWindow->framePieces()[0].topLeft(), QPoint(0, 72));
        QCOMPARE(sceneWindow->framePieces()[1].topLeft(), QPoint(72, 0));
        QCOMPARE(sceneWindow->frameColour(), QColor(255, 251, 240));
        // The notification panel is made only when it opens.
        QVERIFY(!sceneWindow->findChild<NotificationPanel *>());
        // Packed into tuples so that one comparison covers the four counters. The walker begins at
        // frame 0, which is why the first tick shows frame B.
        QCOMPARE(std::make_tuple(sceneWindow->counters().walkerFrame,
                                 sceneWindow->counters().skyLeft, sceneWindow->counters().flyerLeft,
                                 sceneWindow->counters().crowLeft),
                 std::make_tuple(0, 0, 100, 100));
        QVERIFY(sceneWindow->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Until the first tick the walker shows hour 0, frame A.
        QCOMPARE(sprite(*sceneWindow, "walker").picture, ScenePictures::instance().walkerA[0]);
    }

    // The window as created, against the picture a person has looked at (the renderer's
    // pictures after ticks show the drawing order where the sprites overlap). The flyers wait
    // behind the frame until they fly in; the scene's drift test follows them across.
    void looksAsReviewedWhenCreated() {
        const QImage reviewed =
            QImage(QStringLiteral(TEKUTEKU_SOURCE_DIR "/tests/fixtures/scene/created.png"))
                .convertToFormat(QImage::Format_RGB32);
        const QImage shown = render(*sceneWindow);
        // Sizes go first, so that a window of the wrong size is reported as that and not as a
        // difference in pixels.
        QCOMPARE(shown.size(), reviewed.size());
        QVERIFY2(shown == reviewed,
                 firstDifference(shown, reviewed, QStringLiteral("is"), QStringLiteral("was")));
    }

    // The tick itself sets the window's size: 75 x 89 with the digital clock, 75 x 75 without it,
    // and 320 x 224 with the notification panel open, even though the clock is still hidden then.
    void tickKeepsTheCompactSize() {
        sceneWindow->sceneTick();
        QCOMPARE(sceneWindow->size(), QSize(75, 89));
        QVERIFY(sceneWindow->clockReadout().isVisible());
        settings.options.clockHidden = true;
        // One pixel short of the compact height, so the next tick has something to put right.
        sceneWindow->resize(75, 74);
        sceneWindow->sceneTick();
        QCOMPARE(sceneWindow->size(), QSize(75, 75));
        QVERIFY(!sceneWindow->clockReadout().isVisible());
        QVERIFY(!sceneWindow->dateReadout().isVisible());
        sceneWindow->openNotificationPanel();
        sceneWindow->sceneTick();
        QCOMPARE(sceneWindow->size(), QSize(320, 224));
    }

    // The clock stays at 13:05 for both ticks, so the change from frame B to frame A comes from
    // ticking and not from the time. Hour 13 uses picture 1. The panel's copy shares the picture
    // but has its own position, top 131 for frame B and 129 for frame A.
    void tickGivesTheWalkerAndThePanelCopyTheHourPicture() {
        clock.set(QDateTime(QDate(2024, 4, 9), QTime(13, 5, 0)));
        sceneWindow->sceneTick();
        sceneWindow->openNotificationPanel();
        const Sprite &walker = sprite(*sceneWindow, "walker");
        QCOMPARE(walker.picture, ScenePictures::instance().walkerB[1]);
        QCOMPARE(walker.top, 25);
        QCOMPARE(panelOf(*sceneWindow)->walkerCopy().picture, walker.picture);
        QCOMPARE(panelOf(*sceneWindow)->walkerCopy().top, 131);
        sceneWindow->sceneTick();
        QCOMPARE(sprite(*sceneWindow, "walker").picture, ScenePictures::instance().walkerA[1]);
        QCOMPARE(panelOf(*sceneWindow)->walkerCopy().top, 129);
    }

    // Only the time of day on the screen keeps its path and sky decoded; the others are given
    // back, and come again, the same pictures, when their hour comes round the next day.
    void onlyTheTimeOfDayOnScreenHoldsItsPictures() {
        // These pointers are held across six ticks, so the window must keep its sprites at the
        // same addresses while it swaps their pictures. Day, evening and night stand in the order
        // of the numbers dayPhaseOfHour gives, as the phase is used as an index below.
        const std::array<const Sprite *, 3> paths = {&sprite(*sceneWindow, "dayPath"),
                                                     &sprite(*sceneWindow, "eveningPath"),
                                                     &sprite(*sceneWindow, "nightPath")};
        const std::array<const Sprite *, 3> skies = {&sprite(*sceneWindow, "daySky"),
                                                     &sprite(*sceneWindow, "eveningSky"),
                                                     &sprite(*sceneWindow, "nightSky")};
        std::array<QImage, 3> firstPath, firstSky;
        const QDate day(2024, 4, 9);
        // Two days of the same three hours. The first day records the pictures, and the second
        // finds them given back and asks for them again.
        const std::array<QDateTime, 6> moments = {QDateTime(day, QTime(10, 0)),
                                                  QDateTime(day, QTime(17, 0)),
                                                  QDateTime(day, QTime(22, 0)),
                                                  QDateTime(day.addDays(1), QTime(10, 0)),
                                                  QDateTime(day.addDays(1), QTime(17, 0)),
                                                  QDateTime(day.addDays(1), QTime(22, 0))};
        for (const QDateTime &moment : moments) {
            clock.set(moment);
            sceneWindow->sceneTick();
            const auto onScreen = std::size_t(dayPhaseOfHour(moment.time().hour()));
            for (std::size_t phase = 0; phase < paths.size(); ++phase) {
                // Names the moment and the phase in a failure, since the same checks run eighteen
                // times.
                const QString at =
                    moment.toString(Qt::ISODate) + " phase " + QString::number(phase);
                QCOMPARE(paths[phase]->visible, phase == onScreen);
                QVERIFY2(paths[phase]->picture.isNull() == (phase != onScreen), qPrintable(at));
                QVERIFY2(skies[phase]->picture.isNull() == (phase != onScreen), qPrintable(at));
            }
            if (firstPath[onScreen].isNull()) {
                // A deep copy keeps the pixels of the first visit apart from whatever the sprite
                // does with its picture later.
                firstPath[onScreen] = paths[onScreen]->picture.copy();
                firstSky[onScreen] = skies[onScreen]->picture.copy();
            } else {
                // QImage equality looks at the contents, so a picture decoded a second time passes
                // as long as its pixels are the same.
                QCOMPARE(paths[onScreen]->picture, firstPath[onScreen]);
                QCOMPARE(skies[onScreen]->picture, firstSky[onScreen]);
            }
        }
        // If two neighbouring phases had the same picture, the comparisons above could not tell
        // one from the other.
        QVERIFY(firstPath[0] != firstPath[1] && firstPath[1] != firstPath[2]);
    }

    // One month from each season, with hours that reach the day, evening and night paths.
    void rulerTickOfTheMinuteSitsOnRow54_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("hour");
        QTest::newRow("spring day") << 4 << 10;
        QTest::newRow("summer evening") << 7 << 17;
        QTest::newRow("autumn night") << 10 << 22;
        QTest::newRow("winter day") << 1 << 8;
    }
    // Goes through a whole hour and finds the path sprite that is showing, then checks both its
    // position and the pixels that reach the window.
    void rulerTickOfTheMinuteSitsOnRow54() {
        QFETCH(int, month);
        QFETCH(int, hour);
        for (int minute = 0; minute < 60; ++minute) {
            clock.set(QDateTime(QDate(2024, month, 12), QTime(hour, minute, 0)));
            sceneWindow->sceneTick();
            const QImage scene = render(*sceneWindow);
            const Sprite *path = nullptr;
            for (const Sprite *candidate :
                 {&sprite(*sceneWindow, "dayPath"), &sprite(*sceneWindow, "eveningPath"),
                  &sprite(*sceneWindow, "nightPath")}) {
                if (candidate->visible) {
                    path = candidate;
                }
            }
            QVERIFY(path);
            const QImage picture = path->picture.convertToFormat(QImage::Format_RGB32);
            // Turns window row 54 into a row of the picture. The path must rise two pixels a
            // minute: at minute 0 row 49 is there, so top is 5; at minute 30 it is row 109, so top
            // is -55.
            const int pictureRow = 54 - path->top;
            QCOMPARE(pictureRow, 49 + 2 * minute);
            // Right of the walker and his shadow, row 54 shows the path picture's row of that
            // minute, pixel for pixel.
            for (int x = 47; x <= 71; ++x) {
                QCOMPARE(scene.pixel(x, 54), picture.pixel(x - path->left, pictureRow));
            }
        }
    }

    // At night the sky strip covers the path beneath it; only the moon and the flyers lie over it.
    void nightSkyLiesOverThePathAndUnderTheMoon() {
        clock.set(QDateTime(QDate(2024, 4, 9), QTime(22, 0, 0)));
        sceneWindow->sceneTick();
        const QImage scene = render(*sceneWindow);
        const Sprite &nightSky = sprite(*sceneWindow, "nightSky");
        const QImage sky = nightSky.picture.convertToFormat(QImage::Format_RGB32);
        // Tells whether a visible sprite above the sky has paint at this point. Fully transparent
        // pixels do not count, but partly transparent ones do, because they blend with the sky and
        // would not match its picture.
        const auto coveredAbove = [this](QPoint point) {
            for (const char *name :
                 {"moonA", "moonB", "sunA", "sunB", "airplane", "crowA", "crowB", "ufo"}) {
                const Sprite &above = sprite(*sceneWindow, name);
                const QPoint inside = point - QPoint(above.left, above.top);
                if (above.visible && above.picture.rect().contains(inside) &&
                    qAlpha(above.picture.pixel(inside)) != 0) {
                    return true;
                }
            }
            return false;
        };
        QVERIFY(sprite(*sceneWindow, "nightPath").top < 21); // the path reaches under the strip
        // Counts the points really compared. If the sprites above covered them all, the loop would
        // check nothing and still pass, so the count has to end above zero.
        int skyPixels = 0;
        for (int y = 3; y < 22; ++y) {     // row 2 lies under the top frame
            for (int x = 3; x < 72; ++x) { // between the left and the right frame
                if (!coveredAbove({x, y})) {
                    QCOMPARE(scene.pixel(x, y), sky.pixel(x - nightSky.left, y - nightSky.top));
                    ++skyPixels;
                }
            }
        }
        QVERIFY(skyPixels > 0);
    }

    void pointerGoesToTheTopmostVisibleSprite_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("sprite");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("path") << QPoint(60, 40) << "dayPath" << int(Qt::PointingHandCursor) << true;
        QTest::newRow("walker") << QPoint(30, 35) << "walker" << int(Qt::PointingHandCursor)
                                << true;
        QTest::newRow("left hot zone")
            << QPoint(5, 60) << "leftHopZone" << int(Qt::ArrowCursor) << true;
        QTest::newRow("right hot zone")
            << QPoint(65, 60) << "rightHopZone" << int(Qt::ArrowCursor) << true;
        QTest::newRow("sky") << QPoint(50, 5) << "daySky" << int(Qt::PointingHandCursor) << true;
        // Until the first tick every path and sky takes the pointer, the night ones over the
        // others, and the night sky lies over the walker.
        QTest::newRow("path before the first tick")
            << QPoint(60, 40) << "nightPath" << int(Qt::PointingHandCursor) << false;
        QTest::newRow("sky over the walker before the first tick")
            << QPoint(40, 18) << "nightSky" << int(Qt::PointingHandCursor) << false;
        QTest::newRow("left hot zone before the first tick")
            << QPoint(5, 60) << "leftHopZone" << int(Qt::ArrowCursor) << false;
    }
    // Checks the hit test and the cursor at the same point, as the shape must belong to the sprite
    // that spriteAt finds. The arrow over the hop zones shows that they lie above the path, which
    // would give a hand.
    void pointerGoesToTheTopmostVisibleSprite() {
        QFETCH(QPoint, point);
        // The fetched name hides the sprite() helper inside this function, so the sprite is looked
        // up through the window instead.
        QFETCH(QString, sprite);
        QFETCH(int, cursor);
        QFETCH(bool, ticked);
        if (ticked) {
            sceneWindow->sceneTick(); // day: day sky and day path shown, night ones hidden
        }
        const Sprite *hit = sceneWindow->spriteAt(point);
        QVERIFY(hit);
        QCOMPARE(QString(hit->name), sprite);
        sendMove(*sceneWindow, point);
        QCOMPARE(int(sceneWindow->cursor().shape()), cursor);
    }

    // What the screen shows of the digital clock after the ticks, by the time of day.
    void readoutColoursOnTheScreen_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("day") << 10 << QColor(255, 255, 255) << QColor(0, 0, 255);
        QTest::newRow("evening") << 17 << QColor(248, 201, 122) << QColor(128, 0, 0);
        QTest::newRow("night") << 22 << QColor(18, 75, 1) << QColor(192, 192, 192);
    }
    void readoutColoursOnTheScreen() {
        QFETCH(int, hour);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        clock.set(QDateTime(QDate(2024, 4, 9), QTime(hour, 8, 0)));
        sceneWindow->sceneTick();
        sceneWindow->clockTick();
        // Grabs just the readout's rectangle, which makes pixel (0, 0) its top left corner, where
        // the background is expected to show.
        const QImage readout = sceneWindow->grab(sceneWindow->clockReadout().rect())
                                   .toImage()
                                   .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QColor(readout.pixel(0, 0)), background);
        // The pixel of the digits that differs most from the background is the text's own colour.
        const auto distance = [&background](QRgb pixel) {
            return qAbs(qRed(pixel) - background.red()) + qAbs(qGreen(pixel) - background.green()) +
                   qAbs(qBlue(pixel) - background.blue());
        };
        // Starts at distance 0. If no digits were drawn it would keep the background colour, and
        // the last comparison would fail.
        QRgb inkiest = background.rgb();
        for (int y = 0; y < readout.height(); ++y) {
            for (int x = 0; x < readout.width(); ++x) {
                if (distance(readout.pixel(x, y)) > distance(inkiest)) {
                    inkiest = readout.pixel(x, y);
                }
            }
        }
        QCOMPARE(QColor(inkiest), text);
    }

    // Follows the readings passed to the voice hook over four ticks. Each hand-over must carry the
    // reading of the tick before, whether or not the voice was on for that one.
    void voiceStepRunsLastWithTheTickReading() {
        QList<VoiceHandOver> handOvers;
        QList<int> walkerTopsSeen;
        SceneWindow::Hooks hooks;
        // The hook holds references to this test's local variables, so it may run only while the
        // test does; the ticks below are the calls that reach it.
        hooks.voiceStep = [&](const VoiceHandOver &handOver) {
            handOvers << handOver;
            walkerTopsSeen << sprite(*sceneWindow, "walker").top; // the scene is already updated
        };
        sceneWindow->setHooks(hooks);
        const QDateTime halfPastOne(QDate(2024, 4, 9), QTime(13, 30, 0));
        clock.set(halfPastOne);
        sceneWindow->sceneTick();
        QCOMPARE(handOvers.size(), 1);
        // No tick has gone before the first one, so its previous reading is a null QDateTime.
        QCOMPARE(handOvers[0].previousReading, QDateTime());
        QCOMPARE(handOvers[0].reading, halfPastOne);
        QCOMPARE(walkerTopsSeen, QList<int>{25});

        // Earlier in the day than the tick before. A clock that goes back is handed over just as
        // it reads.
        const QDateTime morning(QDate(2024, 4, 9), QTime(7, 5, 9));
        clock.set(morning);
        sceneWindow->sceneTick();
        QCOMPARE(handOvers[1].previousReading, halfPastOne);
        QCOMPARE(handOvers[1].reading, morning);

        settings.options.voiceOn = false;
        clock.set(morning.addMSecs(800));
        sceneWindow->sceneTick();
        // Still two: with the voice off the hook is not called at all.
        QCOMPARE(handOvers.size(), 2);
        // The third tick: the frame has gone 0, 1, 0, 1.
        QCOMPARE(sceneWindow->counters().walkerFrame, 1); // the scene itself still ticked

        // The tick the talking clock sat out is still the one before.
        settings.options.voiceOn = true;
        clock.set(morning.addMSecs(1600));
        sceneWindow->sceneTick();
        QCOMPARE(handOvers[2].previousReading, morning.addMSecs(800));
    }

    // The mark is the business of the tick that passes it: switched on after that tick, the
    // talking clock keeps quiet about it even when that tick came late.
    void talkingClockOnlyAnnouncesTheMarkItsOwnTickPasses_data() {
        QTest::addColumn<QStringList>("ticks"); // "time on" or "time off" for the voice switch
        QTest::addColumn<QStringList>("files");

        // The files for 20:00, which is announced as eight with the PM file before it.
        const QStringList eight{"op.wav", "PM.wav", "08時.wav", "DESU.wav"};
        QTest::newRow("on, a late tick")
            << QStringList{"19:59:59.600 on", "20:00:01.200 on"} << eight;
        // The middle tick is off but ends before the mark. The last tick's interval runs from
        // 19:59:59.600 to 20:00:00.400 and holds 20:00, so it speaks.
        QTest::newRow("off until the tick that passes it")
            << QStringList{"19:59:50.000 on", "19:59:59.600 off", "20:00:00.400 on"} << eight;
        // Here the silent tick passes the mark. The last one starts from 20:00:00.400, already
        // beyond 20:00, and has nothing to announce.
        QTest::newRow("off for the tick that passes it")
            << QStringList{"19:59:59.600 on", "20:00:00.400 off", "20:00:01.200 on"}
            << QStringList{};
        QTest::newRow("off for a late tick past it")
            << QStringList{"19:59:59.600 on", "20:00:02.000 off", "20:00:02.800 on"}
            << QStringList{};
    }
    // Joins a real VoiceStep to the window through the hook and records the sounds it asks for.
    void talkingClockOnlyAnnouncesTheMarkItsOwnTickPasses() {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, files);

        RecordingSoundPlayer player;
        VoiceStep voice(player, {QStringLiteral("/opt/tekuteku/oto")}, [] { return 0; });
        SceneWindow::Hooks hooks;
        hooks.voiceStep = [&voice](const VoiceHandOver &handOver) { voice.run(handOver); };
        sceneWindow->setHooks(hooks);
        for (const QString &tick : ticks) {
            // "19:59:59.600 on" splits into the time and the switch. Both are set before the tick,
            // which reads them.
            const QStringList timeAndSwitch = tick.split(' ');
            clock.set(
                QDateTime(QDate(2024, 4, 9), QTime::fromString(timeAndSwitch[0], "hh:mm:ss.zzz")));
            settings.options.voiceOn = timeAndSwitch[1] == "on";
            sceneWindow->sceneTick();
        }
        // The list gathers the files of all the ticks in the row, so an hour announced twice fails
        // as well.
        QCOMPARE(player.fileNames(), files);
    }

    void hoverShowsTheDateOnlyOverTheScene() {
        // Before this tick the night path would take the pointer at (60, 40); after it the day
        // path does.
        sceneWindow->sceneTick();
        // The date moves on without another tick, so the text expected below shows that hovering
        // reads the clock itself.
        clock.set(QDateTime(QDate(2025, 1, 1), QTime(9, 30, 0)));
        sendMove(*sceneWindow, QPoint(30, 35)); // the walker: no hover handler
        QVERIFY(!sceneWindow->dateReadout().isVisible());
        sendMove(*sceneWindow, QPoint(60, 40)); // the path
        QCOMPARE(sceneWindow->dateReadout().text(), QStringLiteral("2025/01/01"));
        QVERIFY(sceneWindow->dateReadout().isVisible());
    }
};

QTEST_MAIN(TestSceneWindow)
#include "test_scene_window.moc"
