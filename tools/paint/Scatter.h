#pragma once

#include "PixelCanvas.h"
#include "SeededRandom.h"
#include "Stamp.h"

#include <QRect>
#include <vector>

// Which pixels of a canvas are spoken for, so that scattered things overlap neither each other
// nor the path and the ruler. Rows wrap like the canvas they describe.
class FreeSpace {
  public:
    FreeSpace(int width, int height, PixelCanvas::Rows rows);

    void take(int x, int y);
    void takeRect(int x0, int y0, int x1, int y1);
    bool isFree(int x, int y) const;
    bool fits(const Stamp &stamp, int left, int top, int margin) const;
    void takeStamp(const Stamp &stamp, int left, int top);

  private:
    int index(int x, int y) const;

    int width;
    int height;
    PixelCanvas::Rows rows;
    std::vector<bool> taken;
};

// Draws up to count stamps, each a random choice of kinds, at random free places whose top-left
// corner lies in region; gives how many found room.
int scatter(PixelCanvas &canvas, FreeSpace &space, SeededRandom &random,
            const std::vector<Stamp> &kinds, int count, QRect region, int margin = 1);
