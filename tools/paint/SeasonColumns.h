#pragma once

#include "PathCourse.h"
#include "PixelCanvas.h"

// Each paints one hour of its season's column of the path picture, 75 columns by
// PathCourse::period rows, on a canvas whose rows wrap.
void paintSpringColumn(PixelCanvas &canvas, const PathCourse &course);
void paintSummerColumn(PixelCanvas &canvas, const PathCourse &course);
void paintAutumnColumn(PixelCanvas &canvas, const PathCourse &course);
void paintWinterColumn(PixelCanvas &canvas, const PathCourse &course);
