#pragma once

#include "ui/Sprite.h"

#include <QRegion>
#include <vector>

// Where a sprite was, as the last repaint left it.
struct SpriteTrace {
    QRect rect;
    bool shown = false;
    qint64 pictureKey = 0;
    bool operator==(const SpriteTrace &) const = default;
};

std::vector<SpriteTrace> traceOf(const std::vector<Sprite> &sprites);

// The area that must be painted again to go from the scene the traces recall to the sprites as
// they are now: the old and the new place of every sprite that moved, came, went or changed its
// picture. A tick that changes nothing needs no repaint at all.
QRegion damageBetween(const std::vector<SpriteTrace> &before, const std::vector<Sprite> &after);
