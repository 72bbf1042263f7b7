// The clock tick: the readouts once a second, and the notification when its minute comes.
#include "core/Clock.h"
#include "core/notify/NotificationRules.h"
#include "core/scene/TimeTexts.h"
#include "ui/WindowStacking.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneWindow.h"

#include <QLabel>

void SceneWindow::clockTick() {
    const QTime now = clock_.now().time();
    const QString clock = clockText(now, timeSeparator_);
    QRegion changed = clockReadout_.setText(clock);
    if (notificationPanel_) {
        notificationPanel_->setClockText(clock);
    }
    // Once the date readout stands at -200 this adds an empty area; before that, a visible one
    // adds its old and new places to the same repaint.
    changed += dateReadout_.moveTo(-200);
    repaintNow(changed);
    if (notificationFires(hourText(now), minuteText(now), watched_)) {
        fireNotification();
    }
}

void SceneWindow::fireNotification() {
    // Taken before the window is centred: afterwards pos() would give the centred place, and
    // acknowledging could not bring the window back.
    rememberPlace();
    setClientSize(320, 224);
    showNotificationPanel().showFiredRow(true);
    centreNowOrAtNextShowing();
    raiseIntoTopmostBand(*this);
    // Only the watched copy changes: savedState_, which notificationToSave() hands out, keeps its
    // value.
    watched_.state = NotificationState::Fired;
}

void SceneWindow::rememberPlace() {
    placeBeforePanel_ = pos();
}

void SceneWindow::centreNowOrAtNextShowing() {
    if (isVisible()) {
        centreInWorkArea(*this);
    } else {
        centreAtNextShowing_ = true;
    }
}
