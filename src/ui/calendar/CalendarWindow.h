#pragma once

#include "ui/GuardedWidget.h"

#include <QString>
#include <QWidget>

class Clock;
class MonthGrid;
class QEventLoop;
class QLabel;

// The calendar window: one month at a time with the date label of the grid's date above it.
// It is only ever shown modally, and every showing starts at today.
class CalendarWindow final : public GuardedWidget {
  public:
    explicit CalendarWindow(const Clock &clock, QWidget *parent = nullptr);

    // Shows the window and returns once it has closed, by a double click on the grid or by its
    // close box alike. Throws AppError when the window is showing already, and leaves it as it
    // is. The showing holds its caller, not the clock's other windows: the toolkit's modality
    // would also hold the scene and the tray icon, whose shared menu must stay usable meanwhile.
    void showModally();

    // The date label of the date last shown, for the caller to take once the showing has ended.
    QString pickedDateLabel() const;

  protected:
    bool otherEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void showToday();

    const Clock &clock_;
    QLabel *pickedDateLabel_;
    MonthGrid *monthGrid_;
    QEventLoop *modalLoop_ = nullptr;
    bool shownBefore_ = false;
    bool showTodayOnActivation_ = false;
};
