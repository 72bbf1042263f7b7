#pragma once

#include "core/scene/SceneStep.h"

#include <QDateTime>
#include <QString>

class Clock;
class QTimer;
class SceneWindow;
struct ClockSettings;

// The scene window's two timers: the scene tick moves the walker, the sky and the flyers and lets
// the talking clock speak; the clock tick shows the time once a second and fires the notification
// when its minute comes.
class SceneTicks {
  public:
    SceneTicks(SceneWindow &window, const Clock &clock, const ClockSettings &settings);

    void start();
    void sceneTick();
    void clockTick();

    // The separator of the clock text; the user locale's by default.
    void setTimeSeparator(const QString &separator) { timeSeparator_ = separator; }
    // The scene's memory between ticks: the walker's frame and the drifting sky and flyers.
    const SceneCounters &counters() const { return counters_; }

  private:
    SceneWindow &window_;
    const Clock &clock_;
    const ClockSettings &settings_;
    QString timeSeparator_;
    SceneCounters counters_;
    // What the last scene tick read, also while the talking clock was off: the talking clock
    // announces a mark in the tick that passes it, and only if it is on in that tick.
    QDateTime previousTickReading_;
    QTimer *sceneTimer_, *clockTimer_;
};
