/*
 * Builds the clock's session and windows and carries what happens in one of them over to the
 * others. Both constructors end in wire(), which creates the objects first and connects them
 * afterwards, because the connecting code dereferences them. A user's change goes from a window
 * through a hook to the session, and the session's signals bring the result back to the windows. A
 * save asks the scene window for its place, so the order of moving, saving and hiding decides what
 * the file receives.
 */
#include "app/ClockProgram.h"

#include "app/ClockSession.h"
#include "core/Clock.h"
#include "core/scene/SceneStep.h"
#include "core/scene/StartPlace.h"
#include "core/scene/TimeTexts.h"
#include "core/voice/VoiceStep.h"
#include "platform/PulseSoundPlayer.h"
#include "platform/WlrootsWindowManager.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>
#include <QScreen>

ClockProgram::ClockProgram(const ProgramPlaces &places)
    : ownClock_(std::make_unique<SystemClock>()), ownPlayer_(std::make_unique<PulseSoundPlayer>()) {
    wire(*ownClock_, *ownPlayer_, places);
}

// ownClock_ and ownPlayer_ stay null here; the rest of the program reaches the caller's objects by
// reference.
ClockProgram::ClockProgram(const Clock &clock, SoundPlayer &player, const ProgramPlaces &places) {
    wire(clock, player, places);
}

// Defaulted here, where the types only declared in the header are complete, as unique_ptr needs
// for deleting them. Members die in reverse order of declaration, so the windows and the session
// go before an owned clock and player.
ClockProgram::~ClockProgram() = default;

CalendarWindow &ClockProgram::calendar() {
    return *calendar_;
}

void ClockProgram::wire(const Clock &clock, SoundPlayer &player, const ProgramPlaces &places) {
    clock_ = &clock;
    voice_ = std::make_unique<VoiceStep>(player, places.soundFolders);
    // Made before the scene window, whose constructor is given the session's settings. No file has
    // been read yet, so these are still the defaults.
    session_ =
        std::make_unique<ClockSession>(clock, player, places.settingsFile, places.soundFolders);
    // wlroots' window manager would hold the scene on one workspace, centred, below floating
    // windows: there it places itself.
    scene_ = std::make_unique<SceneWindow>(
        clock, session_->settings(),
        underWlrootsWindowManager() ? ScenePlacing::ByItself : ScenePlacing::ByWindowManager);
    settings_ = std::make_unique<SettingsWindow>();
    calendar_ =
        OnDemand<CalendarWindow>([&clock] { return std::make_unique<CalendarWindow>(clock); });
    wireSession();
    wireSettingsWindow();
    wireSceneWindow();
}

void ClockProgram::wireSession() {
    // The session calls this at each load and save; without it the saved coordinates would never
    // follow the window.
    session_->setScenePlaceSource([this] { return scene_->compactPlace(); });
    QObject::connect(session_.get(), &ClockSession::optionsChanged, settings_.get(),
                     guarded([this] {
                         // This also runs for edits that began in the settings window. The session
                         // signals only when an option differs from what it holds.
                         const ClockOptions &options = session_->settings().options;
                         settings_->showOptions(options);
                         scene_->setFrameColour(colourOfValue(options.frameColour));
                     }));
    QObject::connect(session_.get(), &ClockSession::scenePlaceChanged, scene_.get(),
                     guarded<QPoint, LoadMoment>([this](QPoint place, LoadMoment moment) {
                         scene_->move(moment == LoadMoment::StartUp ? placeOnTheScreens(place)
                                                                    : place);
                     }));
    QObject::connect(session_.get(), &ClockSession::notificationChanged, scene_.get(),
                     guarded([this] { scene_->notificationPanel().showNotification(); }));
}

void ClockProgram::wireSettingsWindow() {
    SettingsWindow::Hooks hooks;
    hooks.optionsEdited = [this](const ClockOptions &options) { session_->setOptions(options); };
    hooks.focusLeftOption = [this] { session_->save(); };
    // A file edited by hand comes in when the user comes back to the window.
    hooks.activated = [this] { session_->load(); };
    hooks.start = [this] { start(); };
    // The scene window's close saves; when that save fails, both windows stay open.
    hooks.closeProgram = [this] { return !scene_->isHidden() || scene_->close(); };
    settings_->setHooks(std::move(hooks));
}

