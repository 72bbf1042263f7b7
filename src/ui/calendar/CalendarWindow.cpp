#include "ui/calendar/CalendarWindow.h"

#include "core/AppError.h"
#include "core/Clock.h"
#include "core/scene/TimeTexts.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WidgetMaking.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/MonthGrid.h"

#include <QEventLoop>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace {

constexpr QSize clientSize(320, 224);
const QColor green(0, 128, 0);
const QColor fuchsia(255, 0, 255);

} // namespace

CalendarWindow::CalendarWindow(const Clock &clock, QWidget *parent)
    : GuardedWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint),
      clock_(clock) {
    setObjectName("calendarWindow");
    setWindowTitle(QStringLiteral("カレンダー"));
    setFont(tahoma(11));
    resize(clientSize);

    // Made back to front: later siblings lie over earlier ones.
    QLabel *meadow =
        onScreenPictureLabel(this, "meadow", ":/notify/grass_field.png", {0, -3, 353, 455});
    meadow->setCursor(Qt::PointingHandCursor);
    QLabel *skyStrip = pictureLabel(this, "skyStrip", ":/scene/sky_day.png", {0, 0, 320, 20});
    skyStrip->setCursor(Qt::PointingHandCursor);
    // The date the window is made on, which the grid shows too: pick date copies the label as it
    // stands should the window manager never make the window active, which would show today.
    pickedDateLabel_ = textLabel(this, "pickedDateLabel", dateLabel(clock_.now().date()),
                                 {0, 5, 140, 13}, fuchsia, japaneseGothic(13, true));
    pickedDateLabel_->setAlignment(Qt::AlignCenter);
    pictureLabel(this, "airplane", ":/scene/airplane.png", {146, -3, 32, 32});
    QLabel *doubleClickHint =
        textLabel(this, "doubleClickHint", QStringLiteral("※ダブルクリックして日付を選択"),
                  {81, 181, 158, 13}, green, tahoma(11, true));
    // The hint's box fits its text in IPA P Gothic; where that font is missing, wider kana stand
    // in and the box grows to them.
    doubleClickHint->resize(std::max(doubleClickHint->width(), doubleClickHint->sizeHint().width()),
                            doubleClickHint->height());
    QPushButton *nextMonthButton =
        handButton(this, "nextMonthButton", QStringLiteral("来月"), {251, 198, 59, 25});
    QPushButton *todayButton =
        handButton(this, "todayButton", QStringLiteral("今日"), {128, 198, 57, 25});
    QPushButton *previousMonthButton =
        handButton(this, "previousMonthButton", QStringLiteral("先月"), {8, 198, 59, 25});
    monthGrid_ = new MonthGrid(clock_.now().date(), this);
    monthGrid_->setObjectName("monthGrid");
    monthGrid_->setGeometry(8, 26, 302, 151);
    monthGrid_->setFont(tahoma(11, true));
    setPaletteColour(monthGrid_, QPalette::Text, Qt::black);
    monthGrid_->setCursor(Qt::PointingHandCursor);

    setTabOrder(monthGrid_, nextMonthButton);
    setTabOrder(nextMonthButton, todayButton);
    setTabOrder(todayButton, previousMonthButton);

    connect(nextMonthButton, &QPushButton::clicked, this,
            guarded([this] { monthGrid_->nextMonth(); }));
    connect(previousMonthButton, &QPushButton::clicked, this,
            guarded([this] { monthGrid_->previousMonth(); }));
    connect(todayButton, &QPushButton::clicked, this, guarded([this] { showToday(); }));
    connect(monthGrid_, &QCalendarWidget::selectionChanged, this,
            guarded([this] { pickedDateLabel_->setText(dateLabel(monthGrid_->date())); }));
    monthGrid_->onDoubleClick = [this] { close(); };
}

void CalendarWindow::showModally() {
    if (isVisible()) {
        throw AppError(QStringLiteral("表示中のウィンドウをモーダルにできません"));
    }
    QEventLoop loop;
    QEventLoop *const outer = std::exchange(modalLoop_, &loop);
    show();
    loop.exec();
    modalLoop_ = outer;
}

QString CalendarWindow::pickedDateLabel() const {
    return pickedDateLabel_->text();
}

// The grid tells every change of its date, and the label follows it.
void CalendarWindow::showToday() {
    monthGrid_->setDate(clock_.now().date());
}

// Every showing starts at today, once the window has become active.
bool CalendarWindow::otherEvent(QEvent *event) {
    const bool handled = GuardedWidget::otherEvent(event);
    if (event->type() == QEvent::WindowActivate && showTodayOnActivation_) {
        showTodayOnActivation_ = false;
        showToday();
        return true;
    }
    return handled;
}

void CalendarWindow::showEvent(QShowEvent *event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        centreInWorkArea(*this);
        monthGrid_->setFocus();
    }
    showTodayOnActivation_ = true;
    QWidget::showEvent(event);
}

void CalendarWindow::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // A window minimised by the window manager is still showing.
    if (modalLoop_ && !event->spontaneous()) {
        modalLoop_->quit();
    }
}

// The green is painted rather than set in the palette, where the children would take it up for
// their own frames and the grid's lines.
void CalendarWindow::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), green);
}

// The window keeps its size: dragging its border snaps it back.
void CalendarWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (size() != clientSize) {
        resize(clientSize);
    }
}
