#pragma once

#include "PathCourse.h"
#include "PixelCanvas.h"
#include "Scatter.h"

#include <string>
#include <vector>

// The minute ruler along the right-hand side of the path: a short tick every minute on the odd
// rows, a longer mark every five minutes, and every ten minutes a mark that underlines its label.
struct RulerColours {
    QRgb label;
    QRgb tick;
    QRgb mark;
};

struct RulerLine {
    int row;
    int left;
    int right;
    bool isMark;
};

struct RulerLabel {
    std::string text;
    int left;
    int top;
};

struct RulerLayout {
    std::vector<RulerLine> lines;
    std::vector<RulerLabel> labels;
};

RulerLayout layOutRuler(const PathCourse &course);
// Keeps the scatter a pixel away from every line and label.
void reserveRuler(FreeSpace &space, const RulerLayout &layout);
void drawRuler(PixelCanvas &canvas, const RulerLayout &layout, RulerColours colours);
