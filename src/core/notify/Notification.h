#pragma once

#include <QString>

enum class NotificationState {
    Off,
    Armed, // fires when the clock reaches its hour and minute
    Fired, // has fired and waits for its OK
};

// The notification: what the panel shows and set.DATA keeps, and what the clock tick watches for.
// The two differ on purpose: the tick watches what a load, 登録, the firing and OK gave it,
// while set.DATA keeps the state that only 登録 and OK give. So a notification that has fired and
// was never acknowledged is saved armed, and fires again after a load.
//
// The hour and the minute are texts, compared as they are with the clock's hour and minute: a
// "07" loaded from set.DATA never meets the clock's "7".
class Notification {
  public:
    // The panel's boxes and date label, as the user leaves them.
    QString hour = QStringLiteral("12");
    QString minute = QStringLiteral("0");
    QString noteDate;
    // The "になりました" row with its OK shows from the firing until OK.
    bool firedRowShown = false;

    // 登録: the boxes arm with their plain numbers, and show them from then on.
    void arm();
    // The clock reached the watched hour and minute.
    void fire();
    // OK.
    void acknowledge();
    // A load replaces what the tick watches for, one line at a time; the panel keeps what it shows.
    void watchHour(const QString &hour) { watchedHour_ = hour; }
    void watchMinute(const QString &minute) { watchedMinute_ = minute; }
    void watchState(NotificationState state) { watchedState_ = state; }
    // At start-up, the state set.DATA kept is kept until 登録 or OK changes it.
    void keepState(NotificationState state) { savedState_ = state; }

    // Whether the clock tick fires at this hour and minute: exact texts, and only while armed.
    bool firesAt(const QString &hourText, const QString &minuteText) const;

    const QString &watchedHour() const { return watchedHour_; }
    const QString &watchedMinute() const { return watchedMinute_; }
    NotificationState watchedState() const { return watchedState_; }
    // The state set.DATA keeps.
    NotificationState savedState() const { return savedState_; }

    friend bool operator==(const Notification &, const Notification &) = default;

  private:
    QString watchedHour_;
    QString watchedMinute_;
    NotificationState watchedState_ = NotificationState::Off;
    NotificationState savedState_ = NotificationState::Off;
};
