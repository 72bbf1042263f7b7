/*
 * Works the settings window by moving the focus and clicking, then checks the settings file, the
 * sounds asked for and the pixels of the swatch. Each test starts from a settings file with
 * default values and a new set of windows, and the settings window has to be active because focus
 * follows the active window. Errors reported along the way are collected, and cleanup fails the
 * test if there are any.
 */
#include "core/settings/SettingsCodec.h"
#include "support/ActiveWindow.h"
#include "support/Controls.h"
#include "support/ProgramWindows.h"
#include "support/ReportedErrors.h"
#include "ui/settings/ColourSwatch.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QDateTime startMoment(QDate(2024, 5, 3), QTime(10, 0, 0));

// The colours of the pixels of an image that differ from the colour, with how often each shows.
QString pixelsOtherThan(const QImage &image, const QColor &colour) {
    QMap<QRgb, int> others;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour.rgb()) {
                ++others[image.pixel(x, y)];
            }
        }
    }
    QStringList found;
    for (auto other = others.cbegin(); other != others.cend(); ++other) {
        found << QStringLiteral("%1 x %2").arg(QColor(other.key()).name()).arg(other.value());
    }
    return found.join(", ");
}

} // namespace

// The settings window's controls as the user meets them: the nine controls whose focus leaving
// saves, and the swatch that shows the frame colour.
class TestSettingsControls : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;
    // Points into the object that windows owns, so it is valid from init until cleanup resets it.
    SettingsWindow *settingsWindow = nullptr;

    // QApplication::focusWidget answers for the active window, so the tests wait here until this
    // window is active.
    void showActive() {
        settingsWindow->show();
        makeActive(*settingsWindow);
        QVERIFY(QTest::qWaitForWindowActive(settingsWindow));
    }

  private slots:
    void init() {
        reportedErrors().clear();
        // The file has to be there before the windows are built; the focus test also counts on it,
        // as it begins by removing it.
        ProgramWindows::writeSettings(SettingsRecord{});
        windows = std::make_unique<ProgramWindows>(startMoment);
        settingsWindow = &windows->settingsWindow;
        showActive();
        // Drops whatever sounds were asked for while the windows were built and shown.
        windows->player.requests.clear();
    }
    void cleanup() {
        // The windows go first, so a file written while they close is removed too, and an error
        // reported then still counts in the check below.
        windows.reset();
        QFile::remove(ProgramWindows::settingsPath());
        QVERIFY2(reportedErrors().isEmpty(), qPrintable(reportedErrors().join('\n')));
    }

    // Each of the nine controls takes a turn at losing the focus. Some hand it to another of the
    // nine and some to the START or END button.
    void focusLeavingASettingSavesOnce_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("voice to hide clock") << "voiceBox"
                                             << "hideClockBox";
        QTest::newRow("hide clock to START") << "hideClockBox"
                                             << "startButton";
        QTest::newRow("fix season to END") << "fixSeasonBox"
                                           << "endButton";
        QTest::newRow("spring to voice") << "springButton"
                                         << "voiceBox";
        QTest::newRow("summer to 設定") << "summerButton"
                                        << "pickColourButton";
        QTest::newRow("autumn to winter") << "autumnButton"
                                          << "winterButton";
        QTest::newRow("winter to リセット") << "winterButton"
                                            << "resetColourButton";
        QTest::newRow("設定 to START") << "pickColourButton"
                                       << "startButton";
        QTest::newRow("リセット to fix season") << "resetColourButton"
                                                << "fixSeasonBox";
    }
    void focusLeavingASettingSavesOnce() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QWidget *leaving = control(*settingsWindow, qPrintable(from));
        QWidget *taking = control(*settingsWindow, qPrintable(to));
        leaving->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), leaving);
        // Moving the focus to the first control may already have saved, so the sounds and the file
        // are cleared just before the move under test.
        windows->player.requests.clear();
        QVERIFY(QFile::remove(ProgramWindows::settingsPath()));

        taking->setFocus(Qt::MouseFocusReason);

        QCOMPARE(QApplication::focusWidget(), taking);
        // A save is heard as this one sound. Comparing the whole list rules out a second save, and
        // the file that was removed above must be back.
        QCOMPARE(windows->player.fileNames(), QStringList{"Tori1.wav"});
        QVERIFY(QFile::exists(ProgramWindows::settingsPath()));
    }

    void focusLeavingForAnotherWindowSavesNothing() {
        control<QCheckBox>(*settingsWindow, "hideClockBox")->setFocus(Qt::MouseFocusReason);
        windows->player.requests.clear();
        CalendarWindow &calendar = windows->calendar();
        calendar.show();
        makeActive(calendar);
        QVERIFY(QTest::qWaitForWindowActive(&calendar));
        // Makes sure the focus really went to the calendar; otherwise finding no save would prove
        // nothing.
        QCOMPARE(QApplication::focusWidget()->window(), &calendar);
        calendar.close();
        makeActive(*settingsWindow);
        QVERIFY(QTest::qWaitForWindowActive(settingsWindow));
        // Qt remembers the focus widget of each window, so coming back puts the focus on the same
        // box.
        QCOMPARE(QApplication::focusWidget(), control<QCheckBox>(*settingsWindow, "hideClockBox"));
        QCOMPARE(windows->saves(), 0);
    }

    void swatchShowsItsColour_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("reset") << "reset" << QColor(255, 251, 240);
        QTest::newRow("loaded") << "load" << QColor(0xA0, 0x50, 0x30);
        QTest::newRow("picked in the dialog") << "pick" << QColor(10, 20, 30);
    }
    void swatchShowsItsColour() {
        QFETCH(QString, how);
        QFETCH(QColor, colour);
        ColourSwatch *swatch = control<ColourSwatch>(*settingsWindow, "frameSwatch");
        // A colour that no row expects, so a swatch that never changes cannot pass. The value
        // keeps blue in its high byte and red in its low one.
        swatch->setColourValue(0xFF0000); // blue
        QCOMPARE(pixelsOtherThan(swatch->grab().toImage(), Qt::blue), QString());

        if (how == "reset") {
            QTest::mouseClick(control<QPushButton>(*settingsWindow, "resetColourButton"),
                              Qt::LeftButton);
        } else if (how == "load") {
            SettingsRecord record;
            // Blue 0x30, green 0x50 and red 0xA0, which is the QColor(0xA0, 0x50, 0x30) of the
            // data row.
            record.frameColour = 0x3050A0;
            ProgramWindows::writeSettings(record);
            settingsWindow->hide();
            showActive(); // becoming active again loads the settings
        } else {
            // Queued before the click because nothing handles events after it: the timer has to
            // fire inside mouseClick, while the open dialog runs its own event loop. Accepting the
            // dialog lets the click return.
            QTimer::singleShot(0, settingsWindow, [this, colour] {
                control<QColorDialog>(*settingsWindow, "colourDialog")->setCurrentColor(colour);
                control<QColorDialog>(*settingsWindow, "colourDialog")->accept();
            });
            QTest::mouseClick(swatch, Qt::LeftButton);
        }

        // The value and the painted pixels are checked apart, as a swatch could hold the new
        // colour without having drawn it.
        QCOMPARE(swatch->colour(), colour);
        QCOMPARE(pixelsOtherThan(swatch->grab().toImage(), colour), QString());
    }
};

// Written out in place of QTEST_MAIN so that the error recorder is in place before the first test
// runs. The exit code is the number of failed tests.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    keepReportedErrors();
    TestSettingsControls test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_settings_controls.moc"
