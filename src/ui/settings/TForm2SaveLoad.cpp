// save settings and load settings: the thin operations between the controls and set.DATA.
#include "core/Clock.h"
#include "core/settings/SettingsCodec.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsLoad.h"
#include "core/voice/SaveChirp.h"
#include "platform/ExecutableFolder.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/TForm1.h"
#include "ui/settings/ColourSwatch.h"
#include "ui/settings/TForm2.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

QString settingsFilePath() {
    return executableFolder() + QStringLiteral("set.DATA");
}

// Without a value the box keeps the state it has.
void setCheckedIf(QAbstractButton *box, std::optional<bool> checked) {
    if (checked) {
        box->setChecked(*checked);
    }
}

// The controls and fields of the two windows that load settings fills.
class WindowTargets final : public SettingsTarget {
  public:
    WindowTargets(TForm2 &form2, TForm1 &form1) : form2_(form2), form1_(form1) {}

    void applyVoiceAllowed(std::optional<bool> checked) override {
        setCheckedIf(form2_.CheckBox1, checked);
    }
    void applyClockHidden(std::optional<bool> checked) override {
        setCheckedIf(form2_.CheckBox2, checked);
    }
    void applySeasonFixed(std::optional<bool> checked) override {
        setCheckedIf(form2_.CheckBox3, checked);
    }
    // A season must be 1 to 4 here: 3 checks seasonButtons[2]. The buttons exclude each other, so
    // checking one unchecks the rest; without a value the choice stays.
    void applySeason(std::optional<int> season) override {
        if (season) {
            form2_.seasonButtons[*season - 1]->setChecked(true);
        }
    }
    // Left and top arrive one at a time, so each move keeps the other coordinate: from (5, 6) a
    // left of 20 gives (20, 6).
    void applySceneLeft(int left) override { form1_.move(left, form1_.y()); }
    void applySceneTop(int top) override { form1_.move(form1_.x(), top); }
    void applyFrameColour(int colourValue) override { form2_.Panel2->setColourValue(colourValue); }
    void applyNotifyHour(const QString &hour) override { form1_.tt1 = hour; }
    void applyNotifyMinute(const QString &minute) override { form1_.tt2 = minute; }
    void applyDateLabel(const QString &label) override { form1_.dd1 = label; }
    void applyNotifyState(const QString &state) override { form1_.arm1 = state; }

  private:
    TForm2 &form2_;
    TForm1 &form1_;
};

} // namespace

void TForm2::Button4Click() {
    playSaveChirp(player_, executableFolder());

    SettingsRecord record;
    record.voiceAllowed = CheckBox1->isChecked();
    record.clockHidden = CheckBox2->isChecked();
    record.seasonFixed = CheckBox3->isChecked();
    record.checkedSeason = checkedSeason();
    // x() and y() include the window frame, as move() does, so a later load puts the scene back in
    // the same place.
    record.sceneLeft = form1_.x();
    record.sceneTop = form1_.y();
    record.frameColour = Panel2->colourValue();
    // This is the scene window's Panel5, not the red panel behind START.
    record.notifyHour = form1_.Panel5->ComboBox1->currentText();
    record.notifyMinute = form1_.Panel5->ComboBox2->currentText();
    record.dateLabel = form1_.Panel5->Label7->text();
    record.notifyState = form1_.Panel5->Label9->text();
    // The text is fully encoded before the write begins, so a failure in encoding leaves the
    // stored settings untouched.
    writeSettingsFile(settingsFilePath(), encodeSettingsFile(settingsLines(record)));
}

// Reading and decoding finish before a control is touched, so a failure there leaves the window as
// it was. Filling the controls starts no save, since saving hangs on focus moves and not on
// changed values.
void TForm2::Button5Click() {
    const QDate today = clock_.now().date();
    const QStringList lines = decodeSettingsFile(readSettingsFile(settingsFilePath()));
    WindowTargets targets(*this, form1_);
    applySettingsLines(lines, today, targets);
}
