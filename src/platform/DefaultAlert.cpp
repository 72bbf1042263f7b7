#include "platform/DefaultAlert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int alertRate = 44100;
constexpr double alertSeconds = 0.150;
constexpr double alertPitch = 880.0;
constexpr double alertLoudness = 0.25;
// Ramping in and out keeps the beep from clicking at its edges.
constexpr double fadeSeconds = 0.015;
} // namespace

SoundClip defaultAlert() {
    const int frameCount = static_cast<int>(alertRate * alertSeconds);
    const int fadeFrames = static_cast<int>(alertRate * fadeSeconds);
    SoundClip clip{alertRate, 1, {}};
    clip.samples.reserve(frameCount);
    for (int frame = 0; frame < frameCount; ++frame) {
        const int edgeDistance = std::min(frame, frameCount - 1 - frame);
        const double envelope = std::min(1.0, static_cast<double>(edgeDistance) / fadeFrames);
        const double phase = 2.0 * std::numbers::pi * alertPitch * frame / alertRate;
        const double value = alertLoudness * envelope * std::sin(phase);
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767.0)));
    }
    return clip;
}
