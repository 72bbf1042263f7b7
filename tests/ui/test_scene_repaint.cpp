/*
 * Checks that painting just the damaged part of a scene leaves the same pixels as painting all of
 * it. The first test hands hand-made sprites to damageBetween and compares the region it returns.
 * The second drives a whole SceneWindow through a list of times: it sets the clock, runs one tick,
 * lets the queued paint happen, then compares the pixels on the screen with a fresh rendering of
 * the widget. Old pixels stay on the screen between ticks, so a region that is too small shows up
 * as a difference.
 */
#include "support/FirstDifference.h"
#include "support/ProgramWindows.h"

#include <QScreen>
#include <QTest>

namespace {

// A time of day for one tick. The date is fixed in the test, so {18, 30} is enough to place the
// clock.
struct Moment {
    int hour = 0;
    int minute = 0;
};

// Empty when the window on screen, repainted tick by tick, shows what a full repaint shows.
QByteArray differenceFromFullRepaint(SceneWindow &sceneWindow, int tick) {
    // A widget update waits in the event queue as a paint event. Without this call the grab below
    // could still show the tick before.
    QCoreApplication::processEvents();
    // Reads the pixels off the screen, so it holds whatever the partial repaints have left there.
    const QImage onScreen = sceneWindow.screen()
                                ->grabWindow(sceneWindow.winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    // QWidget::grab paints the widget anew into a pixmap and owes nothing to the screen. Both
    // images take the same format so that a pixel compares by colour alone.
    const QImage full = sceneWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (onScreen.size() != full.size()) {
        return QStringLiteral("tick %1: the screen shows %2 x %3, the window is %4 x %5")
            .arg(tick)
            .arg(onScreen.width())
            .arg(onScreen.height())
            .arg(full.width())
            .arg(full.height())
            .toUtf8();
    }
    const QByteArray difference = firstDifference(onScreen, full, QStringLiteral("is on screen"),
                                                  QStringLiteral("when repainted"));
    // An empty answer must stay empty, because the caller takes emptiness as success; the tick
    // number is added to real differences alone.
    return difference.isEmpty() ? difference
                                : "tick " + QByteArray::number(tick) + ": " + difference;
}

} // namespace

Q_DECLARE_METATYPE(QList<Moment>)

// A tick repaints only where the sprites changed. Whatever moved, came, went or changed its
// picture, the window must then look exactly as if all of it had been painted again.
class TestSceneRepaint : public QObject {
    Q_OBJECT

  private slots:
    // The expected region is the old rectangle if the sprite was visible, joined with the new one
    // if it is visible now, and empty when nothing seen has changed.
    void damageCoversWhereASpriteWasAndIs_data() {
        QTest::addColumn<QRect>("before");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QRect>("after");
        QTest::addColumn<bool>("shownAfter");
        QTest::addColumn<bool>("pictureSwapped");
        QTest::addColumn<QRegion>("damage");
        const QRect here(10, 20, 8, 6);
        const QRect there(12, 20, 8, 6);
        QTest::newRow("unchanged") << here << true << here << true << false << QRegion();
        // Here covers columns 10 to 17 and there 12 to 19, so the damage is columns 10 to 19 of
        // rows 20 to 25.
        QTest::newRow("moved") << here << true << there << true << false << (QRegion(here) + there);
        QTest::newRow("hidden") << here << true << here << false << false << QRegion(here);
        QTest::newRow("shown") << here << false << there << true << false << QRegion(there);
        QTest::newRow("moved while hidden")
            << here << false << there << false << false << QRegion();
        QTest::newRow("picture swapped") << here << true << here << true << true << QRegion(here);
        QTest::newRow("picture swapped while hidden")
            << here << false << here << false << true << QRegion();
    }
    void damageCoversWhereASpriteWasAndIs() {
        QFETCH(QRect, before);
        QFETCH(bool, shownBefore);
        QFETCH(QRect, after);
        QFETCH(bool, shownAfter);
        QFETCH(bool, pictureSwapped);
        QFETCH(QRegion, damage);
        QImage picture(before.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        const auto spriteAt = [](const QRect &rect, bool shown, const QImage &image) {
            Sprite sprite;
            sprite.picture = image;
            sprite.left = rect.left();
            sprite.top = rect.top();
            sprite.width = rect.width();
            sprite.height = rect.height();
            sprite.visible = shown;
            return sprite;
        };
        // A second sprite that is the same before and after. It must add nothing to the damage in
        // any row.
        const Sprite still = spriteAt(QRect(40, 40, 4, 4), true, picture);
        const std::vector<SpriteTrace> traces =
            traceOf({still, spriteAt(before, shownBefore, picture)});
        // copy() gives equal pixels in a separate image, while plain assignment shares the data.
        // The swapped row therefore expects damage from a new image even though its colours are
        // the same.
        const QImage otherPicture = pictureSwapped ? picture.copy() : picture;
        QCOMPARE(damageBetween(traces, {still, spriteAt(after, shownAfter, otherPicture)}), damage);
    }

    void tickLeavesTheWindowAsAFullRepaint_data() {
        QTest::addColumn<QList<Moment>>("moments"); // one tick at each
        QTest::addColumn<bool>("clockHidden");
        QTest::addColumn<bool>("panelShown");

        QList<Moment> dayMinutes; // the path climbs, the walker steps sideways at 11 and 50
        for (int minute = 0; minute < 60; ++minute) {
            dayMinutes.append({10, minute});
        }
        QList<Moment> duskToNight; // evening pictures, the crow, then night and the UFO
        for (int tick = 0; tick < 120; ++tick) {
            // Ticks 0 to 59 give 18:00 to 18:59 and the rest 19:00 to 19:59; tick 75, for example,
            // is 19:15.
            duskToNight.append({tick < 60 ? 18 : 19, tick % 60});
        }
        QList<Moment> aroundNoon; // the shadow changes at 12 and back at 14
        for (int hour : {11, 12, 13, 14}) {
            for (int tick = 0; tick < 5; ++tick) {
                aroundNoon.append({hour, 30 + tick});
            }
        }
        QTest::newRow("day, minute by minute") << dayMinutes << false << false;
        QTest::newRow("dusk to night") << duskToNight << false << false;
        QTest::newRow("around noon, clock hidden") << aroundNoon << true << false;
        QTest::newRow("notification panel shown") << aroundNoon << false << true;
    }
    void tickLeavesTheWindowAsAFullRepaint() {
        QFETCH(QList<Moment>, moments);
        QFETCH(bool, clockHidden);
        QFETCH(bool, panelShown);
        const QDate date(2024, 10, 15);
        ProgramWindows windows(QDateTime(date, QTime(moments.front().hour, 0)));
        SceneWindow &sceneWindow = windows.sceneWindow;
        sceneWindow.show();
        // The screen can be grabbed for comparison once the window has really appeared on it.
        QVERIFY(QTest::qWaitForWindowExposed(&sceneWindow));
        if (clockHidden) {
            sceneWindow.hideDigitalClock();
        }
        if (panelShown) {
            sceneWindow.openNotificationPanel();
        }
        for (int tick = 0; tick < moments.size(); ++tick) {
            windows.clock.set(QDateTime(date, QTime(moments[tick].hour, moments[tick].minute)));
            sceneWindow.sceneTick();
            // Compared after each tick, not once at the end, since a later repaint could cover a
            // stale patch that an earlier tick had left.
            const QByteArray problem = differenceFromFullRepaint(sceneWindow, tick);
            QVERIFY2(problem.isEmpty(), problem.constData());
        }
    }
};

QTEST_MAIN(TestSceneRepaint)
#include "test_scene_repaint.moc"
