#pragma once

#include "core/voice/SoundPlayer.h"
#include "platform/PulseStream.h"
#include "platform/SoundDecoding.h"

#include <functional>
#include <memory>

// Plays sounds through the PulseAudio server. play() only puts the sound in line and returns: a
// thread of the player's own takes the sounds in order, each on a fresh connection (see
// streamToServer), so that the windows never wait for a sound, a missing server costs a failed
// connect and nothing more, and a server that hangs holds a sound no longer than its length and a
// second. A file that is missing or cannot be read plays the default alert in its place, and the
// player's end waits for its thread no longer than a moment. The thread starts with the first
// sound and opens the sound libraries then (see SoundLibraries.h): a session without a sound has
// neither.
class PulseSoundPlayer final : public SoundPlayer {
  public:
    // Hears, on the player's threads, how each sound goes: started at most once, then exactly one
    // outcome; never after the player has gone. Must not call back into the player.
    struct Listener {
        std::function<void(const QString &path)> started; // the server has taken the stream
        std::function<void(const QString &path, PlaybackOutcome outcome)> finished;
    };

    // Reads the sound for a path on the player's thread: the file's own, or the default alert.
    using Loader = std::function<SoundClip(const QString &path)>;

    explicit PulseSoundPlayer(Listener listener = {}, Loader load = loadSoundOrAlert);
    ~PulseSoundPlayer() override;
    PulseSoundPlayer(const PulseSoundPlayer &) = delete;
    PulseSoundPlayer &operator=(const PulseSoundPlayer &) = delete;

    void play(const QString &path, PlayMode mode) override;

  private:
    class Scheduler;
    std::unique_ptr<Scheduler> scheduler_;
};
