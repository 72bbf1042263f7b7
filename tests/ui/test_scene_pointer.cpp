#include "support/Controls.h"
#include "support/ProgramWindows.h"
#include "ui/notify/NotificationPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

// A spring morning at half past: the day path and sky show, the walker stands at columns 19 .. 50.
const QDateTime halfPastNine(QDate(2024, 4, 9), QTime(9, 30, 0));

// Points of the compact window and what lies there after the first tick.
const QPoint onThePath(55, 50);
const QPoint onTheWalker(30, 50);
const QPoint onTheSun(10, 10);
const QPoint inTheLeftHotZone(5, 60);
const QPoint inTheRightHotZone(65, 60);

QString spriteName(const SceneWindow &sceneWindow, QPoint point) {
    const Sprite *sprite = sceneWindow.spriteAt(point);
    return sprite ? QString(sprite->name) : QString();
}

// What lies over the sprites at the point: the panel, a line of the clock or the frame.
QString coverAt(const SceneWindow &sceneWindow, QPoint point) {
    const QWidget *widget = sceneWindow.childAt(point);
    while (widget && widget->parentWidget() != &sceneWindow) {
        widget = widget->parentWidget();
    }
    if (widget) {
        return widget->objectName();
    }
    for (const Readout *readout : {&sceneWindow.dateReadout(), &sceneWindow.clockReadout()}) {
        if (readout->coveredRect().contains(point)) {
            return readout->name();
        }
    }
    for (const QRect &piece : SceneWindow::framePieces()) {
        if (piece.contains(point)) {
            return QStringLiteral("frame");
        }
    }
    return QString();
}

// The cursor a person sees at the point: the one of the widget there, or the window's.
Qt::CursorShape cursorAt(const SceneWindow &sceneWindow, QPoint point) {
    const QWidget *widget = sceneWindow.childAt(point);
    return (widget ? widget : &sceneWindow)->cursor().shape();
}

} // namespace

