#pragma once

#include "platform/ExecutableFolder.h"
#include "platform/ProgramPlaces.h"
#include "ui/OnDemand.h"

#include <QPoint>
#include <QString>
#include <memory>

class CalendarWindow;
class Clock;
class ClockSession;
class SceneWindow;
class SettingsWindow;
class SoundPlayer;
class VoiceStep;

// The whole clock: its time, its sound player and talking clock, its settings, its three windows,
// made and wired to each other in one place, for the running program and for the tests alike. The
// windows know nothing of each other; what one of them does to another happens here.
class ClockProgram {
  public:
    // On the system's time and the sound server, with the settings and sounds at those places.
    explicit ClockProgram(const ProgramPlaces &places);
    // On a clock and a sound player of the caller's, which outlive the program, with the
    // settings and sounds at those places, beside the program unless given.
    ClockProgram(const Clock &clock, SoundPlayer &player,
                 const ProgramPlaces &places = portablePlaces(executableFolder()));
    ~ClockProgram();

    ClockSession &session() { return *session_; }
    SceneWindow &sceneWindow() { return *scene_; }
    SettingsWindow &settingsWindow() { return *settings_; }
    // Made at its first showing: most runs never show it.
    CalendarWindow &calendar();
    bool calendarMade() const { return calendar_.made(); }

    // The notification panel's buttons; START arms as 登録 does.
    void armNotification();
    void acknowledgeNotification();
    void pickNoteDate();
    void noteToday();

  private:
    void wire(const Clock &clock, SoundPlayer &player, const ProgramPlaces &places);
    void wireSession();
    void wireSettingsWindow();
    void wireSceneWindow();
    QPoint placeOnTheScreens(QPoint saved) const;
    void start();
    void openSettings();
    void openCalendar();

    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<SoundPlayer> ownPlayer_;
    const Clock *clock_ = nullptr;
    std::unique_ptr<VoiceStep> voice_;
    std::unique_ptr<ClockSession> session_;
    std::unique_ptr<SceneWindow> scene_;
    std::unique_ptr<SettingsWindow> settings_;
    OnDemand<CalendarWindow> calendar_;
};
