#pragma once

#include <QDateTime>

// What the scene tick hands to the talking clock: its one reading of the clock, and the reading
// of the tick before it, whether or not the talking clock was on then.
struct VoiceHandOver {
    QDateTime previousReading; // invalid in the first tick
    QDateTime reading;
};
