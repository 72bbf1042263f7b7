/*
 * Computes one scene tick as plain values: SceneStep copies the previous counters, advances them,
 * and fills a new output from them and the input. The walker's frame flips first, because both the
 * drift and the choice between A and B pictures depend on it. The day phase then decides which
 * sky, lights and shadow show, and may clear the UFO flag kept in the counters. The returned
 * counters have to go into the next tick, or nothing moves.
 */
#include "core/scene/SceneStep.h"

namespace {

constexpr Rgb white{255, 255, 255};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb lightOrange{248, 201, 122};
constexpr Rgb maroon{128, 0, 0};
constexpr Rgb darkGreen{18, 75, 1};
constexpr Rgb silver{192, 192, 192};

constexpr int walkerTopFrameA = 23;
constexpr int walkerTopFrameB = 25;
constexpr int panelWalkerTopFrameA = 129;
constexpr int panelWalkerTopFrameB = 131;
constexpr int walkerHeight = 32;

// Runs after walkerFrame has flipped, so the strips and flyers move on every second tick, when
// frame A comes up.
void advanceDrift(SceneCounters &counters) {
    const bool moves = counters.walkerFrame == 0;
    if (moves) {
        counters.skyLeft -= 1;
    }
    if (counters.skyLeft == -248) {
        counters.skyLeft = 0;
    }
    if (moves) {
        counters.flyerLeft -= 3;
    }
    // Steps of 3 from 100 reach -98 and then -101, missing -100, so this needs <=. The sky's steps
    // of 1 from 0 do meet -248 exactly.
    if (counters.flyerLeft <= -100) {
        counters.flyerLeft = 100;
    }
    if (moves) {
        counters.crowLeft -= 6;
    }
    if (counters.crowLeft <= -100) {
        counters.crowLeft = 100;
    }
}

// Expects a fresh out: each case sets only what it shows and leaves the other flags false, and
// sunTop stays empty at night.
void applyDayPhase(DayPhase phase, int hour, bool frameA, SceneCounters &counters,
                   SceneOutput &out) {
    out.skyVisible = {};
    out.pathVisible = {};
    out.skyVisible[phase] = true;
    out.pathVisible[phase] = true;

    switch (phase) {
    case DayPhase::Day:
        out.sunAVisible = frameA;
        out.sunBVisible = !frameA;
        out.sunTop = -2;
        // Within Day, hours 7 to 11, 14 and 15 get the medium shadow, 12 and 13 the short one.
        out.mediumShadowVisible = hour != 12 && hour != 13;
        out.shortShadowVisible = !out.mediumShadowVisible;
        out.airplaneVisible = true;
        counters.ufoVisible = false;
        out.clockBackground = white;
        out.clockText = blue;
        break;
    case DayPhase::Evening:
        out.sunAVisible = frameA;
        out.sunBVisible = !frameA;
        out.sunTop = 1;
        out.longShadowVisible = true;
        out.crowAVisible = frameA;
        out.crowBVisible = !frameA;
        counters.ufoVisible = false;
        out.clockBackground = lightOrange;
        out.clockText = maroon;
        break;
    // Night leaves ufoVisible as the tick before left it.
    case DayPhase::Night:
        out.moonAVisible = frameA;
        out.moonBVisible = !frameA;
        out.shortShadowVisible = true;
        out.clockBackground = darkGreen;
        out.clockText = silver;
        break;
    }
}

} // namespace

Season sceneSeason(const SceneInput &input) {
    // The range check keeps 0, no button checked, from being cast to a Season; the month decides
    // then.
    if (input.seasonFixed && input.checkedSeason >= 1 && input.checkedSeason <= 4) {
        return static_cast<Season>(input.checkedSeason);
    }
    return seasonOfMonth(input.month);
}

int walkerLeftAtMinute(int minute) {
    if (minute <= 10) {
        return 16;
    }
    // Each test relies on those before it: minute 50 fails the first two and gives 14.
    if (minute <= 49) {
        return 19;
    }
    if (minute <= 54) {
        return 14;
    }
    if (minute <= 57) {
        return 15;
    }
    return 16;
}

int pathLeftForSeason(Season season) {
    switch (season) {
    case Season::Spring:
        return 2;
    case Season::Summer:
        return -77;
    case Season::Autumn:
        return -157;
    case Season::Winter:
        return -237;
    }
    return 2;
}

SceneStepResult SceneStep(const SceneInput &input, const SceneCounters &previous) {
    SceneStepResult result{previous, {}};
    SceneCounters &counters = result.counters;
    SceneOutput &out = result.output;

    out.pathLeft = pathLeftForSeason(sceneSeason(input));

    counters.walkerFrame = counters.walkerFrame + 1 == 2 ? 0 : counters.walkerFrame + 1;
    const bool frameA = counters.walkerFrame == 0;

    out.readoutsVisible = !input.clockHidden;
    out.walkerLeft = walkerLeftAtMinute(input.minute);

    advanceDrift(counters);
    out.skyLeft = counters.skyLeft;
    out.airplaneLeft = counters.flyerLeft;
    out.crowLeft = counters.crowLeft;

    applyDayPhase(dayPhaseOfHour(input.hour), input.hour, frameA, counters, out);
    // Copied only after applyDayPhase, which may just have cleared it.
    out.ufoVisible = counters.ufoVisible;
    out.visiblePathTop = pathTopAtMinute(input.minute);

    if (!input.panelShown) {
        out.clientSize = clockSize(input.clockHidden);
    }

    out.walkerCapHour = capHourOf(input.hour);
    out.walkerFrameB = !frameA;
    out.walkerTop = frameA ? walkerTopFrameA : walkerTopFrameB;
    out.panelWalkerTop = frameA ? panelWalkerTopFrameA : panelWalkerTopFrameB;
    out.shadowLeft = out.walkerLeft;
    // The shadow starts two rows above the walker's bottom edge: 23 + 32 - 2 = 53 in frame A, 55
    // in frame B.
    out.shadowTop = out.walkerTop + walkerHeight - 2;

    out.voiceOn = input.voiceOn;
    return result;
}

ClientSize clockSize(bool clockHidden) {
    return clockHidden ? ClientSize{75, 75} : ClientSize{75, 89};
}
