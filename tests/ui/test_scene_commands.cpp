#include "core/scene/TimeTexts.h"
#include "core/settings/SettingsCodec.h"
#include "support/ActiveWindow.h"
#include "support/Controls.h"
#include "support/ProgramWindows.h"
#include "support/QuitRequests.h"
#include "support/ReportedErrors.h"
#include "ui/EmbeddedPicture.h"
#include "ui/notify/NotificationPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QDateTime aprilMorning(QDate(2024, 4, 9), QTime(9, 30, 0));
const QPoint savedPlace(300, 200);

// Nothing in the program listens to the tray icon's activation; a subclass may ask Qt so.
struct TrayListeners : QSystemTrayIcon {
    static int of(const QSystemTrayIcon &icon) {
        return (icon.*
                (&TrayListeners::receivers))(SIGNAL(activated(QSystemTrayIcon::ActivationReason)));
    }
};

// What the settings window finds when it shows: whether the save had chirped and written set.DATA.
class ShowWitness final : public QObject {
  public:
    ShowWitness(QWidget &window, const ProgramWindows &windows) : windows_(windows) {
        window.installEventFilter(this);
    }
    QList<QStringList> soundsAtShow;
    QList<bool> fileAtShow;

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            soundsAtShow << windows_.player.fileNames();
            fileAtShow << !ProgramWindows::settingsBytes().isEmpty();
        }
        return false;
    }

  private:
    const ProgramWindows &windows_;
};

} // namespace

