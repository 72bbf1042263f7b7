// The notification operations of the scene window: open the panel, arm, acknowledge, and the
// date label's two buttons. The firing itself is a step of the clock tick.
#include "core/Clock.h"
#include "core/notify/NotificationRules.h"
#include "core/scene/TimeTexts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/TForm3.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/ColourSwatch.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void SceneWindow::handleClicks(QPushButton *button, void (SceneWindow::*handler)()) {
    connect(button, &QPushButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
}

void SceneWindow::connectPanel(NotificationPanel &panel) {
    handleClicks(panel.armButton, &SceneWindow::armNotification);
    handleClicks(panel.okButton, &SceneWindow::acknowledgeNotification);
    handleClicks(panel.pickDateButton, &SceneWindow::pickNoteDate);
    handleClicks(panel.todayButton, &SceneWindow::noteToday);
}

void SceneWindow::openNotificationPanel() {
    rememberPlace();
    notificationPanel->show();
    setClientSize(320, 224);
    centreNowOrAtNextShowing();
    raiseIntoTopmostBand(*this);
}

void SceneWindow::armNotification() {
    QComboBox *hour = notificationPanel->hourBox;
    QComboBox *minute = notificationPanel->minuteBox;
    hour->setEditText(armedNumberText(hour->currentText(), QStringLiteral("12")));
    watched_.hour = hour->currentText();
    minute->setEditText(armedNumberText(minute->currentText(), QStringLiteral("0")));
    watched_.minute = minute->currentText();
    savedState_ = NotificationState::Armed;
    watched_.state = NotificationState::Armed;
    // Only the panel's own 登録 brings the clock back: START keeps the place the user gave it
    // since the panel last closed.
    if (!notificationPanel->isHidden()) {
        returnToRememberedPlace();
    }
    settingsWindow->saveSettings();
    settingsWindow->loadSettings();

    setBackground(this, settingsWindow->frameSwatch->colour());
    for (QFrame *frame : {rightFrame, bottomFrame, leftFrame, topFrame}) {
        setBackground(frame, settingsWindow->frameSwatch->colour());
    }
    if (!settingsWindow->hideClockBox->isChecked()) {
        setClientSize(75, 89);
        clockReadout->show();
    } else {
        // One pixel short of the compact size: the next scene tick sets 75 x 75.
        setClientSize(75, 74);
        clockReadout->hide();
    }
    notificationPanel->hide();
    raiseIntoTopmostBand(*settingsWindow);
    raiseIntoTopmostBand(*this);
}

void SceneWindow::acknowledgeNotification() {
    if (!settingsWindow->hideClockBox->isChecked()) {
        setClientSize(75, 89);
        clockReadout->show();
    } else {
        setClientSize(75, 75);
        clockReadout->hide();
    }
    notificationPanel->hide();
    notificationPanel->firedRow->hide();
    savedState_ = NotificationState::Off;
    returnToRememberedPlace();
    settingsWindow->saveSettings();
    settingsWindow->loadSettings();
}

Notification SceneWindow::notificationToSave() {
    return Notification{notificationPanel->hourBox->currentText(),
                        notificationPanel->minuteBox->currentText(),
                        notificationPanel->noteDateLabel->text(), savedState_};
}

void SceneWindow::returnToRememberedPlace() {
    if (placeLeft && placeTop) {
        move(*placeLeft, *placeTop);
    }
}

void SceneWindow::pickNoteDate() {
    raiseIntoTopmostBand(*this);
    raiseIntoTopmostBand(*calendarWindow);
    calendarWindow->showModally();
    notificationPanel->noteDateLabel->setText(calendarWindow->Label1->text());
    raiseIntoTopmostBand(*calendarWindow);
    raiseIntoTopmostBand(*this);
}

void SceneWindow::noteToday() {
    notificationPanel->noteDateLabel->setText(dateLabel(clock_.now().date()));
    QApplication::beep();
}
