#include "core/scene/TimeTexts.h"
#include "core/settings/SettingsCodec.h"
#include "support/ProgramWindows.h"
#include "support/QuitRequests.h"
#include "ui/EmbeddedPicture.h"
#include "ui/HandlerGuard.h"
#include "ui/notify/NotificationPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QStringList reportedErrors;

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
    TForm1 *form = nullptr;

    void choose(const char *name) {
        QAction *item = form->PopupMenu1->findChild<QAction *>(name);
        QVERIFY2(item, name);
        item->trigger();
    }

    // The scene at its compact size at the saved place: on screen, or hidden behind the
    // settings window, which has loaded the settings on becoming active.
    void prepare(bool sceneShown) {
        form->Timer1Timer();
        if (sceneShown) {
            form->move(savedPlace);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
        } else {
            windows->form2.show();
            QApplication::setActiveWindow(&windows->form2);
            QVERIFY(QTest::qWaitForWindowActive(&windows->form2));
        }
        QCOMPARE(form->pos(), savedPlace);
        QCOMPARE(form->size(), QSize(75, 89));
        QCOMPARE(form->isVisible(), sceneShown);
        windows->player.requests.clear();
    }

    static void addSceneRows(const char *command) {
        QTest::newRow(QByteArray(command).append(", scene shown")) << true;
        QTest::newRow(QByteArray(command).append(", scene hidden")) << false;
    }

  private slots:
    void init() {
        reportedErrors.clear();
        ProgramWindows::writeSettings(placedAt(savedPlace));
        windows = std::make_unique<ProgramWindows>(aprilMorning);
        form = &windows->form1;
    }
    void cleanup() {
        form->PopupMenu1->hide();
        windows.reset();
        QFile::remove(ProgramWindows::settingsPath());
        QVERIFY2(reportedErrors.isEmpty(), qPrintable(reportedErrors.join('\n')));
    }

    void menuItemsInOrder_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QList<std::pair<QString, QString>> items = {
            {"N13", "透明に表示する"},
            {"N15", "透明に表示しない"},
            {"N14", "-"},
            {"N2", "MAIN画面の左上に移動"},
            {"N7", "-"},
            {"N6", "デジタル時計を表示する"},
            {"N8", "ﾃﾞｼﾞタル時計を表示しない"},
            {"N10", "-"},
            {"N9", "カレンダー"},
            {"N11", "-"},
            {"N12", "おしらせタイマー"},
            {"N4", "-"},
            {"N3", "設定画面"},
            {"N5", "-"},
            {"N1", "終了"},
        };
        for (int i = 0; i < items.size(); ++i) {
            QTest::newRow(qPrintable(items[i].first)) << i << items[i].first << items[i].second;
        }
    }
    void menuItemsInOrder() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        const QList<QAction *> items = form->PopupMenu1->actions();
        QCOMPARE(items.size(), 15);
        const QAction *item = items[index];
        QCOMPARE(item->objectName(), name);
        QCOMPARE(item->isSeparator(), caption == "-");
        if (!item->isSeparator()) {
            QCOMPARE(item->text(), caption);
        }
        QVERIFY(!item->isCheckable());
        QVERIFY(item->shortcut().isEmpty());
        QVERIFY(item->isEnabled());
        QVERIFY(item->isVisible());
    }

    void trayIconSharesTheMenu() {
        QSystemTrayIcon *tray = form->TrayIcon1;
        QCOMPARE(tray->toolTip(), QStringLiteral("tikkel_2"));
        QCOMPARE(tray->contextMenu(), form->PopupMenu1);
        QCoreApplication::processEvents(); // it shows as soon as the event loop runs
        QVERIFY(tray->isVisible());
        // The walker at hour 0 in his first step, the program's own icon.
        const QImage walker = decodeEmbeddedPicture(QStringLiteral(":/scene/walker_a_00.png"))
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(tray->icon().pixmap(walker.size()).toImage().convertToFormat(walker.format()),
                 walker);
        QCOMPARE(TrayListeners::of(*tray), 0); // a click or a double click does nothing
    }

    void translucency_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("sceneShown");
        QTest::addColumn<int>("alpha");
        QTest::newRow("N13, scene shown") << QStringList{"N13"} << true << 70;
        QTest::newRow("N13, scene hidden") << QStringList{"N13"} << false << 70;
        QTest::newRow("N15, scene shown") << QStringList{"N15"} << true << 255;
        QTest::newRow("N15, scene hidden") << QStringList{"N15"} << false << 255;
        QTest::newRow("N13 then N15: blending stays on at 255")
            << QStringList{"N13", "N15"} << true << 255;
    }
    void translucency() {
        QFETCH(QStringList, commands);
        QFETCH(bool, sceneShown);
        QFETCH(int, alpha);
        prepare(sceneShown);
        QVERIFY(!form->alphaBlend);
        QCOMPARE(form->windowOpacity(), 1.0);
        for (const QString &command : commands) {
            choose(qPrintable(command));
        }
        QVERIFY(form->alphaBlend);
        QCOMPARE(form->alphaBlendValue, alpha);
        QCOMPARE(form->windowOpacity(), alpha / 255.0);
        form->show();
        QCOMPARE(form->windowOpacity(), alpha / 255.0);
    }

    void toTheTopLeftCorner_data() {
        QTest::addColumn<bool>("sceneShown");
        addSceneRows("N2");
    }
    void toTheTopLeftCorner() {
        QFETCH(bool, sceneShown);
        prepare(sceneShown);
        choose("N2");
        QCOMPARE(form->pos(), QPoint(0, 0));
        form->show();
        QCOMPARE(form->pos(), QPoint(0, 0));
        QCOMPARE(windows->saves(), 0);
    }

    void digitalClockOnAndOff_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("sceneShown");
        QTest::addColumn<bool>("clockHidden"); // CheckBox2 afterwards
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("sizeAfterTick");
        QTest::newRow("N8, scene shown") << "N8" << true << true << QSize(75, 74) << QSize(75, 75);
        QTest::newRow("N8, scene hidden")
            << "N8" << false << true << QSize(75, 74) << QSize(75, 75);
        QTest::newRow("N6, scene shown") << "N6" << true << false << QSize(75, 89) << QSize(75, 89);
        QTest::newRow("N6, scene hidden")
            << "N6" << false << false << QSize(75, 89) << QSize(75, 89);
    }
    void digitalClockOnAndOff() {
        QFETCH(QString, command);
        QFETCH(bool, sceneShown);
        QFETCH(bool, clockHidden);
        QFETCH(QSize, size);
        QFETCH(QSize, sizeAfterTick);
        prepare(sceneShown);
        // Start from the other setting.
        windows->form2.CheckBox2->setChecked(!clockHidden);
        form->Timer1Timer();
        QCOMPARE(form->Edit1->isHidden(), !clockHidden);

        choose(qPrintable(command));

        QCOMPARE(windows->form2.CheckBox2->isChecked(), clockHidden);
        QCOMPARE(form->size(), size);
        QCOMPARE(form->Edit1->isHidden(), clockHidden);
        QCOMPARE(form->Edit2->isHidden(), clockHidden);
        QCOMPARE(windows->saves(), 0);
        form->Timer1Timer();
        QCOMPARE(form->size(), sizeAfterTick);
        form->show();
        QCOMPARE(form->size(), sizeAfterTick);
    }

    // Chosen from the tray menu while the notification panel fills the window: the window
    // shrinks with the panel still showing, the tick leaves the size alone while the panel
    // shows, and "おしらせタイマー" brings the panel size back.
    void digitalClockCommandsWhileThePanelShows() {
        prepare(true);
        choose("N12");
        QCOMPARE(form->size(), QSize(320, 224));
        for (const auto &[command, size] :
             {std::pair{"N6", QSize(75, 89)}, std::pair{"N8", QSize(75, 74)}}) {
            choose(command);
            QCOMPARE(form->size(), size);
            QVERIFY(!form->Panel5->isHidden());
            form->Timer1Timer();
            QCOMPARE(form->size(), size);
        }
        choose("N12");
        QCOMPARE(form->size(), QSize(320, 224));
    }

    void calendarShowsModally_data() {
        QTest::addColumn<bool>("sceneShown");
        addSceneRows("N9");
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
        choose("N9"); // returns once the calendar has closed
        QVERIFY(sawItInFront);
        QVERIFY(calendar.isHidden());
        QCOMPARE(form->isVisible(), sceneShown);
        QCOMPARE(form->geometry(), QRect(savedPlace, QSize(75, 89)));
        QCOMPARE(windows->saves(), 0);
    }

    // The notification panel is not made with the window: the first tick makes it, after the
    // first window is on the screen, with the day's date on it.
    void notificationPanelIsMadeAtTheFirstTick() {
        ProgramWindows fresh(aprilMorning);
        QVERIFY(!fresh.form1.Panel5.made());
        fresh.form1.Timer2Timer();
        QVERIFY(fresh.form1.Panel5.made());
        QVERIFY(fresh.form1.Panel5->isHidden());
        QCOMPARE(fresh.form1.Panel5->Label6->text(), QStringLiteral("9:30:00"));
        QCOMPARE(fresh.form1.Panel5->Label7->text(), dateLabel(aprilMorning.date()));
    }

    // The calendar costs nothing at start-up: it is made when it is first chosen.
    void calendarIsMadeAtItsFirstShowing() {
        prepare(true);
        QVERIFY(!windows->form1.calendarWindow.made());
        QTimer::singleShot(0, form, [this] { windows->calendar().close(); });
        choose("N9");
        QVERIFY(windows->form1.calendarWindow.made());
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
                QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, QPoint(30, 35));
                menuOpened = form->PopupMenu1->isVisible();
                form->PopupMenu1->hide();
            }
            calendar.close();
        });
        choose("N9");
        QVERIFY(menuOpened);
    }

    // The tray menu stays usable while the calendar is open: a second showing is refused.
    void calendarChosenWhileOpenIsRefused() {
        prepare(true);
        CalendarWindow &calendar = windows->calendar();
        QStringList errorsWhileOpen;
        bool stillOpen = false;
        QTimer::singleShot(0, &calendar, [&] {
            choose("N9");
            errorsWhileOpen = std::exchange(reportedErrors, {});
            stillOpen = calendar.isVisible();
            calendar.close();
        });
        choose("N9");
        QCOMPARE(errorsWhileOpen, QStringList{"表示中のウィンドウをモーダルにできません"});
        QVERIFY(stillOpen);
        QVERIFY(calendar.isHidden());
    }

    void notificationPanelOpensCentred_data() {
        QTest::addColumn<bool>("sceneShown");
        addSceneRows("N12");
    }
    void notificationPanelOpensCentred() {
        QFETCH(bool, sceneShown);
        prepare(sceneShown);
        choose("N12");
        QVERIFY(!form->Panel5->isHidden());
        QCOMPARE(form->size(), QSize(320, 224));
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        form->show(); // a hidden window is centred as it shows
        const QRect workArea = form->screen()->availableGeometry();
        QCOMPARE(form->pos(), QPoint(workArea.x() + (workArea.width() - 320) / 2,
                                     workArea.y() + (workArea.height() - 224) / 2));
        QCOMPARE(windows->saves(), 0);
    }

    void settingsCommandSavesFirst_data() {
        QTest::addColumn<bool>("sceneShown");
        addSceneRows("N3");
    }
    void settingsCommandSavesFirst() {
        QFETCH(bool, sceneShown);
        prepare(sceneShown);
        QFile::remove(ProgramWindows::settingsPath());
        ShowWitness witness(windows->form2, *windows);

        choose("N3");

        QCOMPARE(windows->player.fileNames(), QStringList{"Tori1.wav"});
        QVERIFY(!ProgramWindows::settingsBytes().isEmpty());
        QVERIFY(windows->form2.isVisible());
        QVERIFY(form->isHidden());
        QVERIFY(form->TrayIcon1->isVisible());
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
        addSceneRows("N1");
    }
    void endSavesAndQuits() {
        QFETCH(bool, sceneShown);
        prepare(sceneShown);
        QFile::remove(ProgramWindows::settingsPath());
        const int quits = quitRequestsDuring([this] { choose("N1"); });
        QCOMPARE(quits, 1);
        QCOMPARE(windows->player.fileNames(), QStringList{"Tori1.wav"});
        QVERIFY(!ProgramWindows::settingsBytes().isEmpty());
        QVERIFY(form->isHidden());
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    setErrorReporter([](const QString &message) { reportedErrors << message; });
    TestSceneCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_scene_commands.moc"
