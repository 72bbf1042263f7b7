#pragma once

#include "core/settings/ClockSettings.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>

class Clock;
class SoundPlayer;

// The clock's settings and notification, held once: the windows show them and hand the user's
// changes here. It reads set.DATA at the moments the program loads and writes it at the moments
// the program saves, once each, and tells the windows what changed. It never reads the file back
// to learn what it has just written.
class ClockSession final : public QObject {
    Q_OBJECT

  public:
    // The settings are kept in the file at settingsPath; the chirp of a save comes from the first
    // of the sound folders that holds it. The note date starts at today.
    ClockSession(const Clock &clock, SoundPlayer &player, const QString &settingsPath,
                 const QStringList &soundFolders);

    const ClockSettings &settings() const { return settings_; }

    // Where the scene window is: the user moves it, the session only learns it when it saves or
    // loads.
    void setScenePlaceSource(std::function<QPoint()> place) { scenePlace_ = std::move(place); }

    void setOptions(const ClockOptions &options);
    void setClockHidden(bool hidden);

    void setNotificationTime(const QString &hour, const QString &minute);
    void setNoteDate(const QString &date);
    void armNotification();
    void fireNotification();
    void acknowledgeNotification();

    // The first load is the one at start-up; a change or a save before it makes it first.
    void load();
    void save();

  signals:
    void optionsChanged();
    // A place read at start-up may lie where no screen is any more.
    void scenePlaceChanged(QPoint place, LoadMoment moment);
    void notificationChanged();

  private:
    void announceChangesSince(const ClockSettings &before, bool placeRead = false,
                              LoadMoment moment = LoadMoment::Later);
    void takeScenePlace();
    void loadAtStartUpUnlessDone();

    const Clock &clock_;
    SoundPlayer &player_;
    QString settingsPath_;
    QStringList soundFolders_;
    std::function<QPoint()> scenePlace_;
    ClockSettings settings_;
    bool loadedBefore_ = false;
};
