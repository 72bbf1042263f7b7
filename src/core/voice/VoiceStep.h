#pragma once

#include "core/voice/BirdCallDraw.h"
#include "core/voice/SoundPlayer.h"
#include "core/voice/VoiceHandOver.h"
#include "core/voice/VoicePlan.h"

#include <QStringList>
#include <functional>

// The talking clock and the bird calls, run as the last step of every scene tick while the
// voice switch is on.
class VoiceStep {
  public:
    // Gives a number from 0 to 59 for the bird calls.
    using Draw = std::function<int()>;

    // Its sounds come from the first of the sound folders that holds each.
    VoiceStep(SoundPlayer &player, QStringList soundFolders, Draw draw = BirdCallDraw{});

    void run(const VoiceHandOver &handOver);

  private:
    void playAll(const QList<VoiceCue> &cues);

    SoundPlayer &player_;
    QStringList soundFolders_;
    Draw draw_;
};
