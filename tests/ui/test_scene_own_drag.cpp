#include "core/Clock.h"
#include "core/settings/ClockSettings.h"
#include "support/Controls.h"
#include "ui/scene/SceneWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

namespace {

// A spring morning at half past: the day path shows, the walker stands at columns 19 .. 50.
const QDateTime halfPastNine(QDate(2024, 4, 9), QTime(9, 30, 0));
const QPoint start(300, 200);
const QPoint inTheUpperHalf(37, 15);
const QPoint onThePathInTheLowerHalf(40, 50);

using Steps = QList<QPoint>;

} // namespace

// A scene that places itself, as under wlroots' window manager: a left press in its upper half
// drags it by the pointer's travel on the screen, and nothing else moves it.
class TestSceneOwnDrag : public QObject {
    Q_OBJECT

    FakeClock clock{halfPastNine};
    ClockSettings settings;
    std::unique_ptr<SceneWindow> sceneWindow;
    // The buttons the pointer holds, as the window system reports them with each event.
    Qt::MouseButtons held;

    void send(QEvent::Type type, Qt::MouseButton button, QPoint global) {
        QMouseEvent event(type, global - sceneWindow->pos(), global, button, held, Qt::NoModifier);
        QApplication::sendEvent(sceneWindow.get(), &event);
    }
    void press(Qt::MouseButton button, QPoint global) {
        held |= button;
        send(QEvent::MouseButtonPress, button, global);
    }
    void moveTo(QPoint global) { send(QEvent::MouseMove, Qt::NoButton, global); }
    void release(Qt::MouseButton button, QPoint global) {
        held &= ~button;
        send(QEvent::MouseButtonRelease, button, global);
    }

  private slots:
    void init() {
        held = {};
        settings = ClockSettings();
        sceneWindow = std::make_unique<SceneWindow>(clock, settings, ScenePlacing::ByItself);
        sceneWindow->sceneTick();
        sceneWindow->move(start);
        sceneWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(sceneWindow.get()));
        QCOMPARE(sceneWindow->size(), QSize(75, 89));
    }
    void cleanup() {
        control<QWidget>(*sceneWindow, "menu")->hide();
        sceneWindow.reset();
    }

    void pressAndTravel_data() {
        QTest::addColumn<QPoint>("pressedAt");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("drags");
        const Steps steady{{10, 5}, {10, 5}, {9, 5}, {10, 5}, {10, 6}, {-40, -3}, {0, 30}};
        QTest::newRow("left, upper half") << inTheUpperHalf << Qt::LeftButton << steady << true;
        QTest::newRow("left, last row of the upper half")
            << QPoint(20, 44) << Qt::LeftButton << steady << true;
        QTest::newRow("left, lower half, on the path")
            << onThePathInTheLowerHalf << Qt::LeftButton << Steps{{3, 2}, {3, 2}, {-6, 1}} << false;
        QTest::newRow("right, upper half") << inTheUpperHalf << Qt::RightButton << steady << false;
        QTest::newRow("middle, upper half")
            << inTheUpperHalf << Qt::MiddleButton << steady << false;
    }
    // The window stands still under the held button, so that every motion is told from the place
    // it had at the press, and goes by the whole travel at the release.
    void pressAndTravel() {
        QFETCH(QPoint, pressedAt);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Steps, steps);
        QFETCH(bool, drags);
        const QPoint pressGlobal = start + pressedAt;
        press(button, pressGlobal);
        QPoint travel;
        for (const QPoint &step : steps) {
            travel += step;
            moveTo(pressGlobal + travel);
            QCOMPARE(sceneWindow->pos(), start);
        }
        release(button, pressGlobal + travel);
        const QPoint end = drags ? start + travel : start;
        QCOMPARE(sceneWindow->pos(), end);

        // Released, the pointer moves the window no more, away from the hop zones.
        moveTo(end + QPoint(40, 20));
        moveTo(end + QPoint(30, 10));
        QCOMPARE(sceneWindow->pos(), end);
    }

    // A release that the window never saw, taken by the compositor: the first move without the
    // button ends the drag where that move puts the pointer.
    void aMoveWithoutTheButtonEndsTheDrag() {
        const QPoint pressGlobal = start + inTheUpperHalf;
        press(Qt::LeftButton, pressGlobal);
        moveTo(pressGlobal + QPoint(20, 10));
        held = {};
        moveTo(pressGlobal + QPoint(25, 12));
        QCOMPARE(sceneWindow->pos(), start + QPoint(25, 12));
        moveTo(pressGlobal + QPoint(60, 40));
        QCOMPARE(sceneWindow->pos(), start + QPoint(25, 12));
    }

    // A right click still opens the menu beside the pointer, and the window stays.
    void rightClickOpensTheMenu() {
        const QPoint onThePath = start + onThePathInTheLowerHalf;
        press(Qt::RightButton, onThePath);
        release(Qt::RightButton, onThePath);
        QVERIFY(control<QWidget>(*sceneWindow, "menu")->isVisible());
        QCOMPARE(control<QWidget>(*sceneWindow, "menu")->pos(), onThePath + QPoint(0, 10));
        QCOMPARE(sceneWindow->pos(), start);
    }

    // While the notification panel shows, its number boxes take typing: the window manager has
    // the window then, and gives it back, at the clock's place, when the panel closes.
    void panelIsTheWindowManagersWhileItShows() {
        QVERIFY(sceneWindow->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
        sceneWindow->openNotificationPanel();
        QVERIFY(!sceneWindow->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
        QVERIFY(!sceneWindow->windowHandle()->flags().testFlag(Qt::X11BypassWindowManagerHint));
        QVERIFY(sceneWindow->isVisible());
        QCOMPARE(sceneWindow->size(), QSize(320, 224));

        sceneWindow->closePanelAfterOk();
        QVERIFY(sceneWindow->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
        QVERIFY(sceneWindow->windowHandle()->flags().testFlag(Qt::X11BypassWindowManagerHint));
        QVERIFY(sceneWindow->isVisible());
        QCOMPARE(sceneWindow->geometry(), QRect(start, QSize(75, 89)));
    }
};

QTEST_MAIN(TestSceneOwnDrag)
#include "test_scene_own_drag.moc"
