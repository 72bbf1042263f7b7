/*
 * Stamps a whole number into a picture with a built-in 3x5 font. The number is turned into decimal
 * text, measured against its box and then stamped digit by digit from the left. Both checks come
 * before the first pixel, so a number that is refused leaves the picture unchanged.
 */
#include "PixelDigits.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using Glyph = std::array<std::string_view, digitHeight>;

// Square-cornered glyphs stay legible at this size; rounded ones turn 0 and 8 into blobs.
constexpr std::array<Glyph, 10> glyphs{{
    {"###", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", "..#", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

void stampGlyph(QImage &picture, const Glyph &glyph, int left, int top, QRgb ink) {
    for (int row = 0; row < digitHeight; ++row) {
        for (int column = 0; column < digitWidth; ++column) {
            // Only the inked pixels are written, so whatever is behind the digit shows through its
            // holes.
            if (glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#') {
                picture.setPixel(left + column, top + row, ink);
            }
        }
    }
}

} // namespace

void stampNumber(QImage &picture, int number, const QRect &box, QRgb ink) {
    // The glyph table holds digits only, and a minus sign would give an index outside it.
    if (number < 0) {
        throw std::invalid_argument("cannot stamp a negative number");
    }
    const std::string digits = std::to_string(number);
    const int count = static_cast<int>(digits.size());
    // Gaps lie only between digits, so "12" needs 3 + 1 + 3 = 7 columns.
    const int width = count * digitWidth + (count - 1) * digitGap;
    if (width > box.width() || digitHeight > box.height()) {
        throw std::invalid_argument("the number " + digits + " does not fit its box");
    }
    // In a box 10 wide, a 7-wide number leaves 3 columns over: one goes to the left and two to the
    // right.
    int left = box.left() + (box.width() - width) / 2;
    for (const char digit : digits) {
        stampGlyph(picture, glyphs[static_cast<std::size_t>(digit - '0')], left, box.top(), ink);
        left += digitWidth + digitGap;
    }
}
