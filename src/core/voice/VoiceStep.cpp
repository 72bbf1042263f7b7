#include "core/voice/VoiceStep.h"

#include "core/voice/SoundFolder.h"

VoiceStep::VoiceStep(SoundPlayer &player, Draw draw) : player_(player), draw_(std::move(draw)) {}

void VoiceStep::run(const VoiceHandOver &handOver) {
    const VoicePlan plan = planVoice(handOver.previousReading, handOver.reading, draw_());
    playAll(plan.announcement, handOver.programFolder);
    playAll(plan.birdCall, handOver.programFolder);
}

void VoiceStep::playAll(const QList<VoiceCue> &cues, const QString &executableFolder) {
    for (const VoiceCue &cue : cues) {
        player_.play(soundFilePath(executableFolder, cue.fileName), cue.mode);
    }
}
