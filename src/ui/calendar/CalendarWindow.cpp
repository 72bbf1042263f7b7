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

TForm3::TForm3(const Clock &clock, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      clock_(clock) {
    setObjectName("Form3");
    setWindowTitle(QStringLiteral("カレンダー"));
    setFont(tahoma(11));
    resize(clientSize);

    Image4 = onScreenPictureLabel(this, "Image4", ":/notify/grass_field.png", {0, -3, 353, 455});
    Image4->setCursor(Qt::PointingHandCursor);
    Image1 = pictureLabel(this, "Image1", ":/scene/sky_day.png", {0, 0, 320, 20});
    Image1->setCursor(Qt::PointingHandCursor);
    Label1 = textLabel(this, "Label1", QStringLiteral("Label1"), {0, 5, 140, 13}, fuchsia,
                       japaneseGothic(13, true));
    Label1->setAlignment(Qt::AlignCenter);
    Image7 = pictureLabel(this, "Image7", ":/scene/airplane.png", {146, -3, 32, 32});
    Label2 = textLabel(this, "Label2", QStringLiteral("※ダブルクリックして日付を選択"),
                       {81, 181, 158, 13}, green, tahoma(11, true));
    // The hint was sized to its text; where IPA P Gothic is missing, wider kana stand in.
    Label2->resize(std::max(Label2->width(), Label2->sizeHint().width()), Label2->height());
    Button1 = handButton(this, "Button1", QStringLiteral("来月"), {251, 198, 59, 25});
    Button3 = handButton(this, "Button3", QStringLiteral("今日"), {128, 198, 57, 25});
    Button2 = handButton(this, "Button2", QStringLiteral("先月"), {8, 198, 59, 25});
    Calendar1 = new MonthGrid(clock_.now().date(), this);
    Calendar1->setObjectName("Calendar1");
    Calendar1->setGeometry(8, 26, 302, 151);
    Calendar1->setFont(tahoma(11, true));
    setPaletteColour(Calendar1, QPalette::Text, Qt::black);
    Calendar1->setCursor(Qt::PointingHandCursor);

    setTabOrder(Calendar1, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, Button2);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded([this] { Button3Click(); }));
    connect(Calendar1, &QCalendarWidget::selectionChanged, this,
            guarded([this] { Calendar1Change(); }));
    Calendar1->onDoubleClick = [this] { runGuarded([this] { Calendar1DblClick(); }); };
}

void TForm3::showModally() {
    if (isVisible()) {
        throw AppError(QStringLiteral("表示中のウィンドウをモーダルにできません"));
    }
    QEventLoop loop;
    QEventLoop *const outer = std::exchange(modalLoop_, &loop);
    show();
    loop.exec();
    modalLoop_ = outer;
}

void TForm3::Button1Click() {
    Calendar1->nextMonth();
    Label1->setText(dateLabel(Calendar1->date()));
}

void TForm3::Button2Click() {
    Calendar1->previousMonth();
    Label1->setText(dateLabel(Calendar1->date()));
}

void TForm3::Button3Click() {
    const QDate today = clock_.now().date();
    Label1->setText(dateLabel(today));
    Calendar1->setDate(today);
}

void TForm3::Calendar1Change() {
    Label1->setText(dateLabel(Calendar1->date()));
}

void TForm3::Calendar1DblClick() {
    close();
}

void TForm3::FormActivate() {
    Button3Click();
}

void TForm3::FormResize() {
    if (size() != clientSize) {
        resize(clientSize);
    }
}

bool TForm3::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && activateOnceShown_) {
        activateOnceShown_ = false;
        QWidget::event(event);
        runGuarded([this] { FormActivate(); });
        return true;
    }
    return QWidget::event(event);
}

void TForm3::showEvent(QShowEvent *event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        centreInWorkArea(*this);
        Calendar1->setFocus();
    }
    activateOnceShown_ = true;
    QWidget::showEvent(event);
}

void TForm3::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // A window minimised by the window manager is still showing.
    if (modalLoop_ && !event->spontaneous()) {
        modalLoop_->quit();
    }
}

// The green is painted rather than set in the palette, where the children would take it up for
// their own frames and the grid's lines.
void TForm3::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), green);
}

void TForm3::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    FormResize();
}
