/*
 * Translates coordinates local to a rectangle into pixels of the image behind it. Columns are
 * always clipped, while rows are clipped or wrapped as chosen at construction. Drawing goes
 * through put, which drops what the canvas does not hold, so callers may draw across an edge.
 */
#include "PixelCanvas.h"

PixelCanvas::PixelCanvas(QImage &image, QRect area, Rows rows)
    : image(image), area(area), rows(rows) {}

int PixelCanvas::row(int y) const {
    if (rows == Rows::Wrap) {
        const int h = area.height();
        // The remainder of a negative row is negative, hence the added height: with 120 rows, -1
        // becomes 119.
        return ((y % h) + h) % h;
    }
    return y >= 0 && y < area.height() ? y : -1;
}

bool PixelCanvas::holds(int x, int y) const {
    return x >= 0 && x < area.width() && row(y) >= 0;
}

void PixelCanvas::put(int x, int y, QRgb colour) {
    if (holds(x, y)) {
        image.setPixel(area.left() + x, area.top() + row(y), colour);
    }
}

QRgb PixelCanvas::at(int x, int y) const {
    // Unlike put, this does not check its position, so ask holds first. The forced alpha lets the
    // result be compared directly with qRgb colours.
    return image.pixel(area.left() + x, area.top() + row(y)) | 0xff000000u;
}

void PixelCanvas::fill(QRgb colour) {
    for (int y = 0; y < height(); ++y) {
        horizontalLine(0, width() - 1, y, colour);
    }
}

void PixelCanvas::horizontalLine(int x0, int x1, int y, QRgb colour) {
    for (int x = x0; x <= x1; ++x) {
        put(x, y, colour);
    }
}
