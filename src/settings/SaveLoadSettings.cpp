// save settings and load settings: the thin operations between the controls and set.DATA.
#include "notify/NotificationPanel.h"
#include "platform/Clock.h"
#include "platform/ExecutableFolder.h"
#include "scene/TForm1.h"
#include "settings/ColourSwatch.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsFile.h"
#include "settings/TForm2.h"
#include "voice/SaveChirp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The name is appended without a separator, so the folder has to end in a slash.
QString settingsFilePath() { return executableFolder() + QStringLiteral("set.DATA"); }

// A line that yields no state leaves the box as it was.
void applyCheckState(QCheckBox *box, const QString &line) {
    if (const auto checked = checkStateFromLine(line)) {
        box->setChecked(*checked);
    }
}

} // namespace

// Gathers the state of the controls into one record and writes it in a single step. The chirp is
// requested first, so it does not depend on the write succeeding; a failed write throws out of
// this handler.
void TForm2::Button4Click() {
    playSaveChirp(player_, executableFolder());

    SettingsRecord record;
    record.voiceAllowed = CheckBox1->isChecked();
    record.clockHidden = CheckBox2->isChecked();
    record.seasonFixed = CheckBox3->isChecked();
    record.checkedSeason = checkedSeason();
    record.sceneLeft = form1_.x();
    record.sceneTop = form1_.y();
    record.frameColour = Panel2->colourValue();
    // Saving reads the notification panel's controls, whereas Button5Click puts the loaded values
    // into form1_'s tt1, tt2, dd1 and arm1.
    record.notifyHour = form1_.Panel5->ComboBox1->currentText();
    record.notifyMinute = form1_.Panel5->ComboBox2->currentText();
    record.dateLabel = form1_.Panel5->Label7->text();
    record.notifyState = form1_.Panel5->Label9->text();
    writeSettingsFile(settingsFilePath(), encodeSettingsFile(settingsLines(record)));
}

// Reads and decodes the file before touching any control, so an unreadable file changes nothing.
// After that the order of the lines matters, since an error part-way keeps what was already
// applied.
void TForm2::Button5Click() {
    const QDate today = clock_.now().date();
    const QStringList lines = decodeSettingsFile(readSettingsFile(settingsFilePath()));

    // Each line is applied before the next is taken: whatever precedes a failure stays applied.
    applyCheckState(CheckBox1, settingsLine(lines, VoiceAllowedLine));
    applyCheckState(CheckBox2, settingsLine(lines, ClockHiddenLine));
    applyCheckState(CheckBox3, settingsLine(lines, SeasonFixedLine));
    if (const auto season = seasonFromLine(settingsLine(lines, SeasonLine))) {
        // Seasons count from 1 and the buttons from 0: season 1 checks button 0.
        seasonButtons[*season - 1]->setChecked(true);
    }
    // The value is not used, but the line is still fetched in its turn, so an error raised by the
    // fetch would stop the load here.
    settingsLine(lines, SeasonIfFixedLine);
    // Each move changes one coordinate and keeps the other, so the left position stays applied
    // even if the top line fails.
    form1_.move(integerFromLine(settingsLine(lines, SceneLeftLine)), form1_.y());
    form1_.move(form1_.x(), integerFromLine(settingsLine(lines, SceneTopLine)));
    Panel2->setColourValue(integerFromLine(settingsLine(lines, FrameColourLine)));
    settingsLine(lines, ReservedLine);
    form1_.tt1 = notifyHourFromLine(settingsLine(lines, NotifyHourLine));
    form1_.tt2 = notifyMinuteFromLine(settingsLine(lines, NotifyMinuteLine));
    form1_.dd1 = dateLabelFromLine(settingsLine(lines, DateLabelLine), today);
    form1_.arm1 = notifyStateFromLine(settingsLine(lines, NotifyStateLine));
}
