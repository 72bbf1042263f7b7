/*
 * These tests drive the notification of a clock program through its real windows, from arming and
 * firing to acknowledging, and check the panel, the window's place and the settings file. Time
 * comes from a clock the tests set, and a tick is a direct call to clockTick, so a test decides
 * which minute arrives. Each test gets a new ProgramWindows and no settings file; a test that
 * needs saved settings writes the file and then loads it. The watched state reads OFF, ON when
 * armed and ONN once fired, and a fired notification is stored as ON. Because opening the panel
 * changes what is on screen, tests check whether it is open before they look inside it.
 */
#include "core/notify/NotificationRules.h"
#include "support/Controls.h"
#include "support/FirstDifference.h"
#include "support/ProgramWindows.h"
#include "ui/Fonts.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/settings/ColourSwatch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

const QDateTime noon(QDate(2024, 3, 7), QTime(12, 0, 0));

// Gives the top left corner that centres a window of this size in the screen's work area, which
// leaves out task bars. In a work area of 1920 by 1040 at the origin, 320 by 224 lands at (800,
// 408). The division drops a remainder, so expected and actual places must round alike.
QPoint centredIn(const QWidget &window, QSize size) {
    const QRect workArea = window.screen()->availableGeometry();
    return {workArea.x() + (workArea.width() - size.width()) / 2,
            workArea.y() + (workArea.height() - size.height()) / 2};
}

// Writes the whole file with CRLF line ends. Counting lines from zero, left and top are 5 and 6,
// hour and minute 9 and 10, and the state 12; the tests use the same indexes with settingsLines.
// The hour and minute are byte strings so that a test can store text such as "07" or " 5"
// unchanged.
QByteArray settingsFile(int left, int top, const QByteArray &hour, const QByteArray &minute,
                        const QByteArray &state) {
    return "1\r\n0\r\n0\r\n1\r\n1\r\n" + QByteArray::number(left) + "\r\n" +
           QByteArray::number(top) + "\r\n15793151\r\n\r\n" + hour + "\r\n" + minute + "\r\n\r\n" +
           state + "\r\n";
}

QList<QByteArray> settingsLines() {
    // Splitting at the line feed leaves the carriage return on each line, so expected values end
    // in "\r" or are compared with startsWith.
    return ProgramWindows::settingsBytes().split('\n');
}

// Includes last itself and pads nothing: 23 gives the 24 texts "0" to "23".
QStringList numbersUpTo(int last) {
    QStringList numbers;
    for (int number = 0; number <= last; ++number) {
        numbers << QString::number(number);
    }
    return numbers;
}

QStringList itemsOf(const QComboBox &box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) {
        items << box.itemText(i);
    }
    return items;
}

// How the scene window stands once the notification panel shows.
struct PanelShowing {
    QRect geometry;
    // What the widget reports, kept apart from the flags of the native window behind it, since the
    // two can differ.
    Qt::WindowFlags flags;
    Qt::WindowFlags platformFlags;
    bool active = false;
};

// The scene shown at its saved place, armed for noon by a settings load, which raises nothing,
// behind the active settings window; then at noon the panel is shown one way or another.
void showPanel(const std::function<void(SceneWindow &)> &way, PanelShowing &shown) {
    // The result comes back through a parameter because QVERIFY leaves a function with a plain
    // return, which needs void. If a check here fails, shown keeps its default values and the
    // caller goes on.
    writeFileBytes(ProgramWindows::settingsPath(), settingsFile(300, 200, "12", "0", "ON"));
    // The clock already stands at noon, the armed minute, so a single clockTick is enough to fire.
    ProgramWindows windows(noon);
    windows.settingsWindow.show();
    windows.session.load();
    windows.sceneWindow.show();
    windows.settingsWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&windows.settingsWindow));
    QVERIFY(!windows.sceneWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    way(windows.sceneWindow);
    // Lets pending window events arrive before the geometry, flags and activation are read. The
    // values are copied out because these windows are destroyed when the function returns.
    QCoreApplication::processEvents();
    shown.geometry = windows.sceneWindow.geometry();
    shown.flags = windows.sceneWindow.windowFlags();
    shown.platformFlags = windows.sceneWindow.windowHandle()->flags();
    shown.active = windows.sceneWindow.isActiveWindow();
}

} // namespace

