#include "app/ClockSession.h"

#include "core/Clock.h"
#include "core/scene/TimeTexts.h"
#include "core/settings/SettingsFile.h"
#include "core/voice/SaveChirp.h"

#include <QFileInfo>

ClockSession::ClockSession(const Clock &clock, SoundPlayer &player, const QString &settingsPath,
                           const QStringList &soundFolders)
    : clock_(clock), player_(player), settingsPath_(settingsPath), soundFolders_(soundFolders) {
    settings_.notification.noteDate = dateLabel(clock_.now().date());
}

// The window showed the defaults before the start-up load: only what the user changed of them goes
// over what the file keeps.
void ClockSession::setOptions(const ClockOptions &options) {
    const ClockOptions shown = settings_.options;
    loadAtStartUpUnlessDone();
    const ClockOptions edited = loadedOptionsWithChanges(settings_.options, shown, options);
    if (edited != settings_.options) {
        settings_.options = edited;
        emit optionsChanged();
    }
}

void ClockSession::setClockHidden(bool hidden) {
    loadAtStartUpUnlessDone();
    ClockOptions options = settings_.options;
    options.clockHidden = hidden;
    setOptions(options);
}

void ClockSession::setNotificationTime(const QString &hour, const QString &minute) {
    loadAtStartUpUnlessDone();
    const ClockSettings before = settings_;
    settings_.notification.hour = hour;
    settings_.notification.minute = minute;
    announceChangesSince(before);
}

void ClockSession::setNoteDate(const QString &date) {
    loadAtStartUpUnlessDone();
    const ClockSettings before = settings_;
    settings_.notification.noteDate = date;
    announceChangesSince(before);
}

void ClockSession::armNotification() {
    loadAtStartUpUnlessDone();
    const ClockSettings before = settings_;
    settings_.notification.arm();
    announceChangesSince(before);
}

void ClockSession::fireNotification() {
    const ClockSettings before = settings_;
    settings_.notification.fire();
    announceChangesSince(before);
}

void ClockSession::acknowledgeNotification() {
    const ClockSettings before = settings_;
    settings_.notification.acknowledge();
    announceChangesSince(before);
}

void ClockSession::takeScenePlace() {
    if (scenePlace_) {
        const QPoint place = scenePlace_();
        settings_.sceneLeft = place.x();
        settings_.sceneTop = place.y();
    }
}

// A load that stops at a bad line keeps the lines before it, and the windows show them. A place
// read from the file is the scene window's place from then on even where it is the same: the
// window manager no longer picks one for a window that was never shown.
void ClockSession::load() {
    takeScenePlace();
    const ClockSettings before = settings_;
    const LoadMoment moment = loadedBefore_ ? LoadMoment::Later : LoadMoment::StartUp;
    loadedBefore_ = true;
    const QStringList lines = decodeSettingsFile(readSettingsFile(settingsPath_));
    bool placeRead = false;
    try {
        loadSettingsLines(lines, clock_.now().date(), settings_, moment,
                          [&placeRead] { placeRead = true; });
    } catch (...) {
        announceChangesSince(before, placeRead, moment);
        throw;
    }
    announceChangesSince(before, placeRead, moment);
}

// A save or a change that comes before the settings window has first been active (a logout right
// after login, a window manager that does not focus new windows, no window manager at all) reads
// the file first, so that what it writes is what the file kept plus what the user changed, never
// the defaults over every setting. A load that fails stops the save, leaving the file as it is;
// where no file is, nothing is to keep. A notification fires and is acknowledged only once armed,
// after the load.
void ClockSession::loadAtStartUpUnlessDone() {
    if (!loadedBefore_) {
        if (QFileInfo(settingsPath_).isFile()) {
            load();
        } else {
            loadedBefore_ = true;
        }
    }
}

void ClockSession::save() {
    loadAtStartUpUnlessDone();
    playSaveChirp(player_, soundFolders_);
    takeScenePlace();
    writeSettingsFile(settingsPath_,
                      encodeSettingsFile(settingsLines(settingsRecordOf(settings_))));
}

void ClockSession::announceChangesSince(const ClockSettings &before, bool placeRead,
                                        LoadMoment moment) {
    if (settings_.options != before.options) {
        emit optionsChanged();
    }
    if (placeRead || settings_.sceneLeft != before.sceneLeft ||
        settings_.sceneTop != before.sceneTop) {
        emit scenePlaceChanged(QPoint(settings_.sceneLeft, settings_.sceneTop), moment);
    }
    if (!(settings_.notification == before.notification)) {
        emit notificationChanged();
    }
}
