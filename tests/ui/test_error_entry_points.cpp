#include "core/settings/SettingsCodec.h"
#include "support/ActiveWindow.h"
#include "support/Controls.h"
#include "support/ProgramWindows.h"
#include "support/QuitRequests.h"
#include "support/ReportedErrors.h"
#include "ui/notify/NotificationPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

const QDateTime aprilMorning(QDate(2024, 4, 9), QTime(9, 30, 0));
const QPoint savedPlace(300, 200);
const QPoint onThePath(55, 50);

} // namespace

// A save that fails, reached from each kind of entry from Qt into the program: the error stops
// at the guard of that entry and shows one error box, the windows stay as they were and keep
// working, and the same action saves once set.DATA can be written again.
class TestErrorEntryPoints : public QObject {
    Q_OBJECT

  public:
    enum Entry {
        Register,     // "登録" on the notification panel
        Start,        // START, once the usage explanation has been confirmed
        ConfirmStart, // "確認して　ＳＴＡＲＴ"
        End,          // END of the settings window
        FocusChange,  // the focus leaving a setting, by the Tab key
        SceneClose,   // a close request to the scene window
        MenuEnd,      // "終了"
        MenuSettings, // "設定画面"
        LeftRelease,  // the left button released over the scene
    };
    Q_ENUM(Entry)

  private:
    std::unique_ptr<ProgramWindows> windows;
    SceneWindow *sceneWindow = nullptr;
    SettingsWindow *settingsWindow = nullptr;

    void choose(const char *name) {
        control<QAction>(*control<QMenu>(*sceneWindow, "menu"), name)->trigger();
    }

    void prepare(Entry entry, bool settingsShown) {
        if (entry == Start) {
            // START goes straight to the scene once the usage explanation has been confirmed.
            windows->session.load();
            settingsWindow->confirmAndStart();
            sceneWindow->hide();
        }
        sceneWindow->sceneTick();
        if (settingsShown) {
            settingsWindow->show();
            makeActive(*settingsWindow);
            QVERIFY(QTest::qWaitForWindowActive(settingsWindow));
            QCOMPARE(sceneWindow->pos(), savedPlace);
        } else {
            sceneWindow->move(savedPlace);
            sceneWindow->show();
            QVERIFY(QTest::qWaitForWindowExposed(sceneWindow));
        }
        if (entry == Register) {
            choose("openNotificationPanel");
        } else if (entry == Start) {
            // Pressed with the focus on a setting, START and END would save once more for the
            // focus leaving it (and show a second box): the focus waits on the button instead.
            control<QPushButton>(*settingsWindow, "startButton")->setFocus();
        } else if (entry == End) {
            control<QPushButton>(*settingsWindow, "endButton")->setFocus();
        } else if (entry == ConfirmStart) {
            QTest::mouseClick(control<QPushButton>(*settingsWindow, "startButton"),
                              Qt::LeftButton); // shows the usage explanation
            QVERIFY(!control<QFrame>(*settingsWindow, "usageExplanation")->isHidden());
            QCOMPARE(QApplication::focusWidget(),
                     control<QPushButton>(*settingsWindow, "confirmStartButton"));
        }
    }

    void attempt(Entry entry) {
        switch (entry) {
        case Register:
            sceneWindow->openNotificationPanel();
            QTest::mouseClick(control<QPushButton>(*panelOf(*sceneWindow), "armButton"),
                              Qt::LeftButton);
            break;
        case Start:
            QTest::mouseClick(control<QPushButton>(*settingsWindow, "startButton"), Qt::LeftButton);
            break;
        case ConfirmStart:
            QTest::mouseClick(control<QPushButton>(*settingsWindow, "confirmStartButton"),
                              Qt::LeftButton);
            break;
        case End:
            QTest::mouseClick(control<QPushButton>(*settingsWindow, "endButton"), Qt::LeftButton);
            break;
        case FocusChange:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case SceneClose:
            sceneWindow->close();
            break;
        case MenuEnd:
            choose("quit");
            break;
        case MenuSettings:
            choose("openSettings");
            break;
        case LeftRelease:
            QTest::mouseClick(sceneWindow->windowHandle(), Qt::LeftButton, {}, onThePath);
            break;
        }
    }

