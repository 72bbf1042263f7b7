#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

// Decoded sound, ready for the sound server: signed 16-bit samples, channels interleaved.
struct SoundClip {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    std::chrono::milliseconds duration() const {
        return std::chrono::milliseconds(sampleRate > 0 ? frames() * 1000 / sampleRate : 0);
    }
    bool operator==(const SoundClip &) const = default;
};
