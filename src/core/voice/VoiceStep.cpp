/*
 * Turns one tick's clock readings into cues and passes them to the player in playing order,
 * resolving each file name just before its play call.
 */
#include "core/voice/VoiceStep.h"

#include "core/voice/SoundFolder.h"

VoiceStep::VoiceStep(SoundPlayer &player, QStringList soundFolders, Draw draw)
    : player_(player), soundFolders_(std::move(soundFolders)), draw_(std::move(draw)) {}

void VoiceStep::run(const VoiceHandOver &handOver) {
    // A number is drawn on every run, even at hours when no bird can call.
    const VoicePlan plan = planVoice(handOver.previousReading, handOver.reading, draw_());
    playAll(plan.announcement);
    playAll(plan.birdCall);
}

void VoiceStep::playAll(const QList<VoiceCue> &cues) {
    for (const VoiceCue &cue : cues) {
        player_.play(soundFilePath(soundFolders_, cue.fileName), cue.mode);
    }
}
