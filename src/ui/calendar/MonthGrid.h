#pragma once

#include <QCalendarWidget>
#include <QTableView>
#include <functional>

// The calendar window's month grid. It holds one current date and shows that date's month alone:
// seven columns from Sunday, the 1st in the first week row, the days of the months around it left
// blank and out of reach, so that neither a click, the keys nor the wheel leave the month. The
// window's buttons step the months. Every change of the date emits selectionChanged().
class MonthGrid final : public QCalendarWidget {
  public:
    MonthGrid(QDate date, QWidget *parent);

    QDate date() const { return selectedDate(); }
    // Shows the month of date with date selected.
    void setDate(QDate date);
    // A month on or back, keeping the day where the month has it and its last day where not.
    void nextMonth();
    void previousMonth();

    // A double click anywhere on the grid, on a day, a blank cell or the day names alike. It runs
    // under the handler guard, as every entry from the toolkit into the grid does.
    std::function<void()> onDoubleClick;

  protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void showDayNumbersBold(QDate date);
    void startRowsAtTheFirst(QDate date);

    QTableView *view_ = nullptr;
};
