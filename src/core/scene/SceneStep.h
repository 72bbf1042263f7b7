#pragma once

#include "core/scene/SceneTypes.h"

#include <array>
#include <optional>

// Everything one scene tick reads: the local time and the clock's options.
struct SceneInput {
    int month = 1;  // 1 .. 12
    int hour = 0;   // 0 .. 23
    int minute = 0; // 0 .. 59
    bool voiceOn = true;
    bool clockHidden = false;
    bool seasonFixed = false;
    int checkedSeason = 1; // the checked season button 1 .. 4, or 0 when none is checked
    bool panelShown = false;
};

// The scene's own memory from one tick to the next; the defaults are its state after creation.
struct SceneCounters {
    int walkerFrame = 0; // 0 frame A, 1 frame B
    int skyLeft = 0;     // of the sky strips
    int flyerLeft = 100; // of the airplane and the UFO
    int crowLeft = 100;  // of both crow frames
    bool ufoVisible = true;
    friend bool operator==(const SceneCounters &, const SceneCounters &) = default;
};

struct ClientSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ClientSize &, const ClientSize &) = default;
};

// The clock's size on the screen between ticks: the scene, with the digital clock under it unless
// that is hidden.
ClientSize clockSize(bool clockHidden);

// The state of every element that one tick touches.
struct SceneOutput {
    int pathLeft = 0; // the three path pictures
    PerPhase<bool> pathVisible;
    int visiblePathTop = 0; // only the shown path pictures take it
    int skyLeft = 0;        // the three sky strips
    PerPhase<bool> skyVisible;

    bool sunAVisible = false;
    bool sunBVisible = false;
    std::optional<int> sunTop;
    bool moonAVisible = false;
    bool moonBVisible = false;

    bool mediumShadowVisible = false;
    bool shortShadowVisible = false;
    bool longShadowVisible = false;
    int shadowLeft = 0;
    int shadowTop = 0;

    int airplaneLeft = 0; // the airplane and the UFO
    bool airplaneVisible = false;
    bool ufoVisible = false;
    int crowLeft = 0; // both crow frames
    bool crowAVisible = false;
    bool crowBVisible = false;

    int walkerLeft = 0;
    int walkerTop = 0;
    int walkerCapHour = 0;     // 0 .. 12: which hour picture the walker copies
    bool walkerFrameB = false; // frame B pictures instead of frame A
    int panelWalkerTop = 0;    // the walker's copy on the notification panel

    bool readoutsVisible = true; // the clock and the date readouts
    Rgb clockBackground;         // the clock readout
    Rgb clockText;
    std::optional<ClientSize> clientSize;

    bool voiceOn = false; // hand over to the talking clock as the tick's last step
};

struct SceneStepResult {
    SceneCounters counters;
    SceneOutput output;
};

// One scene tick without side effects.
SceneStepResult SceneStep(const SceneInput &input, const SceneCounters &counters);

// The scene's season: the month's, unless the settings fix one.
Season sceneSeason(const SceneInput &input);

// Left of the walker at minute 0 .. 59, which follows the bends of the path.
int walkerLeftAtMinute(int minute);

// Left of the path pictures that brings the season's column under the window.
int pathLeftForSeason(Season season);

// Top of a shown path picture that puts the ruler tick of the minute on window row 54.
inline int pathTopAtMinute(int minute) {
    return 5 - 2 * minute;
}

// The number on the walker's cap at an hour 0 .. 23.
inline int capHourOf(int hour) {
    return hour == 12 ? 12 : hour % 12;
}
