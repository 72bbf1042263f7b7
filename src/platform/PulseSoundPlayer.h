#pragma once

#include "platform/SoundPlayer.h"

#include <functional>
#include <future>
#include <memory>
#include <thread>

// How one sound ended.
enum class PlaybackOutcome {
    Played,       // played to its end
    Cut,          // stopped by the next sound or by the player's end
    NoConnection, // no sound server could be reached or took the stream; nothing was played
    Broken,       // the sound server went away while the sound played
};

// Plays sounds through the PulseAudio server (or anything that speaks its protocol). Every sound
// gets a fresh connection on a worker thread of its own, so a server that restarts is simply
// found again by the next sound, and a missing server costs a failed connect and nothing more.
// A file that is missing or cannot be read plays the default alert in its place.
class PulseSoundPlayer final : public SoundPlayer {
  public:
    // Hears, on the worker thread, how each sound goes; never after the player has gone.
    struct Listener {
        std::function<void(const QString &path)> started; // the server has taken the stream
        std::function<void(const QString &path, PlaybackOutcome outcome)> finished;
    };

    explicit PulseSoundPlayer(Listener listener = {});
    ~PulseSoundPlayer() override;
    PulseSoundPlayer(const PulseSoundPlayer &) = delete;
    PulseSoundPlayer &operator=(const PulseSoundPlayer &) = delete;

    void play(const QString &path, PlayMode mode) override;

  private:
    class ListenerLink;

    void stopCurrentSound();

    std::shared_ptr<ListenerLink> listener_;
    std::jthread worker_;
    std::future<void> workerFinished_;
};
