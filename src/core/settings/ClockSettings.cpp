/*
 * Moves settings between their stored lines and ClockSettings. For a load, loadSettingsLines
 * builds a SettingsInto and hands it to applySettingsLines, whose calls write each value straight
 * into the live settings, with no copy to roll back to. For a save, settingsRecordOf gathers the
 * values into a record. loadedOptionsWithChanges merges freshly loaded options with edits made
 * before the load.
 */
#include "core/settings/ClockSettings.h"

#include "core/notify/NotificationRules.h"
#include "core/settings/SettingsLoad.h"

namespace {

void setIf(bool &option, std::optional<bool> value) {
    if (value) {
        option = *value;
    }
}

// Meant to live for one load: it keeps references to the settings and to the callback, so both
// must outlive it.
class SettingsInto final : public SettingsTarget {
  public:
    // A file without a date keeps the panel's own date, today's.
    SettingsInto(ClockSettings &settings, LoadMoment moment, bool dateStored,
                 const std::function<void()> &placeRead)
        : settings_(settings), startUp_(moment == LoadMoment::StartUp), dateStored_(dateStored),
          placeRead_(placeRead) {}

    void applyVoiceAllowed(std::optional<bool> on) override {
        setIf(settings_.options.voiceOn, on);
    }
    void applyClockHidden(std::optional<bool> hidden) override {
        setIf(settings_.options.clockHidden, hidden);
    }
    void applySeasonFixed(std::optional<bool> fixed) override {
        setIf(settings_.options.seasonFixed, fixed);
    }
    void applySeason(std::optional<int> season) override {
        if (season) {
            settings_.options.season = *season;
        }
    }
    // The value is stored before the callback runs, so placeRead can already find it in the
    // settings.
    void applySceneLeft(int left) override {
        settings_.sceneLeft = left;
        tellPlaceRead();
    }
    void applySceneTop(int top) override {
        settings_.sceneTop = top;
        tellPlaceRead();
    }
    void applyFrameColour(int colourValue) override { settings_.options.frameColour = colourValue; }
    // The watched hour is replaced on each load, the hour field only at start-up. The minute and
    // the state below are split the same way.
    void applyNotifyHour(const QString &hour) override {
        settings_.notification.watchHour(hour);
        if (startUp_) {
            settings_.notification.hour = hour;
        }
    }
    void applyNotifyMinute(const QString &minute) override {
        settings_.notification.watchMinute(minute);
        if (startUp_) {
            settings_.notification.minute = minute;
        }
    }
    void applyDateLabel(const QString &date) override {
        if (startUp_ && dateStored_) {
            settings_.notification.noteDate = date;
        }
    }
    void applyNotifyState(const QString &state) override {
        settings_.notification.watchState(notificationStateFromText(state));
        if (startUp_) {
            settings_.notification.keepState(notificationStateFromText(state));
        }
    }

  private:
    void tellPlaceRead() {
        // Calling an empty std::function would throw, and the default argument of
        // loadSettingsLines is an empty one.
        if (placeRead_) {
            placeRead_();
        }
    }

    ClockSettings &settings_;
    const bool startUp_;
    const bool dateStored_;
    const std::function<void()> &placeRead_;
};

} // namespace

ClockOptions loadedOptionsWithChanges(const ClockOptions &loaded, const ClockOptions &shown,
                                      const ClockOptions &edited) {
    // An option counts as edited when it differs from what was shown. With loaded season 3 and
    // shown season 1, edited 2 gives 2, while edited 1 gives 3: a choice changed and put back is
    // no edit.
    const auto pick = [](auto loadedValue, auto shownValue, auto editedValue) {
        return editedValue != shownValue ? editedValue : loadedValue;
    };
    // Starts from the defaults, so an option without a pick line here would lose both its loaded
    // and its edited value.
    ClockOptions options;
    options.voiceOn = pick(loaded.voiceOn, shown.voiceOn, edited.voiceOn);
    options.clockHidden = pick(loaded.clockHidden, shown.clockHidden, edited.clockHidden);
    options.seasonFixed = pick(loaded.seasonFixed, shown.seasonFixed, edited.seasonFixed);
    options.season = pick(loaded.season, shown.season, edited.season);
    options.frameColour = pick(loaded.frameColour, shown.frameColour, edited.frameColour);
    return options;
}

SettingsRecord settingsRecordOf(const ClockSettings &settings) {
    SettingsRecord record;
    record.voiceAllowed = settings.options.voiceOn;
    record.clockHidden = settings.options.clockHidden;
    record.seasonFixed = settings.options.seasonFixed;
    record.checkedSeason = settings.options.season;
    record.sceneLeft = settings.sceneLeft;
    record.sceneTop = settings.sceneTop;
    record.frameColour = settings.options.frameColour;
    // The hour and minute come from the fields a later load leaves alone, not from the watched
    // values.
    record.notifyHour = settings.notification.hour;
    record.notifyMinute = settings.notification.minute;
    record.dateLabel = settings.notification.noteDate;
    record.notifyState = notificationStateText(settings.notification.savedState());
    return record;
}

void loadSettingsLines(const QStringList &lines, QDate today, ClockSettings &settings,
                       LoadMoment moment, const std::function<void()> &placeRead) {
    // value() yields an empty string when the file ends before the date line, so a short file
    // counts as having no date. This is settled here because applyDateLabel gets only a text and
    // cannot tell a stored date from a filled-in one.
    SettingsInto target(settings, moment, !lines.value(DateLabelLine).isEmpty(), placeRead);
    applySettingsLines(lines, today, target);
}
