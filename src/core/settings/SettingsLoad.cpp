/*
 * Pairs the settings lines with their codec readers and hands each result to the target; an error
 * from the codec passes straight through, with no rollback.
 */
#include "core/settings/SettingsLoad.h"

#include "core/settings/SettingsCodec.h"

void applySettingsLines(const QStringList &lines, QDate today, SettingsTarget &target) {
    // The explicit return type keeps this a reference into lines; a deduced one would copy the
    // string.
    const auto line = [&lines](int index) -> const QString & { return settingsLine(lines, index); };
    target.applyVoiceAllowed(checkStateFromLine(line(VoiceAllowedLine)));
    target.applyClockHidden(checkStateFromLine(line(ClockHiddenLine)));
    target.applySeasonFixed(checkStateFromLine(line(SeasonFixedLine)));
    target.applySeason(seasonFromLine(line(SeasonLine)));
    line(SeasonIfFixedLine); // read, and its content dropped: it only mirrors lines 2 and 3
    target.applySceneLeft(integerFromLine(line(SceneLeftLine)));
    target.applySceneTop(integerFromLine(line(SceneTopLine)));
    target.applyFrameColour(integerFromLine(line(FrameColourLine)));
    line(ReservedLine);
    target.applyNotifyHour(notifyHourFromLine(line(NotifyHourLine)));
    target.applyNotifyMinute(notifyMinuteFromLine(line(NotifyMinuteLine)));
    target.applyDateLabel(dateLabelFromLine(line(DateLabelLine), today));
    target.applyNotifyState(notifyStateFromLine(line(NotifyStateLine)));
}
