#include "core/Clock.h"
#include "core/scene/TimeTexts.h"
#include "core/settings/ClockSettings.h"
#include "support/Controls.h"
#include "support/TextFit.h"
#include "ui/Fonts.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Every window is laid out to the pixel: each text must fit the box it is drawn in, with the
// fonts the program really uses here.
class TestTextFit : public QObject {
    Q_OBJECT

  private slots:
    void everyTextFitsItsBox() {
        FakeClock clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        ClockSettings settings;
        settings.notification.noteDate = dateLabel(clock.now().date()); // the longest there is
        SceneWindow sceneWindow(clock, settings);
        sceneWindow.openNotificationPanel();
        SettingsWindow settingsWindow;
        CalendarWindow calendar(clock);
        for (const QWidget *window : {static_cast<const QWidget *>(&sceneWindow),
                                      static_cast<const QWidget *>(&settingsWindow),
                                      static_cast<const QWidget *>(&calendar)}) {
            const QStringList overflows = overflowingTexts(*window);
            QVERIFY2(overflows.isEmpty(), qPrintable(window->objectName() + QStringLiteral(": ") +
                                                     overflows.join(QStringLiteral("; "))));
        }
    }

    // A number typed into the notification time's boxes leaves the cursor behind it; were the
    // edit field too narrow, the text would scroll and its first digit would be cut off.
    void everyNumberShowsWholeInTheTimeBoxes() {
        FakeClock clock(QDateTime(QDate(2024, 5, 3), QTime(9, 34, 0)));
        ClockSettings settings;
        SceneWindow sceneWindow(clock, settings);
        sceneWindow.openNotificationPanel();
        for (QComboBox *box :
             {timeBox(*panelOf(sceneWindow), "hour"), timeBox(*panelOf(sceneWindow), "minute")}) {
            QLineEdit *edit = box->lineEdit();
            for (int i = 0; i < box->count(); ++i) {
                const QString number = box->itemText(i);
                box->setEditText(number);
                edit->home(false);
                edit->grab(); // the edit field scrolls only as it paints
                const int start =
                    edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                edit->end(false);
                edit->grab();
                const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                QVERIFY2(end - start == edit->fontMetrics().horizontalAdvance(number),
                         qPrintable(box->objectName() + QStringLiteral(": ") + number));
            }
        }
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    loadTahoma();
    TestTextFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_text_fit.moc"
