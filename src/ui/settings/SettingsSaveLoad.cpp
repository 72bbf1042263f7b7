// save settings and load settings: the thin operations between the controls and set.DATA.
#include "core/Clock.h"
#include "core/notify/NotificationRules.h"
#include "core/settings/SettingsCodec.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsLoad.h"
#include "core/voice/SaveChirp.h"
#include "platform/ExecutableFolder.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/ColourSwatch.h"
#include "ui/settings/SettingsWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

QString settingsFilePath() {
    return executableFolder() + QStringLiteral("set.DATA");
}

void setCheckedIf(QAbstractButton *box, std::optional<bool> checked) {
    if (checked) {
        box->setChecked(*checked);
    }
}

// The controls and fields of the two windows that load settings fills.
class WindowTargets final : public SettingsTarget {
  public:
    WindowTargets(SettingsWindow &settings, SceneWindow &scene)
        : settings_(settings), scene_(scene), loaded_(scene.watchedNotification()) {}

    void applyVoiceAllowed(std::optional<bool> checked) override {
        setCheckedIf(settings_.voiceBox, checked);
    }
    void applyClockHidden(std::optional<bool> checked) override {
        setCheckedIf(settings_.hideClockBox, checked);
    }
    void applySeasonFixed(std::optional<bool> checked) override {
        setCheckedIf(settings_.fixSeasonBox, checked);
    }
    void applySeason(std::optional<int> season) override {
        if (season) {
            settings_.seasonButtons[*season - 1]->setChecked(true);
        }
    }
    void applySceneLeft(int left) override { scene_.move(left, scene_.y()); }
    void applySceneTop(int top) override { scene_.move(scene_.x(), top); }
    void applyFrameColour(int colourValue) override {
        settings_.frameSwatch->setColourValue(colourValue);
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
    SettingsWindow &settings_;
    SceneWindow &scene_;
    Notification loaded_;
};

} // namespace

void SettingsWindow::saveSettings() {
    playSaveChirp(player_, executableFolder());

    SettingsRecord record;
    record.voiceAllowed = voiceBox->isChecked();
    record.clockHidden = hideClockBox->isChecked();
    record.seasonFixed = fixSeasonBox->isChecked();
    record.checkedSeason = checkedSeason();
    record.sceneLeft = scene_.x();
    record.sceneTop = scene_.y();
    record.frameColour = frameSwatch->colourValue();
    const Notification notification = scene_.notificationToSave();
    record.notifyHour = notification.hour;
    record.notifyMinute = notification.minute;
    record.dateLabel = notification.noteDate;
    record.notifyState = notificationStateText(notification.state);
    writeSettingsFile(settingsFilePath(), encodeSettingsFile(settingsLines(record)));
}

void SettingsWindow::loadSettings() {
    const QDate today = clock_.now().date();
    const QStringList lines = decodeSettingsFile(readSettingsFile(settingsFilePath()));
    WindowTargets targets(*this, scene_);
    applySettingsLines(lines, today, targets);
}
