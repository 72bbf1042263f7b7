#include "ui/settings/ColourSwatch.h"

#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"

#include <QMouseEvent>

int colourValueOf(const QColor &colour) {
    return colourValueOf(Rgb{static_cast<std::uint8_t>(colour.red()),
                             static_cast<std::uint8_t>(colour.green()),
                             static_cast<std::uint8_t>(colour.blue())});
}

QColor colourOfValue(int value) {
    const auto bits = static_cast<unsigned>(value);
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}
