/*
 * Lays out the notification panel at fixed pixel positions and carries values between its controls
 * and its owner. Clicks and time edits go out through the callbacks given to setCommands; clock
 * text, time, note date and the walker's picture come in through setters. The two pictures are
 * Sprite records drawn by paintEvent, so a change to one needs a repaint request to be seen. The
 * grass picture is loaded and dropped with showing and hiding, while the walker's comes from
 * setWalker.
 */
#include "ui/notify/NotificationPanel.h"

#include "ui/EmbeddedPicture.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WidgetMaking.h"
#include "ui/notify/NumberBox.h"
#include "ui/notify/NumberBoxStyle.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor skyBlue(166, 202, 240);
const QColor maroon(128, 0, 0);

} // namespace

// Child controls are made back to front, later siblings lying over earlier ones, so reordering
// these calls changes what covers what.
NotificationPanel::NotificationPanel(QWidget *parent, const QString &noteDate)
    : Guarded<QFrame>(parent) {
    setObjectName("notificationPanel");
    setGeometry(0, 0, 326, 234);
    setBackground(this, skyBlue);
    // Without tracking, move events come only while a button is held, and the cursor could not
    // follow the pointer over the grass.
    setMouseTracking(true);

    // The box runs to 365 across and 467 down, past the panel's 326 by 234; the mask strips below
    // cover the painted grass from x 309 and from y 215.
    grassField_.name = "grassField";
    grassField_.left = 12;
    grassField_.top = 12;
    grassField_.width = 353;
    grassField_.height = 455;
    grassField_.cursor = Qt::PointingHandCursor;
    walkerCopy_.name = "walkerCopy";
    walkerCopy_.left = 211;
    walkerCopy_.top = 129;

    panelClock_ = textLabel(this, "panelClock", QStringLiteral("12:00:00"), {205, 14, 94, 25},
                            toQColor(cream), tahoma(21, true));
    panelClock_->setAlignment(Qt::AlignCenter);

    // A size smaller than the panel's other large text: at 21 pixels the slanted name is wider
    // than its box.
    QLabel *makerName = textLabel(this, "makerName", QStringLiteral("tontoko-lab"),
                                  {64, 135, 121, 25}, Qt::white, tahoma(19, true, true));
    makerName->setAlignment(Qt::AlignCenter);

    // Strips that mask the grass field's far edges.
    colourPanel(this, "bottomMask", {0, 215, 323, 25}, skyBlue);
    colourPanel(this, "rightMask", {309, 0, 68, 250}, skyBlue);

    QFrame *editorRow = colourPanel(this, "editorRow", {45, 43, 233, 57}, toQColor(cream));
    editorRow->setFrameShape(QFrame::Panel);
    editorRow->setFrameShadow(QFrame::Raised);

    noteDateLabel_ = textLabel(editorRow, "noteDateLabel", noteDate, {6, 5, 96, 13}, maroon);
    noteDateLabel_->setCursor(Qt::PointingHandCursor);

    fittedLabel(editorRow, "hourUnit", QStringLiteral("時"), {46, 28});
    fittedLabel(editorRow, "minuteUnit", QStringLiteral("分"), {101, 28});
    fittedLabel(editorRow, "notifySuffix", QStringLiteral("にお知らせ"), {118, 28});
    // One style serves both boxes, and as the panel's child it is freed with the panel.
    auto *numberBoxStyle = new NumberBoxStyle;
    numberBoxStyle->setParent(this);
    hourBox_ =
        numberBox(editorRow, "hourBox", 23, {6, 24, 36, 21}, QStringLiteral("12"), numberBoxStyle);
    minuteBox_ = numberBox(editorRow, "minuteBox", 59, {60, 25, 36, 21}, QStringLiteral("0"),
                           numberBoxStyle);
    armButton_ = handButton(editorRow, "armButton", QStringLiteral("登録"), {175, 24, 37, 21});

    // Made after armButton, the row covers it while shown: it spans 112 to 232 across and 21 to 49
    // down, the button 175 to 212 and 24 to 45.
    firedRow_ = colourPanel(editorRow, "firedRow", {112, 21, 120, 28}, toQColor(cream));
    fittedLabel(firedRow_, "firedText", QStringLiteral("になりました"), {4, 6});
    okButton_ = handButton(firedRow_, "okButton", QStringLiteral("OK"), {64, 3, 37, 21});
    firedRow_->hide();

    pickDateButton_ =
        handButton(this, "pickDateButton", QStringLiteral("日付変更"), {40, 18, 58, 21});
    todayButton_ = handButton(this, "todayButton", QStringLiteral("今日"), {104, 18, 40, 21});

    // The explicit hide keeps the panel from appearing along with its parent; it waits for its own
    // show().
    hide();
}

