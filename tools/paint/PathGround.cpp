/*
 * Paints the gravel between the two edges of a course and marks the same columns as taken, so that
 * scattered things stay off it. Both functions ask the course for its edges, so they agree on
 * every row.
 */
#include "PathGround.h"

void paintGravel(PixelCanvas &canvas, SeededRandom &random, const PathCourse &course,
                 GravelColours colours) {
    for (int y = 0; y < canvas.height(); ++y) {
        const int left = course.left(y);
        const int right = course.right(y);
        for (int x = left; x <= right; ++x) {
            // Each pixel uses up one roll, edge pixels too, so a change to the path's width shifts
            // all later draws from the same generator. Inside the edges, rolls 0 to 17 are dark,
            // 18 to 33 light and the other 66 base.
            const int roll = random.below(100);
            QRgb colour = colours.base;
            if (x == left || x == right) {
                colour = roll < 80 ? colours.edge : colours.dark;
            } else if (roll < 18) {
                colour = colours.dark;
            } else if (roll < 34) {
                colour = colours.light;
            }
            canvas.put(x, y, colour);
        }
    }
}

void reservePath(FreeSpace &space, const PathCourse &course) {
    for (int y = 0; y < PathCourse::period; ++y) {
        space.takeRect(course.left(y) - 1, y, course.right(y) + 1, y);
    }
}
