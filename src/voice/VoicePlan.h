#pragma once

#include "platform/SoundPlayer.h"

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
    QList<VoiceCue> announcement; // empty except at second "00" of a tenth minute
    QList<VoiceCue> birdCall;     // at most one call
};

// The talking clock and the bird calls for one reading of the clock (hour text "00".."23", hour
// number, minute text "0".."59", second text "00".."59") and one random draw 0..59.
VoicePlan planVoice(const QString &hourText, int hour, const QString &minuteText,
                    const QString &secondText, int draw);
