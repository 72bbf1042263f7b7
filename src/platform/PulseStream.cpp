/*
 * Plays one clip over a blocking connection that lasts for a single call. The clip goes out slice
 * by slice, with the stop token checked before each, and a final drain waits for what the server
 * still buffers. The return value tells which stage ended the sound, and the connection is freed
 * on every path out.
 */
#include "platform/PulseStream.h"

#include "platform/SoundLibraries.h"

#include <algorithm>
#include <memory>

namespace {
constexpr char clientName[] = "tekuteku";
// A short server buffer lets a cut sound fall silent at once instead of playing its buffer out.
constexpr pa_usec_t serverBufferTime = 80'000;
// Frames go out in slices of this length; the stop request is looked at between two slices.
constexpr int slicesPerSecond = 50;
} // namespace

PlaybackOutcome streamToServer(const SoundClip &clip, const std::string &streamName,
                               const std::stop_token &stop,
                               const std::function<void()> &onConnected) {
    const PulseFunctions *pulse = pulseLibrary();
    if (pulse == nullptr) {
        return PlaybackOutcome::NoConnection;
    }
    const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<uint32_t>(clip.sampleRate),
                                static_cast<uint8_t>(clip.channels)};
    const auto serverDefault = static_cast<uint32_t>(-1);
    // Only the target length is set: 80 ms of 16-bit stereo at 44100 Hz is 14112 bytes. The other
    // fields are left to the server.
    const pa_buffer_attr buffer{
        serverDefault, static_cast<uint32_t>(pulse->usecToBytes(serverBufferTime, &format)),
        serverDefault, serverDefault, serverDefault};
    int error = 0;
    const std::unique_ptr<pa_simple, decltype(pulse->simpleFree)> stream(
        pulse->simpleNew(nullptr, clientName, PA_STREAM_PLAYBACK, nullptr, streamName.c_str(),
                         &format, nullptr, &buffer, &error),
        pulse->simpleFree);
    if (!stream) {
        return PlaybackOutcome::NoConnection;
    }
    onConnected();

    // Multiplying by the channels last keeps frames whole: 44100 Hz stereo gives 882 frames, 1764
    // samples. The minimum of one frame keeps the loop advancing at rates below 50.
    const std::size_t sliceSamples =
        static_cast<std::size_t>(std::max(1, clip.sampleRate / slicesPerSecond)) * clip.channels;
    for (std::size_t offset = 0; offset < clip.samples.size(); offset += sliceSamples) {
        if (stop.stop_requested()) {
            return PlaybackOutcome::Cut;
        }
        const std::size_t count = std::min(sliceSamples, clip.samples.size() - offset);
        if (pulse->simpleWrite(stream.get(), clip.samples.data() + offset,
                               count * sizeof(std::int16_t), &error) < 0) {
            return PlaybackOutcome::Broken;
        }
    }
    // Catches a stop that came during the last write, before the drain, which cannot be
    // interrupted by the token.
    if (stop.stop_requested()) {
        return PlaybackOutcome::Cut;
    }
    if (pulse->simpleDrain(stream.get(), &error) < 0) {
        return PlaybackOutcome::Broken;
    }
    return PlaybackOutcome::Played;
}
