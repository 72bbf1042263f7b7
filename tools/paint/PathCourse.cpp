/*
 * Turns a picture row into the columns of the path's edges and of the ruler tick. The row gives a
 * minute, the minute gives the walker's position, and nine neighbouring rows are averaged into the
 * path's middle. The edges add a seeded wobble to that middle, the ruler does not. Rows are folded
 * into one hour, so negative rows and rows past 119 work too.
 */
#include "PathCourse.h"

#include "SeededRandom.h"
#include "core/scene/SceneStep.h"

#include <cmath>

namespace {

int wrapped(int row) {
    return ((row % PathCourse::period) + PathCourse::period) % PathCourse::period;
}

// The feet fill icon columns 7 .. 26; the spring column starts at window x 2.
constexpr double feetMiddleFromLeft = 16.5 - 2.0;
constexpr int smoothing = 4;
constexpr double halfWidth = 10.5;
constexpr double rulerGap = 13.5;

} // namespace

PathCourse::PathCourse(std::uint32_t seed) {
    SeededRandom random(seed);
    for (std::size_t i = 0; i < wobbleNodes; ++i) {
        leftWobble[i] = random.between(-4, 4) / 4.0;
        rightWobble[i] = random.between(-4, 4) / 4.0;
    }
}

int PathCourse::minuteOfRow(int row) {
    // Rows 48 and 49 both give tick row 49, minute 0. Row 0 gives (1 - 49) / 2 = -24, which folds
    // to minute 36 and so follows the 35 of row 119.
    const int tickRow = wrapped(row) | 1;
    return (((tickRow - 49) / 2) % 60 + 60) % 60;
}

double PathCourse::walkerMiddle(int row) {
    return walkerLeftAtMinute(minuteOfRow(row)) + feetMiddleFromLeft;
}

double PathCourse::middle(int row) const {
    double sum = 0;
    for (int d = -smoothing; d <= smoothing; ++d) {
        sum += walkerMiddle(row + d);
    }
    return sum / (2 * smoothing + 1);
}

double PathCourse::wobbleAt(const std::array<double, wobbleNodes> &nodes, int row) {
    const int r = wrapped(row);
    const int step = period / wobbleNodes;
    const std::size_t node = static_cast<std::size_t>(r / step);
    const double t = static_cast<double>(r % step) / step;
    // Nodes lie 8 rows apart, so row 20 is halfway between nodes 2 and 3. After node 14 the blend
    // runs towards node 0, which closes the hour without a jump.
    return nodes[node] * (1 - t) + nodes[(node + 1) % wobbleNodes] * t;
}

int PathCourse::left(int row) const {
    return static_cast<int>(std::lround(middle(row) - halfWidth + wobbleAt(leftWobble, row)));
}

int PathCourse::right(int row) const {
    return static_cast<int>(std::lround(middle(row) + halfWidth + wobbleAt(rightWobble, row)));
}

int PathCourse::rulerStart(int row) const {
    return static_cast<int>(std::lround(middle(row) + rulerGap));
}
