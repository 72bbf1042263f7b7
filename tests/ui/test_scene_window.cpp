#include "core/Clock.h"
#include "core/scene/SceneTypes.h"
#include "core/settings/LiveSettings.h"
#include "core/voice/VoiceHandOver.h"
#include "core/voice/VoiceStep.h"
#include "support/RecordingSoundPlayer.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/ScenePictures.h"
#include "ui/scene/TForm1.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <array>
#include <memory>

namespace {

const QDateTime aprilMorning(QDate(2024, 4, 9), QTime(9, 30, 0));

const Sprite &named(const TForm1 &form, const QString &name) {
    for (const Sprite &sprite : form.sprites()) {
        if (name == QLatin1String(sprite.name)) {
            return sprite;
        }
    }
    qFatal("no sprite %s", qPrintable(name));
}

QImage render(TForm1 &form) {
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void sendMove(TForm1 &form, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, form.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&form, &move);
}

} // namespace

class TestSceneWindow : public QObject {
    Q_OBJECT

    FakeClock clock{aprilMorning};
    PlainSettings settings;
    std::unique_ptr<TForm1> form;

  private slots:
    void init() {
        clock.set(aprilMorning);
        settings = PlainSettings();
        form = std::make_unique<TForm1>(clock, settings);
    }
    void cleanup() { form.reset(); }

