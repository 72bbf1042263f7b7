#include "ui/scene/Readout.h"

#include "ui/Fonts.h"

#include <QPainter>

namespace {

// The text area of a frameless line edit: two pixels in from each side.
constexpr int textMargin = 2;

} // namespace

Readout::Readout(const char *name, QRect place, const QColor &background, const QColor &text)
    : name_(name), place_(place), background_(background), textColour_(text) {}

QRect Readout::setText(const QString &text) {
    if (text == text_) {
        return {};
    }
    text_ = text;
    return coveredRect();
}

QRect Readout::setColours(const QColor &background, const QColor &text) {
    if (background == background_ && text == textColour_) {
        return {};
    }
    background_ = background;
    textColour_ = text;
    if (glyphs_) {
        glyphs_->setColours(background_, textColour_);
    }
    return coveredRect();
}

QRect Readout::setVisible(bool visible) {
    if (visible == visible_) {
        return {};
    }
    visible_ = visible;
    return place_;
}

QRect Readout::moveTo(int left) {
    if (left == place_.left()) {
        return {};
    }
    const QRect before = coveredRect();
    place_.moveLeft(left);
    return before | coveredRect();
}

GlyphPictures &Readout::glyphPictures() {
    if (!glyphs_) {
        glyphs_.emplace(tahoma(12));
        glyphs_->setColours(background_, textColour_);
    }
    return *glyphs_;
}

void Readout::paint(QPainter &painter) {
    GlyphPictures &glyphs = glyphPictures();
    painter.fillRect(place_, background_);
    // Placed as the line edit places it: centred by the text's width rounded to a whole pixel,
    // with the text cursor's pixel counted in; a text too wide for the line shows its end.
    const int lineWidth = place_.width() - 2 * textMargin;
    const int textWidth = qRound(glyphs.advance(text_)) + 1;
    const int offset = textWidth <= lineWidth ? (lineWidth - textWidth) / 2 : lineWidth - textWidth;
    const int textTop = (place_.height() - glyphs.rows() + 1) / 2;
    glyphs.draw(painter, place_.left() + textMargin + offset, place_.top() + textTop, text_,
                place_);
}
