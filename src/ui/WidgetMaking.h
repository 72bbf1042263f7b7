#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The windows' controls are laid out to the pixel, each named after its component so that tests
// and the windows' own code find it by that name. Every control made here is a child of parent.

// A flat panel filled with one colour.
QFrame *colourPanel(QWidget *parent, const char *name, QRect geometry, const QColor &colour);

// A picture from the resources, drawn from its top-left corner and clipped by its box.
QLabel *pictureLabel(QWidget *parent, const char *name, const QString &resource, QRect geometry);
// The same for a large picture, held only while it is on the screen (ui/OnScreenPicture.h).
QLabel *onScreenPictureLabel(QWidget *parent, const char *name, const QString &resource,
                             QRect geometry);

// A text in a box of its own size. Without a colour it keeps its parent's text colour; without a
// font, its parent's font.
QLabel *textLabel(QWidget *parent, const char *name, const QString &text, QRect geometry,
                  const QColor &colour = QColor());
QLabel *textLabel(QWidget *parent, const char *name, const QString &text, QRect geometry,
                  const QColor &colour, const QFont &font);

// A text in its parent's font whose box grows to fit it.
QLabel *fittedLabel(QWidget *parent, const char *name, const QString &text, QPoint place);

QPushButton *pushButton(QWidget *parent, const char *name, const QString &text, QRect geometry);

// A push button that shows the pointing hand while the pointer is over it.
QPushButton *handButton(QWidget *parent, const char *name, const QString &text, QRect geometry);
