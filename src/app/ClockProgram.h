#pragma once

#include "core/settings/LiveSettings.h"
#include "platform/ExecutableFolder.h"
#include "platform/ProgramPlaces.h"
#include "ui/OnDemand.h"

#include <QString>
#include <memory>

class Clock;
class SceneWindow;
class SettingsWindow;
class SoundPlayer;
class CalendarWindow;
class VoiceStep;

// The whole clock: its time, its sound player and talking clock, its three windows and the place
// of its settings, made and wired to each other in one place, for the running program and for
// the tests alike.
class ClockProgram {
  public:
    // On the system's time and the sound server, with the settings and sounds at those places.
    explicit ClockProgram(const ProgramPlaces &places);
    // On a clock and a sound player of the caller's, which outlive the program, with the
    // settings and sounds at those places, beside the program unless given.
    ClockProgram(const Clock &clock, SoundPlayer &player,
                 const ProgramPlaces &places = portablePlaces(executableFolder()));
    ~ClockProgram();

    SceneWindow &sceneWindow() { return *scene_; }
    SettingsWindow &settingsWindow() { return *settings_; }
    // Made at its first showing: most runs never show it.
    CalendarWindow &calendar();
    bool calendarMade() const { return calendar_.made(); }

  private:
    void wire(const Clock &clock, SoundPlayer &player, const ProgramPlaces &places);

    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<SoundPlayer> ownPlayer_;
    std::unique_ptr<VoiceStep> voice_;
    // The scene reads these until the settings window takes over.
    PlainSettings storedDefaults_;
    std::unique_ptr<SceneWindow> scene_;
    std::unique_ptr<SettingsWindow> settings_;
    OnDemand<CalendarWindow> calendar_;
};
