/*
 * A coloured frame that acts as a button, with its colour kept as one integer: red in the lowest
 * byte, then green, then blue. Setting the value repaints the frame through its palette.
 */
#include "settings/ColourSwatch.h"

#include <QMouseEvent>

// Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
int colourValueOf(const QColor &colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QColor colourOfValue(int value) {
    const auto bits = static_cast<unsigned>(value);
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

ColourSwatch::ColourSwatch(QWidget *parent) : QFrame(parent) {
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::setColourValue(int value) {
    colourValue_ = value;
    QPalette swatchPalette = palette();
    swatchPalette.setColor(QPalette::Window, colourOfValue(value));
    setPalette(swatchPalette);
}

QColor ColourSwatch::colour() const {
    return colourOfValue(colourValue_);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent *event) {
    // A release outside the frame does not count, so a press can be cancelled by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}
