#pragma once

#include "platform/SoundClip.h"

#include <QString>
#include <optional>

// Reads a sound file into memory; nothing when the file is missing, unreadable, empty or in a
// shape the sound server does not take.
std::optional<SoundClip> decodeSoundFile(const QString &path);

// The sound to play for a path: the file's own, or the default alert in its place.
SoundClip loadSoundOrAlert(const QString &path);
