/*
 * Measures, draws and mirrors pictures held as rows of characters. drawStamp walks each row by its
 * own length, asks covers which characters carry ink and colourOf for their colour, so rows may
 * differ in length. An ink missing from the list is noticed only when a pixel using it is drawn,
 * as colourOf then throws.
 */
#include "Stamp.h"

#include <algorithm>
#include <stdexcept>

int Stamp::width() const {
    std::size_t widest = 0;
    for (const std::string &line : rows) {
        widest = std::max(widest, line.size());
    }
    return static_cast<int>(widest);
}

int Stamp::height() const {
    return static_cast<int>(rows.size());
}

bool Stamp::covers(int x, int y) const {
    if (y < 0 || y >= height() || x < 0) {
        return false;
    }
    const std::string &line = rows[static_cast<std::size_t>(y)];
    return x < static_cast<int>(line.size()) && line[static_cast<std::size_t>(x)] != '.';
}

QRgb Stamp::colourOf(char key) const {
    for (const Ink &ink : inks) {
        if (ink.key == key) {
            return ink.colour;
        }
    }
    throw std::runtime_error(std::string("stamp uses an ink it does not define: ") + key);
}

void drawStamp(PixelCanvas &canvas, const Stamp &stamp, int left, int top) {
    for (int y = 0; y < stamp.height(); ++y) {
        const std::string &line = stamp.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(line.size()); ++x) {
            if (stamp.covers(x, y)) {
                canvas.put(left + x, top + y, stamp.colourOf(line[static_cast<std::size_t>(x)]));
            }
        }
    }
}

Stamp mirrored(const Stamp &stamp) {
    Stamp flipped = stamp;
    const int width = stamp.width();
    for (std::string &line : flipped.rows) {
        // Short rows are padded first so that all flip about one axis: at width 3, "ab" becomes
        // "ab." and then ".ba".
        line.resize(static_cast<std::size_t>(width), '.');
        std::reverse(line.begin(), line.end());
    }
    return flipped;
}
