#pragma once

#include <QWidget>

class Clock;
class MonthGrid;
class QEventLoop;
class QLabel;
class QPushButton;

// The calendar window: one month at a time with the date label of the grid's date above it.
// It is only ever shown modally, and every showing starts at today.
class CalendarWindow final : public QWidget {
  public:
    explicit CalendarWindow(const Clock &clock, QWidget *parent = nullptr);

    // Shows the window and returns once it has closed, by a double click on the grid or by its
    // close box alike; pickedDateLabel then holds the date label of the date last shown. Throws
    // AppError when the window is showing already, and leaves it as it is. The showing holds its
    // caller, not the clock's other windows: the toolkit's modality would also hold the scene and
    // the tray icon, whose shared menu must stay usable meanwhile.
    void showModally();

    // The handlers, by the names of their controls.
    void nextMonth();     // 来月
    void previousMonth(); // 先月
    void showToday();     // 今日
    void updateDateLabel();
    void closeOnDoubleClick();

    // Created back to front: later siblings lie over earlier ones.
    QLabel *meadow, *skyStrip, *pickedDateLabel, *airplane, *doubleClickHint;
    QPushButton *nextMonthButton, *todayButton, *previousMonthButton;
    MonthGrid *monthGrid;

  protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void onActivation();
    void keepClientSize();

    const Clock &clock_;
    QEventLoop *modalLoop_ = nullptr;
    bool shownBefore_ = false;
    bool activateOnceShown_ = false;
};
