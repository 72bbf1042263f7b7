#pragma once

#include "ui/scene/GlyphPictures.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

// A line of the digital clock: a box of one colour with its text centred in another, painted by
// the scene window over its pictures and frames. It looks as a frameless, read-only line edit of
// the same place, font and colours does.
class Readout {
  public:
    Readout(const char *name, QRect place, const QColor &background, const QColor &text);

    const char *name() const { return name_; }
    QRect rect() const { return place_; }
    bool isVisible() const { return visible_; }
    // Where the line covers the scene: its whole box, while it shows.
    QRect coveredRect() const { return visible_ ? place_ : QRect(); }
    const QString &text() const { return text_; }

    // Each returns the area to paint again: the box where the change shows, or nothing.
    QRect setText(const QString &text);
    QRect setColours(const QColor &background, const QColor &text);
    QRect setVisible(bool visible);
    QRect moveTo(int left);

    void paint(QPainter &painter);

  private:
    GlyphPictures &glyphPictures();

    const char *name_;
    QRect place_;
    bool visible_ = true;
    QString text_;
    QColor background_, textColour_;
    // Made at the first paint: measuring the line's font loads that font, which the settings
    // window, shown first, does not use and should not wait for.
    std::optional<GlyphPictures> glyphs_;
};
