// The notification operations of the scene window: open the panel, arm, acknowledge, and the
// date label's two buttons. The firing itself is a step of the clock tick.
#include "core/Clock.h"
#include "core/notify/NotificationRules.h"
#include "core/scene/TimeTexts.h"
#include "ui/HandlerGuard.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>
#include <QLabel>

void SceneWindow::openNotificationPanel() {
    rememberPlace();
    showNotificationPanel();
    setClientSize(320, 224);
    centreNowOrAtNextShowing();
    raiseIntoTopmostBand(*this);
}

void SceneWindow::armNotification() {
    // The boxes arm with plain numbers, and show them from then on.
    const bool panelWasShown = notificationPanelShown();
    keepPanelFields();
    panelFields_.hour = armedNumberText(panelFields_.hour, QStringLiteral("12"));
    panelFields_.minute = armedNumberText(panelFields_.minute, QStringLiteral("0"));
    if (panelWasShown) {
        notificationPanel_->setTime(panelFields_.hour, panelFields_.minute);
    }
    watched_.hour = panelFields_.hour;
    watched_.minute = panelFields_.minute;
    savedState_ = NotificationState::Armed;
    watched_.state = NotificationState::Armed;
    // Only the panel's own 登録 brings the clock back: START keeps the place the user gave it
    // since the panel last closed.
    if (panelWasShown) {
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
    closeNotificationPanel();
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
    closeNotificationPanel();
    panelFields_.firedRowShown = false;
    savedState_ = NotificationState::Off;
    returnToRememberedPlace();
    settingsWindow_->saveSettings();
    settingsWindow_->loadSettings();
}

Notification SceneWindow::notificationToSave() {
    if (notificationPanelShown()) {
        return Notification{notificationPanel_->hourText(), notificationPanel_->minuteText(),
                            notificationPanel_->noteDate(), savedState_};
    }
    return Notification{panelFields_.hour, panelFields_.minute, panelFields_.noteDate, savedState_};
}

void SceneWindow::returnToRememberedPlace() {
    if (placeBeforePanel_) {
        move(*placeBeforePanel_);
    }
}

void SceneWindow::pickNoteDate() {
    raiseIntoTopmostBand(*this);
    raiseIntoTopmostBand(calendar_());
    // The panel stays while the calendar waits, even if START closes it meanwhile: this click is
    // still on its button.
    pickingNoteDate_ = true;
    calendar_().showModally();
    pickingNoteDate_ = false;
    setNoteDate(calendar_().pickedDateLabel());
    if (!notificationPanelShown()) {
        closeNotificationPanel();
    }
    raiseIntoTopmostBand(calendar_());
    raiseIntoTopmostBand(*this);
}

void SceneWindow::noteToday() {
    setNoteDate(dateLabel(clock_.now().date()));
    QApplication::beep();
}

void SceneWindow::setNoteDate(const QString &date) {
    if (notificationPanelShown()) {
        notificationPanel_->setNoteDate(date);
    } else {
        panelFields_.noteDate = date;
    }
}
