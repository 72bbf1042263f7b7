#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QString>
#include <utility>

class QPainter;

// A line of text in one font and two colours, drawn from pictures made once instead of being laid
// out and rasterised at every change: the clock's line changes every second, yet it only ever
// shows a few dozen different groups of glyphs.
//
// The glyphs sit at fractional positions, as the text engine places them, so a picture is made
// per group of glyphs whose pixels touch one another, at its own fractional start: pixels that
// two glyphs share come out as the engine blends them, and the result is the engine's own drawing
// of the whole line, pixel for pixel.
class GlyphPictures {
  public:
    explicit GlyphPictures(const QFont &font);

    // The height of the pictures: the font's line.
    int rows() const { return rows_; }

    // Changing a colour drops the pictures made in the old ones.
    void setColours(const QColor &background, const QColor &text);
    // The line's width as the text engine lays it out.
    qreal advance(const QString &text);
    // Draws the text from the left edge `left`, its pictures' top row at `top`, as
    // QPainter::drawText would on a background of the line's background colour, inside `box`
    // only. Pixels between the glyphs' pictures are left as they are.
    void draw(QPainter &painter, qreal left, int top, const QString &text, const QRect &box);

  private:
    // The columns a glyph's pixels cover, relative to the whole pixel left of its origin.
    struct Columns {
        int left = 0;
        int right = 0; // one past the last; left == right when the glyph leaves no pixels
    };
    qreal advanceOf(QChar glyph);
    Columns columnsOf(QChar glyph, int subPixel);
    const QImage &pictureOf(const QString &glyphs, qreal left, Columns columns);

    QFont font_;
    int rows_ = 0;
    int baselineRow_ = 0;
    QColor background_, text_;
    QHash<char16_t, qreal> advances_;
    QHash<std::pair<char16_t, int>, Columns> columns_;
    QHash<std::pair<QString, int>, QImage> pictures_;
};
