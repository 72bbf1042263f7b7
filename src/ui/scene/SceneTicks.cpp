/*
 * Drives the window from two independent timers. Every 800 ms the scene tick turns the time and
 * the settings into a step, shows its output and may hand over to the voice; every 1000 ms the
 * clock tick writes the time and checks the notification. The counters and the previous reading
 * carry over from one scene tick to the next. Nothing runs until start() is called.
 */
#include "ui/scene/SceneTicks.h"

#include "core/Clock.h"
#include "core/scene/TimeTexts.h"
#include "core/settings/ClockSettings.h"
#include "core/voice/VoiceHandOver.h"
#include "ui/HandlerGuard.h"
#include "ui/scene/SceneWindow.h"

#include <QLocale>
#include <QTimer>
#include <utility>

SceneTicks::SceneTicks(SceneWindow &window, const Clock &clock, const ClockSettings &settings)
    : window_(window), clock_(clock), settings_(settings),
      timeSeparator_(timeSeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat))) {
    // The window owns both timers as their parent. Their handlers use this object, so it must live
    // as long as they can fire.
    sceneTimer_ = new QTimer(&window);
    sceneTimer_->setInterval(800);
    QObject::connect(sceneTimer_, &QTimer::timeout, &window, guarded([this] { sceneTick(); }));
    clockTimer_ = new QTimer(&window);
    clockTimer_->setInterval(1000);
    // The clock tick keeps its own guard: a failure ends that tick without a word.
    QObject::connect(clockTimer_, &QTimer::timeout, &window,
                     guarded([this] { clockTick(); }, OnError::Swallow));
}

void SceneTicks::start() {
    sceneTimer_->start();
    clockTimer_->start();
}

// The pure step, then the elements it changed, then the talking clock.
void SceneTicks::sceneTick() {
    const QDateTime now = clock_.now();
    // Keeps the last tick's reading while storing this one, so that the voice gets both ends of
    // the interval between them.
    const QDateTime previousReading = std::exchange(previousTickReading_, now);
    const QTime time = now.time();

    SceneInput input;
    input.month = now.date().month();
    input.hour = time.hour();
    input.minute = time.minute();
    input.voiceOn = settings_.options.voiceOn;
    input.clockHidden = settings_.options.clockHidden;
    input.seasonFixed = settings_.options.seasonFixed;
    input.checkedSeason = settings_.options.season;
    input.panelShown = window_.notificationPanelShown();

    const SceneStepResult result = SceneStep(input, counters_);
    counters_ = result.counters;
    window_.showStep(result.output);

    if (result.output.voiceOn) {
        window_.speak(VoiceHandOver{previousReading, now});
    }
}

void SceneTicks::clockTick() {
    const QTime now = clock_.now().time();
    window_.showTime(clockText(now, timeSeparator_));
    // Uses the same reading as the line just shown, so the two agree even when the minute turns
    // during the tick.
    if (settings_.notification.firesAt(hourText(now), minuteText(now))) {
        window_.fireNotification();
    }
}
