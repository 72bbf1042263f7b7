# The pure logic of the clock, written once for the program's build and for the fuzzer's.
# Paths are relative to src/. Nothing here may include a widget or GUI header: the core links
# Qt Core at most, so such an include fails to build.
set(TEKUTEKU_CORE_SOURCES
    platform/AppError.h
    platform/Clock.h
    platform/ExecutableFolder.h platform/ExecutableFolder.cpp
    platform/LegacyCodePage.h platform/LegacyCodePage.cpp
    platform/SoundFileLookup.h platform/SoundFileLookup.cpp
    platform/SoundPlayer.h
    notify/NotificationRules.h notify/NotificationRules.cpp
    scene/EdgeHop.h
    scene/PointerRules.h
    scene/SceneStep.h scene/SceneStep.cpp
    scene/SceneTypes.h scene/SceneTypes.cpp
    scene/TimeTexts.h scene/TimeTexts.cpp
    settings/SettingsCodec.h settings/SettingsCodec.cpp
    settings/SettingsFile.h settings/SettingsFile.cpp
    settings/SettingsLoad.h settings/SettingsLoad.cpp
    voice/BirdCallDraw.h voice/BirdCallDraw.cpp
    voice/SaveChirp.h voice/SaveChirp.cpp
    voice/SoundFolder.h voice/SoundFolder.cpp
    voice/TenMinuteMark.h voice/TenMinuteMark.cpp
    voice/VoiceHandOver.h
    voice/VoicePlan.h voice/VoicePlan.cpp
    voice/VoiceStep.h voice/VoiceStep.cpp
)
