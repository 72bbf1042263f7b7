/*
 * Drives a CalendarWindow with synthetic clicks, keys and wheel turns while a FakeClock supplies
 * today's date, then compares the selected date, the month shown and the label. Before each test
 * or data row, init() builds a new window on 31 January 2025. Showing the window modally blocks,
 * so whileShown() queues the checks first and they run inside the showing; what a test reads after
 * whileShown() returns is the state the closed window kept. Cells are addressed by the grid
 * model's row and column and turned into window positions, so clicks take the same route as real
 * ones. Some tests instead measure drawn pixels or text extents and depend on the font loaded in
 * initTestCase().
 */
#include "core/AppError.h"
#include "core/Clock.h"
#include "core/scene/TimeTexts.h"
#include "ui/Fonts.h"
#include "ui/calendar/CalendarWindow.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

QDateTime morningOf(QDate day) {
    return QDateTime(day, QTime(10, 0));
}

// QCalendarWidget offers no accessor for its table, so this looks it up by the object name Qt
// gives it internally. The result is null if no child has that name, and the callers use it
// directly.
QAbstractItemView *gridView(const QCalendarWidget &grid) {
    return grid.findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
}

// Where a cell of the grid lies in the window: row 0 holds the day names, rows 1 to 6 the weeks.
QPoint cellInWindow(const QCalendarWidget &grid, int row, int column) {
    const QAbstractItemView *view = gridView(grid);
    // visualRect() answers in viewport coordinates, while the clicks go to the top-level window;
    // without the mapping below they would land off by the grid's offset.
    const QRect cell = view->visualRect(view->model()->index(row, column));
    return view->viewport()->mapTo(grid.window(), cell.center());
}

// Shows the window modally, as the menu does, runs the checks once it has become active, and
// closes it afterwards unless the checks closed it themselves.
void whileShown(CalendarWindow &calendar, const std::function<void()> &checks) {
    // Queued before showModally() because that call returns only once the window has closed; the
    // timer then fires inside the modal event loop.
    QTimer::singleShot(0, &calendar, [&calendar, checks] {
        // A failing QVERIFY returns from the function it stands in. This inner lambda confines
        // that return, so close() below still runs; otherwise a window that never became active
        // would keep the modal loop, and the whole run, waiting.
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(&calendar));
            checks();
        }();
        calendar.close();
    });
    calendar.showModally();
}

// How many pixels of a text fall outside its box when it is drawn aligned in the box, as a label
// or a push button draws it. Faint edge pixels of antialiasing are not counted.
int inkOutside(const QFont &font, const QString &text, QSize box, Qt::Alignment alignment) {
    // Ink is seen up to 16 pixels beyond each side of the box; anything farther falls off the
    // canvas and is not counted.
    constexpr int margin = 16;
    QImage canvas(box + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    const QRect inside(QPoint(margin, margin), box);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Without TextDontClip the painter could cut the text at the box, and the count would be 0
    // however badly the text fits.
    painter.drawText(inside, static_cast<int>(alignment) | Qt::TextDontClip, text);
    painter.end();
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // The condition adds 1 or 0. The canvas began fully transparent, so alpha is the
            // text's coverage: a pixel outside the box counts from 128, about half covered, and
            // one at 127 does not.
            outside += !inside.contains(x, y) && qAlpha(canvas.pixel(x, y)) >= 128;
        }
    }
    return outside;
}

} // namespace

// Qt Test runs the private slots as tests, taking the rows from the slot of the same name ending
// in _data. init() and cleanup() surround every row, so no row sees a window that another has
// used.
class TestCalendarWindow : public QObject {
    Q_OBJECT

    FakeClock clock;
    // Declared after the clock, so destroyed before it: the window goes on reading the clock after
    // construction, which is why tests can move the date between showings.
    std::unique_ptr<CalendarWindow> calendar;
    // This and the buttons below belong to the window. They are valid only from init() to
    // cleanup() and must be looked up again for each new window.
    QCalendarWidget *grid = nullptr;
    QPushButton *nextMonthButton = nullptr;
    QPushButton *previousMonthButton = nullptr;
    QPushButton *todayButton = nullptr;

