#pragma once

#include "core/scene/SceneTypes.h"

#include <QColor>
#include <QPalette>

class QWidget;

QColor toQColor(Rgb rgb);

// Between a QColor and the colour value that set.DATA stores.
int colourValueOf(const QColor &colour);
QColor colourOfValue(int value);

// Sets one colour of a widget's palette.
void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

// Fills the widget's own background with the colour.
void setBackground(QWidget *widget, const QColor &colour);
