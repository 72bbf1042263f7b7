#pragma once

#include "PixelCanvas.h"
#include "SeededRandom.h"
#include "Stamp.h"

#include <vector>

// The little things that lie about on grass and earth, shared by the spring path, the autumn
// path and the grass field.
namespace GroundStamps {

std::vector<Stamp> flowers();
std::vector<Stamp> redAndYellowFlowers();
std::vector<Stamp> redMushrooms();
std::vector<Stamp> brownMushrooms();
std::vector<Stamp> stones();
std::vector<Stamp> puddles(QRgb water, QRgb edge, QRgb shine);
// A rounder, larger puddle of the given size, for open ground.
Stamp pond(int width, int height, QRgb water, QRgb edge, QRgb shine);
Stamp treeStump();
Stamp smallTreeStump();

// Grass with tufts and speckles over the whole canvas.
void paintGrass(PixelCanvas &canvas, SeededRandom &random);

} // namespace GroundStamps