    // The window's control of that name. A name the window lacks fails the test that needs it.
    template <class Control> void find(Control *&control, const char *name) {
        // Both the object name and the type must match, or the result is null. The failing check
        // returns from this function only, so init() goes on to the next name; Qt Test then skips
        // the test itself because init() failed.
        control = calendar->findChild<Control *>(QLatin1String(name));
        QVERIFY2(control, QByteArray("no control named ").append(name).constData());
    }

    // Sent to the native window rather than to a widget, so Qt picks the receiver by position as
    // for a real click. windowHandle() is null until the native window exists, so call this only
    // during a showing.
    void clickInWindow(QPoint position) {
        QTest::mouseClick(calendar->windowHandle(), Qt::LeftButton, {}, position);
    }
    // geometry() is relative to the parent, so its centre is a window position only for a button
    // placed directly on the window.
    void clickButton(QPushButton *button) { clickInWindow(button->geometry().center()); }

  private slots:
    void initTestCase() {
        // The tests that count pixels or measure text need this font's shapes and metrics; it has
        // to be loaded before the first window is built.
        loadTahoma();
        // A user whose locale is not Japanese.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init() {
        // Set before construction, because the window takes its first date from the clock as it is
        // made. Tests that don't set the clock again count on January 2025 with the 31st selected.
        clock.set(morningOf(QDate(2025, 1, 31)));
        calendar = std::make_unique<CalendarWindow>(clock);
        find(grid, "monthGrid");
        find(nextMonthButton, "nextMonthButton");
        find(previousMonthButton, "previousMonthButton");
        find(todayButton, "todayButton");
    }

    void cleanup() { calendar.reset(); }

    void createdHiddenShowingTheDateItIsMadeOn() {
        QVERIFY(calendar->isHidden());
        QCOMPARE(calendar->windowTitle(), QStringLiteral("カレンダー"));
        QCOMPARE(calendar->pickedDateLabel(), QStringLiteral("2025年1月31日"));
        QCOMPARE(grid->selectedDate(), QDate(2025, 1, 31));
    }

    void buttonsStepTheMonthsAndReturnToToday_data() {
        QTest::addColumn<QDate>("today");
        // One letter per press, in order; an empty string checks the date right after showing.
        QTest::addColumn<QString>("presses"); // n 来月, p 先月, t 今日
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("label");
        QTest::newRow("shown on 31 Jan 2025")
            << QDate(2025, 1, 31) << "" << QDate(2025, 1, 31) << "2025年1月31日";
        QTest::newRow("来月 lowers the day to February's last")
            << QDate(2025, 1, 31) << "n" << QDate(2025, 2, 28) << "2025年2月28日";
        // The second step starts from 28 February, not from the 31st first shown, so it arrives at
        // 28 March and not 31 March.
        QTest::newRow("来月 again keeps the lowered day")
            << QDate(2025, 1, 31) << "nn" << QDate(2025, 3, 28) << "2025年3月28日";
        QTest::newRow("今日 after stepping away")
            << QDate(2025, 1, 31) << "nnt" << QDate(2025, 1, 31) << "2025年1月31日";
        QTest::newRow("先月 from 31 Mar 2024 into a leap February")
            << QDate(2024, 3, 31) << "p" << QDate(2024, 2, 29) << "2024年2月29日";
        QTest::newRow("先月 across the turn of the year")
            << QDate(2025, 1, 15) << "p" << QDate(2024, 12, 15) << "2024年12月15日";
        QTest::newRow("来月 across the turn of the year")
            << QDate(2024, 12, 31) << "n" << QDate(2025, 1, 31) << "2025年1月31日";
        QTest::newRow("5 Jan 2025 without leading zeros")
            << QDate(2025, 1, 5) << "" << QDate(2025, 1, 5) << "2025年1月5日";
    }

