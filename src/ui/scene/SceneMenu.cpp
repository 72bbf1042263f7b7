// The popup menu, shared by the scene and the tray icon, and its commands. Every command also
// acts on the hidden window: its moves and sizes show when the window is next shown.
#include "platform/AutostartEntry.h"
#include "ui/HandlerGuard.h"
#include "ui/StartAtLoginItem.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QCheckBox>
#include <QMenu>

void SceneWindow::createMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName("menu");
    const auto item = [this](const char *name, const QString &caption,
                             void (SceneWindow::*command)()) {
        QAction *action = menu_->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this,
                guarded([this, command] { (this->*command)(); }));
    };
    const auto separator = [this](const char *name) { menu_->addSeparator()->setObjectName(name); };
    item("makeTranslucent", QStringLiteral("透明に表示する"), &SceneWindow::makeTranslucent);
    item("makeOpaque", QStringLiteral("透明に表示しない"), &SceneWindow::makeOpaque);
    separator("separator");
    item("moveToTopLeft", QStringLiteral("MAIN画面の左上に移動"), &SceneWindow::moveToTopLeft);
    separator("separator");
    item("showDigitalClock", QStringLiteral("デジタル時計を表示する"),
         &SceneWindow::showDigitalClock);
    item("hideDigitalClock", QStringLiteral("ﾃﾞｼﾞタル時計を表示しない"),
         &SceneWindow::hideDigitalClock);
    separator("separator");
    item("openCalendar", QStringLiteral("カレンダー"), &SceneWindow::openCalendar);
    separator("separator");
    item("openNotificationPanel", QStringLiteral("おしらせタイマー"),
         &SceneWindow::openNotificationPanel);
    separator("separator");
    item("openSettings", QStringLiteral("設定画面"), &SceneWindow::openSettings);
    separator("separator");
    addStartAtLoginItem(*menu_, autostartEntryOfThisProgram());
    item("quit", QStringLiteral("終了"), &SceneWindow::quit);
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
    settingsWindow_->setClockHidden(false);
    setClientSize(75, 89);
    setReadoutsVisible(true, true);
}

void SceneWindow::hideDigitalClock() {
    settingsWindow_->setClockHidden(true);
    setClientSize(75, 74);
    setReadoutsVisible(false, false);
}

void SceneWindow::openCalendar() {
    // In front of the clock's own windows, which sit in the always-on-top band.
    raiseIntoTopmostBand(calendar_());
    calendar_().showModally();
}

void SceneWindow::openSettings() {
    settingsWindow_->saveSettings();
    settingsWindow_->show();
    hide();
}

void SceneWindow::quit() {
    close();
}
