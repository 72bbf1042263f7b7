/*
 * Converts colours between Rgb, QColor and a packed integer, and puts them into widget palettes.
 */
#include "ui/WidgetLook.h"

#include <QWidget>

QColor toQColor(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

int colourValueOf(const QColor &colour) {
    return colourValueOf(Rgb{static_cast<std::uint8_t>(colour.red()),
                             static_cast<std::uint8_t>(colour.green()),
                             static_cast<std::uint8_t>(colour.blue())});
}

// Red is the lowest byte, then green, then blue: 0xF0CAA6 gives 166, 202, 240. Higher bits are
// dropped.
QColor colourOfValue(int value) {
    const auto bits = static_cast<unsigned>(value);
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = widget->palette();
    // An unchanged colour spares the widget a palette change and its repaint.
    if (palette.color(role) == colour) {
        return;
    }
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget *widget, const QColor &colour) {
    // Without this a plain child widget leaves its palette's background unpainted.
    widget->setAutoFillBackground(true);
    setPaletteColour(widget, QPalette::Window, colour);
}
