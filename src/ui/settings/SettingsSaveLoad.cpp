// save settings and load settings: the thin operations between the controls and set.DATA.
#include "core/Clock.h"
#include "core/notify/NotificationRules.h"
#include "core/settings/SettingsCodec.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsLoad.h"
#include "core/voice/SaveChirp.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/ColourSwatch.h"
#include "ui/settings/SettingsWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

namespace {

// An absent value leaves the box as it stands.
void setCheckedIf(QAbstractButton *box, std::optional<bool> checked) {
    if (checked) {
        box->setChecked(*checked);
    }
}

// What a load fills: the settings window's controls, and the scene's place and notification.
class LoadTargets final : public SettingsTarget {
  public:
    // loadSettings fills this by position, so the order of the members must match its brace list;
    // the three boxes share a type, and a swap would still compile.
    struct Controls {
        QCheckBox *voice, *hideClock, *fixSeason;
        std::array<QRadioButton *, 4> seasons;
        ColourSwatch *frameSwatch;
    };
    // Starts from the notification the scene is watching, so a load that brings only an hour keeps
    // the current minute and state.
    LoadTargets(const Controls &controls, SceneWindow &scene)
        : controls_(controls), scene_(scene), loaded_(scene.watchedNotification()) {}

    void applyVoiceAllowed(std::optional<bool> checked) override {
        setCheckedIf(controls_.voice, checked);
    }
    void applyClockHidden(std::optional<bool> checked) override {
        setCheckedIf(controls_.hideClock, checked);
    }
    void applySeasonFixed(std::optional<bool> checked) override {
        setCheckedIf(controls_.fixSeason, checked);
    }
    void applySeason(std::optional<int> season) override {
        if (season) {
            // Seasons count from 1 and the buttons from 0: season 3 checks seasons[2]. A value
            // that is present must lie between 1 and 4.
            controls_.seasons[*season - 1]->setChecked(true);
        }
    }
    // Left and top arrive in separate calls, so each one passes the scene's other coordinate
    // through unchanged.
    void applySceneLeft(int left) override { scene_.move(left, scene_.y()); }
    void applySceneTop(int top) override { scene_.move(scene_.x(), top); }
    void applyFrameColour(int colourValue) override {
        controls_.frameSwatch->setColourValue(colourValue);
    }
    // Each line read counts at once: a load that stops at a later line keeps it.
    void applyNotifyHour(const QString &hour) override {
        loaded_.hour = hour;
        scene_.watchFor(loaded_);
    }
    void applyNotifyMinute(const QString &minute) override {
        loaded_.minute = minute;
        scene_.watchFor(loaded_);
    }
    // The panel keeps the date it shows: today when it was made, or the date picked since.
    void applyDateLabel(const QString &) override {}
    void applyNotifyState(const QString &state) override {
        loaded_.state = notificationStateFromText(state);
        scene_.watchFor(loaded_);
    }

  private:
    Controls controls_;
    SceneWindow &scene_;
    Notification loaded_;
};

} // namespace

void SettingsWindow::saveSettings() {
    // The chirp comes before the write and does not depend on its outcome.
    playSaveChirp(player_, soundFolders_);

    SettingsRecord record;
    record.voiceAllowed = voiceBox_->isChecked();
    record.clockHidden = hideClockBox_->isChecked();
    record.seasonFixed = fixSeasonBox_->isChecked();
    record.checkedSeason = checkedSeason();
    record.sceneLeft = scene_.x();
    record.sceneTop = scene_.y();
    record.frameColour = frameSwatch_->colourValue();
    // Fetched once, so that the hour, minute, date and state written belong to the same
    // notification.
    const Notification notification = scene_.notificationToSave();
    record.notifyHour = notification.hour;
    record.notifyMinute = notification.minute;
    record.dateLabel = notification.noteDate;
    record.notifyState = notificationStateText(notification.state);
    writeSettingsFile(settingsPath_, encodeSettingsFile(settingsLines(record)));
}

// The lines come back to this window through LoadTargets, one value per call. A box whose state
// changes emits toggled and so reaches reportEdit, as a click would; setting the swatch emits
// nothing.
void SettingsWindow::loadSettings() {
    const QDate today = clock_.now().date();
    const QStringList lines = decodeSettingsFile(readSettingsFile(settingsPath_));
    LoadTargets targets({voiceBox_, hideClockBox_, fixSeasonBox_, seasonButtons_, frameSwatch_},
                        scene_);
    applySettingsLines(lines, today, targets);
}
