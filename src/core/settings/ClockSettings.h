#pragma once

#include "core/notify/Notification.h"
#include "core/settings/SettingsCodec.h"

#include <QDate>
#include <QStringList>
#include <functional>

// The choices of the settings window: the scene and the talking clock read them on every use.
struct ClockOptions {
    bool voiceOn = true;
    bool clockHidden = false;
    bool seasonFixed = false;
    int season = 1; // spring .. winter as 1 .. 4
    int frameColour = creamColourValue;
    friend bool operator==(const ClockOptions &, const ClockOptions &) = default;
};

// The loaded options with each option that edited changed from shown: a user's edits made on what
// a window showed before the options were loaded.
ClockOptions loadedOptionsWithChanges(const ClockOptions &loaded, const ClockOptions &shown,
                                      const ClockOptions &edited);

// Everything set.DATA keeps, in one place: the options, the scene window's place and the
// notification.
struct ClockSettings {
    ClockOptions options;
    int sceneLeft = 0;
    int sceneTop = 0;
    Notification notification;
    friend bool operator==(const ClockSettings &, const ClockSettings &) = default;
};

// What a save writes.
SettingsRecord settingsRecordOf(const ClockSettings &settings);

// When set.DATA is read: as the program starts, or later, when the user comes back to the settings
// window.
enum class LoadMoment { StartUp, Later };

// Reads the lines of set.DATA into the settings, each line applied before the next is read: a line
// that stops the load with its error leaves the lines before it applied. A switch or season line
// that holds no choice leaves its option as it is; the notification's lines replace what the clock
// tick watches for. At start-up they also give the panel its hour, minute and date and the state
// set.DATA keeps, so that START arms what the user set before; later, the panel keeps what the
// user has in it. placeRead runs as each of the two place lines is applied.
void loadSettingsLines(const QStringList &lines, QDate today, ClockSettings &settings,
                       LoadMoment moment, const std::function<void()> &placeRead = {});
