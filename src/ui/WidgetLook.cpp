#include "ui/WidgetLook.h"

#include <QWidget>

QColor toQColor(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = widget->palette();
    if (palette.color(role) == colour) {
        return;
    }
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget *widget, const QColor &colour) {
    widget->setAutoFillBackground(true);
    setPaletteColour(widget, QPalette::Window, colour);
}