class TestNotification : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramWindows> program;
    // Points into *program, so it is valid only while that object lives. init sets it again for
    // each test.
    SceneWindow *sceneWindow = nullptr;
    // The panel, opened as おしらせタイマー opens it where it is not open yet.
    NotificationPanel *panel() {
        // Looking at the panel through this function can open it and so resize and move the
        // window. After arming has closed a panel, the next call opens one again, which lets a
        // test see what was kept.
        if (!notificationPanelOpen(*sceneWindow)) {
            sceneWindow->openNotificationPanel();
        }
        return panelOf(*sceneWindow);
    }

    const Notification &notification() const { return program->session.settings().notification; }

    // The clock must be set first, because the tick acts on the time it finds there.
    void tickAt(const QDateTime &moment) {
        program->clock.set(moment);
        sceneWindow->clockTick();
    }

    void runEvent(const QString &event) {
        if (event == "arm") {
            program->program.armNotification();
        } else if (event == "tick at noon") {
            tickAt(noon);
        } else if (event == "tick a second later") {
            tickAt(noon.addSecs(1));
        } else if (event == "tick next day at noon") {
            tickAt(noon.addDays(1));
        } else if (event == "tick at one") {
            // 3600 seconds after noon is 13:00, a different hour with the same minute 0.
            tickAt(noon.addSecs(3600));
        } else if (event == "acknowledge") {
            program->program.acknowledgeNotification();
        } else if (event == "save and load") {
            program->session.save();
            program->session.load();
        } else if (event == "open") {
            sceneWindow->openNotificationPanel();
        } else {
            // QFAIL returns from this function only. The test is marked as failed, though the loop
            // in stateMachine goes on to the next event.
            QFAIL(qPrintable("no such event: " + event));
        }
    }

  private slots:
    void init() {
        // Removed before the windows are created, so that they cannot pick up settings left by an
        // earlier run.
        QFile::remove(ProgramWindows::settingsPath());
        program = std::make_unique<ProgramWindows>(noon);
        sceneWindow = &program->sceneWindow;
        // The expected readouts are written with ":", so the separator is fixed here for every
        // test.
        sceneWindow->setTimeSeparator(QStringLiteral(":"));
    }
    void cleanup() {
        // The windows go before the file they use. A test that has already reset program itself is
        // fine, since resetting an empty pointer does nothing.
        program.reset();
        QFile::remove(ProgramWindows::settingsPath());
    }

    void clockTickWritesTheReadoutsAndPutsTheDateAway() {
        sceneWindow->showDateReadout();
        QVERIFY(sceneWindow->dateReadout().isVisible());
        tickAt(QDateTime(noon.date(), QTime(9, 5, 7)));
        // The readout pads the seconds but neither hour nor minute, so 09:05:07 reads 9:5:07.
        QCOMPARE(sceneWindow->clockReadout().text(), QStringLiteral("9:5:07"));
        QCOMPARE(control<QLabel>(*panel(), "panelClock")->text(), QStringLiteral("9:5:07"));
        QVERIFY(!sceneWindow->dateReadout().isVisible());

        sceneWindow->hideDigitalClock(); // the readout hides, and is written all the same
        tickAt(QDateTime(noon.date(), QTime(10, 0, 0)));
        QCOMPARE(sceneWindow->clockReadout().text(), QStringLiteral("10:0:00"));
        QCOMPARE(control<QLabel>(*panel(), "panelClock")->text(), QStringLiteral("10:0:00"));
    }

    // Each row starts from a freshly created program (watching for nothing), runs its events in
    // order and ends in the state given; the combo boxes hold 12 and 0.
    void stateMachine_data() {
        // The column "state" is what the clock tick watches and "stored" is what a save would
        // write. They differ after firing, ONN against ON, so a notification nobody acknowledged
        // is armed again by the next load.
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<bool>("firedRowShown");
        QTest::newRow("created, its minute comes") << QStringList{"tick at noon"} << "OFF"
                                                   << "OFF" << false << false;
        QTest::newRow("armed") << QStringList{"arm"} << "ON"
                               << "ON" << false << false;
        QTest::newRow("armed, its minute comes") << QStringList{"arm", "tick at noon"} << "ONN"
                                                 << "ON" << true << true;
        QTest::newRow("armed, another minute comes") << QStringList{"arm", "tick at one"} << "ON"
                                                     << "ON" << false << false;
        // The load turns ONN back into ON but neither closes the panel nor hides the fired row.
        // The following row adds a tick one day later and gets ONN again.
        QTest::newRow("fired, not acknowledged, is stored armed and fires after a load")
            << QStringList{"arm", "tick at noon", "save and load"} << "ON"
            << "ON" << true << true;
        QTest::newRow("fired, loaded, fires again the next day")
            << QStringList{"arm", "tick at noon", "save and load", "tick next day at noon"} << "ONN"
            << "ON" << true << true;
        QTest::newRow("acknowledged") << QStringList{"arm", "tick at noon", "acknowledge"} << "OFF"
                                      << "OFF" << false << false;
        QTest::newRow("acknowledged, its minute comes again")
            << QStringList{"arm", "tick at noon", "acknowledge", "tick next day at noon"} << "OFF"
            << "OFF" << false << false;
        // Arming again closes the panel but does not clear the fired row, which shows when the
        // panel is next opened. Acknowledging, two rows up, clears it.
        QTest::newRow("fired, then armed again without acknowledging")
            << QStringList{"arm", "tick at noon", "arm"} << "ON"
            << "ON" << false << true;
        QTest::newRow("panel open, its minute comes")
            << QStringList{"arm", "open", "tick at noon"} << "ONN"
            << "ON" << true << true;
    }
    void stateMachine() {
        QFETCH(QStringList, events);
        QFETCH(QString, state);
        QFETCH(QString, stored);
        QFETCH(bool, panelShown);
        QFETCH(bool, firedRowShown);
        for (const QString &event : events) {
            runEvent(event);
        }
        QCOMPARE(notificationStateText(notification().watchedState()), state);
        QCOMPARE(notificationStateText(notification().savedState()), stored);
        // Checked before the next line, because panel() opens a closed panel and would make this
        // true.
        QCOMPARE(notificationPanelOpen(*sceneWindow), panelShown);
        // The "になりました" row as the panel shows it, now or when it is next opened.
        QCOMPARE(!control<QFrame>(*panel(), "firedRow")->isHidden(), firedRowShown);
    }

    void firesOnceInItsMinute() {
        sceneWindow->show();
        program->program.armNotification();
        tickAt(noon);
        QCOMPARE(sceneWindow->size(), QSize(320, 224));
        QCOMPARE(sceneWindow->pos(), centredIn(*sceneWindow, {320, 224}));
        // Moved away from the centre so that a second firing would show. The tick at 12:00:01
        // falls in the same minute, but the state is already ONN, and the window must stay at (5,
        // 5).
        sceneWindow->move(5, 5);
        tickAt(noon.addSecs(1));
        QCOMPARE(sceneWindow->pos(), QPoint(5, 5));
        QCOMPARE(notificationStateText(notification().watchedState()), QStringLiteral("ONN"));
    }

    void acknowledgingReturnsToTheCompactWindowWhereItWas() {
        sceneWindow->show();
        sceneWindow->move(400, 300);
        program->program.armNotification();
        tickAt(noon);
        program->program.acknowledgeNotification();
        QCOMPARE(sceneWindow->pos(), QPoint(400, 300));
        // 75 by 89 is the compact window with its clock readout, against 320 by 224 with the
        // panel.
        QCOMPARE(sceneWindow->size(), QSize(75, 89));
        QVERIFY(sceneWindow->clockReadout().isVisible());
        // Acknowledging also saves, so the file already holds OFF. The line ends in a carriage
        // return, hence startsWith.
        QVERIFY(settingsLines().value(12).startsWith("OFF"));
    }

    // The saved place survives START: until the panel has been opened or the notification has
    // fired, arming leaves the window where the load put it.
    void startArmsNoonAndKeepsTheSavedPlace() {
        writeFileBytes(ProgramWindows::settingsPath(), settingsFile(300, 200, "12", "0", "OFF"));
        program->session.load();
        // START arms from the number boxes, which hold the loaded 12 and 0, so the OFF in the file
        // becomes ON while the window stays at (300, 200).
        program->settingsWindow.confirmAndStart();
        QCOMPARE(notification().watchedHour(), QStringLiteral("12"));
        QCOMPARE(notification().watchedMinute(), QStringLiteral("0"));
        QCOMPARE(notificationStateText(notification().watchedState()), QStringLiteral("ON"));
        QCOMPARE(sceneWindow->pos(), QPoint(300, 200));
        QVERIFY(sceneWindow->isVisible());
        QCOMPARE(sceneWindow->size(), QSize(75, 89));
        QCOMPARE(settingsLines().value(5), QByteArray("300\r"));
        QCOMPARE(settingsLines().value(6), QByteArray("200\r"));
    }

    void openThenArmReturnsTheWindow() {
        sceneWindow->show();
        sceneWindow->move(400, 300);
        sceneWindow->openNotificationPanel();
        QCOMPARE(sceneWindow->size(), QSize(320, 224));
        QVERIFY(notificationPanelOpen(*sceneWindow));
        QCOMPARE(sceneWindow->pos(), centredIn(*sceneWindow, {320, 224}));
        // Arming closes the panel, and closing it brings back the place noted when it opened,
        // (400, 300), instead of leaving the window centred.
        program->program.armNotification();
        QCOMPARE(sceneWindow->pos(), QPoint(400, 300));
        QCOMPARE(sceneWindow->size(), QSize(75, 89));
        QVERIFY(!notificationPanelOpen(*sceneWindow));
    }

    // Once the panel has been opened, START still keeps the place the user moved the clock to
    // since: only closing the panel returns the clock to where it was when the panel opened.
    void startAfterThePanelKeepsTheLatestMove() {
        sceneWindow->show();
        sceneWindow->move(500, 500);
        sceneWindow->openNotificationPanel();
        program->program.armNotification();
        QCOMPARE(sceneWindow->pos(), QPoint(500, 500));
        // The panel is closed by now, so this move is the latest place. Were the place from the
        // opening used again, the clock would jump back to (500, 500).
        sceneWindow->move(510, 510);
        sceneWindow->openSettings();
        program->settingsWindow.confirmAndStart();
        QCOMPARE(sceneWindow->pos(), QPoint(510, 510));
        QCOMPARE(settingsLines().value(5), QByteArray("510\r"));
    }

    void firingWhileHiddenShowsCentredAtTheNextShowing() {
        program->program.armNotification();
        sceneWindow->hide();
        tickAt(noon);
        // Firing does not show a hidden window. The state still becomes ONN, so the firing is not
        // lost.
        QVERIFY(sceneWindow->isHidden());
        QCOMPARE(notificationStateText(notification().watchedState()), QStringLiteral("ONN"));
        QVERIFY(!control<QFrame>(*panel(), "firedRow")->isHidden());
        // This place must give way: the centring still owed from the firing is done when the
        // window is shown.
        sceneWindow->move(10, 10);
        sceneWindow->show();
        QCOMPARE(sceneWindow->pos(), centredIn(*sceneWindow, sceneWindow->size()));
    }

    void armAppliesTheFrameColourAndTheClockChoice() {
        control<ColourSwatch>(program->settingsWindow, "frameSwatch")
            ->setColourValue(0x0000FF); // red
        control<QCheckBox>(program->settingsWindow, "hideClockBox")->setChecked(true);
        program->program.armNotification();
        QCOMPARE(sceneWindow->frameColour(), QColor(255, 0, 0));
        // Without the clock readout the compact window is 74 high, 15 less than the 89 it has with
        // it.
        QCOMPARE(sceneWindow->size(), QSize(75, 74));
        QVERIFY(!sceneWindow->clockReadout().isVisible());
        // On the screen: the frame's pieces and the scene's empty corners alike.
        const QImage screen = sceneWindow->grab().toImage();
        // The points lie within the 75 by 74 picture, whose last column is 74 and last row 73.
        for (const QPoint point : {QPoint(73, 10), QPoint(40, 73), QPoint(1, 40), QPoint(40, 0)}) {
            QCOMPARE(QColor(screen.pixel(point)), QColor(255, 0, 0));
        }
        sceneWindow->sceneTick();
        // The scene tick makes the window one pixel taller, from 74 to 75, so the size must be
        // checked on both sides of it.
        QCOMPARE(sceneWindow->size(), QSize(75, 75));
    }

    // The boxes hold whole numbers of their range; arming stores the plain number.
    void numberBoxes_data() {
        QTest::addColumn<QString>("typedHour");
        QTest::addColumn<QString>("typedMinute");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::newRow("plain") << "7"
                               << "30"
                               << "7"
                               << "30";
        QTest::newRow("leading zeros") << "07"
                                       << "05"
                                       << "7"
                                       << "5";
        QTest::newRow("last hour and minute") << "23"
                                              << "59"
                                              << "23"
                                              << "59";
        // Digits are judged as they are typed. The 2 is taken, the 4 would make 24 and is refused,
        // so 2 remains; in the same way 60 leaves 6.
        QTest::newRow("past the range keeps the first digit") << "24"
                                                              << "60"
                                                              << "2"
                                                              << "6";
        // Every key is refused, which leaves the box empty, and an empty box falls back to 12 or 0
        // just as in the last row.
        QTest::newRow("letters are not taken") << "x"
                                               << "y"
                                               << "12"
                                               << "0";
        QTest::newRow("space is not taken") << " 7"
                                            << " 8"
                                            << "7"
                                            << "8";
        QTest::newRow("empty") << ""
                               << ""
                               << "12"
                               << "0";
    }
    void numberBoxes() {
        QFETCH(QString, typedHour);
        QFETCH(QString, typedMinute);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        for (const auto &[box, typed] : {std::pair{timeBox(*panel(), "hour"), typedHour},
                                         std::pair{timeBox(*panel(), "minute"), typedMinute}}) {
            // Clearing comes first, because the digits would otherwise join the number already
            // there and be refused as out of range.
            box->lineEdit()->clear();
            QTest::keyClicks(box->lineEdit(), typed);
        }
        program->program.armNotification();
        QCOMPARE(notification().watchedHour(), hour);
        QCOMPARE(notification().watchedMinute(), minute);
        // Arming has closed the panel, so this reads the box of a panel opened again and shows
        // that the plain number was kept.
        QCOMPARE(timeBox(*panel(), "hour")->currentText(), hour);
        QCOMPARE(settingsLines().value(9), hour.toLatin1() + "\r");
        QCOMPARE(settingsLines().value(10), minute.toLatin1() + "\r");
    }

    void numberBoxesListTheirWholeRange() {
        QCOMPARE(itemsOf(*timeBox(*panel(), "hour")), numbersUpTo(23));
        QCOMPARE(itemsOf(*timeBox(*panel(), "minute")), numbersUpTo(59));
    }

    // A box takes what is typed into it exactly when it is one or two digits within its range.
    void numberBoxesTakeOnlyTheirNumbers_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        // Not taken means that some key was refused, not that the box stays empty: "7x" leaves 7
        // and "007" leaves 00.
        const QList<std::tuple<const char *, const char *, bool>> cases = {
            {"hour", "0", true},     {"hour", "9", true},      {"hour", "23", true},
            {"hour", "00", true},    {"hour", "07", true},     {"hour", "24", false},
            {"hour", "99", false},   {"hour", "007", false},   {"hour", "123", false},
            {"hour", "x", false},    {"hour", "7x", false},    {"hour", " 7", false},
            {"hour", "-1", false},   {"hour", "+1", false},    {"hour", "1.", false},
            {"minute", "0", true},   {"minute", "59", true},   {"minute", "05", true},
            {"minute", "60", false}, {"minute", "005", false}, {"minute", "599", false},
            {"minute", "x", false},
        };
        for (const auto &[box, typed, taken] : cases) {
            QTest::addRow("%s '%s'", box, typed) << box << typed << taken;
        }
    }
    void numberBoxesTakeOnlyTheirNumbers() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QLineEdit *edit = timeBox(*panel(), box)->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, typed);
        // Text equal to what was typed means that every key got in.
        QCOMPARE(edit->text() == typed, taken);
    }

    // A refused key leaves the selection as it was, so that the next digit replaces it. The keys
    // go to the window, as the user's do, and from there to the box that has the focus.
    void refusedKeyKeepsTheSelection_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("selectionStart"); // -1: everything, with Ctrl+A
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("text");
        QTest::newRow("all of the hour, a letter")
            << "hour" << -1 << int(Qt::Key_X) << int(Qt::Key_7) << "7";
        QTest::newRow("all of the hour, a space")
            << "hour" << -1 << int(Qt::Key_Space) << int(Qt::Key_9) << "9";
        QTest::newRow("all of the minute, a minus")
            << "minute" << -1 << int(Qt::Key_Minus) << int(Qt::Key_5) << "5";
        QTest::newRow("the hour's last digit, a letter")
            << "hour" << 1 << int(Qt::Key_A) << int(Qt::Key_0) << "10";
    }
    void refusedKeyKeepsTheSelection() {
        QFETCH(QString, box);
        QFETCH(int, selectionStart);
        QFETCH(int, refused);
        QFETCH(int, digit);
        QFETCH(QString, text);
        QComboBox *numbers = timeBox(*panel(), box);
        // Both pointers lead into the open panel, so opening it again on the next line must keep
        // the same boxes.
        QLineEdit *edit = numbers->lineEdit();
        sceneWindow->openNotificationPanel();
        sceneWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(sceneWindow));
        edit->setText(QStringLiteral("12"));
        // Puts the focus in the box. The keys below go to the window, which passes them to
        // whatever has the focus.
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QWindow *window = sceneWindow->windowHandle();
        if (selectionStart < 0) {
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        } else {
            // The text is always two characters here, so 2 - selectionStart reaches its end. Start
            // 1 selects the "2" of "12", and typing 0 over it gives 10.
            edit->setSelection(selectionStart, 2 - selectionStart);
        }
        const QString selected = edit->selectedText();
        // Without a selection the comparison after the refused key would hold for two empty texts
        // and prove nothing.
        QVERIFY(!selected.isEmpty());
        QTest::keyClick(window, Qt::Key(refused));
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(edit->selectedText(), selected);
        QTest::keyClick(window, Qt::Key(digit));
        QCOMPARE(edit->text(), text);
    }

    // The drop-down list opens on the number the box shows.
    void listOpensOnTheBoxsNumber_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed"); // empty: nothing typed
        QTest::addColumn<QString>("highlighted");
        QTest::newRow("hour as made") << "hour" << QString() << "12";
        QTest::newRow("minute as made") << "minute" << QString() << "0";
        QTest::newRow("hour typed") << "hour"
                                    << "7"
                                    << "7";
        QTest::newRow("minute typed") << "minute"
                                      << "45"
                                      << "45";
    }
    void listOpensOnTheBoxsNumber() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, highlighted);
        QComboBox *numbers = timeBox(*panel(), box);
        // An empty entry leaves the box at the number it was made with.
        if (!typed.isEmpty()) {
            numbers->lineEdit()->clear();
            QTest::keyClicks(numbers->lineEdit(), typed);
        }
        sceneWindow->openNotificationPanel();
        sceneWindow->show();
        numbers->showPopup();
        // Read while the list is open, because this is the entry it opened on. The check after
        // closing shows that opening and closing changed no number.
        const QString shown = numbers->view()->currentIndex().data().toString();
        numbers->hidePopup();
        QCOMPARE(shown, highlighted);
        QCOMPARE(numbers->currentText(), highlighted);
    }

    // Firing shows the panel as "おしらせタイマー" opens it: at the same size and place, and raised
    // into the always-on-top band over the settings window that was active.
    void firingShowsThePanelAsOpeningDoes() {
        // showPanel creates windows and a settings file of its own, and the windows from init
        // could compete for activation. From here on sceneWindow points to nothing and must not be
        // used.
        program.reset();
        PanelShowing opened;
        showPanel([](SceneWindow &scene) { scene.openNotificationPanel(); }, opened);
        PanelShowing fired;
        showPanel([](SceneWindow &scene) { scene.clockTick(); }, fired);
        // These two are checked by themselves first. Comparing the two ways alone would also pass
        // if neither raised the panel.
        QVERIFY(opened.flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(opened.active);
        QCOMPARE(fired.geometry, opened.geometry);
        QCOMPARE(fired.flags, opened.flags);
        QCOMPARE(fired.platformFlags, opened.platformFlags);
        QCOMPARE(fired.active, opened.active);
    }

    void storedTimesStayVerbatim() {
        writeFileBytes(ProgramWindows::settingsPath(), settingsFile(0, 0, "07", " 5", "ON"));
        program->session.load();
        QCOMPARE(notification().watchedHour(), QStringLiteral("07"));
        QCOMPARE(notification().watchedMinute(), QStringLiteral(" 5"));
        tickAt(QDateTime(noon.date(), QTime(7, 5, 0)));
        // The tick at 7:05 does not fire, because the stored "07" and " 5" are not the plain "7"
        // and "5". A load must therefore not tidy them, or this notification would start to fire.
        QCOMPARE(notificationStateText(notification().watchedState()), QStringLiteral("ON"));
    }

    void pickDateTakesTheCalendarsLabel() {
        program->clock.set(QDateTime(QDate(2025, 1, 31), QTime(8, 0, 0)));
        CalendarWindow &calendar = program->calendar();
        // pickNoteDate does not return until the calendar closes, so the clicks are queued first
        // and run while it waits.
        QTimer::singleShot(0, &calendar, [&calendar] {
            // A failed QVERIFY returns from this inner function only, so close() still runs and
            // pickNoteDate is not left waiting.
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(&calendar));
                QTest::mouseClick(control<QPushButton>(calendar, "nextMonthButton"),
                                  Qt::LeftButton);
            }();
            calendar.close();
        });
        program->program.pickNoteDate();
        // One month after 31 January 2025 is cut to the last day of February, the 28th.
        QCOMPARE(control<QLabel>(*panel(), "noteDateLabel")->text(),
                 QStringLiteral("2025年2月28日"));
        QVERIFY(calendar.isHidden());
    }

    // START while the calendar of 日付変更 waits closes the panel; the click on 日付変更 is still
    // on the panel's button, which must outlive it. The picked date goes where the panel keeps it.
    void startWhileTheDateIsPickedClosesThePanelAfterwards() {
        program->clock.set(QDateTime(QDate(2025, 1, 31), QTime(8, 0, 0)));
        sceneWindow->show();
        QPushButton *pickDate = control<QPushButton>(*panel(), "pickDateButton");
        CalendarWindow &calendar = program->calendar();
        // A QPointer becomes null when its object is deleted, which lets the test see when the
        // panel goes.
        QPointer<NotificationPanel> panelOnScreen = panelOf(*sceneWindow);
        QTimer::singleShot(0, &calendar, [this, &calendar, panelOnScreen] {
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(&calendar));
                program->program.armNotification();
                // Carries out deletions already queued. A panel queued for deletion too early
                // would go here, while its own button is still handling the click.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QVERIFY(panelOnScreen); // still there while its button's click goes on
                QTest::mouseClick(control<QPushButton>(calendar, "nextMonthButton"),
                                  Qt::LeftButton);
            }();
            calendar.close();
        });
        QTest::mouseClick(pickDate, Qt::LeftButton);
        QVERIFY(!notificationPanelOpen(*sceneWindow));
        QCOMPARE(notification().noteDate, QStringLiteral("2025年2月28日"));
        // The click has finished, so the closed panel may now be deleted, and it must be.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panelOnScreen);
        // panel() opens another panel here, and its label must show the date that was picked while
        // the first one was closing.
        QCOMPARE(control<QLabel>(*panel(), "noteDateLabel")->text(),
                 QStringLiteral("2025年2月28日"));
    }

    void todaySetsTheDateLabelWithoutSaving() {
        program->clock.set(QDateTime(QDate(2024, 3, 7), QTime(8, 0, 0)));
        // An older date is set first, so that the label has to change for the test to pass.
        program->session.setNoteDate(QStringLiteral("2020年1月1日"));
        QCOMPARE(control<QLabel>(*panel(), "noteDateLabel")->text(),
                 QStringLiteral("2020年1月1日"));
        program->program.noteToday();
        QCOMPARE(control<QLabel>(*panel(), "noteDateLabel")->text(),
                 QStringLiteral("2024年3月7日"));
        // Neither setting the date nor taking today's may write the file; a save remains a step of
        // its own.
        QCOMPARE(program->saves(), 0);
    }

    // The panel as a person sees it, against the pictures a person has looked at: every control
    // at its place and of its size, every text in its box. Firing lays the "になりました" row with
    // its OK over 登録 and "にお知らせ".
    void panelLooksAsReviewed_data() {
        QTest::addColumn<bool>("fired");
        QTest::addColumn<QString>("reviewedPicture");
        QTest::newRow("opened") << false << "panel-open.png";
        QTest::newRow("fired") << true << "panel-fired.png";
    }
    void panelLooksAsReviewed() {
        QFETCH(bool, fired);
        QFETCH(QString, reviewedPicture);
        if (fired) {
            // Both rows end with the panel open and the clock at noon, so the two pictures show
            // the same time.
            program->program.armNotification();
            tickAt(noon);
        } else {
            sceneWindow->openNotificationPanel();
        }
        sceneWindow->sceneTick();
        sceneWindow->clockTick();
        sceneWindow->show();
        // The hour box has the focus and its cursor is part of the picture, so the window must be
        // active before it is grabbed.
        QVERIFY(QTest::qWaitForWindowActive(sceneWindow));
        // Both images are brought to one format, so that == compares pixels. A picture that cannot
        // be read gives an empty image and fails at the size check.
        const QImage reviewed =
            QImage(QStringLiteral(TEKUTEKU_SOURCE_DIR "/tests/fixtures/notify/") + reviewedPicture)
                .convertToFormat(QImage::Format_RGB32);
        const QImage shown = sceneWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), reviewed.size());
        QVERIFY2(shown == reviewed,
                 firstDifference(shown, reviewed, QStringLiteral("is"), QStringLiteral("was")));
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Fonts can be loaded only once the QApplication exists, and they must be there before the
    // first window is made.
    loadTahoma(); // as the program does: the reviewed pictures show its fonts
    // The hour box takes the focus when the panel shows; its text cursor stays on instead of
    // blinking, so that a picture does not depend on the moment it is taken.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    TestNotification test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_notification.moc"
