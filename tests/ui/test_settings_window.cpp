/*
 * Drives the settings window of a complete clock program through its real widgets and checks what
 * reaches the session, the scene window and the settings file beside the executable. Input goes in
 * by clicks, keys, focus changes or direct session calls; results are read back from widgets,
 * sprites, file bytes, recorded sounds and collected error messages. The fake clock, the sound
 * recorder, the error list and the file on disk outlive a single test, so they are put back to a
 * known state before a new program is built. Loading and saving are tried both directly, where
 * faults arrive as exceptions, and through the windows, where they arrive in the error list.
 */
#include "app/ClockProgram.h"
#include "app/ClockSession.h"
#include "core/AppError.h"
#include "core/Clock.h"
#include "core/notify/NotificationRules.h"
#include "core/settings/SettingsCodec.h"
#include "platform/ExecutableFolder.h"
#include "support/ActiveWindow.h"
#include "support/Controls.h"
#include "support/RecordingSoundPlayer.h"
#include "support/ReportedErrors.h"
#include "support/SettingsFiles.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/ColourSwatch.h"
#include "ui/settings/SettingsWindow.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace {

// The index counts from 0 and must lie in 0 .. 3, as it goes unchecked into the array. The
// settings file and checkedSeason() count from 1, so callers holding a season number pass season -
// 1.
QRadioButton *seasonButton(const SettingsWindow &settings, int index) {
    static constexpr std::array<const char *, 4> names = {"springButton", "summerButton",
                                                          "autumnButton", "winterButton"};
    return control<QRadioButton>(settings, names[std::size_t(index)]);
}

// The season button that is checked, 1 .. 4, or 0 when none is.
int checkedSeason(const SettingsWindow &settings) {
    for (int index = 0; index < 4; ++index) {
        if (seasonButton(settings, index)->isChecked()) {
            return index + 1;
        }
    }
    return 0;
}

// The date is pinned as well as the time: the expected file in saveWritesTheFileAndChirps carries
// its 2024, 5 and 3.
const QDateTime startMoment(QDate(2024, 5, 3), QTime(10, 0, 0));

QString settingsPath() {
    return executableFolder() + "set.DATA";
}

// Gives the message of an AppError, or a null string when the operation returns normally. A null
// and an empty QString compare equal, so comparing with QString() means "no error". Other
// exception types pass through and fail the test.
QString thrownBy(const std::function<void()> &operation) {
    try {
        operation();
    } catch (const AppError &error) {
        return error.message();
    }
    return QString();
}

