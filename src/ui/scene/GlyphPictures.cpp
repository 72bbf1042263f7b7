#include "ui/scene/GlyphPictures.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

// Fractions of a pixel told apart: far finer than the text engine's own 1/64.
constexpr int subPixelSteps = 4096;
// Groups of glyphs kept at most: a day of the clock's line needs fewer, and a line that keeps
// changing its groups (another locale's separator, the date) cannot make the cache grow.
constexpr qsizetype mostPictures = 256;

int wholePixel(qreal x) {
    return static_cast<int>(std::floor(x));
}

int subPixelOf(qreal x) {
    return static_cast<int>(std::lround((x - std::floor(x)) * subPixelSteps)) % subPixelSteps;
}

} // namespace

GlyphPictures::GlyphPictures(const QFont &font) : font_(font) {
    const QFontMetrics metrics(font_);
    rows_ = metrics.height();
    baselineRow_ = metrics.ascent();
}

void GlyphPictures::setColours(const QColor &background, const QColor &text) {
    if (background != background_ || text != text_) {
        background_ = background;
        text_ = text;
        pictures_.clear();
    }
}

qreal GlyphPictures::advance(const QString &text) {
    qreal width = 0;
    for (const QChar glyph : text) {
        width += advanceOf(glyph);
    }
    return width;
}

qreal GlyphPictures::advanceOf(QChar glyph) {
    const auto known = advances_.constFind(glyph.unicode());
    if (known != advances_.constEnd()) {
        return *known;
    }
    const qreal advance = QFontMetricsF(font_).horizontalAdvance(glyph);
    advances_.insert(glyph.unicode(), advance);
    return advance;
}

// Found by drawing the glyph alone: the font's bounding boxes leave out the antialiased fringe.
GlyphPictures::Columns GlyphPictures::columnsOf(QChar glyph, int subPixel) {
    const auto known = columns_.constFind({glyph.unicode(), subPixel});
    if (known != columns_.constEnd()) {
        return *known;
    }
    const int margin = rows_;
    QImage scratch(static_cast<int>(std::ceil(advanceOf(glyph))) + 2 * margin, rows_,
                   QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setFont(font_);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(margin + qreal(subPixel) / subPixelSteps, baselineRow_),
                         QString(glyph));
    }
    Columns columns{scratch.width(), 0};
    for (int y = 0; y < scratch.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                columns.left = std::min(columns.left, x - margin);
                columns.right = std::max(columns.right, x - margin + 1);
            }
        }
    }
    if (columns.left >= columns.right) {
        columns = {};
    }
    columns_.insert({glyph.unicode(), subPixel}, columns);
    return columns;
}

void GlyphPictures::draw(QPainter &painter, qreal left, int top, const QString &text,
                         const QRect &box) {
    // Glyphs are gathered while their pixels touch: each group's picture holds every pixel its
    // glyphs blend into.
    qreal x = left;
    qsizetype first = 0;
    qreal groupLeft = x;
    Columns group;
    const auto drawGroup = [&](qsizetype end) {
        if (group.left < group.right) {
            const QRect place(group.left, top, group.right - group.left, rows_);
            const QRect shown = place & box;
            if (!shown.isEmpty()) {
                const QString glyphs = text.mid(first, end - first);
                painter.drawImage(shown, pictureOf(glyphs, groupLeft, group),
                                  shown.translated(-place.topLeft()));
            }
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Columns own = columnsOf(text[i], subPixelOf(x));
        const Columns placed{wholePixel(x) + own.left, wholePixel(x) + own.right};
        const bool leavesPixels = own.left < own.right;
        const bool touches = group.left < group.right && leavesPixels && placed.left < group.right;
        if (!touches && leavesPixels) {
            drawGroup(i);
            first = i;
            groupLeft = x;
            group = placed;
        } else if (touches) {
            group.left = std::min(group.left, placed.left);
            group.right = std::max(group.right, placed.right);
        }
        x += advanceOf(text[i]);
    }
    drawGroup(text.size());
}

const QImage &GlyphPictures::pictureOf(const QString &glyphs, qreal left, Columns columns) {
    // A group's pixels depend on its glyphs and its fraction of a pixel only: the same group at
    // another whole pixel is the same picture.
    const std::pair<QString, int> key{glyphs, subPixelOf(left)};
    auto known = pictures_.constFind(key);
    if (known != pictures_.constEnd()) {
        return *known;
    }
    if (pictures_.size() >= mostPictures) {
        pictures_.clear();
    }
    QImage picture(columns.right - columns.left, rows_, QImage::Format_RGB32);
    picture.fill(background_);
    {
        QPainter painter(&picture);
        painter.setFont(font_);
        painter.setPen(text_);
        painter.drawText(QPointF(left - columns.left, baselineRow_), glyphs);
    }
    return *pictures_.insert(key, std::move(picture));
}
