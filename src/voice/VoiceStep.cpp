/*
 * Plays one voice step, the announcement before the bird call, and keeps an announcement from
 * repeating while its second lasts.
 */
#include "voice/VoiceStep.h"

#include "voice/SoundFolder.h"

VoiceStep::VoiceStep(SoundPlayer &player, Draw draw) : player_(player), draw_(std::move(draw)) {}

void VoiceStep::run(const VoiceHandOver &handOver) {
    const VoicePlan plan = planVoice(handOver.hourText, handOver.hour, handOver.minuteText,
                                     handOver.secondText, draw_());
    const QString minute = handOver.hourText + QLatin1Char(':') + handOver.minuteText;
    if (plan.announcement.isEmpty()) {
        // A run without words forgets the minute: several runs within 12:10:00 speak once, yet
        // 12:10 is announced again the next day.
        lastAnnouncedMinute_.clear();
    } else if (minute != lastAnnouncedMinute_) {
        lastAnnouncedMinute_ = minute;
        playAll(plan.announcement, handOver.strFilePath);
    }
    playAll(plan.birdCall, handOver.strFilePath);
}

void VoiceStep::playAll(const QList<VoiceCue> &cues, const QString &executableFolder) {
    for (const VoiceCue &cue : cues) {
        player_.play(soundFilePath(executableFolder, cue.fileName), cue.mode);
    }
}
