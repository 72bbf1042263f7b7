#pragma once

#include "PixelCanvas.h"

#include <string_view>

// The small hand-set digits of the minute labels and of the clock readout: 4 x 7 pixels a
// digit, a 1-pixel colon, one blank column between characters.
namespace PixelFont {

constexpr int height = 7;

int width(std::string_view text);
void draw(PixelCanvas &canvas, int left, int top, std::string_view text, QRgb colour);

} // namespace PixelFont
