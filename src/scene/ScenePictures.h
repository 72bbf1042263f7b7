#pragma once

#include <QImage>
#include <array>

// The scene's pictures, decoded once from the embedded PNGs into the formats that paint fastest.
struct ScenePictures {
    QImage pathDay, pathEvening, pathNight;
    QImage skyDay, skyEvening, skyNight;
    std::array<QImage, 13> walkerA; // hour 0 .. 12, frame A
    std::array<QImage, 13> walkerB; // hour 0 .. 12, frame B
    QImage shadowShort, shadowMedium, shadowLong;
    QImage sunA, sunB, moonA, moonB;
    QImage airplane, ufo, crowA, crowB;

    static const ScenePictures &instance();
};
