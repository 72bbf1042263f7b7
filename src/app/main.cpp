#include "app/SingleInstance.h"
#include "core/Clock.h"
#include "core/settings/LiveSettings.h"
#include "core/voice/VoiceStep.h"
#include "platform/DisplaySetup.h"
#include "platform/HeapPolicy.h"
#include "platform/PulseSoundPlayer.h"
#include "platform/QtJapanese.h"
#include "platform/RuntimeFolder.h"
#include "platform/TrueWindowPlaces.h"
#include "ui/Fonts.h"
#include "ui/calendar/TForm3.h"
#include "ui/scene/ScenePictures.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>

int main(int argc, char **argv) {
    returnLargeBlocksWhenFreed();
    prepareDisplay();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tekuteku"));
    speakJapaneseInQtDialogs(app);
    keepWindowPlacesTrue(app);
    loadTahoma();
    app.setWindowIcon(QIcon(QPixmap::fromImage(ScenePictures::instance().walkerA[0])));
    // The scene window ends the program when it closes; the settings window only hides.
    app.setQuitOnLastWindowClosed(false);

    SceneWindow *sceneWindow = nullptr;
    const SingleInstance instance =
        checkSingleInstance(privateRuntimeFolder(), showDoubleStartNotice, [&sceneWindow] {
            if (sceneWindow != nullptr && sceneWindow->isVisible()) {
                sceneWindow->raise();
                sceneWindow->activateWindow();
            }
        });

    SystemClock clock;
    PulseSoundPlayer player;
    VoiceStep voice(player);
    PlainSettings storedDefaults;

    SceneWindow scene(clock, storedDefaults);
    sceneWindow = &scene;
    SettingsWindow settings(scene, player, clock);
    scene.setSettingsWindow(settings);
    OnDemand<TForm3> calendar([&clock] { return std::make_unique<TForm3>(clock); });
    scene.setCalendar([&calendar]() -> TForm3 & { return *calendar; });
    scene.setVoiceStep([&voice](const VoiceHandOver &handOver) { voice.run(handOver); });
    settings.show();

    app.exec();
    return 0;
}
