#include "app/ClockProgram.h"
#include "app/ClockSession.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "platform/DisplaySetup.h"
#include "platform/EndSignals.h"
#include "platform/ExecutableFolder.h"
#include "platform/HeapPolicy.h"
#include "platform/ProgramPlaces.h"
#include "platform/QtJapanese.h"
#include "platform/RuntimeFolder.h"
#include "platform/TrueWindowPlaces.h"
#include "platform/Utf8CharacterType.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/scene/ScenePictures.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char **argv) {
    useUtf8CharacterType();
    const CommandLineAnswer commandLine = answerCommandLine(argc, argv);
    if (commandLine.exitCode) {
        return *commandLine.exitCode;
    }
    if (const std::optional<int> refused = refuseStartWithoutDisplay()) {
        return *refused;
    }
    returnLargeBlocksWhenFreed();
    const std::optional<QString> runtimeFolder = privateRuntimeFolder();
    if (runtimeFolder) {
        shareRuntimeFolder(*runtimeFolder);
    }
    prepareDisplay();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tekuteku"));
    // The desktop entry's name, by which Wayland desktops and docks know the running clock.
    app.setDesktopFileName(QStringLiteral(TEKUTEKU_APP_ID));
    speakJapaneseInQtDialogs(app);
    keepWindowPlacesTrue(app);
    loadTahoma();
    app.setWindowIcon(QIcon(QPixmap::fromImage(ScenePictures::instance().walkerA[0])));
    // The scene window ends the program when it closes; the settings window only hides.
    app.setQuitOnLastWindowClosed(false);

    SceneWindow *sceneWindow = nullptr;
    const SingleInstance instance =
        checkSingleInstance(runtimeFolder, showDoubleStartNotice, [&sceneWindow] {
            if (sceneWindow != nullptr && sceneWindow->isVisible()) {
                sceneWindow->raise();
                sceneWindow->activateWindow();
            }
        });

    const ProgramPlaces places =
        programPlaces(executableFolder(), userConfigHome(), userDataHome());
    placeUserSettings(places);
    ClockProgram program(places);
    sceneWindow = &program.sceneWindow();

    // A logout or a terminal ends the clock with a signal: it saves first, as its own end does,
    // and then ends as the signal would have ended it, within a moment: a failed save goes to
    // standard error, as no box would be closed in time at a logout, and no window is asked
    // whether it agrees to close (the scene's close would save again). A second signal ends it
    // at once.
    EndSignals endSignals;
    int endingSignal = 0;
    QObject::connect(&endSignals, &EndSignals::received, &app,
                     guarded<int>([&endingSignal, &program](int signalNumber) {
                         if (endingSignal != 0) {
                             endAsBy(signalNumber);
                         }
                         endingSignal = signalNumber;
                         runGuarded([&program] { program.session().save(); }, OnError::Print);
                         QCoreApplication::exit(0);
                     }));
    // A session manager that asks first gets the same save.
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &app,
        guarded<QSessionManager &>([&program](QSessionManager &) { program.session().save(); }));
    // A start at login goes straight to the scene, as START does; where that fails, the settings
    // window is there to try again.
    if (!commandLine.startAtOnce ||
        !runGuarded([&program] { program.settingsWindow().confirmAndStart(); })) {
        program.settingsWindow().show();
    }

    app.exec();
    if (endingSignal != 0) {
        endAsBy(endingSignal);
    }
    return 0;
}
