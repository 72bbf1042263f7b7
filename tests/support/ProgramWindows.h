#pragma once

#include "core/Clock.h"
#include "core/settings/LiveSettings.h"
#include "core/settings/SettingsCodec.h"
#include "platform/ExecutableFolder.h"
#include "support/RecordingSoundPlayer.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/scene/TForm1.h"
#include "ui/settings/TForm2.h"

#include <QFile>
#include <QTest>

// The stored defaults with the scene window at a place of its own.
inline SettingsRecord placedAt(QPoint place) {
    SettingsRecord record;
    record.sceneLeft = place.x();
    record.sceneTop = place.y();
    return record;
}

// The program's three windows, wired to each other as main() wires them, on a fake clock and a
// sound player that only listens. set.DATA lives next to the test program.
struct ProgramWindows {
    explicit ProgramWindows(const QDateTime &moment) : clock(moment) {
        form1.Form2 = &form2;
        form1.calendarWindow =
            OnDemand<CalendarWindow>([this] { return std::make_unique<CalendarWindow>(clock); });
        form1.setLiveSettings(form2);
    }

    static QString settingsPath() { return executableFolder() + QStringLiteral("set.DATA"); }

    static QByteArray settingsBytes() {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeSettings(const SettingsRecord &record) {
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(encodeSettingsFile(settingsLines(record)));
    }

    CalendarWindow &calendar() { return *form1.calendarWindow; }

    int saves() const { return int(player.fileNames().count(QStringLiteral("Tori1.wav"))); }

    FakeClock clock;
    PlainSettings storedDefaults;
    RecordingSoundPlayer player;
    TForm1 form1{clock, storedDefaults};
    TForm2 form2{form1, player, clock};
};
