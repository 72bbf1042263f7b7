#include "ui/notify/NotificationPanel.h"

#include "ui/EmbeddedPicture.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WidgetMaking.h"
#include "ui/notify/NumberBox.h"
#include "ui/notify/NumberBoxStyle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor skyBlue(166, 202, 240);
const QColor maroon(128, 0, 0);

} // namespace

NotificationPanel::NotificationPanel(QWidget *parent) : QFrame(parent) {
    setObjectName("Panel5");
    setGeometry(0, 0, 326, 234);
    setBackground(this, skyBlue);
    setMouseTracking(true);

    Image46.name = "Image46";
    Image46.Left = 12;
    Image46.Top = 12;
    Image46.Width = 353;
    Image46.Height = 455;
    Image46.cursor = Qt::PointingHandCursor;
    Image45.name = "Image45";
    Image45.Left = 211;
    Image45.Top = 129;

    Label6 = textLabel(this, "Label6", QStringLiteral("12:00:00"), {205, 14, 94, 25},
                       toQColor(cream), tahoma(21, true));
    Label6->setAlignment(Qt::AlignCenter);

    // A size smaller than the panel's other large text: at 21 pixels the slanted name is wider
    // than its box.
    Label5 = textLabel(this, "Label5", QStringLiteral("tontoko-lab"), {64, 135, 121, 25}, Qt::white,
                       tahoma(19, true, true));
    Label5->setAlignment(Qt::AlignCenter);

    Panel6 = colourPanel(this, "Panel6", {0, 215, 323, 25}, skyBlue);
    Panel7 = colourPanel(this, "Panel7", {309, 0, 68, 250}, skyBlue);

    Panel8 = colourPanel(this, "Panel8", {45, 43, 233, 57}, toQColor(cream));
    Panel8->setFrameShape(QFrame::Panel);
    Panel8->setFrameShadow(QFrame::Raised);

    Label7 = textLabel(Panel8, "Label7", QStringLiteral("2022年  月  日"), {6, 5, 96, 13}, maroon);
    Label7->setCursor(Qt::PointingHandCursor);

    Label9 = textLabel(Panel8, "Label9", QStringLiteral("OFF"), {108, 8, 20, 13});
    Label9->setAlignment(Qt::AlignCenter);
    Label9->hide();

    Label1 = fittedLabel(Panel8, "Label1", QStringLiteral("時"), {46, 28});
    Label2 = fittedLabel(Panel8, "Label2", QStringLiteral("分"), {101, 28});
    Label3 = fittedLabel(Panel8, "Label3", QStringLiteral("にお知らせ"), {118, 28});
    auto *numberBoxStyle = new NumberBoxStyle;
    numberBoxStyle->setParent(this);
    ComboBox1 =
        numberBox(Panel8, "ComboBox1", 23, {6, 24, 36, 21}, QStringLiteral("12"), numberBoxStyle);
    ComboBox2 =
        numberBox(Panel8, "ComboBox2", 59, {60, 25, 36, 21}, QStringLiteral("0"), numberBoxStyle);
    Button4 = handButton(Panel8, "Button4", QStringLiteral("登録"), {175, 24, 37, 21});

    Panel9 = colourPanel(Panel8, "Panel9", {112, 21, 120, 28}, toQColor(cream));
    Label4 = fittedLabel(Panel9, "Label4", QStringLiteral("になりました"), {4, 6});
    Button5 = handButton(Panel9, "Button5", QStringLiteral("OK"), {64, 3, 37, 21});
    Panel9->hide();

    Button6 = handButton(this, "Button6", QStringLiteral("日付変更"), {40, 18, 58, 21});
    Button7 = handButton(this, "Button7", QStringLiteral("今日"), {104, 18, 40, 21});

    hide();
}

void NotificationPanel::showEvent(QShowEvent *event) {
    // The field is held only while the panel is shown: many days it never is, and most of the
    // others only for a minute.
    runGuarded([this] {
        if (Image46.picture.isNull()) {
            Image46.picture = decodeEmbeddedPicture(QStringLiteral(":/notify/grass_field.png"));
        }
    });
    QFrame::showEvent(event);
}

void NotificationPanel::hideEvent(QHideEvent *event) {
    Image46.picture = QImage();
    QFrame::hideEvent(event);
}

void NotificationPanel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    for (const Sprite *picture : {&Image46, &Image45}) {
        if (picture->Visible && !picture->picture.isNull()) {
            painter.drawImage(picture->Left, picture->Top, picture->picture);
        }
    }
}

void NotificationPanel::mouseMoveEvent(QMouseEvent *event) {
    const bool overGrass = Image46.rect().contains(event->position().toPoint());
    setCursor(overGrass ? Image46.cursor : Qt::ArrowCursor);
    QFrame::mouseMoveEvent(event);
}
