#include "platform/SoundDecoding.h"

#include "platform/DefaultAlert.h"
#include "platform/Descriptor.h"
#include "platform/SoundLibraries.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {
// The limits of the sound server's sample format; a file beyond them gets the default alert.
constexpr int maxChannels = 32;
constexpr int maxSampleRate = 384000;
// A runaway file must not eat the memory: ten minutes of CD-quality stereo, far beyond anything
// the program plays, and the rest of a longer file is left out.
constexpr sf_count_t maxSamples = sf_count_t{600} * 44100 * 2;
} // namespace

std::optional<SoundClip> decodeSoundFile(const QString &path) {
    const SndfileFunctions *sndfile = sndfileLibrary();
    if (sndfile == nullptr) {
        return std::nullopt;
    }
    // Opened here rather than by libsndfile, without waiting: a FIFO or a device put in a sound's
    // place would otherwise hold the player's thread at the open, and the program's end with it.
    // Only a regular file is read; its reads do not wait on anyone.
    const Descriptor descriptor(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!descriptor.isOpen() || ::fstat(descriptor.fd(), &status) != 0 ||
        !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, decltype(sndfile->close)> file(
        sndfile->openDescriptor(descriptor.fd(), SFM_READ, &info, SF_FALSE), sndfile->close);
    if (!file || info.channels < 1 || info.channels > maxChannels || info.samplerate < 1 ||
        info.samplerate > maxSampleRate) {
        return std::nullopt;
    }

    // Floating-point files hold samples in -1..1; unscaled they would read as near silence.
    sndfile->command(file.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

    SoundClip clip{info.samplerate, info.channels, {}};
    const sf_count_t maxFrames = maxSamples / info.channels;
    const sf_count_t chunkFrames = 4096;
    std::vector<std::int16_t> chunk(chunkFrames * info.channels);
    sf_count_t framesRead = 0;
    while (framesRead < maxFrames) {
        const sf_count_t wanted = std::min(chunkFrames, maxFrames - framesRead);
        const sf_count_t got = sndfile->readfShort(file.get(), chunk.data(), wanted);
        if (got <= 0) {
            break;
        }
        clip.samples.insert(clip.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        framesRead += got;
    }
    if (clip.samples.empty()) {
        return std::nullopt;
    }
    return clip;
}

SoundClip loadSoundOrAlert(const QString &path) {
    if (auto clip = decodeSoundFile(path)) {
        return std::move(*clip);
    }
    return defaultAlert();
}
