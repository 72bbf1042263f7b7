/*
 * Keeps a colour number as it was given, shows the colour derived from it, and calls onClick for a
 * left click.
 */
#include "ui/settings/ColourSwatch.h"

#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"

#include <QMouseEvent>

ColourSwatch::ColourSwatch(QWidget *parent) : Guarded<QFrame>(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::setColourValue(int value) {
    colourValue_ = value;
    setBackground(this, colourOfValue(value));
}

QColor ColourSwatch::colour() const {
    return colourOfValue(colourValue_);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent *event) {
    // A press that is dragged off the swatch before the release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}