    void buttonsStepTheMonthsAndReturnToToday() {
        QFETCH(QDate, today);
        QFETCH(QString, presses);
        QFETCH(QDate, shown);
        QFETCH(QString, label);
        // The window was already made on 31 January; the row's date takes effect because each
        // showing reads the clock again.
        clock.set(morningOf(today));
        whileShown(*calendar, [&] {
            for (const QChar press : presses) {
                // Any letter other than n and p presses the today button, so a mistyped row would
                // not be reported as such.
                clickButton(press == 'n'   ? nextMonthButton
                            : press == 'p' ? previousMonthButton
                                           : todayButton);
            }
            QCOMPARE(calendar->pickedDateLabel(), label);
            QCOMPARE(grid->selectedDate(), shown);
            // Checked apart from the selection, since QCalendarWidget can show a page other than
            // the selected date's month.
            QCOMPARE(grid->monthShown(), shown.month());
        });
    }

    // The first showing ends on 28 February, stepped back from 31 March, and the label still says
    // so after closing. With the clock moved on, the second showing must start from 30 April and
    // not from that kept date.
    void everyShowingStartsAtToday() {
        clock.set(morningOf(QDate(2025, 3, 31)));
        whileShown(*calendar, [&] { clickButton(previousMonthButton); });
        QCOMPARE(calendar->pickedDateLabel(), QStringLiteral("2025年2月28日"));

        clock.set(morningOf(QDate(2025, 4, 30)));
        whileShown(*calendar, [&] {
            QCOMPARE(calendar->pickedDateLabel(), QStringLiteral("2025年4月30日"));
            QCOMPARE(grid->selectedDate(), QDate(2025, 4, 30));
            QCOMPARE(grid->monthShown(), 4);
        });
    }

    void clickingADaySelectsItAndWritesTheLabel() {
        whileShown(*calendar, [&] {
            // Row 1 starts on Sunday 29 December, so row 3, column 3 lies 2 * 7 + 3 = 17 days
            // later, on 15 January.
            clickInWindow(cellInWindow(*grid, 3, 3)); // Wednesday the 15th
            QCOMPARE(grid->selectedDate(), QDate(2025, 1, 15));
            QCOMPARE(calendar->pickedDateLabel(), QStringLiteral("2025年1月15日"));
            QVERIFY(calendar->isVisible());
        });
    }

    // January 2025 begins on a Wednesday and ends on a Friday.
    void onlyTheShownMonthsDaysCanBeSelected_data() {
        // Counted from 29 December in row 1, column 0: row 5, column 6 is 34 days later, 1
        // February, and row 6, column 2 is 37 days later, 4 February.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("day names") << 0 << 3;
        QTest::newRow("29 December, before the 1st") << 1 << 0;
        QTest::newRow("1 February, after the 31st") << 5 << 6;
        QTest::newRow("the last row, all February") << 6 << 2;
    }

    void onlyTheShownMonthsDaysCanBeSelected() {
        QFETCH(int, row);
        QFETCH(int, column);
        whileShown(*calendar, [&] {
            clickInWindow(cellInWindow(*grid, row, column));
            // The date the showing began with must survive the click. The month is compared too,
            // because selecting a neighbouring month's day would turn the page.
            QCOMPARE(grid->selectedDate(), QDate(2025, 1, 31));
            QCOMPARE(grid->monthShown(), 1);
            QCOMPARE(calendar->pickedDateLabel(), QStringLiteral("2025年1月31日"));
        });
    }

    void keysStayInTheMonth_data() {
        // Every key is pressed with 31 January selected. Up goes back a week, 31 - 7 = 24; right
        // would reach 1 February and down 7 February, so both must leave the selection where it
        // is.
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("selected");
        QTest::newRow("left") << int(Qt::Key_Left) << QDate(2025, 1, 30);
        QTest::newRow("up") << int(Qt::Key_Up) << QDate(2025, 1, 24);
        QTest::newRow("right, past the 31st") << int(Qt::Key_Right) << QDate(2025, 1, 31);
        QTest::newRow("down, past the 31st") << int(Qt::Key_Down) << QDate(2025, 1, 31);
        QTest::newRow("page down") << int(Qt::Key_PageDown) << QDate(2025, 1, 31);
        QTest::newRow("home") << int(Qt::Key_Home) << QDate(2025, 1, 1);
    }

