#pragma once

#include <QImage>
#include <QRect>

// A 3x5 pixel font for the numbers on the walker's cap, with one blank column between digits
// so that "10", "11" and "12" still read as two digits at 32x32.
inline constexpr int digitWidth = 3;
inline constexpr int digitHeight = 5;
inline constexpr int digitGap = 1;

// Stamps the decimal number in ink, centred across the box (left of centre when it cannot be
// exact) on the box's top row. Throws if the number does not fit into the box.
void stampNumber(QImage &picture, int number, const QRect &box, QRgb ink);
