/*
 * Measures and draws short texts of digits and colons in a font stored as rows of characters.
 * Measuring and drawing take each glyph from the same lookup and advance by its width plus one
 * blank column, so the measured width matches what is drawn. A character without a glyph makes
 * either of them throw.
 */
#include "PixelFont.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

using Glyph = std::array<const char *, PixelFont::height>;

// clang-format off
constexpr std::array<Glyph, 10> digits{{
    {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."},
    {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"},
    {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},
    {".##.", "#..#", "...#", ".##.", "...#", "#..#", ".##."},
    {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."},
    {"####", "#...", "###.", "...#", "...#", "#..#", ".##."},
    {".##.", "#...", "###.", "#..#", "#..#", "#..#", ".##."},
    {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."},
    {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."},
    {".##.", "#..#", "#..#", ".###", "...#", "#..#", ".##."},
}};
constexpr Glyph colon{".", ".", "#", ".", "#", ".", "."};
// clang-format on

const Glyph &glyphOf(char c) {
    if (c >= '0' && c <= '9') {
        return digits[static_cast<std::size_t>(c - '0')];
    }
    if (c == ':') {
        return colon;
    }
    throw std::runtime_error(std::string("no pixel glyph for ") + c);
}

int glyphWidth(const Glyph &glyph) {
    // The first row stands for the whole glyph, so all rows of a glyph must be equally long.
    return static_cast<int>(std::string_view(glyph[0]).size());
}

} // namespace

namespace PixelFont {

int width(std::string_view text) {
    int total = 0;
    for (char c : text) {
        total += glyphWidth(glyphOf(c)) + 1;
    }
    // The last character has no blank column after it: "12:30" adds up to 4 * 5 + 2 = 22 and is 21
    // wide. Without the test, an empty text would come out as -1.
    return text.empty() ? 0 : total - 1;
}

void draw(PixelCanvas &canvas, int left, int top, std::string_view text, QRgb colour) {
    int x = left;
    for (char c : text) {
        // Glyphs are looked up while drawing, so when an unknown character throws, the ones before
        // it are already on the canvas. Calling width first finds it before anything is drawn.
        const Glyph &glyph = glyphOf(c);
        for (int row = 0; row < height; ++row) {
            const std::string_view line = glyph[static_cast<std::size_t>(row)];
            for (int column = 0; column < static_cast<int>(line.size()); ++column) {
                if (line[static_cast<std::size_t>(column)] == '#') {
                    canvas.put(x + column, top + row, colour);
                }
            }
        }
        x += glyphWidth(glyph) + 1;
    }
}

} // namespace PixelFont
