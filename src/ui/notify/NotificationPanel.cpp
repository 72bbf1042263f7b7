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
    setObjectName("notificationPanel");
    setGeometry(0, 0, 326, 234);
    setBackground(this, skyBlue);
    setMouseTracking(true);

    grassField.name = "grassField";
    grassField.left = 12;
    grassField.top = 12;
    grassField.width = 353;
    grassField.height = 455;
    grassField.cursor = Qt::PointingHandCursor;
    walkerCopy.name = "walkerCopy";
    walkerCopy.left = 211;
    walkerCopy.top = 129;

    panelClock = textLabel(this, "panelClock", QStringLiteral("12:00:00"), {205, 14, 94, 25},
                           toQColor(cream), tahoma(21, true));
    panelClock->setAlignment(Qt::AlignCenter);

    // A size smaller than the panel's other large text: at 21 pixels the slanted name is wider
    // than its box.
    makerName = textLabel(this, "makerName", QStringLiteral("tontoko-lab"), {64, 135, 121, 25},
                          Qt::white, tahoma(19, true, true));
    makerName->setAlignment(Qt::AlignCenter);

    bottomMask = colourPanel(this, "bottomMask", {0, 215, 323, 25}, skyBlue);
    rightMask = colourPanel(this, "rightMask", {309, 0, 68, 250}, skyBlue);

    editorRow = colourPanel(this, "editorRow", {45, 43, 233, 57}, toQColor(cream));
    editorRow->setFrameShape(QFrame::Panel);
    editorRow->setFrameShadow(QFrame::Raised);

    noteDateLabel = textLabel(editorRow, "noteDateLabel", QStringLiteral("2022年  月  日"),
                              {6, 5, 96, 13}, maroon);
    noteDateLabel->setCursor(Qt::PointingHandCursor);

    hourUnit = fittedLabel(editorRow, "hourUnit", QStringLiteral("時"), {46, 28});
    minuteUnit = fittedLabel(editorRow, "minuteUnit", QStringLiteral("分"), {101, 28});
    notifySuffix = fittedLabel(editorRow, "notifySuffix", QStringLiteral("にお知らせ"), {118, 28});
    auto *numberBoxStyle = new NumberBoxStyle;
    numberBoxStyle->setParent(this);
    hourBox =
        numberBox(editorRow, "hourBox", 23, {6, 24, 36, 21}, QStringLiteral("12"), numberBoxStyle);
    minuteBox = numberBox(editorRow, "minuteBox", 59, {60, 25, 36, 21}, QStringLiteral("0"),
                          numberBoxStyle);
    armButton = handButton(editorRow, "armButton", QStringLiteral("登録"), {175, 24, 37, 21});

    firedRow = colourPanel(editorRow, "firedRow", {112, 21, 120, 28}, toQColor(cream));
    firedText = fittedLabel(firedRow, "firedText", QStringLiteral("になりました"), {4, 6});
    okButton = handButton(firedRow, "okButton", QStringLiteral("OK"), {64, 3, 37, 21});
    firedRow->hide();

    pickDateButton =
        handButton(this, "pickDateButton", QStringLiteral("日付変更"), {40, 18, 58, 21});
    todayButton = handButton(this, "todayButton", QStringLiteral("今日"), {104, 18, 40, 21});

    hide();
}

void NotificationPanel::showEvent(QShowEvent *event) {
    // The field is held only while the panel is shown: many days it never is, and most of the
    // others only for a minute.
    runGuarded([this] {
        if (grassField.picture.isNull()) {
            grassField.picture = decodeEmbeddedPicture(QStringLiteral(":/notify/grass_field.png"));
        }
    });
    QFrame::showEvent(event);
}

void NotificationPanel::hideEvent(QHideEvent *event) {
    grassField.picture = QImage();
    QFrame::hideEvent(event);
}

void NotificationPanel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    for (const Sprite *picture : {&grassField, &walkerCopy}) {
        if (picture->visible && !picture->picture.isNull()) {
            painter.drawImage(picture->left, picture->top, picture->picture);
        }
    }
}

void NotificationPanel::mouseMoveEvent(QMouseEvent *event) {
    const bool overGrass = grassField.rect().contains(event->position().toPoint());
    setCursor(overGrass ? grassField.cursor : Qt::ArrowCursor);
    QFrame::mouseMoveEvent(event);
}