// Answers the next modal colour dialog with a colour, or cancels it when the colour is invalid,
// after noting the colour it opened with.
void answerColourDialog(SettingsWindow &settingsWindow, QColor answer, QColor *openedWith) {
    // The timer has to be queued before the click that opens the dialog: the click does not return
    // until the dialog closes, and the dialog's own event loop is what fires the timer. The answer
    // is captured by value because this function has returned by then; openedWith must still be
    // alive.
    QTimer::singleShot(0, &settingsWindow, [&settingsWindow, answer, openedWith] {
        *openedWith = control<QColorDialog>(settingsWindow, "colourDialog")->currentColor();
        if (answer.isValid()) {
            control<QColorDialog>(settingsWindow, "colourDialog")->setCurrentColor(answer);
            control<QColorDialog>(settingsWindow, "colourDialog")->accept();
        } else {
            control<QColorDialog>(settingsWindow, "colourDialog")->reject();
        }
    });
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each of them and
// around each row of a _data slot. Q_OBJECT in a source file needs the moc include at the end.
class TestSettingsWindow : public QObject {
    Q_OBJECT

    FakeClock clock{startMoment};
    // The clock and the player are declared before the program that uses them, so they are
    // destroyed after it.
    RecordingSoundPlayer player;
    std::unique_ptr<ClockProgram> program;
    // Both windows are borrowed from the program. The pointers are valid only from init() until
    // cleanup() resets the program, and are fetched anew for the next test.
    SceneWindow *sceneWindow = nullptr;
    SettingsWindow *settingsWindow = nullptr;

    ClockSession &session() { return program->session(); }
    const Notification &notification() { return session().settings().notification; }

    // Counts saves by their chirp, not by files written, so a save that fails while writing counts
    // too. Clearing player.requests restarts the count.
    int saves() const { return int(player.fileNames().count("Tori1.wav")); }

  private slots:
    void init() {
        clock.set(startMoment);
        reportedErrors().clear();
        // Removed before the program is built, so that settings left by an earlier or aborted run
        // cannot be loaded into this one.
        QFile::remove(settingsPath());
        player.requests.clear();
        program = std::make_unique<ClockProgram>(clock, player);
        sceneWindow = &program->sceneWindow();
        settingsWindow = &program->settingsWindow();
    }
    void cleanup() {
        // The program goes first, so a file written while it shuts down would still be removed by
        // the next line.
        program.reset();
        QFile::remove(settingsPath());
    }

    void startState() {
        QCOMPARE(settingsWindow->windowTitle(), QStringLiteral("てくてくどけい設定画面"));
        QVERIFY(control<QCheckBox>(*settingsWindow, "voiceBox")->isChecked());
        QVERIFY(!control<QCheckBox>(*settingsWindow, "hideClockBox")->isChecked());
        QVERIFY(!control<QCheckBox>(*settingsWindow, "fixSeasonBox")->isChecked());
        QCOMPARE(checkedSeason(*settingsWindow), 1);
        QCOMPARE(control<ColourSwatch>(*settingsWindow, "frameSwatch")->colourValue(),
                 creamColourValue);
        // isHidden() asks whether the frame itself was hidden. isVisible() would be false here in
        // either case, because the settings window has not been shown.
        QVERIFY(control<QFrame>(*settingsWindow, "usageExplanation")->isHidden());
        QCOMPARE(control<QFrame>(*settingsWindow, "usageExplanation")->pos(), QPoint(0, 0));
    }

    void clientSizeStaysFixed() {
        settingsWindow->show();
        QCOMPARE(settingsWindow->size(), QSize(353, 163));
        settingsWindow->resize(500, 300);
        QCOMPARE(settingsWindow->size(), QSize(353, 163));
        // Lifts the ordinary minimum and maximum limits, then resizes again: the size has to hold
        // even when those limits no longer enforce it.
        settingsWindow->setMinimumSize(0, 0);
        settingsWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        settingsWindow->resize(200, 100);
        QCOMPARE(settingsWindow->size(), QSize(353, 163));
    }

    void firstStartExplainsThenStarts() {
        settingsWindow->show();
        // The first START only uncovers the explanation; the scene stays hidden until the confirm
        // button is clicked.
        control<QPushButton>(*settingsWindow, "startButton")->click();
        QVERIFY(!control<QFrame>(*settingsWindow, "usageExplanation")->isHidden());
        QVERIFY(sceneWindow->isHidden());
        QVERIFY(settingsWindow->isVisible());

        control<QPushButton>(*settingsWindow, "confirmStartButton")->click();
        QVERIFY(sceneWindow->isVisible());
        QVERIFY(settingsWindow->isHidden());
        QVERIFY(control<QFrame>(*settingsWindow, "usageExplanation")->isHidden());

        // Back to the settings and START again: no explanation a second time in this run.
        sceneWindow->hide();
        settingsWindow->show();
        control<QPushButton>(*settingsWindow, "startButton")->click();
        QVERIFY(control<QFrame>(*settingsWindow, "usageExplanation")->isHidden());
        QVERIFY(sceneWindow->isVisible());
        QVERIFY(settingsWindow->isHidden());
    }

    void liveSettingsReachTheScene() {
        // In April the unfixed scene has dayPath at 2. The steps below choose winter, index 3, and
        // expect the sprite to move to -237 only once the season is fixed too.
        clock.set(QDateTime(QDate(2024, 4, 9), QTime(10, 0, 0)));
        sceneWindow->sceneTick();
        QCOMPARE(sprite(*sceneWindow, "dayPath").left, 2);
        seasonButton(*settingsWindow, 3)->setChecked(true);
        sceneWindow->sceneTick();
        QCOMPARE(sprite(*sceneWindow, "dayPath").left,
                 2); // the season buttons count only while fixed
        control<QCheckBox>(*settingsWindow, "fixSeasonBox")->setChecked(true);
        control<QCheckBox>(*settingsWindow, "hideClockBox")->setChecked(true);
        sceneWindow->sceneTick();
        QCOMPARE(sprite(*sceneWindow, "dayPath").left, -237);
        // Hiding the clock shrinks the scene window to 75 by 75, seen here after the same tick
        // that moved the sprite.
        QCOMPARE(sceneWindow->size(), QSize(75, 75));
    }

    void saveWritesTheFileAndChirps() {
        sceneWindow->move(-150, 40);
        control<QCheckBox>(*settingsWindow, "voiceBox")->setChecked(false);
        seasonButton(*settingsWindow, 1)->setChecked(true);
        session().save();
        QCOMPARE(player.fileNames(), QStringList{"Tori1.wav"});
        QCOMPARE(player.requests.first().mode, PlayMode::UntilNext);
        // The literals are split after the escapes on purpose. A hex escape takes in every hex
        // digit that follows, so "\x4e5" in one piece would read the 5 of the month as part of the
        // escape; the adjacent pieces are joined only after the escapes are read.
        const QByteArray expected =
            crlfLines({"0", "0", "0", "2", "2", "-150", "40", "15793151", "", "12", "0",
                       "2024\x94\x4e"
                       "5\x8c\x8e"
                       "3\x93\xfa",
                       "OFF"});
        QCOMPARE(fileBytes(settingsPath()), expected);
    }

    // Seasons here are 1 .. 4, as in the file. The rows include negative coordinates and the
    // colour 0, which must come back as real values and not be taken for missing ones.
    void everySettingSurvivesSaveAndLoad_data() {
        QTest::addColumn<bool>("voice");
        QTest::addColumn<bool>("hideClock");
        QTest::addColumn<bool>("fixSeason");
        QTest::addColumn<int>("season");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("colour");
        QTest::newRow("defaults") << true << false << false << 1 << QPoint(0, 0)
                                  << creamColourValue;
        QTest::newRow("all flipped") << false << true << true << 4 << QPoint(1800, 900) << 0;
        QTest::newRow("negative place")
            << true << true << false << 2 << QPoint(-2050, -30) << 0x123456;
        QTest::newRow("autumn fixed") << false << false << true << 3 << QPoint(7, 8) << 255;
    }
    void everySettingSurvivesSaveAndLoad() {
        QFETCH(bool, voice);
        QFETCH(bool, hideClock);
        QFETCH(bool, fixSeason);
        QFETCH(int, season);
        QFETCH(QPoint, position);
        QFETCH(int, colour);
        // The program has started: the load at start-up, which brings a place off the screens
        // onto them, is behind it.
        session().save();
        session().load();
        control<QCheckBox>(*settingsWindow, "voiceBox")->setChecked(voice);
        control<QCheckBox>(*settingsWindow, "hideClockBox")->setChecked(hideClock);
        control<QCheckBox>(*settingsWindow, "fixSeasonBox")->setChecked(fixSeason);
        seasonButton(*settingsWindow, season - 1)->setChecked(true);
        // Works on a copy: only the colour is changed, then the whole set of options is handed
        // back.
        ClockOptions options = session().settings().options;
        options.frameColour = colour;
        session().setOptions(options);
        sceneWindow->move(position);
        session().save();

        // Scramble everything, then load.
        control<QCheckBox>(*settingsWindow, "voiceBox")->setChecked(!voice);
        control<QCheckBox>(*settingsWindow, "hideClockBox")->setChecked(!hideClock);
        control<QCheckBox>(*settingsWindow, "fixSeasonBox")->setChecked(!fixSeason);
        // A season number used as a zero-based index picks the following season: 1 gives index 1,
        // summer, and 4 gives index 0, spring. The button chosen therefore always differs from the
        // saved one.
        seasonButton(*settingsWindow, season % 4)->setChecked(true);
        options.frameColour = 42;
        session().setOptions(options);
        sceneWindow->move(5, 5);
        session().load();

        QCOMPARE(control<QCheckBox>(*settingsWindow, "voiceBox")->isChecked(), voice);
        QCOMPARE(control<QCheckBox>(*settingsWindow, "hideClockBox")->isChecked(), hideClock);
        QCOMPARE(control<QCheckBox>(*settingsWindow, "fixSeasonBox")->isChecked(), fixSeason);
        QCOMPARE(checkedSeason(*settingsWindow), season);
        QCOMPARE(control<ColourSwatch>(*settingsWindow, "frameSwatch")->colourValue(), colour);
        QCOMPARE(sceneWindow->pos(), position);
        // No notification was armed, so the saved watch is still 12 and 0 with the state OFF, and
        // the load must bring back just that.
        QCOMPARE(notification().watchedHour(), QStringLiteral("12"));
        QCOMPARE(notification().watchedMinute(), QStringLiteral("0"));
        QCOMPARE(notificationStateText(notification().watchedState()), QStringLiteral("OFF"));
    }

    // Each row gives a file, the message expected from loading it, and the values that should
    // stand afterwards. Position (5, 6), the cream colour and the state ONN are the values from
    // before the load, so seeing one of them means its line was not applied.
    void loadStopsAtTheFirstFault_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("state");
        const QByteArray twelve = crlfLines({
            "0",
            "1",
            "1",
            "3",
            "1",
            "20",
            "30",
            "255",
            "",
            "7",
            "45",
            "2024年",
        });
        // Twelve lines have the indices 0 .. 11, so reading the state at index 12 fails.
        // Everything before it is already applied: place and colour come from the file, while the
        // state stays ONN.
        QTest::newRow("12 lines") << twelve << "リストのインデックスが範囲を超えています (12)"
                                  << QPoint(20, 30) << 255 << "ONN";
        // Index 7, the colour, is empty and is not an integer. The place at indices 5 and 6 has
        // been applied by then; the colour and the state have not. The message quotes the empty
        // text, which leaves four quote marks in a row.
        QTest::newRow("empty line 7")
            << crlfLines({"0", "1", "1", "3", "1", "20", "30", "", "", "7", "45", "x", "ON"})
            << "'''' は整数ではありません" << QPoint(20, 30) << creamColourValue << "ONN";
        // The left coordinate at index 5 is bad, so the window does not move at all, although the
        // top at index 6 is a valid 30.
        QTest::newRow("bad left") << crlfLines({"0", "1", "1", "3", "1", "2x", "30", "255", "", "",
                                                "", "", ""})
                                  << "''2x'' は整数ではありません" << QPoint(5, 6)
                                  << creamColourValue << "ONN";
        // All thirteen lines are present and the load succeeds: an empty hour and minute are
        // accepted, and an empty state line turns ONN into ON.
        QTest::newRow("empty line 12 arms")
            << crlfLines({"0", "1", "1", "3", "1", "20", "30", "255", "", "", "", "", ""})
            << QString() << QPoint(20, 30) << 255 << "ON";
    }
    void loadStopsAtTheFirstFault() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QPoint, position);
        QFETCH(int, colour);
        QFETCH(QString, state);
        writeFileBytes(settingsPath(), file);
        sceneWindow->move(5, 6);
        // Firing puts the state to ONN before the load, which separates a state line that was
        // never reached, still ONN, from one that was read, ON in the last row.
        session().fireNotification();
        QCOMPARE(thrownBy([&] { session().load(); }), message);
        // The lines before the fault are applied, whatever came after them.
        QVERIFY(!control<QCheckBox>(*settingsWindow, "voiceBox")->isChecked());
        QVERIFY(control<QCheckBox>(*settingsWindow, "hideClockBox")->isChecked());
        QCOMPARE(checkedSeason(*settingsWindow), 3);
        QCOMPARE(sceneWindow->pos(), position);
        QCOMPARE(control<ColourSwatch>(*settingsWindow, "frameSwatch")->colourValue(), colour);
        QCOMPARE(notificationStateText(notification().watchedState()), state);
    }

    void loadWithoutAFileChangesNothing() {
        const QString message = thrownBy([&] { session().load(); });
        // Only the start of the message is compared; whatever follows the prefix is left open.
        QVERIFY2(message.startsWith("ファイル " + settingsPath() + " は開けません。 "),
                 qPrintable(message));
        QVERIFY(control<QCheckBox>(*settingsWindow, "voiceBox")->isChecked());
        QCOMPARE(checkedSeason(*settingsWindow), 1);
    }

    void focusLeavingASettingSavesOnce() {
        settingsWindow->show();
        // Focus events reach widgets only in an active window, so without this the focus changes
        // below would save nothing.
        makeActive(*settingsWindow);
        control<QCheckBox>(*settingsWindow, "voiceBox")->setFocus();
        // Starts the count here, so that nothing played while the window was shown and activated
        // is taken for one of the saves below.
        player.requests.clear();
        control<QCheckBox>(*settingsWindow, "voiceBox")->setChecked(false);
        control<QCheckBox>(*settingsWindow, "hideClockBox")->setFocus();
        // Changing the box and then leaving it adds up to one save, not one for each.
        QCOMPARE(saves(), 1);
        QVERIFY(fileBytes(settingsPath()).startsWith("0\r\n0\r\n"));
        control<QPushButton>(*settingsWindow, "startButton")
            ->setFocus(); // leaving the hide clock box saves as well
        QCOMPARE(saves(), 2);
        control<QPushButton>(*settingsWindow, "endButton")
            ->setFocus(); // START is not one of the nine
        QCOMPARE(saves(), 2);
    }

    void endingFromTheSettingsSavesAndClosesTheScene() {
        settingsWindow->show();
        control<QPushButton>(*settingsWindow, "endButton")->click();
        QVERIFY(settingsWindow->isHidden());
        // The defaults at the head of the file: voice on, clock shown, season not fixed, spring.
        // The chirp count on the next line shows that ending saved once and not twice.
        QVERIFY(fileBytes(settingsPath()).startsWith("1\r\n0\r\n0\r\n1\r\n1\r\n"));
        QCOMPARE(saves(), 1);
    }

    void failedSaveKeepsBothWindowsOpen() {
        QVERIFY(QDir().mkdir(settingsPath())); // a folder where the file should be
        settingsWindow->show();
        control<QPushButton>(*settingsWindow, "endButton")->click();
        // The folder goes before the checks, because a failed QVERIFY returns at once and would
        // leave it behind. QFile::remove in cleanup() does not delete folders, so later tests
        // would then be unable to save.
        QDir().rmdir(settingsPath());
        QVERIFY(settingsWindow->isVisible());
        // Through the window the failure is reported and not thrown, and the settings window stays
        // open so that nothing is lost unnoticed.
        QCOMPARE(reportedErrors().size(), 1);
        QVERIFY2(reportedErrors().first().startsWith("ファイル \"" + settingsPath() +
                                                     "\" を作成できません。"),
                 qPrintable(reportedErrors().first()));
        QCOMPARE(saves(), 1); // the chirp starts before the write fails
    }

    void closingTheSettingsWhileTheSceneShowsOnlyHidesThem() {
        sceneWindow->show();
        settingsWindow->show();
        settingsWindow->close();
        QVERIFY(settingsWindow->isHidden());
        QVERIFY(sceneWindow->isVisible());
        // Closing is not the same as the end button: with the scene on show it hides the settings
        // without saving.
        QCOMPARE(saves(), 0);
    }

    void resetMakesTheSwatchCream() {
        control<ColourSwatch>(*settingsWindow, "frameSwatch")->setColourValue(0x0000FF);
        control<QPushButton>(*settingsWindow, "resetColourButton")->click();
        QCOMPARE(control<ColourSwatch>(*settingsWindow, "frameSwatch")->colourValue(),
                 creamColourValue);
    }

    void colourDialogStartsFromItsOwnLastColour() {
        QColor openedWith;
        // The swatch is made green first, so that the black found below proves the dialog does not
        // take its opening colour from the swatch.
        control<ColourSwatch>(*settingsWindow, "frameSwatch")->setColourValue(0x00FF00);
        answerColourDialog(*settingsWindow, QColor(10, 20, 30), &openedWith);
        control<QPushButton>(*settingsWindow, "pickColourButton")->click();
        QCOMPARE(openedWith, QColor(Qt::black));
        // Colour values hold red in the lowest byte, then green, then blue: 10 + 20 * 256 + 30 *
        // 65536 = 1971210, or 0x1E140A.
        QCOMPARE(control<ColourSwatch>(*settingsWindow, "frameSwatch")->colourValue(),
                 10 | 20 << 8 | 30 << 16);

        // An invalid colour makes the helper reject the dialog. This round opens it by clicking
        // the swatch instead of the button, and expects it to start from the colour accepted last
        // time and to leave the swatch alone.
        answerColourDialog(*settingsWindow, QColor(), &openedWith); // cancelled
        QTest::mouseClick(control<ColourSwatch>(*settingsWindow, "frameSwatch"), Qt::LeftButton);
        QCOMPARE(openedWith, QColor(10, 20, 30));
        QCOMPARE(control<ColourSwatch>(*settingsWindow, "frameSwatch")->colourValue(),
                 10 | 20 << 8 | 30 << 16);
    }

    void activationWithoutAFileReportsTheOpenError() {
        settingsWindow->show();
        makeActive(*settingsWindow);
        QVERIFY(QTest::qWaitForWindowActive(settingsWindow));
        // Activating the window loads the settings. With no file yet, that gives exactly one
        // report and leaves the defaults in place.
        QCOMPARE(reportedErrors().size(), 1);
        QVERIFY(reportedErrors().first().startsWith("ファイル "));
        QVERIFY(control<QCheckBox>(*settingsWindow, "voiceBox")->isChecked());
        session().save(); // the first save creates the file
        QVERIFY(fileBytes(settingsPath()).startsWith("1\r\n0\r\n0\r\n1\r\n"));
    }

    // The check box or radio button with the keyboard focus shows it: a frame around its text
    // that stands out from the panel, whole, and not under a neighbour; reached by a key or a
    // click.
    void focusMarkShows_data() {
        QTest::addColumn<QString>("optionName");
        QTest::addColumn<QList<int>>("keys"); // from the first check box; none: a click
        const int tab = Qt::Key_Tab;
        // The check boxes are one Tab apart, while the four season buttons share a single Tab stop
        // and arrow keys move among them. The third Tab lands on spring because it is the checked
        // one; Right then leads to summer and Down to autumn. The first row goes out and back, so
        // that the voice box too gains its focus by a key.
        const QList<std::pair<const char *, QList<int>>> byKeys = {
            {"voiceBox", {tab, Qt::Key_Backtab}},
            {"hideClockBox", {tab}},
            {"fixSeasonBox", {tab, tab}},
            {"springButton", {tab, tab, tab}},
            {"summerButton", {tab, tab, tab, Qt::Key_Right}},
            {"autumnButton", {tab, tab, tab, Qt::Key_Down}},
            {"winterButton", {tab, tab, tab, Qt::Key_Right, Qt::Key_Down}},
        };
        for (const auto &[control, keys] : byKeys) {
            QTest::addRow("%s, by keys", control) << control << keys;
            // An empty key list is what tells focusMarkShows() to click. Seven options in two ways
            // make 14 rows.
            QTest::addRow("%s, by a click", control) << control << QList<int>();
        }
    }
    void focusMarkShows() {
        QFETCH(QString, optionName);
        QFETCH(QList<int>, keys);
        settingsWindow->show();
        makeActive(*settingsWindow);
        QVERIFY(QTest::qWaitForWindowActive(settingsWindow));
        reportedErrors().clear();
        auto *option = control<QAbstractButton>(*settingsWindow, qPrintable(optionName));
        const bool radio = qobject_cast<QRadioButton *>(option) != nullptr;
        if (!keys.isEmpty()) {
            control<QCheckBox>(*settingsWindow, "voiceBox")->setFocus(Qt::OtherFocusReason);
            for (const int key : keys) {
                // The focus widget is looked up again for every key, since the key before may have
                // moved the focus.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            }
        } else {
            QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
        }
        QVERIFY(option->hasFocus());
        // Both pictures are taken after the keys or the click, so a changed check mark is in both
        // and only the focus differs. RGB32 drops the alpha channel, which leaves plain colours to
        // compare.
        const QImage focused = option->grab().toImage().convertToFormat(QImage::Format_RGB32);
        control<QPushButton>(*settingsWindow, "startButton")->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = option->grab().toImage().convertToFormat(QImage::Format_RGB32);

        // Where the two differ plainly, right of the box or the circle.
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect indicator = option->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &style, option);
        // Adds up the differences of the three channels, 765 at most, and asks for 200. Grey 240
        // against grey 180 gives 180 and does not count; against grey 160 it gives 240 and does.
        const auto plain = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                       qAbs(qBlue(a) - qBlue(b)) >=
                   200;
        };
        QRect mark;
        QList<QPoint> marked;
        for (int y = 0; y < focused.height(); ++y) {
            // right() is the last column of the indicator itself, so + 2 starts after a gap of one
            // pixel and keeps changes at the indicator's edge out of the mark.
            for (int x = indicator.right() + 2; x < focused.width(); ++x) {
                if (plain(focused.pixel(x, y), unfocused.pixel(x, y))) {
                    // Grows the bounding box by one pixel. Uniting with the initial null rectangle
                    // simply gives that pixel.
                    mark |= QRect(x, y, 1, 1);
                    marked << QPoint(x, y);
                }
            }
        }
        QVERIFY2(!mark.isEmpty(), "no mark");
        // A frame: each side has its dots, and it holds the whole text.
        const auto dotsWhere = [&marked](const std::function<bool(QPoint)> &where) {
            return std::count_if(marked.cbegin(), marked.cend(), where);
        };
        // A third of the side is enough, so a dotted line passes as well as a solid one: a mark 15
        // pixels high needs 5 dots in its left column. A mere underline would fail at the left and
        // right sides.
        QVERIFY(dotsWhere([&](QPoint p) { return p.x() == mark.left(); }) >= mark.height() / 3);
        QVERIFY(dotsWhere([&](QPoint p) { return p.x() == mark.right(); }) >= mark.height() / 3);
        QVERIFY(dotsWhere([&](QPoint p) { return p.y() == mark.top(); }) >= mark.width() / 3);
        QVERIFY(dotsWhere([&](QPoint p) { return p.y() == mark.bottom(); }) >= mark.width() / 3);
        QVERIFY(mark.width() > option->fontMetrics().horizontalAdvance(option->text()));
        // No later sibling lies over it.
        const QRect onParent = mark.translated(option->pos());
        const QObjectList siblings = option->parentWidget()->children();
        // Qt keeps child widgets in stacking order, so only those after the option in the list can
        // cover it.
        for (qsizetype i = siblings.indexOf(option) + 1; i < siblings.size(); ++i) {
            const auto *sibling = qobject_cast<QWidget *>(siblings[i]);
            QVERIFY2(!sibling || sibling->isHidden() || !sibling->geometry().intersects(onParent),
                     qPrintable(sibling->objectName()));
        }
    }

    void activationLoadsTheSettings() {
        writeFileBytes(settingsPath(), crlfLines({"0", "1", "1", "4", "1", "20", "30", "255", "",
                                                  "7", "45", "2024年", "ON"}));
        settingsWindow->show();
        makeActive(*settingsWindow);
        QVERIFY(QTest::qWaitForWindowActive(settingsWindow));
        QVERIFY(!control<QCheckBox>(*settingsWindow, "voiceBox")->isChecked());
        // The fourth line, 4, decides the season; the 1 in the fifth line does not override it.
        QCOMPARE(checkedSeason(*settingsWindow), 4);
        QCOMPARE(notification().watchedHour(), QStringLiteral("7"));
        // After activation the keyboard starts at the voice box, the first of the settings.
        QCOMPARE(settingsWindow->focusWidget(), control<QCheckBox>(*settingsWindow, "voiceBox"));
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Called before any test runs, since the tests read the failures back through
    // reportedErrors().
    keepReportedErrors();
    // Declared after the application, so that it and any program it still holds are destroyed
    // while the QApplication exists, as widgets require.
    TestSettingsWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_settings_window.moc"