// The popup menu of the scene window, which the tray icon shares, and each command's steps. Every
// command runs on the scene window as it shows after START and on the hidden scene window, chosen
// from the tray menu while the settings window shows.
class TestSceneCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;
    SceneWindow *sceneWindow = nullptr;

    void choose(const char *name) {
        control<QAction>(*control<QMenu>(*sceneWindow, "menu"), name)->trigger();
    }

    // The scene at its compact size at the saved place: on screen, or hidden behind the
    // settings window, which has loaded the settings on becoming active.
    void prepare(bool sceneShown) {
        sceneWindow->sceneTick();
        if (sceneShown) {
            sceneWindow->move(savedPlace);
            sceneWindow->show();
            QVERIFY(QTest::qWaitForWindowExposed(sceneWindow));
        } else {
            windows->settingsWindow.show();
            makeActive(windows->settingsWindow);
            QVERIFY(QTest::qWaitForWindowActive(&windows->settingsWindow));
        }
        QCOMPARE(sceneWindow->pos(), savedPlace);
        QCOMPARE(sceneWindow->size(), QSize(75, 89));
        QCOMPARE(sceneWindow->isVisible(), sceneShown);
        windows->player.requests.clear();
    }

    static void addSceneRows(const char *command) {
        QTest::newRow(QByteArray(command).append(", scene shown")) << true;
        QTest::newRow(QByteArray(command).append(", scene hidden")) << false;
    }

  private slots:
    void init() {
        reportedErrors().clear();
        ProgramWindows::writeSettings(placedAt(savedPlace));
        windows = std::make_unique<ProgramWindows>(aprilMorning);
        sceneWindow = &windows->sceneWindow;
    }
    void cleanup() {
        control<QMenu>(*sceneWindow, "menu")->hide();
        windows.reset();
        QFile::remove(ProgramWindows::settingsPath());
        QVERIFY2(reportedErrors().isEmpty(), qPrintable(reportedErrors().join('\n')));
    }

    void menuItemsInOrder_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QList<std::pair<QString, QString>> items = {
            {"makeTranslucent", "透明に表示する"},
            {"makeOpaque", "透明に表示しない"},
            {"separator", "-"},
            {"moveToTopLeft", "MAIN画面の左上に移動"},
            {"separator", "-"},
            {"showDigitalClock", "デジタル時計を表示する"},
            {"hideDigitalClock", "ﾃﾞｼﾞタル時計を表示しない"},
            {"separator", "-"},
            {"openCalendar", "カレンダー"},
            {"separator", "-"},
            {"openNotificationPanel", "おしらせタイマー"},
            {"separator", "-"},
            {"openSettings", "設定画面"},
            {"separator", "-"},
            {"startAtLogin", "ログイン時に起動する"},
            {"quit", "終了"},
        };
        for (int i = 0; i < items.size(); ++i) {
            QTest::newRow(qPrintable(items[i].first)) << i << items[i].first << items[i].second;
        }
    }
    void menuItemsInOrder() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        const QList<QAction *> items = control<QMenu>(*sceneWindow, "menu")->actions();
        QCOMPARE(items.size(), 16);
        const QAction *item = items[index];
        QCOMPARE(item->objectName(), name);
        QCOMPARE(item->isSeparator(), caption == "-");
        if (!item->isSeparator()) {
            QCOMPARE(item->text(), caption);
        }
        QCOMPARE(item->isCheckable(), name == "startAtLogin");
        QVERIFY(item->shortcut().isEmpty());
        QVERIFY(item->isEnabled());
        QVERIFY(item->isVisible());
    }

    void trayIconSharesTheMenu() {
        QSystemTrayIcon *tray = control<QSystemTrayIcon>(*sceneWindow, "trayIcon");
        QCOMPARE(tray->toolTip(), QStringLiteral("tikkel_2"));
        QCOMPARE(tray->contextMenu(), control<QMenu>(*sceneWindow, "menu"));
        QCoreApplication::processEvents(); // it shows as soon as the event loop runs
        QVERIFY(tray->isVisible());
        // The walker at hour 0 in his first step, the program's own icon.
        const QImage walker = decodeEmbeddedPicture(QStringLiteral(":/scene/walker_a_00.png"))
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(tray->icon().pixmap(walker.size()).toImage().convertToFormat(walker.format()),
                 walker);
        QCOMPARE(TrayListeners::of(*tray), 0); // a click or a double click does nothing
    }

    // The tray takes the icon painter's picture for its slot, pixel for pixel: the 32-pixel walker
    // smoothed down into a slot of 22, as trayer's, blurs the hour on his cap.
    void trayIconOffersEveryPaintedSize_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QTest::newRow(qPrintable(QString::number(size))) << size;
        }
    }
    void trayIconOffersEveryPaintedSize() {
        QFETCH(int, size);
        const QIcon icon = control<QSystemTrayIcon>(*sceneWindow, "trayIcon")->icon();
        const QImage painted =
            QImage(QStringLiteral(TEKUTEKU_SOURCE_DIR "/assets/icons/tekuteku-%1.png").arg(size))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(icon.pixmap(QSize(size, size)).toImage().convertToFormat(painted.format()),
                 painted);
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    }

    void translucency_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("sceneShown");
        QTest::addColumn<int>("alpha");
        QTest::newRow("translucent, scene shown") << QStringList{"makeTranslucent"} << true << 70;
        QTest::newRow("translucent, scene hidden") << QStringList{"makeTranslucent"} << false << 70;
        QTest::newRow("opaque, scene shown") << QStringList{"makeOpaque"} << true << 255;
        QTest::newRow("opaque, scene hidden") << QStringList{"makeOpaque"} << false << 255;
        QTest::newRow("translucent, then opaque")
            << QStringList{"makeTranslucent", "makeOpaque"} << true << 255;
    }
    void translucency() {
        QFETCH(QStringList, commands);
        QFETCH(bool, sceneShown);
        QFETCH(int, alpha);
        prepare(sceneShown);
        QCOMPARE(sceneWindow->windowOpacity(), 1.0);
        for (const QString &command : commands) {
            choose(qPrintable(command));
        }
        QCOMPARE(sceneWindow->windowOpacity(), alpha / 255.0);
        sceneWindow->show();
        QCOMPARE(sceneWindow->windowOpacity(), alpha / 255.0);
    }

    void toTheTopLeftCorner_data() {
        QTest::addColumn<bool>("sceneShown");
        addSceneRows("moveToTopLeft");
    }
    void toTheTopLeftCorner() {
        QFETCH(bool, sceneShown);
        prepare(sceneShown);
        choose("moveToTopLeft");
        QCOMPARE(sceneWindow->pos(), QPoint(0, 0));
        sceneWindow->show();
        QCOMPARE(sceneWindow->pos(), QPoint(0, 0));
        QCOMPARE(windows->saves(), 0);
    }

    void digitalClockOnAndOff_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("sceneShown");
        QTest::addColumn<bool>("clockHidden"); // the hide clock box afterwards
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("sizeAfterTick");
        QTest::newRow("hiding the clock, scene shown")
            << "hideDigitalClock" << true << true << QSize(75, 74) << QSize(75, 75);
        QTest::newRow("hiding the clock, scene hidden")
            << "hideDigitalClock" << false << true << QSize(75, 74) << QSize(75, 75);
        QTest::newRow("showing the clock, scene shown")
            << "showDigitalClock" << true << false << QSize(75, 89) << QSize(75, 89);
        QTest::newRow("showing the clock, scene hidden")
            << "showDigitalClock" << false << false << QSize(75, 89) << QSize(75, 89);
    }
    void digitalClockOnAndOff() {
        QFETCH(QString, command);
        QFETCH(bool, sceneShown);
        QFETCH(bool, clockHidden);
        QFETCH(QSize, size);
        QFETCH(QSize, sizeAfterTick);
        prepare(sceneShown);
        // Start from the other setting.
        control<QCheckBox>(windows->settingsWindow, "hideClockBox")->setChecked(!clockHidden);
        sceneWindow->sceneTick();
        QCOMPARE(sceneWindow->clockReadout().isVisible(), clockHidden);

        choose(qPrintable(command));

        QCOMPARE(control<QCheckBox>(windows->settingsWindow, "hideClockBox")->isChecked(),
                 clockHidden);
        QCOMPARE(sceneWindow->size(), size);
        QCOMPARE(sceneWindow->clockReadout().isVisible(), !clockHidden);
        sceneWindow->showDateReadout();
        QCOMPARE(sceneWindow->dateReadout().isVisible(), !clockHidden);
        QCOMPARE(windows->saves(), 0);
        sceneWindow->sceneTick();
        QCOMPARE(sceneWindow->size(), sizeAfterTick);
        sceneWindow->show();
        QCOMPARE(sceneWindow->size(), sizeAfterTick);
    }

    // Chosen from the tray menu while the notification panel fills the window: the window
    // shrinks with the panel still showing, the tick leaves the size alone while the panel
    // shows, and "おしらせタイマー" brings the panel size back.
    void digitalClockCommandsWhileThePanelShows() {
        prepare(true);
        choose("openNotificationPanel");
        QCOMPARE(sceneWindow->size(), QSize(320, 224));
        for (const auto &[command, size] : {std::pair{"showDigitalClock", QSize(75, 89)},
                                            std::pair{"hideDigitalClock", QSize(75, 74)}}) {
            choose(command);
            QCOMPARE(sceneWindow->size(), size);
            QVERIFY(notificationPanelOpen(*sceneWindow));
            sceneWindow->sceneTick();
            QCOMPARE(sceneWindow->size(), size);
        }
        choose("openNotificationPanel");
        QCOMPARE(sceneWindow->size(), QSize(320, 224));
    }

    void calendarShowsModally_data() {
        QTest::addColumn<bool>("sceneShown");
        addSceneRows("openCalendar");
    }
    // The command waits for the calendar, which shows in front, in the always-on-top band where
    // the scene and the settings window are.
    void calendarShowsModally() {
        QFETCH(bool, sceneShown);
        prepare(sceneShown);
        CalendarWindow &calendar = windows->calendar();
        bool sawItInFront = false;
        QTimer::singleShot(0, &calendar, [&] {
            sawItInFront = QTest::qWaitForWindowActive(&calendar) &&
                           calendar.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                           calendar.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            calendar.close();
        });
        choose("openCalendar"); // returns once the calendar has closed
        QVERIFY(sawItInFront);
        QVERIFY(calendar.isHidden());
        QCOMPARE(sceneWindow->isVisible(), sceneShown);
        QCOMPARE(sceneWindow->geometry(), QRect(savedPlace, QSize(75, 89)));
        QCOMPARE(windows->saves(), 0);
    }

    // The notification panel exists only while it shows: the ticks do not make it; opened, it
    // shows the last tick's time and the day's date; closed, it is gone once the event loop comes
    // round, and opened again it shows what it showed before.
    void notificationPanelExistsOnlyWhileItShows() {
        ProgramWindows fresh(aprilMorning);
        SceneWindow &scene = fresh.sceneWindow;
        scene.sceneTick();
        scene.clockTick();
        QVERIFY(!scene.findChild<QWidget *>(QStringLiteral("notificationPanel")));

        scene.openNotificationPanel();
        QCOMPARE(control<QLabel>(*panelOf(scene), "panelClock")->text(), QStringLiteral("9:30:00"));
        QCOMPARE(control<QLabel>(*panelOf(scene), "noteDateLabel")->text(),
                 dateLabel(aprilMorning.date()));
        timeBox(*panelOf(scene), "hour")->setEditText(QStringLiteral("07"));
        timeBox(*panelOf(scene), "minute")->setEditText(QStringLiteral("5"));
        QTest::mouseClick(control<QPushButton>(*panelOf(scene), "armButton"), Qt::LeftButton);
        QVERIFY(!notificationPanelOpen(scene));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!scene.findChild<QWidget *>(QStringLiteral("notificationPanel")));

        scene.openNotificationPanel();
        QCOMPARE(timeBox(*panelOf(scene), "hour")->currentText(), QStringLiteral("7"));
        QCOMPARE(timeBox(*panelOf(scene), "minute")->currentText(), QStringLiteral("5"));
        QCOMPARE(control<QLabel>(*panelOf(scene), "noteDateLabel")->text(),
                 dateLabel(aprilMorning.date()));
    }

    // The calendar costs nothing at start-up: it is made when it is first chosen.
    void calendarIsMadeAtItsFirstShowing() {
        prepare(true);
        QVERIFY(!windows->program.calendarMade());
        QTimer::singleShot(0, sceneWindow, [this] { windows->calendar().close(); });
        choose("openCalendar");
        QVERIFY(windows->program.calendarMade());
        QVERIFY(windows->calendar().isHidden());
    }

    // While the calendar shows, the scene takes the pointer as before: a right click on the
    // walker opens the menu.
    void sceneMenuOpensWhileTheCalendarShows() {
        prepare(true);
        CalendarWindow &calendar = windows->calendar();
        bool menuOpened = false;
        QTimer::singleShot(0, &calendar, [&] {
            if (QTest::qWaitForWindowActive(&calendar)) {
                QTest::mouseClick(sceneWindow->windowHandle(), Qt::RightButton, {}, QPoint(30, 35));
                menuOpened = control<QMenu>(*sceneWindow, "menu")->isVisible();
                control<QMenu>(*sceneWindow, "menu")->hide();
            }
            calendar.close();
        });
        choose("openCalendar");
        QVERIFY(menuOpened);
    }

    // The tray menu stays usable while the calendar is open: a second showing is refused.
    void calendarChosenWhileOpenIsRefused() {
        prepare(true);
        CalendarWindow &calendar = windows->calendar();
        QStringList errorsWhileOpen;
        bool stillOpen = false;
        QTimer::singleShot(0, &calendar, [&] {
            choose("openCalendar");
            errorsWhileOpen = std::exchange(reportedErrors(), {});
            stillOpen = calendar.isVisible();
            calendar.close();
        });
        choose("openCalendar");
        QCOMPARE(errorsWhileOpen, QStringList{"表示中のウィンドウをモーダルにできません"});
        QVERIFY(stillOpen);
        QVERIFY(calendar.isHidden());
    }

    void notificationPanelOpensCentred_data() {
        QTest::addColumn<bool>("sceneShown");
        addSceneRows("openNotificationPanel");
    }
    void notificationPanelOpensCentred() {
        QFETCH(bool, sceneShown);
        prepare(sceneShown);
        choose("openNotificationPanel");
        QVERIFY(!panelOf(*sceneWindow)->isHidden());
        QCOMPARE(sceneWindow->size(), QSize(320, 224));
        QVERIFY(sceneWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        sceneWindow->show(); // a hidden window is centred as it shows
        const QRect workArea = sceneWindow->screen()->availableGeometry();
        QCOMPARE(sceneWindow->pos(), QPoint(workArea.x() + (workArea.width() - 320) / 2,
                                            workArea.y() + (workArea.height() - 224) / 2));
        QCOMPARE(windows->saves(), 0);
    }

    void settingsCommandSavesFirst_data() {
        QTest::addColumn<bool>("sceneShown");
        addSceneRows("openSettings");
    }
    void settingsCommandSavesFirst() {
        QFETCH(bool, sceneShown);
        prepare(sceneShown);
        QFile::remove(ProgramWindows::settingsPath());
        ShowWitness witness(windows->settingsWindow, *windows);

        choose("openSettings");

        QCOMPARE(windows->player.fileNames(), QStringList{"Tori1.wav"});
        QVERIFY(!ProgramWindows::settingsBytes().isEmpty());
        QVERIFY(windows->settingsWindow.isVisible());
        QVERIFY(sceneWindow->isHidden());
        QVERIFY(control<QSystemTrayIcon>(*sceneWindow, "trayIcon")->isVisible());
        if (sceneShown) {
            // The save chirped and wrote the file before the settings window showed.
            QCOMPARE(witness.soundsAtShow, QList<QStringList>{{"Tori1.wav"}});
            QCOMPARE(witness.fileAtShow, QList<bool>{true});
        } else {
            QVERIFY(witness.soundsAtShow.isEmpty()); // it was showing already
        }
    }

    void endSavesAndQuits_data() {
        QTest::addColumn<bool>("sceneShown");
        addSceneRows("quit");
    }
    void endSavesAndQuits() {
        QFETCH(bool, sceneShown);
        prepare(sceneShown);
        QFile::remove(ProgramWindows::settingsPath());
        const int quits = quitRequestsDuring([this] { choose("quit"); });
        QCOMPARE(quits, 1);
        QCOMPARE(windows->player.fileNames(), QStringList{"Tori1.wav"});
        QVERIFY(!ProgramWindows::settingsBytes().isEmpty());
        QVERIFY(sceneWindow->isHidden());
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    keepReportedErrors();
    TestSceneCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_scene_commands.moc"
