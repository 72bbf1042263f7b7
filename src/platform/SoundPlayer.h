#pragma once

#include <QString>

enum class PlayMode {
    Synchronous,  // returns when the sound has finished
    Asynchronous, // returns at once; the sound plays on
};

// Plays WAV files, one at a time: a new sound cuts the one that still plays.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &path, PlayMode mode) = 0;
};
