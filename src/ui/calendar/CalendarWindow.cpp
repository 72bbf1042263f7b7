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
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      clock_(clock) {
    setObjectName("calendarWindow");
    setWindowTitle(QStringLiteral("カレンダー"));
    setFont(tahoma(11));
    resize(clientSize);

    meadow = onScreenPictureLabel(this, "meadow", ":/notify/grass_field.png", {0, -3, 353, 455});
    meadow->setCursor(Qt::PointingHandCursor);
    skyStrip = pictureLabel(this, "skyStrip", ":/scene/sky_day.png", {0, 0, 320, 20});
    skyStrip->setCursor(Qt::PointingHandCursor);
    pickedDateLabel = textLabel(this, "pickedDateLabel", QStringLiteral("Label1"), {0, 5, 140, 13},
                                fuchsia, japaneseGothic(13, true));
    pickedDateLabel->setAlignment(Qt::AlignCenter);
    airplane = pictureLabel(this, "airplane", ":/scene/airplane.png", {146, -3, 32, 32});
    doubleClickHint =
        textLabel(this, "doubleClickHint", QStringLiteral("※ダブルクリックして日付を選択"),
                  {81, 181, 158, 13}, green, tahoma(11, true));
    // The hint was sized to its text; where IPA P Gothic is missing, wider kana stand in.
    doubleClickHint->resize(std::max(doubleClickHint->width(), doubleClickHint->sizeHint().width()),
                            doubleClickHint->height());
    nextMonthButton =
        handButton(this, "nextMonthButton", QStringLiteral("来月"), {251, 198, 59, 25});
    todayButton = handButton(this, "todayButton", QStringLiteral("今日"), {128, 198, 57, 25});
    previousMonthButton =
        handButton(this, "previousMonthButton", QStringLiteral("先月"), {8, 198, 59, 25});
    monthGrid = new MonthGrid(clock_.now().date(), this);
    monthGrid->setObjectName("monthGrid");
    monthGrid->setGeometry(8, 26, 302, 151);
    monthGrid->setFont(tahoma(11, true));
    setPaletteColour(monthGrid, QPalette::Text, Qt::black);
    monthGrid->setCursor(Qt::PointingHandCursor);

    setTabOrder(monthGrid, nextMonthButton);
    setTabOrder(nextMonthButton, todayButton);
    setTabOrder(todayButton, previousMonthButton);

    connect(nextMonthButton, &QPushButton::clicked, this, guarded([this] { nextMonth(); }));
    connect(previousMonthButton, &QPushButton::clicked, this, guarded([this] { previousMonth(); }));
    connect(todayButton, &QPushButton::clicked, this, guarded([this] { showToday(); }));
    connect(monthGrid, &QCalendarWidget::selectionChanged, this,
            guarded([this] { updateDateLabel(); }));
    monthGrid->onDoubleClick = [this] { runGuarded([this] { closeOnDoubleClick(); }); };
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

void CalendarWindow::nextMonth() {
    monthGrid->nextMonth();
    pickedDateLabel->setText(dateLabel(monthGrid->date()));
}

void CalendarWindow::previousMonth() {
    monthGrid->previousMonth();
    pickedDateLabel->setText(dateLabel(monthGrid->date()));
}

void CalendarWindow::showToday() {
    const QDate today = clock_.now().date();
    pickedDateLabel->setText(dateLabel(today));
    monthGrid->setDate(today);
}

void CalendarWindow::updateDateLabel() {
    pickedDateLabel->setText(dateLabel(monthGrid->date()));
}

void CalendarWindow::closeOnDoubleClick() {
    close();
}

void CalendarWindow::onActivation() {
    showToday();
}

void CalendarWindow::keepClientSize() {
    if (size() != clientSize) {
        resize(clientSize);
    }
}

bool CalendarWindow::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && activateOnceShown_) {
        activateOnceShown_ = false;
        QWidget::event(event);
        runGuarded([this] { onActivation(); });
        return true;
    }
    return QWidget::event(event);
}

void CalendarWindow::showEvent(QShowEvent *event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        centreInWorkArea(*this);
        monthGrid->setFocus();
    }
    activateOnceShown_ = true;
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

void CalendarWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    keepClientSize();
}
