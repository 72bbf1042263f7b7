#pragma once

#include <QString>

// How a sound meets the sounds asked for after it. Neither mode keeps the caller waiting: the
// program's windows go on while a sound, or a whole announcement, plays.
enum class PlayMode {
    Whole,     // plays to its end before any sound asked for after it starts
    UntilNext, // plays until the next sound asked for is due, or to its end
};

// Plays WAV files one at a time, in the order they were asked for.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &path, PlayMode mode) = 0;
};
