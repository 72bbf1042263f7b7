#include "app/ClockProgram.h"

#include "core/Clock.h"
#include "core/voice/VoiceStep.h"
#include "platform/PulseSoundPlayer.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

ClockProgram::ClockProgram(const ProgramPlaces &places)
    : ownClock_(std::make_unique<SystemClock>()), ownPlayer_(std::make_unique<PulseSoundPlayer>()) {
    wire(*ownClock_, *ownPlayer_, places);
}

ClockProgram::ClockProgram(const Clock &clock, SoundPlayer &player, const ProgramPlaces &places) {
    wire(clock, player, places);
}

ClockProgram::~ClockProgram() = default;

CalendarWindow &ClockProgram::calendar() {
    return *calendar_;
}

void ClockProgram::wire(const Clock &clock, SoundPlayer &player, const ProgramPlaces &places) {
    voice_ = std::make_unique<VoiceStep>(player, places.soundFolders);
    scene_ = std::make_unique<SceneWindow>(clock, storedDefaults_);
    settings_ = std::make_unique<SettingsWindow>(*scene_, player, clock, places.settingsFile,
                                                 places.soundFolders);
    scene_->setSettingsWindow(*settings_);
    calendar_ =
        OnDemand<CalendarWindow>([&clock] { return std::make_unique<CalendarWindow>(clock); });
    scene_->setCalendar([this]() -> CalendarWindow & { return calendar(); });
    scene_->setVoiceStep([this](const VoiceHandOver &handOver) { voice_->run(handOver); });
}
