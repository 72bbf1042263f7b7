#pragma once

#include "core/voice/SoundPlayer.h"

#include <QStringList>

// The chirp that every save of the settings asks for first, whatever the voice switch says. The
// save goes on at once; the chirp waits for the words of an announcement that is being spoken and
// gives way to the next sound.
void playSaveChirp(SoundPlayer &player, const QStringList &soundFolders);
