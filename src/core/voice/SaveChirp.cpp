/*
 * Looks the chirp up afresh on each call, then hands its path to the player.
 */
#include "core/voice/SaveChirp.h"

#include "core/voice/SoundFolder.h"

void playSaveChirp(SoundPlayer &player, const QStringList &soundFolders) {
    player.play(soundFilePath(soundFolders, QStringLiteral("Tori1.wav")), PlayMode::UntilNext);
}
