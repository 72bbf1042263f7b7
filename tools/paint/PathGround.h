#pragma once

#include "PathCourse.h"
#include "PixelCanvas.h"
#include "Scatter.h"
#include "SeededRandom.h"

struct GravelColours {
    QRgb base;
    QRgb dark;
    QRgb light;
    QRgb edge;
};

// The walked path of a season column: gravel between the course's edges.
void paintGravel(PixelCanvas &canvas, SeededRandom &random, const PathCourse &course,
                 GravelColours colours);
// Keeps the scatter off the path and a pixel beside it.
void reservePath(FreeSpace &space, const PathCourse &course);
