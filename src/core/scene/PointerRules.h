#pragma once

// A left press drags the window when it lands in the exact upper half: y below half the height,
// the half not rounded (at height 89, y 44 drags and y 44.5 is already the lower half).
inline bool pressDragsWindow(double y, int windowHeight) {
    return y < windowHeight / 2.0;
}
