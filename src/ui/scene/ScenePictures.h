#pragma once

#include "core/scene/SceneTypes.h"

#include <QImage>
#include <QSize>
#include <array>

// The scene's pictures, decoded once from the embedded PNGs into the formats that paint fastest.
struct ScenePictures {
    std::array<QImage, 13> walkerA; // hour 0 .. 12, frame A
    std::array<QImage, 13> walkerB; // hour 0 .. 12, frame B
    QImage shadowShort, shadowMedium, shadowLong;
    QImage sunA, sunB, moonA, moonB;
    QImage airplane, ufo, crowA, crowB;

    static const ScenePictures &instance();
};

// The path and the sky of one time of day, the largest pictures of the scene. Only the pair of the
// time of day on the screen is held: the others come back, decoded anew, when their time comes.
struct PhasePictures {
    QImage path, sky;

    static PhasePictures decode(DayPhase phase);
    // Their sizes, the same for every time of day, read without decoding a picture.
    static QSize pathSize();
    static QSize skySize();
};