    void creationLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("visible");
        QTest::newRow("Image4") << "Image4" << QRect(2, 20, 350, 200) << true;
        QTest::newRow("Image6") << "Image6" << QRect(2, 20, 350, 200) << true;
        QTest::newRow("Image1") << "Image1" << QRect(2, 2, 320, 20) << true;
        QTest::newRow("Image3") << "Image3" << QRect(2, 2, 320, 20) << true;
        QTest::newRow("Image10") << "Image10" << QRect(8, 240, 32, 32) << true;
        QTest::newRow("Image22") << "Image22" << QRect(464, 240, 32, 32) << true;
        QTest::newRow("Image42") << "Image42" << QRect(464, 278, 32, 32) << true;
        QTest::newRow("Image30") << "Image30" << QRect(8, 278, 32, 32) << true;
        QTest::newRow("Image23") << "Image23" << QRect(16, 48, 32, 32) << false;
        QTest::newRow("Image24") << "Image24" << QRect(48, 48, 32, 32) << false;
        QTest::newRow("Image25") << "Image25" << QRect(176, 48, 32, 32) << false;
        QTest::newRow("Image44") << "Image44" << QRect(10, 15, 32, 32) << true;
        QTest::newRow("Image26") << "Image26" << QRect(0, -2, 32, 32) << true;
        QTest::newRow("Image9") << "Image9" << QRect(0, -2, 32, 32) << true;
        QTest::newRow("Image7") << "Image7" << QRect(100, -2, 32, 32) << true;
        QTest::newRow("Image28") << "Image28" << QRect(100, 1, 32, 32) << true;
        QTest::newRow("Image29") << "Image29" << QRect(100, -3, 32, 32) << true;
        QTest::newRow("Image43") << "Image43" << QRect(100, -2, 32, 32) << true;
        QTest::newRow("Image47") << "Image47" << QRect(0, 56, 10, 15) << true;
        QTest::newRow("Image48") << "Image48" << QRect(60, 56, 10, 15) << true;
    }
    void creationLayout() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(bool, visible);
        QCOMPARE(named(*form, name).rect(), rect);
        QCOMPARE(named(*form, name).Visible, visible);
    }

    void creationWindow() {
        QCOMPARE(form->size(), QSize(265, 163));
        QCOMPARE(form->Edit1->text(), QString());
        QCOMPARE(form->Edit1->geometry(), QRect(3, 71, 69, 15));
        QCOMPARE(form->Edit2->geometry(), QRect(-200, 71, 69, 15));
        QCOMPARE(form->Edit2->text(), QStringLiteral("12:55:51"));
        QCOMPARE(form->findChild<QWidget *>("Panel1")->pos(), QPoint(72, 0));
        QCOMPARE(form->findChild<QWidget *>("Panel2")->pos(), QPoint(0, 72));
        QVERIFY(form->Panel5->isHidden());
        QCOMPARE(form->Panel5->Label7->text(), QStringLiteral("2024年4月9日"));
        QCOMPARE(std::make_tuple(form->counters.by, form->counters.sora, form->counters.ufo,
                                 form->counters.karas),
                 std::make_tuple(0, 0, 100, 100));
        QVERIFY(form->strFilePath.endsWith('/'));
        QVERIFY(form->strFileName.startsWith(form->strFilePath));
        QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Until the first tick the walker shows hour 0, frame A.
        QCOMPARE(named(*form, "Image44").picture, ScenePictures::instance().walkerA[0]);
    }

    void drawingOrder() {
        QStringList names;
        for (const Sprite &sprite : form->sprites()) {
            names << sprite.name;
        }
        QStringList expected = {"Image4", "Image5", "Image6", "Image1", "Image2"};
        for (int n = 10; n <= 22; ++n) {
            expected << QStringLiteral("Image%1").arg(n);
        }
        expected << "Image23"
                 << "Image24"
                 << "Image25";
        for (int n = 42; n >= 30; --n) {
            expected << QStringLiteral("Image%1").arg(n);
        }
        expected << "Image44"
                 << "Image3"
                 << "Image26"
                 << "Image27"
                 << "Image8"
                 << "Image9"
                 << "Image7"
                 << "Image28"
                 << "Image29"
                 << "Image43"
                 << "Image47"
                 << "Image48";
        QCOMPARE(names, expected);
    }

    void hourPicturesStayOutOfSight() {
        // Checked after creation and again after ticks of every hour, which must not move them.
        for (int hour = -1; hour < 24; ++hour) {
            if (hour >= 0) {
                clock.set(QDateTime(QDate(2024, 4, 9), QTime(hour, 0, 0)));
                form->Timer1Timer();
            }
            for (const QSize size :
                 {QSize(75, 74), QSize(75, 75), QSize(75, 89), QSize(265, 163), QSize(320, 224)}) {
                for (auto *sprites : {&form->hourPicturesA, &form->hourPicturesB}) {
                    for (const Sprite *sprite : *sprites) {
                        QVERIFY2(!sprite->rect().intersects(QRect(QPoint(0, 0), size)),
                                 sprite->name);
                    }
                }
            }
        }
    }

    void tickKeepsTheCompactSize() {
        form->Timer1Timer();
        QCOMPARE(form->size(), QSize(75, 89));
        QVERIFY(!form->Edit1->isHidden());
        settings.hideClock = true;
        form->resize(75, 74);
        form->Timer1Timer();
        QCOMPARE(form->size(), QSize(75, 75));
        QVERIFY(form->Edit1->isHidden());
        QVERIFY(form->Edit2->isHidden());
        form->Panel5->show();
        form->resize(320, 224);
        form->Timer1Timer();
        QCOMPARE(form->size(), QSize(320, 224));
    }

    void tickGivesTheWalkerAndThePanelCopyTheHourPicture() {
        clock.set(QDateTime(QDate(2024, 4, 9), QTime(13, 5, 0)));
        form->Timer1Timer();
        const Sprite &walker = named(*form, "Image44");
        QCOMPARE(walker.picture, ScenePictures::instance().walkerB[1]);
        QCOMPARE(walker.Top, 25);
        QCOMPARE(form->Panel5->Image45.picture, walker.picture);
        QCOMPARE(form->Panel5->Image45.Top, 131);
        form->Timer1Timer();
        QCOMPARE(named(*form, "Image44").picture, ScenePictures::instance().walkerA[1]);
        QCOMPARE(form->Panel5->Image45.Top, 129);
    }

    // Only the time of day on the screen keeps its path and sky decoded; the others are given
    // back, and come again, the same pictures, when their hour comes round the next day.
    void onlyTheTimeOfDayOnScreenHoldsItsPictures() {
        const std::array<Sprite *, 3> paths = {form->Image4, form->Image5, form->Image6};
        const std::array<Sprite *, 3> skies = {form->Image1, form->Image2, form->Image3};
        std::array<QImage, 3> firstPath, firstSky;
        const QDate day(2024, 4, 9);
        const std::array<QDateTime, 6> moments = {QDateTime(day, QTime(10, 0)),
                                                  QDateTime(day, QTime(17, 0)),
                                                  QDateTime(day, QTime(22, 0)),
                                                  QDateTime(day.addDays(1), QTime(10, 0)),
                                                  QDateTime(day.addDays(1), QTime(17, 0)),
                                                  QDateTime(day.addDays(1), QTime(22, 0))};
        for (const QDateTime &moment : moments) {
            clock.set(moment);
            form->Timer1Timer();
            const auto onScreen = std::size_t(dayPhaseOfHour(moment.time().hour()));
            for (std::size_t phase = 0; phase < paths.size(); ++phase) {
                const QString at =
                    moment.toString(Qt::ISODate) + " phase " + QString::number(phase);
                QCOMPARE(paths[phase]->Visible, phase == onScreen);
                QVERIFY2(paths[phase]->picture.isNull() == (phase != onScreen), qPrintable(at));
                QVERIFY2(skies[phase]->picture.isNull() == (phase != onScreen), qPrintable(at));
            }
            if (firstPath[onScreen].isNull()) {
                firstPath[onScreen] = paths[onScreen]->picture.copy();
                firstSky[onScreen] = skies[onScreen]->picture.copy();
            } else {
                QCOMPARE(paths[onScreen]->picture, firstPath[onScreen]);
                QCOMPARE(skies[onScreen]->picture, firstSky[onScreen]);
            }
        }
        QVERIFY(firstPath[0] != firstPath[1] && firstPath[1] != firstPath[2]);
    }

    void rulerTickOfTheMinuteSitsOnRow54_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("hour");
        QTest::newRow("spring day") << 4 << 10;
        QTest::newRow("summer evening") << 7 << 17;
        QTest::newRow("autumn night") << 10 << 22;
        QTest::newRow("winter day") << 1 << 8;
    }
    void rulerTickOfTheMinuteSitsOnRow54() {
        QFETCH(int, month);
        QFETCH(int, hour);
        for (int minute = 0; minute < 60; ++minute) {
            clock.set(QDateTime(QDate(2024, month, 12), QTime(hour, minute, 0)));
            form->Timer1Timer();
            const QImage scene = render(*form);
            const Sprite *path = nullptr;
            for (const Sprite *candidate : {form->Image4, form->Image5, form->Image6}) {
                if (candidate->Visible) {
                    path = candidate;
                }
            }
            QVERIFY(path);
            const QImage picture = path->picture.convertToFormat(QImage::Format_RGB32);
            const int pictureRow = 54 - path->Top;
            QCOMPARE(pictureRow, 49 + 2 * minute);
            // Right of the walker and his shadow, row 54 shows the path picture's row of that
            // minute, pixel for pixel.
            for (int x = 47; x <= 71; ++x) {
                QCOMPARE(scene.pixel(x, 54), picture.pixel(x - path->Left, pictureRow));
            }
        }
    }

    void nightSkySunAndMoonLieOverTheWalker() {
        clock.set(QDateTime(QDate(2024, 4, 9), QTime(22, 0, 0)));
        form->Timer1Timer();
        Sprite *walker = form->Image44;
        walker->Top = 2; // under the night sky strip
        const QImage scene = render(*form);
        const QImage sky = form->Image3->picture.convertToFormat(QImage::Format_RGB32);
        const Sprite &moon = *(form->Image26->Visible ? form->Image26 : form->Image27);
        for (int y = 3; y < 22; ++y) { // row 2 lies under the top frame panel
            for (int x = walker->Left; x < walker->Left + walker->Width; ++x) {
                const QPoint inMoon(x - moon.Left, y - moon.Top);
                if (moon.picture.rect().contains(inMoon) && qAlpha(moon.picture.pixel(inMoon))) {
                    continue;
                }
                QCOMPARE(scene.pixel(x, y), sky.pixel(x - form->Image3->Left, y - 2));
            }
        }
    }

    void pointerGoesToTheTopmostVisibleSprite_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("sprite");
        QTest::addColumn<int>("cursor");
        QTest::newRow("path") << QPoint(60, 40) << "Image4" << int(Qt::PointingHandCursor);
        QTest::newRow("walker") << QPoint(30, 35) << "Image44" << int(Qt::PointingHandCursor);
        QTest::newRow("left hot zone") << QPoint(5, 60) << "Image47" << int(Qt::ArrowCursor);
        QTest::newRow("right hot zone") << QPoint(65, 60) << "Image48" << int(Qt::ArrowCursor);
        QTest::newRow("sky") << QPoint(50, 5) << "Image1" << int(Qt::PointingHandCursor);
    }
    void pointerGoesToTheTopmostVisibleSprite() {
        QFETCH(QPoint, point);
        QFETCH(QString, sprite);
        QFETCH(int, cursor);
        form->Timer1Timer();           // day: day sky and day path shown, night ones hidden
        form->Image7->Visible = false; // keep the drifting airplane out of the way
        const Sprite *hit = form->spriteAt(point);
        QVERIFY(hit);
        QCOMPARE(QString(hit->name), sprite);
        sendMove(*form, point);
        QCOMPARE(int(form->cursor().shape()), cursor);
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
        form->Timer1Timer();
        form->Timer2Timer();
        const QImage readout = form->Edit1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QColor(readout.pixel(0, 0)), background);
        // The pixel of the digits that differs most from the background is the text's own colour.
        const auto distance = [&background](QRgb pixel) {
            return qAbs(qRed(pixel) - background.red()) + qAbs(qGreen(pixel) - background.green()) +
                   qAbs(qBlue(pixel) - background.blue());
        };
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

    void voiceStepRunsLastWithTheTickReading() {
        QList<VoiceHandOver> handOvers;
        QList<int> walkerTopsSeen;
        form->setVoiceStep([&](const VoiceHandOver &handOver) {
            handOvers << handOver;
            walkerTopsSeen << form->Image44->Top; // the scene is already updated
        });
        const QDateTime halfPastOne(QDate(2024, 4, 9), QTime(13, 30, 0));
        clock.set(halfPastOne);
        form->Timer1Timer();
        QCOMPARE(handOvers.size(), 1);
        QCOMPARE(handOvers[0].previousReading, QDateTime());
        QCOMPARE(handOvers[0].reading, halfPastOne);
        QCOMPARE(handOvers[0].strFilePath, form->strFilePath);
        QCOMPARE(walkerTopsSeen, QList<int>{25});

        const QDateTime morning(QDate(2024, 4, 9), QTime(7, 5, 9));
        clock.set(morning);
        form->Timer1Timer();
        QCOMPARE(handOvers[1].previousReading, halfPastOne);
        QCOMPARE(handOvers[1].reading, morning);

        settings.voice = false;
        clock.set(morning.addMSecs(800));
        form->Timer1Timer();
        QCOMPARE(handOvers.size(), 2);
        QCOMPARE(form->counters.by, 1); // the scene itself still ticked

        // The tick the talking clock sat out is still the one before.
        settings.voice = true;
        clock.set(morning.addMSecs(1600));
        form->Timer1Timer();
        QCOMPARE(handOvers[2].previousReading, morning.addMSecs(800));
    }

    // The mark is the business of the tick that passes it: switched on after that tick, the
    // talking clock keeps quiet about it even when that tick came late.
    void talkingClockOnlyAnnouncesTheMarkItsOwnTickPasses_data() {
        QTest::addColumn<QStringList>("ticks"); // "time on" or "time off" for the voice switch
        QTest::addColumn<QStringList>("files");

        const QStringList eight{"op.wav", "PM.wav", "08時.wav", "DESU.wav"};
        QTest::newRow("on, a late tick")
            << QStringList{"19:59:59.600 on", "20:00:01.200 on"} << eight;
        QTest::newRow("off until the tick that passes it")
            << QStringList{"19:59:50.000 on", "19:59:59.600 off", "20:00:00.400 on"} << eight;
        QTest::newRow("off for the tick that passes it")
            << QStringList{"19:59:59.600 on", "20:00:00.400 off", "20:00:01.200 on"}
            << QStringList{};
        QTest::newRow("off for a late tick past it")
            << QStringList{"19:59:59.600 on", "20:00:02.000 off", "20:00:02.800 on"}
            << QStringList{};
    }
    void talkingClockOnlyAnnouncesTheMarkItsOwnTickPasses() {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, files);

        RecordingSoundPlayer player;
        VoiceStep voice(player, [] { return 0; });
        form->setVoiceStep([&voice](const VoiceHandOver &handOver) { voice.run(handOver); });
        for (const QString &tick : ticks) {
            const QStringList timeAndSwitch = tick.split(' ');
            clock.set(
                QDateTime(QDate(2024, 4, 9), QTime::fromString(timeAndSwitch[0], "hh:mm:ss.zzz")));
            settings.voice = timeAndSwitch[1] == "on";
            form->Timer1Timer();
        }
        QCOMPARE(player.fileNames(), files);
    }

    void hoverShowsTheDateOnlyOverTheScene() {
        form->Timer1Timer();
        clock.set(QDateTime(QDate(2025, 1, 1), QTime(9, 30, 0)));
        sendMove(*form, QPoint(30, 35)); // the walker: no hover handler
        QCOMPARE(form->Edit2->x(), -200);
        sendMove(*form, QPoint(60, 40)); // the path
        QCOMPARE(form->Edit2->text(), QStringLiteral("2025/01/01"));
        QCOMPARE(form->Edit2->x(), 3);
    }
};

QTEST_MAIN(TestSceneWindow)
#include "test_scene_window.moc"
