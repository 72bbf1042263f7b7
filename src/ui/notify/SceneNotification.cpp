// The notification operations of the scene window: open the panel, arm, acknowledge, and the
// date label's two buttons. The firing itself is a step of the clock tick.
#include "core/Clock.h"
#include "core/scene/TimeTexts.h"
#include "ui/HandlerGuard.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>
#include <QLabel>
#include <tuple>

void SceneWindow::openNotificationPanel() {
    rememberPlace();
    notificationPanel_->show();
    setClientSize(320, 224);
    centreNowOrAtNextShowing();
    raiseIntoTopmostBand(*this);
}

void SceneWindow::armNotification() {
    std::tie(watched_.hour, watched_.minute) = notificationPanel_->tidyArmedTime();
    savedState_ = NotificationState::Armed;
    watched_.state = NotificationState::Armed;
    // Only the panel's own 登録 brings the clock back: START keeps the place the user gave it
    // since the panel last closed.
    if (!notificationPanel_->isHidden()) {
        returnToRememberedPlace();
    }
    settingsWindow_->saveSettings();
    settingsWindow_->loadSettings();

    const QColor frameColour = settingsWindow_->frameColour();
    if (frameColour != frameColour_) {
        frameColour_ = frameColour;
        update();
    }
    if (!settingsWindow_->clockHidden()) {
        setClientSize(75, 89);
        setReadoutsVisible(true, dateReadout_.isVisible());
    } else {
        // One pixel short of the compact size: the next scene tick sets 75 x 75.
        setClientSize(75, 74);
        setReadoutsVisible(false, dateReadout_.isVisible());
    }
    notificationPanel_->hide();
    raiseIntoTopmostBand(*settingsWindow_);
    raiseIntoTopmostBand(*this);
}

void SceneWindow::acknowledgeNotification() {
    if (!settingsWindow_->clockHidden()) {
        setClientSize(75, 89);
        setReadoutsVisible(true, dateReadout_.isVisible());
    } else {
        setClientSize(75, 75);
        setReadoutsVisible(false, dateReadout_.isVisible());
    }
    notificationPanel_->hide();
    notificationPanel_->showFiredRow(false);
    savedState_ = NotificationState::Off;
    returnToRememberedPlace();
    settingsWindow_->saveSettings();
    settingsWindow_->loadSettings();
}

Notification SceneWindow::notificationToSave() {
    return Notification{notificationPanel_->hourText(), notificationPanel_->minuteText(),
                        notificationPanel_->noteDate(), savedState_};
}

void SceneWindow::returnToRememberedPlace() {
    if (placeBeforePanel_) {
        move(*placeBeforePanel_);
    }
}

void SceneWindow::pickNoteDate() {
    raiseIntoTopmostBand(*this);
    raiseIntoTopmostBand(calendar_());
    calendar_().showModally();
    notificationPanel_->setNoteDate(calendar_().pickedDateLabel());
    raiseIntoTopmostBand(calendar_());
    raiseIntoTopmostBand(*this);
}

void SceneWindow::noteToday() {
    notificationPanel_->setNoteDate(dateLabel(clock_.now().date()));
    QApplication::beep();
}
