#include "core/voice/SaveChirp.h"

#include "core/voice/SoundFolder.h"

void playSaveChirp(SoundPlayer &player, const QString &executableFolder) {
    player.play(soundFilePath(executableFolder, QStringLiteral("Tori1.wav")), PlayMode::UntilNext);
}
