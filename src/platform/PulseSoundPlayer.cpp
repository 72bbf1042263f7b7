#include "platform/PulseSoundPlayer.h"

#include "platform/SoundDecoding.h"

#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <pulse/simple.h>

namespace {
constexpr char clientName[] = "tekuteku";
// A short server buffer lets a cut sound fall silent at once instead of playing its buffer out.
constexpr pa_usec_t serverBufferTime = 80'000;
// Frames go out in slices of this length; the stop request is looked at between two slices.
constexpr int slicesPerSecond = 50;
// A synchronous sound holds the caller for its length and this much more at the most.
constexpr std::chrono::seconds synchronousGrace{1};
// A stopped worker ends within a slice or a drain of the short buffer. One that takes longer is
// stuck on a sound server that has stopped answering, and libpulse's own timeouts of half a
// minute would hold the caller: such a worker is left to end on its own.
constexpr std::chrono::milliseconds stopGrace{500};

struct SimpleStreamCloser {
    void operator()(pa_simple *stream) const { pa_simple_free(stream); }
};

PlaybackOutcome streamToServer(const SoundClip &clip, const std::string &streamName,
                               const std::stop_token &stop,
                               const std::function<void()> &onConnected) {
    const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<uint32_t>(clip.sampleRate),
                                static_cast<uint8_t>(clip.channels)};
    const auto serverDefault = static_cast<uint32_t>(-1);
    const pa_buffer_attr buffer{serverDefault,
                                static_cast<uint32_t>(pa_usec_to_bytes(serverBufferTime, &format)),
                                serverDefault, serverDefault, serverDefault};
    int error = 0;
    const std::unique_ptr<pa_simple, SimpleStreamCloser> stream(
        pa_simple_new(nullptr, clientName, PA_STREAM_PLAYBACK, nullptr, streamName.c_str(), &format,
                      nullptr, &buffer, &error));
    if (!stream) {
        return PlaybackOutcome::NoConnection;
    }
    onConnected();

    const std::size_t sliceSamples =
        static_cast<std::size_t>(std::max(1, clip.sampleRate / slicesPerSecond)) * clip.channels;
    for (std::size_t offset = 0; offset < clip.samples.size(); offset += sliceSamples) {
        if (stop.stop_requested()) {
            return PlaybackOutcome::Cut;
        }
        const std::size_t count = std::min(sliceSamples, clip.samples.size() - offset);
        if (pa_simple_write(stream.get(), clip.samples.data() + offset,
                            count * sizeof(std::int16_t), &error) < 0) {
            return PlaybackOutcome::Broken;
        }
    }
    if (stop.stop_requested()) {
        return PlaybackOutcome::Cut;
    }
    if (pa_simple_drain(stream.get(), &error) < 0) {
        return PlaybackOutcome::Broken;
    }
    return PlaybackOutcome::Played;
}
} // namespace

// Shared by the player and its workers, so that a worker left behind on a stuck server finds the
// listener gone instead of calling into a player that no longer exists.
class PulseSoundPlayer::ListenerLink {
  public:
    explicit ListenerLink(Listener listener) : listener_(std::move(listener)) {}

    void started(const QString &path) {
        const std::scoped_lock lock(mutex_);
        if (listener_.started) {
            listener_.started(path);
        }
    }
    void finished(const QString &path, PlaybackOutcome outcome) {
        const std::scoped_lock lock(mutex_);
        if (listener_.finished) {
            listener_.finished(path, outcome);
        }
    }
    void disconnect() {
        const std::scoped_lock lock(mutex_);
        listener_ = {};
    }

  private:
    std::mutex mutex_;
    Listener listener_;
};

PulseSoundPlayer::PulseSoundPlayer(Listener listener)
    : listener_(std::make_shared<ListenerLink>(std::move(listener))) {}

PulseSoundPlayer::~PulseSoundPlayer() {
    stopCurrentSound();
    listener_->disconnect();
}

void PulseSoundPlayer::play(const QString &path, PlayMode mode) {
    stopCurrentSound();

    SoundClip clip = loadSoundOrAlert(path);
    const auto longestWait = clip.duration() + synchronousGrace;
    std::string streamName = QFileInfo(path).fileName().toStdString();
    std::promise<void> finishedPromise;
    workerFinished_ = finishedPromise.get_future();

    worker_ = std::jthread(
        [clip = std::move(clip), streamName = std::move(streamName), path, listener = listener_,
         finishedPromise = std::move(finishedPromise)](const std::stop_token &stop) mutable {
            const PlaybackOutcome outcome =
                streamToServer(clip, streamName, stop, [&] { listener->started(path); });
            listener->finished(path, outcome);
            finishedPromise.set_value();
        });

    if (mode == PlayMode::Synchronous) {
        workerFinished_.wait_for(longestWait);
    }
}

void PulseSoundPlayer::stopCurrentSound() {
    if (!worker_.joinable()) {
        return;
    }
    worker_.request_stop();
    if (workerFinished_.wait_for(stopGrace) == std::future_status::ready) {
        worker_.join();
    } else {
        worker_.detach();
    }
}