// Connections add up, so call this once per panel: after a second call each click would run both
// the old and the new command.
void NotificationPanel::setCommands(Commands commands) {
    const auto onClick = [this](QPushButton *button, std::function<void()> command) {
        connect(button, &QPushButton::clicked, this, guarded(std::move(command)));
    };
    onClick(armButton_, std::move(commands.arm));
    onClick(okButton_, std::move(commands.acknowledge));
    onClick(pickDateButton_, std::move(commands.pickNoteDate));
    onClick(todayButton_, std::move(commands.noteToday));
    for (QComboBox *box : {hourBox_, minuteBox_}) {
        // The callback is copied here, not moved, because both boxes need it.
        connect(box, &QComboBox::editTextChanged, this, guarded(commands.timeEdited));
    }
}

void NotificationPanel::setClockText(const QString &text) {
    panelClock_->setText(text);
}

void NotificationPanel::setWalker(const QImage &picture, int top) {
    const QRect before = walkerCopy_.rect();
    walkerCopy_.picture = picture;
    walkerCopy_.top = top;
    if (!isHidden()) {
        // Both the old and the new box are repainted, or a moved walker would leave a trace: from
        // top 129 to 133, rows 129 to 164 are redrawn.
        update(QRegion(before) + walkerCopy_.rect());
    }
}

// Setting a text fires timeEdited just as typing does, and between the two steps the time is half
// changed: going from 12 and 0 to 7 and 30, the first call sees 7 and 0.
void NotificationPanel::setTime(const QString &hour, const QString &minute) {
    hourBox_->setEditText(hour);
    minuteBox_->setEditText(minute);
}

QString NotificationPanel::hourText() const {
    return hourBox_->currentText();
}

QString NotificationPanel::minuteText() const {
    return minuteBox_->currentText();
}

QString NotificationPanel::noteDate() const {
    return noteDateLabel_->text();
}

void NotificationPanel::setNoteDate(const QString &date) {
    noteDateLabel_->setText(date);
}

void NotificationPanel::showFiredRow(bool shown) {
    firedRow_->setVisible(shown);
}

bool NotificationPanel::firedRowShown() const {
    // isHidden asks for the row's own state; isVisible would also be false whenever the panel or
    // its window is not showing.
    return !firedRow_->isHidden();
}

void NotificationPanel::showEvent(QShowEvent *event) {
    // The field is held only while the panel is shown: many days it never is, and most of the
    // others only for a minute.
    if (grassField_.picture.isNull()) {
        grassField_.picture = decodeEmbeddedPicture(QStringLiteral(":/notify/grass_field.png"));
    }
    QFrame::showEvent(event);
}

void NotificationPanel::hideEvent(QHideEvent *event) {
    // The null picture makes the next showEvent decode the field again.
    grassField_.picture = QImage();
    QFrame::hideEvent(event);
}

void NotificationPanel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The order puts the walker over the grass.
    for (const Sprite *picture : {&grassField_, &walkerCopy_}) {
        if (picture->visible && !picture->picture.isNull()) {
            painter.drawImage(picture->left, picture->top, picture->picture);
        }
    }
}

void NotificationPanel::mouseMoveEvent(QMouseEvent *event) {
    // Event and sprite share the panel's coordinates: a pointer at (20, 5) lies above the field's
    // top of 12 and gets the arrow.
    const bool overGrass = grassField_.rect().contains(event->position().toPoint());
    setCursor(overGrass ? grassField_.cursor : Qt::ArrowCursor);
    QFrame::mouseMoveEvent(event);
}
