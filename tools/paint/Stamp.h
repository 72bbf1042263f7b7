#pragma once

#include "PixelCanvas.h"

#include <string>
#include <vector>

struct Ink {
    char key;
    QRgb colour;
};

// A small picture written as text, one character a pixel, so that a flower's petal is a one-line
// change. '.' is left undrawn; every other character is looked up among the inks.
struct Stamp {
    std::vector<std::string> rows;
    std::vector<Ink> inks;

    int width() const;
    int height() const;
    bool covers(int x, int y) const;
    QRgb colourOf(char key) const;
};

void drawStamp(PixelCanvas &canvas, const Stamp &stamp, int left, int top);
Stamp mirrored(const Stamp &stamp);