void ClockProgram::wireSceneWindow() {
    SceneWindow::Hooks hooks;
    hooks.clockHiddenChosen = [this](bool hidden) { session_->setClockHidden(hidden); };
    hooks.save = [this] { session_->save(); };
    hooks.openSettings = [this] { openSettings(); };
    hooks.openCalendar = [this] { openCalendar(); };
    hooks.notificationFired = [this] { session_->fireNotification(); };
    hooks.voiceStep = [this](const VoiceHandOver &handOver) { voice_->run(handOver); };
    scene_->setHooks(std::move(hooks));

    NotificationPanelController::Hooks panel;
    panel.timeEdited = [this](const QString &hour, const QString &minute) {
        session_->setNotificationTime(hour, minute);
    };
    panel.arm = [this] { armNotification(); };
    panel.acknowledge = [this] { acknowledgeNotification(); };
    panel.pickNoteDate = [this] { pickNoteDate(); };
    panel.noteToday = [this] { noteToday(); };
    scene_->notificationPanel().setHooks(std::move(panel));
}

// A clock saved where no screen is any more comes up where the user sees it, as Qt's own
// restoreGeometry() brings a window back.
QPoint ClockProgram::placeOnTheScreens(QPoint saved) const {
    // The session has stored the loaded options before it signals the place, so the size already
    // fits the file's clockHidden.
    const ClientSize size = clockSize(session_->settings().options.clockHidden);
    QList<ScreenArea> screens;
    for (const QScreen *screen : QGuiApplication::screens()) {
        screens.append({screen->geometry(), screen->availableGeometry()});
    }
    return startPlace(saved, QSize(size.width, size.height), screens);
}

// Arming comes first: when nothing was loaded yet it reads the file, which moves the scene before
// it is shown.
void ClockProgram::start() {
    armNotification();
    scene_->show();
}

void ClockProgram::openSettings() {
    // Saved before the settings window becomes active, since its activation loads the file again
    // and would bring back older values.
    session_->save();
    settings_->showNormalAndActive();
    scene_->hide();
}

void ClockProgram::openCalendar() {
    // In front of the clock's own windows, which sit in the always-on-top band.
    raiseIntoTopmostBand(calendar());
    calendar().showModally();
}

void ClockProgram::armNotification() {
    // Read before arming, as the session's signals and the closing below act on the panel.
    const bool fromPanel = scene_->notificationPanelShown();
    session_->armNotification();
    // Only the panel's own 登録 brings the clock back: START keeps the place the user gave it
    // since the panel last closed.
    if (fromPanel) {
        scene_->returnToRememberedPlace();
    }
    // Follows the move, so the file gets the place returned to. If the save throws, the panel has
    // not been closed.
    session_->save();
    scene_->closePanelAfterArming();
    raiseIntoTopmostBand(*settings_);
    raiseIntoTopmostBand(*scene_);
}

// Unlike arming, this closes the panel before the save, so a failed save leaves the notification
// acknowledged and the panel closed.
void ClockProgram::acknowledgeNotification() {
    scene_->closePanelAfterOk();
    session_->acknowledgeNotification();
    scene_->returnToRememberedPlace();
    session_->save();
}

void ClockProgram::pickNoteDate() {
    raiseIntoTopmostBand(*scene_);
    raiseIntoTopmostBand(calendar());
    scene_->notificationPanel().keepWhile([this] { calendar().showModally(); });
    // Taken once the modal showing has returned. The date stays in the session until a later save
    // writes it.
    session_->setNoteDate(calendar().pickedDateLabel());
    raiseIntoTopmostBand(calendar());
    raiseIntoTopmostBand(*scene_);
}

void ClockProgram::noteToday() {
    session_->setNoteDate(dateLabel(clock_->now().date()));
    // Sounds even when the note already had today's date and the session signals no change.
    QApplication::beep();
}
