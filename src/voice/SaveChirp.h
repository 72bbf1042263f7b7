#pragma once

#include "platform/SoundPlayer.h"

#include <QString>

// The chirp that every save of the settings starts first, whatever the voice switch says. It
// plays on while the save goes on.
void playSaveChirp(SoundPlayer &player, const QString &executableFolder);