class TestScenePointer : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;
    SceneWindow *sceneWindow = nullptr;

    QWindow *window() const { return sceneWindow->windowHandle(); }

    int saves() const { return windows->saves(); }

    void click(Qt::MouseButton button, QPoint point) {
        QTest::mouseClick(window(), button, {}, point);
    }

    // Moves the pointer to the point from outside the window, where it meets no sprite, so that
    // the movement is never dropped as a repeat of the last one.
    void pointerTo(QPoint point) {
        QTest::mouseMove(window(), QPoint(-5, -5));
        QTest::mouseMove(window(), point);
    }

    // Compact size 75 x 89 after the first tick, on screen well inside the primary screen.
    void showCompact() {
        sceneWindow->sceneTick();
        sceneWindow->move(300, 200);
        sceneWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(sceneWindow));
        windows->player.requests.clear();
    }

  private slots:
    void init() {
        QFile::remove(ProgramWindows::settingsPath());
        windows = std::make_unique<ProgramWindows>(halfPastNine);
        sceneWindow = &windows->sceneWindow;
        showCompact();
    }
    void cleanup() {
        control<QMenu>(*sceneWindow, "menu")->hide();
        windows.reset();
        QFile::remove(ProgramWindows::settingsPath());
    }

    void releaseOverTheScene_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("sprite");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<bool>("opensMenu");
        QTest::newRow("left on the path")
            << onThePath << "dayPath" << Qt::LeftButton << true << false;
        QTest::newRow("left on the walker")
            << onTheWalker << "walker" << Qt::LeftButton << true << false;
        QTest::newRow("right on the path")
            << onThePath << "dayPath" << Qt::RightButton << false << true;
        QTest::newRow("right on the walker")
            << onTheWalker << "walker" << Qt::RightButton << false << true;
        QTest::newRow("middle on the path")
            << onThePath << "dayPath" << Qt::MiddleButton << false << false;
        QTest::newRow("middle on the walker")
            << onTheWalker << "walker" << Qt::MiddleButton << false << false;
        QTest::newRow("right on the sun, which has no handler")
            << onTheSun << "sunB" << Qt::RightButton << false << false;
    }
    void releaseOverTheScene() {
        QFETCH(QPoint, point);
        QFETCH(QString, sprite);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, saves);
        QFETCH(bool, opensMenu);
        QCOMPARE(spriteName(*sceneWindow, point), sprite);

        click(button, point);

        QCOMPARE(this->saves(), saves ? 1 : 0);
        QCOMPARE(windows->player.fileNames(), saves ? QStringList{"Tori1.wav"} : QStringList());
        QCOMPARE(ProgramWindows::settingsBytes().isEmpty(), !saves);
        QCOMPARE(control<QMenu>(*sceneWindow, "menu")->isVisible(), opensMenu);
        if (opensMenu) {
            QCOMPARE(control<QMenu>(*sceneWindow, "menu")->pos(),
                     sceneWindow->mapToGlobal(point) + QPoint(0, 10));
            control<QMenu>(*sceneWindow, "menu")->hide();
            QVERIFY(!control<QMenu>(*sceneWindow, "menu")->isVisible());
        }
        QCOMPARE(sceneWindow->pos(), QPoint(300, 200));
    }

    // A left press in the exact upper half is a press on the caption: the window system moves
    // the window, and the release is no release over the scene.
    void leftPressInTheUpperHalfSavesNothing_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("drags");
        QTest::newRow("height 89, y 44 drags") << 89 << 44 << true;
        QTest::newRow("height 89, y 45 does not") << 89 << 45 << false;
        QTest::newRow("height 75, y 37 drags") << 75 << 37 << true;
        QTest::newRow("height 75, y 38 does not") << 75 << 38 << false;
        QTest::newRow("height 74, y 36 drags") << 74 << 36 << true;
        QTest::newRow("height 74, y 37 does not") << 74 << 37 << false;
    }
    void leftPressInTheUpperHalfSavesNothing() {
        QFETCH(int, height);
        QFETCH(int, y);
        QFETCH(bool, drags);
        if (height == 75) {
            control<QCheckBox>(windows->settingsWindow, "hideClockBox")->setChecked(true);
            sceneWindow->sceneTick();
        } else if (height == 74) {
            sceneWindow->hideDigitalClock(); // one pixel short until the next tick
        }
        QCOMPARE(sceneWindow->height(), height);
        const QPoint point(55, y);
        QCOMPARE(spriteName(*sceneWindow, point), QStringLiteral("dayPath"));

        click(Qt::LeftButton, point);
        QCOMPARE(saves(), drags ? 0 : 1);

        // The next press in the lower half is an ordinary one again.
        click(Qt::LeftButton, QPoint(55, height - 20));
        QCOMPARE(saves(), drags ? 1 : 2);
    }

    // The hops, with S the width of the primary screen and W = 75 the compact width: the left
    // zone takes 2W off while left >= -S, then adds 4W back while left < -S; the right zone adds
    // 2W while left <= S, then takes 4W off while left > S. Lefts are written as k*S + offset.
    void hotZonesHopTheWindow_data() {
        QTest::addColumn<QPoint>("zone");
        QTest::addColumn<int>("startScreens");
        QTest::addColumn<int>("startOffset");
        QTest::addColumn<int>("endScreens");
        QTest::addColumn<int>("endOffset");
        const QPoint right = inTheRightHotZone;
        const QPoint left = inTheLeftHotZone;
        QTest::newRow("right at 0: +2W") << right << 0 << 0 << 0 << 150;
        QTest::newRow("right at -S: +2W") << right << -1 << 0 << -1 << 150;
        QTest::newRow("right at S-150: lands on S and stays") << right << 1 << -150 << 1 << 0;
        QTest::newRow("right at S-149: past S, -4W") << right << 1 << -149 << 1 << -299;
        QTest::newRow("right at S: past S, -4W") << right << 1 << 0 << 1 << -150;
        QTest::newRow("right at S+1: no hop, -4W") << right << 1 << 1 << 1 << -299;
        QTest::newRow("left at 500: -2W") << left << 0 << 500 << 0 << 350;
        QTest::newRow("left at 0: -2W") << left << 0 << 0 << 0 << -150;
        QTest::newRow("left at S: -2W") << left << 1 << 0 << 1 << -150;
        QTest::newRow("left at -S+150: lands on -S and stays") << left << -1 << 150 << -1 << 0;
        QTest::newRow("left at -S+149: past -S, +4W") << left << -1 << 149 << -1 << 299;
        QTest::newRow("left at -S: past -S, +4W") << left << -1 << 0 << -1 << 150;
        QTest::newRow("left at -S-1: no hop, +4W") << left << -1 << -1 << -1 << 299;
    }
    void hotZonesHopTheWindow() {
        QFETCH(QPoint, zone);
        QFETCH(int, startScreens);
        QFETCH(int, startOffset);
        QFETCH(int, endScreens);
        QFETCH(int, endOffset);
        const int S = QGuiApplication::primaryScreen()->geometry().width();
        QCOMPARE(sceneWindow->width(), 75);
        sceneWindow->move(startScreens * S + startOffset, 200);
        QCOMPARE(sceneWindow->x(), startScreens * S + startOffset);

        pointerTo(zone);

        QCOMPARE(sceneWindow->pos(), QPoint(endScreens * S + endOffset, 200));
    }

    // Where each hot zone begins and ends: the pointer hops the window on the zone's outermost
    // pixels and not one pixel past them (the left zone's left end lies under the frame). Below
    // the zones lies the clock's line, or, with the clock hidden, the path.
    void hotZonesEndAtTheirEdges_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("clockHidden");
        QTest::addColumn<int>("hop");
        QTest::newRow("left zone, top left") << QPoint(3, 56) << false << -150;
        QTest::newRow("left zone, right end") << QPoint(9, 63) << false << -150;
        QTest::newRow("left zone, bottom row") << QPoint(5, 70) << false << -150;
        QTest::newRow("left zone, bottom row, clock hidden") << QPoint(5, 70) << true << -150;
        QTest::newRow("above the left zone") << QPoint(5, 55) << false << 0;
        QTest::newRow("right of the left zone") << QPoint(10, 63) << false << 0;
        QTest::newRow("below the left zone, clock hidden") << QPoint(5, 71) << true << 0;
        QTest::newRow("right zone, left end") << QPoint(60, 63) << false << 150;
        QTest::newRow("right zone, right end") << QPoint(69, 63) << false << 150;
        QTest::newRow("right zone, top row") << QPoint(65, 56) << false << 150;
        QTest::newRow("right zone, bottom row") << QPoint(65, 70) << false << 150;
        QTest::newRow("right zone, bottom row, clock hidden") << QPoint(65, 70) << true << 150;
        QTest::newRow("above the right zone") << QPoint(65, 55) << false << 0;
        QTest::newRow("left of the right zone") << QPoint(59, 63) << false << 0;
        QTest::newRow("right of the right zone") << QPoint(70, 63) << false << 0;
        QTest::newRow("below the right zone, clock hidden") << QPoint(65, 71) << true << 0;
    }
    void hotZonesEndAtTheirEdges() {
        QFETCH(QPoint, point);
        QFETCH(bool, clockHidden);
        QFETCH(int, hop);
        if (clockHidden) {
            windows->session.setClockHidden(true);
            sceneWindow->sceneTick();
            QVERIFY(!sceneWindow->clockReadout().isVisible());
            QVERIFY(sceneWindow->height() > point.y() + 1);
        }
        pointerTo(point);
        QCOMPARE(sceneWindow->pos(), QPoint(300 + hop, 200));
    }

    // One step into a hot zone hops once, however the window system tells it: by the pointer's
    // entry alone, or by an entry and a motion at the same point, or by motions told before the
    // hop had moved the window away from under the pointer.
    void aStepIntoAZoneHopsOnce_data() {
        QTest::addColumn<bool>("entered");
        QTest::addColumn<int>("motions");
        QTest::newRow("the entry alone") << true << 0;
        QTest::newRow("the entry and a motion") << true << 1;
        QTest::newRow("three motions") << false << 3;
    }
    void aStepIntoAZoneHopsOnce() {
        QFETCH(bool, entered);
        QFETCH(int, motions);
        const QPoint global = sceneWindow->pos() + inTheRightHotZone;
        if (entered) {
            QEnterEvent entry(inTheRightHotZone, inTheRightHotZone, global);
            QApplication::sendEvent(sceneWindow, &entry);
        }
        for (int motion = 0; motion < motions; ++motion) {
            QMouseEvent step(QEvent::MouseMove, inTheRightHotZone, global, Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(sceneWindow, &step);
        }
        QCOMPARE(sceneWindow->pos(), QPoint(450, 200));
    }

    // A press belongs to the sprite it began on until the release: dragged across both hot
    // zones with the button held, the path keeps the pointer, and the release there saves.
    void pressOnThePathKeepsThePointer() {
        QCOMPARE(spriteName(*sceneWindow, onThePath), QStringLiteral("dayPath"));
        QTest::mousePress(window(), Qt::LeftButton, {}, onThePath);
        QTest::mouseMove(window(), inTheLeftHotZone);
        QTest::mouseMove(window(), inTheRightHotZone);
        QCOMPARE(sceneWindow->pos(), QPoint(300, 200));
        QVERIFY(sceneWindow->dateReadout().isVisible()); // the path's own movement handler had them
        QCOMPARE(saves(), 0);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, inTheRightHotZone);
        QCOMPARE(saves(), 1);

        // Released, the zone hops the window again.
        pointerTo(inTheRightHotZone);
        QCOMPARE(sceneWindow->pos(), QPoint(450, 200));
    }

    // The frame, the clock's line and the notification panel lie over sprites that have handlers;
    // the pointer over them reaches none of those.
    void panelsKeepThePointerFromTheSprites_data() {
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("sprite");
        QTest::newRow("bottom frame") << false << QPoint(40, 87) << "frame"
                                      << "dayPath";
        QTest::newRow("right frame") << false << QPoint(73, 60) << "frame"
                                     << "dayPath";
        QTest::newRow("left frame over the left hot zone") << false << QPoint(1, 60) << "frame"
                                                           << "leftHopZone";
        QTest::newRow("clock readout over the shadow") << false << QPoint(40, 78) << "clockReadout"
                                                       << "shadowMedium";
        QTest::newRow("clock readout's left end") << false << QPoint(3, 71) << "clockReadout"
                                                  << "dayPath";
        QTest::newRow("notification panel, lower half")
            << true << QPoint(40, 130) << "notificationPanel"
            << "dayPath";
        QTest::newRow("notification panel over the left hot zone")
            << true << inTheLeftHotZone << "notificationPanel"
            << "leftHopZone";
        QTest::newRow("date label of the notification panel over the right hot zone")
            << true << inTheRightHotZone << "notificationPanel"
            << "rightHopZone";
    }
    void panelsKeepThePointerFromTheSprites() {
        QFETCH(bool, panelOpen);
        QFETCH(QPoint, point);
        QFETCH(QString, panel);
        QFETCH(QString, sprite);
        if (panelOpen) {
            sceneWindow->openNotificationPanel();
        }
        const QPoint place = sceneWindow->pos();
        QCOMPARE(coverAt(*sceneWindow, point), panel);
        QCOMPARE(spriteName(*sceneWindow, point), sprite);

        pointerTo(point);
        QCOMPARE(sceneWindow->pos(), place);
        QVERIFY(!sceneWindow->dateReadout().isVisible());
        click(Qt::LeftButton, point);
        QCOMPARE(saves(), 0);
        click(Qt::RightButton, point);
        QVERIFY(!control<QMenu>(*sceneWindow, "menu")->isVisible());
        QCOMPARE(sceneWindow->pos(), place);
    }

    // The clock's line shows an arrow; the frame shows what the sprites last asked for, whatever
    // the pointer crossed since.
    void cursorOverTheFrameAndTheReadout() {
        const QPoint onTheReadout(40, 78);
        const QPoint onTheBottomFrame(40, 87);
        const QPoint onTheRightFrame(73, 10);
        pointerTo(onThePath);
        QCOMPARE(cursorAt(*sceneWindow, onThePath), Qt::PointingHandCursor);
        QTest::mouseMove(window(), onTheReadout);
        QCOMPARE(cursorAt(*sceneWindow, onTheReadout), Qt::ArrowCursor);
        QTest::mouseMove(window(), onTheBottomFrame);
        QCOMPARE(cursorAt(*sceneWindow, onTheBottomFrame), Qt::PointingHandCursor);
        QTest::mouseMove(window(), onTheRightFrame);
        QCOMPARE(cursorAt(*sceneWindow, onTheRightFrame), Qt::PointingHandCursor);
    }

    // A press on the clock's line or the frame keeps the pointer until the release: dragged over
    // the path and the hot zones, nothing moves, shows or saves.
    void pressOnACoverKeepsThePointerToItself_data() {
        QTest::addColumn<QPoint>("point");
        QTest::newRow("clock readout") << QPoint(40, 78);
        QTest::newRow("bottom frame") << QPoint(40, 87);
    }
    void pressOnACoverKeepsThePointerToItself() {
        QFETCH(QPoint, point);
        const QPoint place = sceneWindow->pos();
        QTest::mousePress(window(), Qt::LeftButton, {}, point);
        QTest::mouseMove(window(), onThePath);
        QTest::mouseMove(window(), inTheRightHotZone);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, onThePath);
        QCOMPARE(sceneWindow->pos(), place);
        QVERIFY(!sceneWindow->dateReadout().isVisible());
        QCOMPARE(saves(), 0);
    }
};

QTEST_MAIN(TestScenePointer)
#include "test_scene_pointer.moc"
