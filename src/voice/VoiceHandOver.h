#pragma once

#include <QString>

// What the scene tick hands to the talking clock: its one reading of the clock, as texts.
struct VoiceHandOver {
    QString hourText;   // "00" .. "23"
    int hour = 0;       // 0 .. 23
    QString minuteText; // "0" .. "59"
    QString secondText; // "00" .. "59"
    QString strFilePath;
};
