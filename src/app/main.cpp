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
#include "ui/calendar/CalendarWindow.h"
#include "ui/scene/ScenePictures.h"
#include "ui/scene/TForm1.h"
#include "ui/settings/TForm2.h"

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
    Form1.calendarWindow =
        OnDemand<CalendarWindow>([&clock] { return std::make_unique<CalendarWindow>(clock); });
    Form1.setLiveSettings(Form2);
    Form1.setVoiceStep([&voice](const VoiceHandOver &handOver) { voice.run(handOver); });
    Form2.show();

    app.exec();
    return 0;
}
