#pragma once

#include <optional>
#include <pulse/simple.h>
#include <sndfile.h>

// libpulse-simple and libsndfile pull a dozen libraries of codecs and sound-server plumbing in
// with them, which a session without a sound would load at every start for nothing. They are
// opened instead when the first sound plays, on the sound player's own threads, and kept open to
// the end: a stream left behind on a stuck server may still be inside one of their functions.

// What a sound stream calls (pa_usec_to_bytes comes from libpulse, which libpulse-simple opens).
struct PulseFunctions {
    decltype(&pa_simple_new) simpleNew;
    decltype(&pa_simple_write) simpleWrite;
    decltype(&pa_simple_drain) simpleDrain;
    decltype(&pa_simple_free) simpleFree;
    decltype(&pa_usec_to_bytes) usecToBytes;
};

// What the decoder of sound files calls.
struct SndfileFunctions {
    decltype(&sf_open_fd) openDescriptor;
    decltype(&sf_close) close;
    decltype(&sf_command) command;
    decltype(&sf_readf_short) readfShort;
};

// The installed libraries, opened by the first call from any thread; nullptr, from then on, when
// a library or one of its functions is missing. Without libpulse-simple nothing plays, as when no
// sound server can be reached; without libsndfile every file sounds as the default alert.
const PulseFunctions *pulseLibrary();
const SndfileFunctions *sndfileLibrary();

// Opens the library of the given name and looks up every function; nothing when either fails.
std::optional<PulseFunctions> loadPulseFunctions(const char *libraryName);
std::optional<SndfileFunctions> loadSndfileFunctions(const char *libraryName);
