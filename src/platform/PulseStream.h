#pragma once

#include "platform/SoundClip.h"

#include <functional>
#include <stop_token>
#include <string>

// How one sound ended.
enum class PlaybackOutcome {
    Played,       // played to its end
    Cut,          // stopped, or given up before it started, for the next sound or the player's end
    NoConnection, // no sound server could be reached or took the stream, or libpulse-simple is not
                  // installed; nothing was played
    Broken,       // the sound server went away while the sound played
    NoAnswer,     // the sound server stopped answering; the sound was given up and its connection
                  // left to time out on its own
};

// Plays one clip through a connection of its own to the PulseAudio server (or anything that
// speaks its protocol), so that a server that has restarted is simply found again by the next
// sound. Returns when the clip has played, when a stop is requested (looked at between short
// slices of sound) or when the server fails; onConnected runs once the server has taken the
// stream. A server that stops answering holds it until libpulse's own timeouts run out.
PlaybackOutcome streamToServer(const SoundClip &clip, const std::string &streamName,
                               const std::stop_token &stop,
                               const std::function<void()> &onConnected);
