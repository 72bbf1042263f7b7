/*
 * Builds child controls from a parent, an object name and a fixed place. The picture makers share
 * one helper for name, box and alignment, while the fuller text maker and the hand button build on
 * the simpler makers and add a font or a cursor. The parent given at construction owns the
 * control, so callers must not delete the returned pointer while the parent may still do so.
 */
#include "ui/WidgetMaking.h"

#include "ui/EmbeddedPicture.h"
#include "ui/OnScreenPicture.h"
#include "ui/WidgetLook.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

QFrame *colourPanel(QWidget *parent, const char *name, QRect geometry, const QColor &colour) {
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    setBackground(panel, colour);
    return panel;
}

namespace {
QLabel *placed(QLabel *picture, const char *name, QRect geometry) {
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    // A label centres its content vertically by default, which would shift a picture taller or
    // shorter than its box.
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}
} // namespace

QLabel *pictureLabel(QWidget *parent, const char *name, const QString &resource, QRect geometry) {
    QLabel *picture = placed(new QLabel(parent), name, geometry);
    // The picture is decoded at once and stays in memory with the label.
    picture->setPixmap(QPixmap::fromImage(decodeEmbeddedPicture(resource)));
    return picture;
}

QLabel *onScreenPictureLabel(QWidget *parent, const char *name, const QString &resource,
                             QRect geometry) {
    return placed(new OnScreenPicture(resource, parent), name, geometry);
}

QLabel *textLabel(QWidget *parent, const char *name, const QString &text, QRect geometry,
                  const QColor &colour) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    // A default QColor is invalid, so an omitted colour leaves the palette untouched.
    if (colour.isValid()) {
        setPaletteColour(label, QPalette::WindowText, colour);
    }
    return label;
}

QLabel *textLabel(QWidget *parent, const char *name, const QString &text, QRect geometry,
                  const QColor &colour, const QFont &font) {
    QLabel *label = textLabel(parent, name, text, geometry, colour);
    label->setFont(font);
    return label;
}

QLabel *fittedLabel(QWidget *parent, const char *name, const QString &text, QPoint place) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(place);
    // The box is measured once, with the font the label has now; a text or font set later does not
    // regrow it.
    label->adjustSize();
    return label;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &text, QRect geometry) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QPushButton *handButton(QWidget *parent, const char *name, const QString &text, QRect geometry) {
    QPushButton *button = pushButton(parent, name, text, geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
