#include "app/ClockProgram.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "platform/DisplaySetup.h"
#include "platform/ExecutableFolder.h"
#include "platform/HeapPolicy.h"
#include "platform/ProgramPlaces.h"
#include "platform/QtJapanese.h"
#include "platform/RuntimeFolder.h"
#include "platform/TrueWindowPlaces.h"
#include "ui/Fonts.h"
#include "ui/scene/ScenePictures.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>

int main(int argc, char **argv) {
    if (const std::optional<int> answered = answerCommandLine(argc, argv)) {
        return *answered;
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
    program.settingsWindow().show();

    app.exec();
    return 0;
}
