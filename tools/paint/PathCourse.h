#pragma once

#include <array>
#include <cstdint>

// Where the path runs down one season column, row by row. The walker stands still on the screen
// while the picture moves up two rows a minute, so a row of the picture is a minute of the hour:
// the tick of minute m lies on row 49 + 2m, and the walker's feet end on that row. The path
// follows the walker's sideways steps through the hour. One hour is 120 rows; the picture
// repeats it, so the next hour continues without a seam.
class PathCourse {
  public:
    static constexpr int period = 120;

    explicit PathCourse(std::uint32_t seed);

    // The minute whose tick is on this row, or for an even row the tick just below it.
    static int minuteOfRow(int row);
    // Column x of the middle of the walker's feet while this row is under them.
    static double walkerMiddle(int row);

    double middle(int row) const;
    int left(int row) const;
    int right(int row) const;
    // First x of the ruler tick on this row, a little right of the path.
    int rulerStart(int row) const;

  private:
    static constexpr int wobbleNodes = period / 8;
    std::array<double, wobbleNodes> leftWobble{};
    std::array<double, wobbleNodes> rightWobble{};

    static double wobbleAt(const std::array<double, wobbleNodes> &nodes, int row);
};
