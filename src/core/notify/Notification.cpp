#include "core/notify/Notification.h"

#include "core/notify/NotificationRules.h"

void Notification::arm() {
    hour = armedNumberText(hour, QStringLiteral("12"));
    minute = armedNumberText(minute, QStringLiteral("0"));
    watchedHour_ = hour;
    watchedMinute_ = minute;
    watchedState_ = NotificationState::Armed;
    savedState_ = NotificationState::Armed;
}

void Notification::fire() {
    watchedState_ = NotificationState::Fired;
    firedRowShown = true;
}

// OK also ends the watch, an armed one too: after a 登録 that followed the firing, the row with
// its OK stays, and its OK disarms. The tick then watches the boxes' time, off.
void Notification::acknowledge() {
    firedRowShown = false;
    savedState_ = NotificationState::Off;
    watchedHour_ = hour;
    watchedMinute_ = minute;
    watchedState_ = NotificationState::Off;
}

bool Notification::firesAt(const QString &hourText, const QString &minuteText) const {
    return watchedState_ == NotificationState::Armed && hourText == watchedHour_ &&
           minuteText == watchedMinute_;
}