    void keysStayInTheMonth() {
        QFETCH(int, key);
        QFETCH(QDate, selected);
        whileShown(*calendar, [&] {
            // The key goes to the window and from there to the focus widget, which is the grid at
            // the start of a showing.
            QTest::keyClick(calendar->windowHandle(), static_cast<Qt::Key>(key));
            QCOMPARE(grid->selectedDate(), selected);
            QCOMPARE(calendar->pickedDateLabel(), dateLabel(selected));
            QCOMPARE(grid->monthShown(), 1);
        });
    }

    void wheelStaysInTheMonth_data() {
        QTest::addColumn<int>("notches");
        QTest::newRow("towards the user") << -1;
        QTest::newRow("away from the user") << 1;
    }

    void wheelStaysInTheMonth() {
        QFETCH(int, notches);
        whileShown(*calendar, [&] {
            QWidget *viewport = gridView(*grid)->viewport();
            const QPointF at = viewport->rect().center();
            // Qt reports 120 units for one wheel notch, positive away from the user, so the rows
            // send -120 and 120.
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent() delivers before it returns, so the checks below already see any effect.
            QApplication::sendEvent(viewport, &wheel);
            QCOMPARE(grid->monthShown(), 1);
            QCOMPARE(grid->selectedDate(), QDate(2025, 1, 31));
        });
    }

