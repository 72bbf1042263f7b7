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

// Reads the lines of set.DATA into the settings, each line applied before the next is read: a line
// that stops the load with its error leaves the lines before it applied. A switch or season line
// that holds no choice leaves its option as it is; the notification's lines replace what the clock
// tick watches for, and the date line is read but the panel keeps its own date. placeRead runs as
// each of the two place lines is applied.
void loadSettingsLines(const QStringList &lines, QDate today, ClockSettings &settings,
                       const std::function<void()> &placeRead = {});