    // What the failed attempt left undone, where the entry had more steps after its save.
    void checkStepsAfterTheSave(Entry entry, bool saved) {
        switch (entry) {
        case Register:
            QCOMPARE(!notificationPanelOpen(*sceneWindow), saved);
            QCOMPARE(sceneWindow->size(), saved ? QSize(75, 89) : QSize(320, 224));
            break;
        case ConfirmStart:
            QCOMPARE(control<QFrame>(*settingsWindow, "usageExplanation")->isHidden(), saved);
            break;
        case FocusChange:
            // The focus moved on all the same; the next Tab leaves the next setting.
            QCOMPARE(QApplication::focusWidget(),
                     saved ? control<QCheckBox>(*settingsWindow, "fixSeasonBox")
                           : static_cast<QWidget *>(
                                 control<QCheckBox>(*settingsWindow, "hideClockBox")));
            break;
        case LeftRelease:
            QCOMPARE(sceneWindow->pos(), savedPlace);
            break;
        default:
            break;
        }
    }

  private slots:
    void init() {
        reportedErrors().clear();
        ProgramWindows::writeSettings(placedAt(savedPlace));
        windows = std::make_unique<ProgramWindows>(aprilMorning);
        sceneWindow = &windows->sceneWindow;
        settingsWindow = &windows->settingsWindow;
    }
    void cleanup() {
        windows.reset();
        QDir().rmdir(ProgramWindows::settingsPath());
        QFile::remove(ProgramWindows::settingsPath());
    }

    void failedSaveStopsAtTheEntry_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<bool>("settingsShown"); // else the scene shows
        QTest::addColumn<bool>("sceneAfterSave");
        QTest::addColumn<bool>("settingsAfterSave");
        QTest::addColumn<int>("quitsAfterSave");
        QTest::newRow("登録") << Register << false << true << false << 0;
        QTest::newRow("START") << Start << true << true << false << 0;
        QTest::newRow("確認して　ＳＴＡＲＴ") << ConfirmStart << true << true << false << 0;
        QTest::newRow("END") << End << true << false << false << 1;
        QTest::newRow("focus leaving a setting") << FocusChange << true << false << true << 0;
        QTest::newRow("close request of the scene window")
            << SceneClose << false << false << false << 1;
        QTest::newRow("終了") << MenuEnd << false << false << false << 1;
        QTest::newRow("設定画面") << MenuSettings << false << false << true << 0;
        QTest::newRow("left release over the scene") << LeftRelease << false << true << false << 0;
    }
    void failedSaveStopsAtTheEntry() {
        QFETCH(Entry, entry);
        QFETCH(bool, settingsShown);
        QFETCH(bool, sceneAfterSave);
        QFETCH(bool, settingsAfterSave);
        QFETCH(int, quitsAfterSave);
        prepare(entry, settingsShown);
        QVERIFY(reportedErrors().isEmpty());
        const QString path = ProgramWindows::settingsPath();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path)); // a folder where the file should be
        windows->player.requests.clear();

        QCOMPARE(quitRequestsDuring([&] { attempt(entry); }), 0);

        QCOMPARE(reportedErrors().size(), 1);
        QVERIFY2(
            reportedErrors().first().startsWith("ファイル \"" + path + "\" を作成できません。"),
            qPrintable(reportedErrors().first()));
        QCOMPARE(windows->saves(), 1); // the chirp starts before the write fails
        QCOMPARE(sceneWindow->isVisible(), !settingsShown);
        QCOMPARE(settingsWindow->isVisible(), settingsShown);
        checkStepsAfterTheSave(entry, false);

        QVERIFY(QDir().rmdir(path));
        reportedErrors().clear();
        windows->player.requests.clear();

        QCOMPARE(quitRequestsDuring([&] { attempt(entry); }), quitsAfterSave);

        QVERIFY2(reportedErrors().isEmpty(), qPrintable(reportedErrors().join('\n')));
        QCOMPARE(windows->saves(), 1);
        QVERIFY(!ProgramWindows::settingsBytes().isEmpty());
        QCOMPARE(sceneWindow->isVisible(), sceneAfterSave);
        QCOMPARE(settingsWindow->isVisible(), settingsAfterSave);
        checkStepsAfterTheSave(entry, true);
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    keepReportedErrors();
    TestErrorEntryPoints test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_error_entry_points.moc"