    void doubleClickClosesTheWindow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("label");
        QTest::newRow("on the 15th, which it selects") << 3 << 3 << "2025年1月15日";
        QTest::newRow("on the day names") << 0 << 1 << "2025年1月31日";
        // Row 1, column 1 is 30 December: the double click closes the window there as well but
        // selects nothing, so the label keeps the 31st.
        QTest::newRow("on the blank before the 1st") << 1 << 1 << "2025年1月31日";
    }

    void doubleClickClosesTheWindow() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, label);
        bool closedByTheDoubleClick = false;
        whileShown(*calendar, [&] {
            QTest::mouseDClick(calendar->windowHandle(), Qt::LeftButton, {},
                               cellInWindow(*grid, row, column));
            // Must be read here: whileShown() closes the window after the checks in any case, and
            // by then isHidden() would prove nothing.
            closedByTheDoubleClick = calendar->isHidden();
        });
        QVERIFY(closedByTheDoubleClick);
        QCOMPARE(calendar->pickedDateLabel(), label);
    }

    // After a step to February, none of these ends the showing nor loses the month; the left
    // double click that follows does end it.
    void showingOutlastsAllButALeftDoubleClick_data() {
        QTest::addColumn<QString>("event");
        QTest::newRow("right double click on a day") << "right double click";
        QTest::newRow("another window active, then the calendar again") << "deactivate";
        QTest::newRow("minimised and restored") << "minimise";
    }

    // Does not use whileShown(), because the follow-up has to run in a later turn of the event
    // loop, after the event has had its effect. If the event ended the showing, showModally()
    // returns first and stillShowing stays false.
    void showingOutlastsAllButALeftDoubleClick() {
        QFETCH(QString, event);
        QWidget other;
        bool stillShowing = false;
        QDate dateAfterwards;
        bool closedByLeftDoubleClick = false;
        // Capturing the locals by reference works because showModally() keeps this function
        // waiting while the timers run. The window is the timers' context object, so destroying it
        // in cleanup() cancels one that has not fired.
        QTimer::singleShot(0, calendar.get(), [&] {
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(calendar.get()));
                clickButton(nextMonthButton);
                if (event == "right double click") {
                    QTest::mouseDClick(calendar->windowHandle(), Qt::RightButton, {},
                                       cellInWindow(*grid, 3, 3));
                } else if (event == "deactivate") {
                    other.show();
                    other.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&other));
                    calendar->activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(calendar.get()));
                } else {
                    calendar->showMinimized();
                    // Lets the window take in the minimised state before it is restored; the
                    // second call does the same for the restoring.
                    QCoreApplication::processEvents();
                    calendar->showNormal();
                    QCoreApplication::processEvents();
                }
            }();
            // Runs only while the showing goes on.
            QTimer::singleShot(0, calendar.get(), [&] {
                stillShowing = calendar->isVisible();
                dateAfterwards = grid->selectedDate();
                QTest::mouseDClick(calendar->windowHandle(), Qt::LeftButton, {},
                                   cellInWindow(*grid, 3, 3));
                closedByLeftDoubleClick = calendar->isHidden();
                // Ends the showing even if the left double click did not, so that the test fails
                // instead of hanging.
                calendar->close();
            });
        });
        calendar->showModally();
        QVERIFY(stillShowing);
        // 28 February is where the one step from 31 January led. A showing that had begun afresh
        // would be back on the 31st.
        QCOMPARE(dateAfterwards, QDate(2025, 2, 28));
        QVERIFY(closedByLeftDoubleClick);
    }

    void closeBoxKeepsTheDateLastShown() {
        whileShown(*calendar, [&] {
            clickButton(nextMonthButton);
            clickButton(nextMonthButton);
            calendar->close();
        });
        QVERIFY(calendar->isHidden());
        // Two steps, 31 January to 28 February to 28 March; closing neither resets the date nor
        // goes back to today.
        QCOMPARE(calendar->pickedDateLabel(), QStringLiteral("2025年3月28日"));
    }

    void clientSizeSnapsBack() {
        whileShown(*calendar, [&] {
            QCOMPARE(calendar->size(), QSize(320, 224));
            // Tries a size too large both ways, then one too low only. No events are processed in
            // between, so the size must be right again by the time resize() returns.
            calendar->resize(400, 300);
            QCOMPARE(calendar->size(), QSize(320, 224));
            calendar->resize(320, 180);
            QCOMPARE(calendar->size(), QSize(320, 224));
        });
    }

    void showingItAgainWhileItShowsFailsAndLeavesItAlone() {
        QString message;
        whileShown(*calendar, [&] {
            // Moves off today so that a reset would show: a second showing that got as far as
            // taking the clock's date would put 31 January back.
            clickButton(nextMonthButton);
            // Should a second showing begin after all, this ends it rather than the test.
            QTimer::singleShot(0, calendar.get(), [this] { calendar->close(); });
            // The exception has to be caught inside the checks, which run from a timer: Qt does
            // not support exceptions passing through its event loop.
            try {
                calendar->showModally();
            } catch (const AppError &error) {
                message = error.message();
            }
            QVERIFY(calendar->isVisible());
            QCOMPARE(calendar->pickedDateLabel(), QStringLiteral("2025年2月28日"));
            QCOMPARE(grid->selectedDate(), QDate(2025, 2, 28));
        });
        // Compared out here, after the showing; had nothing been thrown, the message would still
        // be empty.
        QCOMPARE(message, QStringLiteral("表示中のウィンドウをモーダルにできません"));
        QVERIFY(calendar->isHidden());
    }

    void firstShowingCentresItAndLaterOnesKeepItsPlace() {
        QPoint placeShown;
        whileShown(*calendar, [&] {
            // Centred as far as the frame, unknown before the first showing, lets it be.
            const QPoint offCentre = calendar->frameGeometry().center() -
                                     calendar->screen()->availableGeometry().center();
            // What the frame adds around the client area, which bounds the offset allowed: if it
            // added 10 by 30 pixels, the centre could be off by up to 10 across and 30 down.
            const QSize frame = calendar->frameGeometry().size() - calendar->size();
            QVERIFY(qAbs(offCentre.x()) <= frame.width());
            QVERIFY(qAbs(offCentre.y()) <= frame.height());
            calendar->move(40, 60);
            // Reads the position back instead of assuming (40, 60), since the window system may
            // place the window elsewhere.
            placeShown = calendar->pos();
        });
        whileShown(*calendar, [&] { QCOMPARE(calendar->pos(), placeShown); });
    }

    void focusStartsOnTheGridAndTabsThroughTheButtons() {
        whileShown(*calendar, [&] {
            // The calendar widget passes its focus on to its inner table. hasFocus() follows that
            // proxy, but focusWidget() returns the table, so the order below expects gridView().
            QVERIFY(grid->hasFocus());
            QList<QWidget *> order;
            // Four tabs go once round the three buttons and back to the grid.
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(calendar->windowHandle(), Qt::Key_Tab);
                order << QApplication::focusWidget();
            }
            const QList<QWidget *> expected = {nextMonthButton, todayButton, previousMonthButton,
                                               gridView(*grid)};
            QCOMPARE(order, expected);
            // A fifth tab leaves the focus on the next-month button, so the second showing can
            // tell a kept focus from one put back on the grid.
            QTest::keyClick(calendar->windowHandle(), Qt::Key_Tab);
        });
        whileShown(*calendar, [&] { QCOMPARE(QApplication::focusWidget(), nextMonthButton); });
    }

    void gridShowsItsMonthAloneFromSunday() {
        clock.set(morningOf(QDate(2025, 1, 15)));
        whileShown(*calendar, [&] {
            const QAbstractItemView *view = gridView(*grid);
            QStringList dayNames;
            for (int column = 0; column < 7; ++column) {
                dayNames << view->model()->index(0, column).data().toString();
            }
            // The names must be Japanese and start with Sunday although the default locale is US
            // English.
            QCOMPARE(dayNames, QStringList({"日", "月", "火", "水", "木", "金", "土"}));
            // Cells of the months around it stay blank: one colour all over.
            const QImage picture = grid->grab().toImage();
            // Counts the different colours in a cell, leaving out two pixels on each side so that
            // lines and neighbours don't count: a cell 20 pixels high from y = 0 has bottom() 19
            // and is read from 2 to 17. The rectangle is moved from viewport to grid coordinates
            // because the picture is of the whole grid.
            const auto colours = [&](int row, int column) {
                QRect cell = view->visualRect(view->model()->index(row, column));
                cell.translate(view->viewport()->mapTo(grid, QPoint(0, 0)));
                QSet<QRgb> found;
                for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
                    for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
                        found.insert(picture.pixel(x, y));
                    }
                }
                return found.size();
            };
            QCOMPARE(colours(1, 0), 1); // 29 December
            QCOMPARE(colours(5, 6), 1); // 1 February
            // More than one colour means a number is drawn, which shows that the blank cells above
            // are not blank merely because nothing was painted.
            QVERIFY(colours(2, 0) > 1); // 5 January
            QVERIFY(colours(1, 3) > 1); // 1 January
        });
    }

    // The row right below the day names holds the 1st, also in a month that begins on a Sunday
    // and in the months the buttons step to from there: a click there, in the 1st's column,
    // selects it.
    void firstRowHoldsTheFirst_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("presses"); // n 来月, p 先月
        QTest::addColumn<QDate>("first");
        // This month fills row 1 from column 0. A grid that put a week of October above it would
        // have the click land on that week, leaving the 10th selected.
        QTest::newRow("November 2026, from a Sunday")
            << QDate(2026, 11, 10) << "" << QDate(2026, 11, 1);
        QTest::newRow("February 2026, four weeks from a Sunday")
            << QDate(2026, 2, 20) << "" << QDate(2026, 2, 1);
        QTest::newRow("January 2025, from a Wednesday")
            << QDate(2025, 1, 15) << "" << QDate(2025, 1, 1);
        QTest::newRow("来月 from November 2026 to December, from a Tuesday")
            << QDate(2026, 11, 10) << "n" << QDate(2026, 12, 1);
        QTest::newRow("先月 from November 2026 to October, from a Thursday")
            << QDate(2026, 11, 10) << "p" << QDate(2026, 10, 1);
        // Reaches the same month by a button, so the rows must also be right after the page turns
        // and not just when the window is shown.
        QTest::newRow("来月 from October 2026 into November, from a Sunday")
            << QDate(2026, 10, 10) << "n" << QDate(2026, 11, 1);
    }
    void firstRowHoldsTheFirst() {
        QFETCH(QDate, today);
        QFETCH(QString, presses);
        QFETCH(QDate, first);
        clock.set(morningOf(today));
        whileShown(*calendar, [&] {
            for (const QChar press : presses) {
                clickButton(press == 'n' ? nextMonthButton : previousMonthButton);
            }
            const QAbstractItemView *view = gridView(*grid);
            // dayOfWeek() runs from 1 for Monday to 7 for Sunday; the remainder puts Sunday in
            // column 0 and leaves the others, such as Thursday in column 4.
            const QRect dayName = view->visualRect(view->model()->index(0, first.dayOfWeek() % 7));
            // Taken from where the day name is drawn, not from the index of row 1, so the test
            // finds the row the user sees directly below.
            const QPoint belowIt(dayName.center().x(), dayName.bottom() + 4);
            clickInWindow(view->viewport()->mapTo(calendar.get(), belowIt));
            QCOMPARE(grid->selectedDate(), first);
        });
    }

    // Tahoma Bold at 11 pixels has stems two pixels wide: no row of a day's number is less than
    // two dark pixels across, the month's last day's too.
    void dayNumbersAreBold_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("Saturday the 18th") << 3 << 6;
        QTest::newRow("Friday the 31st, the month's last") << 5 << 5;
    }
    void dayNumbersAreBold() {
        QFETCH(int, row);
        QFETCH(int, column);
        // Moves the selection to the 15th, so neither number is drawn as the selected day; on
        // init()'s date the 31st would be.
        clock.set(morningOf(QDate(2025, 1, 15)));
        whileShown(*calendar, [&] {
            const QAbstractItemView *view = gridView(*grid);
            QRect cell = view->visualRect(view->model()->index(row, column));
            cell.translate(view->viewport()->mapTo(grid, QPoint(0, 0)));
            const QImage picture = grid->grab(cell.adjusted(2, 2, -2, -2)).toImage();
            QList<int> widestRuns;
            for (int y = 0; y < picture.height(); ++y) {
                int run = 0;
                int widest = 0;
                for (int x = 0; x < picture.width(); ++x) {
                    // Length of the current run of dark pixels, back to 0 at a light one: dark,
                    // dark, light, dark gives 1, 2, 0, 1, and a widest run of 2.
                    run = qGray(picture.pixel(x, y)) < 128 ? run + 1 : 0;
                    widest = std::max(widest, run);
                }
                // Rows above and below the digits have no dark pixel; counting them would make the
                // minimum 0.
                if (widest > 0) {
                    widestRuns << widest;
                }
            }
            // Makes sure a number was drawn at all, and keeps min_element() below from being
            // dereferenced on an empty list.
            QVERIFY(widestRuns.size() >= 6);
            QCOMPARE(*std::min_element(widestRuns.begin(), widestRuns.end()), 2);
        });
    }

    void textsFitTheirBoxes_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text"); // empty: the control's own
        QTest::newRow("the widest date label")
            << "pickedDateLabel" << dateLabel(QDate(2025, 12, 28));
        QTest::newRow("double click hint") << "doubleClickHint" << QString();
        QTest::newRow("来月") << "nextMonthButton" << QString();
        QTest::newRow("今日") << "todayButton" << QString();
        QTest::newRow("先月") << "previousMonthButton" << QString();
    }

    void textsFitTheirBoxes() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // The lookup is by type as well as name, so it gives null for a push button's name and the
        // other branch handles it.
        if (auto *label = calendar->findChild<QLabel *>(control)) {
            const QString shown = text.isEmpty() ? label->text() : text;
            QCOMPARE(
                inkOutside(label->font(), shown, label->contentsRect().size(), label->alignment()),
                0);
        } else {
            auto *button = calendar->findChild<QPushButton *>(control);
            QVERIFY2(button, qPrintable(control));
            QStyleOptionButton option;
            // Gives the option the button's rectangle and state; the contents area asked for next
            // is worked out from them and is smaller than the button by the style's border.
            option.initFrom(button);
            const QRect contents =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QCOMPARE(inkOutside(button->font(), button->text(), contents.size(), Qt::AlignCenter),
                     0);
        }
    }

    void gridHasRoomForItsDayNamesAndNumbers() {
        // QCalendarWidget works this out from the room its day names and numbers need in their
        // fonts. A need of exactly 302 x 151 passes, one pixel more either way fails, and the
        // message then gives the measured size.
        const QSize needed = grid->minimumSizeHint();
        QVERIFY2(
            needed.width() <= 302 && needed.height() <= 151,
            qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
    }
};

// Supplies main() with a QApplication, which widgets need. The include below it is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCalendarWindow)
#include "test_calendar_window.moc"
