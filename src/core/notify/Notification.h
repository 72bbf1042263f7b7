#pragma once

#include <QString>

enum class NotificationState {
    Off,
    Armed, // fires when the clock reaches its hour and minute
    Fired, // has fired and waits for its OK
};

// A notification: the hour and the minute it fires at, the date noted with it, and its state.
// The hour and the minute are texts, compared as they are with the clock's hour and minute: a
// "07" loaded from set.DATA never meets the clock's "7".
struct Notification {
    QString hour;
    QString minute;
    QString noteDate;
    NotificationState state = NotificationState::Off;
    friend bool operator==(const Notification &, const Notification &) = default;
};
