#include "app/SingleInstance.h"
#include "calendar/TForm3.h"
#include "platform/Clock.h"
#include "platform/DisplaySetup.h"
#include "platform/Fonts.h"
#include "platform/HeapPolicy.h"
#include "platform/PulseSoundPlayer.h"
#include "platform/QtJapanese.h"
#include "platform/RuntimeFolder.h"
#include "platform/TrueWindowPlaces.h"
#include "scene/LiveSettings.h"
#include "scene/ScenePictures.h"
#include "scene/TForm1.h"
#include "settings/TForm2.h"
#include "voice/VoiceStep.h"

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

    TForm1 *sceneWindow = nullptr;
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

    TForm1 Form1(clock, storedDefaults);
    sceneWindow = &Form1;
    TForm2 Form2(Form1, player, clock);
    Form1.Form2 = &Form2;
    Form1.Form3 = OnDemand<TForm3>([&clock] { return std::make_unique<TForm3>(clock); });
    Form1.setLiveSettings(Form2);
    Form1.setVoiceStep([&voice](const VoiceHandOver &handOver) { voice.run(handOver); });
    Form2.show();

    app.exec();
    return 0;
}
