#pragma once

#include "app/ClockProgram.h"
#include "app/ClockSession.h"
#include "core/Clock.h"
#include "core/settings/SettingsCodec.h"
#include "platform/ExecutableFolder.h"
#include "support/RecordingSoundPlayer.h"
#include "support/SettingsFiles.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QFile>
#include <QTest>

// The stored defaults with the scene window at a place of its own.
inline SettingsRecord placedAt(QPoint place) {
    SettingsRecord record;
    record.sceneLeft = place.x();
    record.sceneTop = place.y();
    return record;
}

// The program as main() makes it, on a fake clock and a sound player that only listens.
// set.DATA lives next to the test program.
struct ProgramWindows {
    explicit ProgramWindows(const QDateTime &moment) : clock(moment) {}

    static QString settingsPath() { return portablePlaces(executableFolder()).settingsFile; }

    static QByteArray settingsBytes() { return fileBytes(settingsPath()); }

    static void writeSettings(const SettingsRecord &record) {
        writeFileBytes(settingsPath(), encodeSettingsFile(settingsLines(record)));
    }

    CalendarWindow &calendar() { return program.calendar(); }

    int saves() const { return int(player.fileNames().count(QStringLiteral("Tori1.wav"))); }

    FakeClock clock;
    RecordingSoundPlayer player;
    ClockProgram program{clock, player};
    ClockSession &session = program.session();
    SceneWindow &sceneWindow = program.sceneWindow();
    SettingsWindow &settingsWindow = program.settingsWindow();
};
