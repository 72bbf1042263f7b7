#include "ui/scene/SceneWindow.h"

#include "core/settings/ClockSettings.h"
#include "platform/AboveManagedWindows.h"
#include "ui/Fonts.h"
#include "ui/WindowStacking.h"
#include "ui/notify/NotificationPanel.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWindow>
#include <utility>

namespace {

// No border and no taskbar entry of its own; it joins the always-on-top band when raised.
constexpr Qt::WindowFlags managedFlags = Qt::Tool | Qt::FramelessWindowHint;
// Out of the window manager's hands: where it asks to be, above the managed windows and on every
// workspace. Still a tool: wlroots then leaves the keyboard where it was when the clock is clicked.
constexpr Qt::WindowFlags unmanagedFlags = managedFlags | Qt::X11BypassWindowManagerHint;

} // namespace

SceneWindow::SceneWindow(const Clock &clock, const ClockSettings &settings, ScenePlacing placing,
                         QWidget *parent)
    : GuardedWidget(parent), surface_(*this), panel_(*this, settings.notification),
      menu_(*this, menuItems()), ticks_(*this, clock, settings), pointer_(*this, surface_, clock),
      settings_(settings), placing_(placing) {
    setObjectName("sceneWindow");
    setWindowTitle(QString());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(tahoma(11));
    setMouseTracking(true);
    panel_.setWalker(surface_.walker().picture, 0);

    setClientSize(265, 163);
    switch (placing) {
    case ScenePlacing::ByWindowManager:
        setWindowFlags(managedFlags);
        keepOnEveryWorkspace(*this);
        break;
    case ScenePlacing::ByItself:
        setWindowFlags(unmanagedFlags);
        winId(); // the native window, kept above from its first showing on
        keepAboveManagedWindows(*windowHandle());
        break;
    }
    ticks_.start();
}

SceneWindow::~SceneWindow() = default;

std::vector<SceneMenu::Item> SceneWindow::menuItems() {
    const auto command = [this](void (SceneWindow::*run)()) {
        return [this, run] { (this->*run)(); };
    };
    return {
        {"makeTranslucent", QStringLiteral("透明に表示する"),
         command(&SceneWindow::makeTranslucent)},
        {"makeOpaque", QStringLiteral("透明に表示しない"), command(&SceneWindow::makeOpaque)},
        {"separator", QString(), {}},
        {"moveToTopLeft", QStringLiteral("MAIN画面の左上に移動"),
         command(&SceneWindow::moveToTopLeft)},
        {"separator", QString(), {}},
        {"showDigitalClock", QStringLiteral("デジタル時計を表示する"),
         command(&SceneWindow::showDigitalClock)},
        {"hideDigitalClock", QStringLiteral("ﾃﾞｼﾞタル時計を表示しない"),
         command(&SceneWindow::hideDigitalClock)},
        {"separator", QString(), {}},
        {"openCalendar", QStringLiteral("カレンダー"), command(&SceneWindow::openCalendar)},
        {"separator", QString(), {}},
        {"openNotificationPanel", QStringLiteral("おしらせタイマー"),
         command(&SceneWindow::openNotificationPanel)},
        {"separator", QString(), {}},
        {"openSettings", QStringLiteral("設定画面"), command(&SceneWindow::openSettings)},
        {"separator", QString(), {}},
        {"quit", QStringLiteral("終了"), command(&SceneWindow::quit)},
    };
}

void SceneWindow::makeTranslucent() {
    setWindowOpacity(70 / 255.0);
}

void SceneWindow::makeOpaque() {
    setWindowOpacity(1.0);
}

void SceneWindow::moveToTopLeft() {
    move(0, 0);
}

void SceneWindow::showDigitalClock() {
    if (hooks_.clockHiddenChosen) {
        hooks_.clockHiddenChosen(false);
    }
    setClientSize(75, 89);
    surface_.setReadoutsVisible(true, true);
}

void SceneWindow::hideDigitalClock() {
    if (hooks_.clockHiddenChosen) {
        hooks_.clockHiddenChosen(true);
    }
    setClientSize(75, 74);
    surface_.setReadoutsVisible(false, false);
}

void SceneWindow::openCalendar() {
    if (hooks_.openCalendar) {
        hooks_.openCalendar();
    }
}

