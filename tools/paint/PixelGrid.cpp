/*
 * Turns rows of text into a picture, one pixel a character, with the colours looked up in a
 * palette. The first row sets the width that every other row must match. Errors are thrown with
 * the row they were found in, and no partial picture is returned.
 */
#include "PixelGrid.h"

#include <stdexcept>
#include <string>

QImage paintGrid(std::span<const std::string_view> rows, const Palette &palette) {
    if (rows.empty()) {
        throw std::invalid_argument("a pixel grid needs at least one row");
    }
    const auto width = static_cast<int>(rows.front().size());
    QImage picture(width, static_cast<int>(rows.size()), QImage::Format_ARGB32);
    // See-through characters are skipped below, so their pixels keep what is filled in here.
    picture.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        // Checked before the row is read, because a shorter row would be indexed past its end.
        if (static_cast<int>(row.size()) != width) {
            throw std::invalid_argument("pixel grid row " + std::to_string(y) + " is " +
                                        std::to_string(row.size()) + " wide, not " +
                                        std::to_string(width));
        }
        for (int x = 0; x < width; ++x) {
            const char symbol = row[static_cast<std::size_t>(x)];
            if (symbol == seeThrough) {
                continue;
            }
            const auto ink = palette.find(symbol);
            if (ink == palette.end()) {
                throw std::invalid_argument(std::string("pixel grid uses unknown colour '") +
                                            symbol + "' in row " + std::to_string(y));
            }
            // The alpha is forced to opaque, so a palette may also give its colours as plain
            // 0xRRGGBB.
            picture.setPixel(x, y, ink->second | 0xff000000u);
        }
    }
    return picture;
}
