#include "ui/calendar/MonthGrid.h"

#include "ui/HandlerGuard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextCharFormat>

MonthGrid::MonthGrid(QDate date, QWidget *parent) : QCalendarWidget(parent) {
    setFirstDayOfWeek(Qt::Sunday);
    // 日 月 火 水 木 金 土 in any locale, like every other word of the clock.
    setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setNavigationBarVisible(false);
    // Typing digits would open a date editor that jumps to any month.
    setDateEditEnabled(false);
    setGridVisible(true);
    // All days in the grid's own text colour, the weekend included.
    QTextCharFormat plain;
    plain.setForeground(palette().brush(QPalette::Text));
    setWeekdayTextFormat(Qt::Saturday, plain);
    setWeekdayTextFormat(Qt::Sunday, plain);

    view_ = findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    view_->viewport()->installEventFilter(this);
    setDate(date);
}

void MonthGrid::setDate(QDate date) {
    {
        // The range is the month itself, which keeps every selection inside it; moving the range
        // first would announce a passing date clamped into the new month.
        const QSignalBlocker quiet(this);
        setDateRange(QDate(date.year(), date.month(), 1),
                     QDate(date.year(), date.month(), date.daysInMonth()));
        setSelectedDate(date);
        showDayNumbersBold(date);
        startRowsAtTheFirst(date);
    }
    emit selectionChanged();
}

// Smoothed, the bold digits come out with one dark pixel and one grey for a stem, which reads as
// the regular weight; drawn without smoothing they have the two dark pixels of Tahoma Bold at this
// size. The day names keep their smoothing: unsmoothed kana and kanji fall apart.
void MonthGrid::showDayNumbersBold(QDate date) {
    setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat crisp;
    crisp.setFontStyleStrategy(QFont::NoAntialias);
    for (int day = 1; day <= date.daysInMonth(); ++day) {
        setDateTextFormat(QDate(date.year(), date.month(), day), crisp);
    }
}

// The toolkit's grid always begins with a day of the month before: a month that begins on a
// Sunday would start with a week of blank cells, and that row is left out.
void MonthGrid::startRowsAtTheFirst(QDate date) {
    constexpr int firstWeekRow = 1; // below the day names
    view_->setRowHidden(firstWeekRow,
                        QDate(date.year(), date.month(), 1).dayOfWeek() == Qt::Sunday);
}

void MonthGrid::nextMonth() {
    setDate(date().addMonths(1));
}

void MonthGrid::previousMonth() {
    setDate(date().addMonths(-1));
}

void MonthGrid::paintCell(QPainter *painter, const QRect &rect, QDate date) const {
    runGuarded([&] {
        if (date.month() != monthShown()) {
            painter->fillRect(rect, palette().brush(QPalette::Base));
            return;
        }
        QCalendarWidget::paintCell(painter, rect, date);
    });
}

bool MonthGrid::eventFilter(QObject *watched, QEvent *event) {
    bool filtered = false;
    runGuarded([&] {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && onDoubleClick) {
            filtered = true;
            onDoubleClick();
        } else {
            filtered = QCalendarWidget::eventFilter(watched, event);
        }
    });
    return filtered;
}