void SceneWindow::openSettings() {
    if (hooks_.openSettings) {
        hooks_.openSettings();
    }
}

void SceneWindow::quit() {
    close();
}

void SceneWindow::save() {
    if (hooks_.save) {
        hooks_.save();
    }
}

void SceneWindow::openNotificationPanel() {
    rememberPlace();
    panel_.show();
    setClientSize(320, 224);
    setManaged(true);
    centreNowOrAtNextShowing();
    raiseIntoTopmostBand(*this);
}

void SceneWindow::fireNotification() {
    rememberPlace();
    setClientSize(320, 224);
    if (hooks_.notificationFired) {
        hooks_.notificationFired();
    }
    panel_.show();
    setManaged(true);
    centreNowOrAtNextShowing();
    raiseIntoTopmostBand(*this);
}

void SceneWindow::closePanelAfterArming() {
    // One pixel short of the compact size: the next scene tick sets 75 x 75.
    closePanel(74);
}

void SceneWindow::closePanelAfterOk() {
    closePanel(75);
}

void SceneWindow::closePanel(int hiddenClockHeight) {
    // Out of the window manager's hands first: it would centre the window again at each change.
    const bool cameBack = setManaged(false);
    const bool clockShown = !settings_.options.clockHidden;
    setClientSize(75, clockShown ? 89 : hiddenClockHeight);
    surface_.setReadoutsVisible(clockShown, surface_.dateReadoutAllowed());
    panel_.close();
    if (cameBack) {
        returnToRememberedPlace();
    }
}

// wlroots never gives the keyboard to an unmanaged window: it hands the X server's focus back to
// the managed window that had it. The panel's number boxes take typing, so while the panel shows,
// a scene that places itself is an ordinary window, which the compositor centres and focuses.
bool SceneWindow::setManaged(bool managed) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::X11BypassWindowManagerHint, !managed);
    if (placing_ != ScenePlacing::ByItself || flags == windowFlags()) {
        return false;
    }
    // A window manager takes a window on or leaves it alone as it maps: the flag changes while the
    // window is unmapped. Changing the widget's and the platform window's flags apart keeps the
    // native window, which QWidget::setWindowFlags would make anew.
    const bool shown = isVisible();
    hide();
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
    if (shown) {
        show();
    }
    return true;
}

void SceneWindow::rememberPlace() {
    placeBeforePanel_ = pos();
}

void SceneWindow::returnToRememberedPlace() {
    setManaged(false);
    if (placeBeforePanel_) {
        move(*placeBeforePanel_);
    }
}

QPoint SceneWindow::compactPlace() const {
    return notificationPanelShown() && placeBeforePanel_ ? *placeBeforePanel_ : pos();
}

void SceneWindow::centreNowOrAtNextShowing() {
    if (isVisible()) {
        centreInWorkArea(*this);
    } else {
        centreAtNextShowing_ = true;
    }
}

void SceneWindow::showStep(const SceneOutput &out) {
    surface_.showStep(out);
    if (out.clientSize) {
        setClientSize(out.clientSize->width, out.clientSize->height);
    }
    panel_.setWalker(surface_.walker().picture, out.panelWalkerTop);
    surface_.repaintChangedSprites();
}

void SceneWindow::showTime(const QString &time) {
    panel_.setClockText(time);
    surface_.showTime(time);
}

void SceneWindow::speak(const VoiceHandOver &handOver) {
    if (hooks_.voiceStep) {
        hooks_.voiceStep(handOver);
    }
}

void SceneWindow::setClientSize(int width, int height) {
    if (size() != QSize(width, height)) {
        resize(width, height);
    }
}

void SceneWindow::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    surface_.paint(painter, event->region());
}

void SceneWindow::showEvent(QShowEvent *event) {
    // A centring asked for while hidden wins over the moves made since.
    if (std::exchange(centreAtNextShowing_, false)) {
        centreInWorkArea(*this);
    }
    QWidget::showEvent(event);
}

void SceneWindow::closeEvent(QCloseEvent *event) {
    // A failed save refuses the close: the program keeps running.
    event->ignore();
    save();
    event->accept();
    QCoreApplication::quit();
}
