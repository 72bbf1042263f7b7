#pragma once

// The sideways hops of the scene window when the pointer touches a hot zone at its lower corners.
// The bounds are not mirror images: on the right the window comes back once its left edge is past
// the primary screen's right edge, on the left once it is more than a screen width left of it.

inline int leftAfterLeftHop(int left, int windowWidth, int screenWidth) {
    if (left >= -screenWidth) {
        left -= 2 * windowWidth;
    }
    if (left < -screenWidth) {
        left += 4 * windowWidth;
    }
    return left;
}

inline int leftAfterRightHop(int left, int windowWidth, int screenWidth) {
    if (left <= screenWidth) {
        left += 2 * windowWidth;
    }
    if (left > screenWidth) {
        left -= 4 * windowWidth;
    }
    return left;
}
