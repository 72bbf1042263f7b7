#pragma once

#include "core/voice/SoundPlayer.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One sound of the voice step: a file of the sound folder and how it is played.
struct VoiceCue {
    QString fileName;
    PlayMode mode;
    bool operator==(const VoiceCue &) const = default;
};

// What one voice step plays, announcement first, then the bird call.
struct VoicePlan {
    QList<VoiceCue> announcement; // empty except in the tick that reaches a ten-minute mark
    QList<VoiceCue> birdCall;     // at most one call
};

// The talking clock and the bird calls for one tick: the clock readings of the tick before it
// (invalid for the first tick) and of this tick, and one random draw 0..59.
VoicePlan planVoice(const QDateTime &previousReading, const QDateTime &reading, int draw);
