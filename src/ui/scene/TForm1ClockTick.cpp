// The clock tick: the readouts once a second, and the notification when its minute comes.
#include "core/Clock.h"
#include "core/notify/NotificationRules.h"
#include "core/scene/TimeTexts.h"
#include "ui/WindowStacking.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/TForm1.h"

#include <QLabel>
#include <QLineEdit>

void TForm1::Timer2Timer() {
    const QTime now = clock_.now().time();
    const QString clock = clockText(now, timeSeparator_);
    Edit1->setText(clock);
    Panel5->Label6->setText(clock);
    // Sends the date readout to x = -200 on each tick; Image4MouseMove puts it back at 3, so it
    // stays there no longer than until the next tick.
    Edit2->move(-200, Edit2->y());
    if (notificationFires(hourText(now), minuteText(now), tt1, tt2, arm1)) {
        fireNotification();
    }
}

void TForm1::fireNotification() {
    // The place must be stored before centring changes it.
    rememberPlace();
    setClientSize(320, 224);
    Panel5->show();
    Panel5->Panel9->show();
    centreNowOrAtNextShowing();
    raiseIntoTopmostBand(*this);
    // notificationFires takes arm1 as an input, so the next tick decides with the fired state.
    arm1 = firedState;
}

void TForm1::rememberPlace() {
    f1l = x();
    f1t = y();
}

void TForm1::centreNowOrAtNextShowing() {
    if (isVisible()) {
        centreInWorkArea(*this);
    } else {
        centreAtNextShowing_ = true;
    }
}
