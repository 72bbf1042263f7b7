/*
 * Keeps a map of taken pixels and uses it to place stamps at random without overlap. Each try
 * picks a stamp and a position, tests the surroundings, and on success draws the stamp and marks
 * its rectangle before the next try. Fixed things must be marked before scattering starts, since
 * only the map is consulted and never the canvas.
 */
#include "Scatter.h"

FreeSpace::FreeSpace(int width, int height, PixelCanvas::Rows rows)
    : width(width), height(height), rows(rows),
      taken(static_cast<std::size_t>(width * height), false) {}

int FreeSpace::index(int x, int y) const {
    if (x < 0 || x >= width) {
        return -1;
    }
    if (rows == PixelCanvas::Rows::Wrap) {
        y = ((y % height) + height) % height;
    } else if (y < 0 || y >= height) {
        return -1;
    }
    return y * width + x;
}

void FreeSpace::take(int x, int y) {
    const int i = index(x, y);
    if (i >= 0) {
        taken[static_cast<std::size_t>(i)] = true;
    }
}

void FreeSpace::takeRect(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            take(x, y);
        }
    }
}

bool FreeSpace::isFree(int x, int y) const {
    const int i = index(x, y);
    // Pixels outside the map count as free, so a stamp may hang over an edge and be cut off there.
    return i < 0 || !taken[static_cast<std::size_t>(i)];
}

bool FreeSpace::fits(const Stamp &stamp, int left, int top, int margin) const {
    // The margin is tested on all four sides: a 3x2 stamp with margin 1 needs 5x4 free pixels.
    // takeStamp marks the bare rectangle, so the gap between two stamps is the margin of the later
    // one.
    for (int y = -margin; y < stamp.height() + margin; ++y) {
        for (int x = -margin; x < stamp.width() + margin; ++x) {
            if (!isFree(left + x, top + y)) {
                return false;
            }
        }
    }
    return true;
}

void FreeSpace::takeStamp(const Stamp &stamp, int left, int top) {
    takeRect(left, top, left + stamp.width() - 1, top + stamp.height() - 1);
}

int scatter(PixelCanvas &canvas, FreeSpace &space, SeededRandom &random,
            const std::vector<Stamp> &kinds, int count, QRect region, int margin) {
    constexpr int triesPerThing = 40;
    int placed = 0;
    // The limit ends the loop when space runs out: 8 things get at most 320 tries. Failed tries
    // use up random numbers too, so marking more space also changes where later things land.
    for (int attempt = 0; attempt < count * triesPerThing && placed < count; ++attempt) {
        const Stamp &stamp = random.pick(kinds);
        const int left = random.between(region.left(), region.right());
        const int top = random.between(region.top(), region.bottom());
        if (space.fits(stamp, left, top, margin)) {
            drawStamp(canvas, stamp, left, top);
            space.takeStamp(stamp, left, top);
            ++placed;
        }
    }
    return placed;
}
