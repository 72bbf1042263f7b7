#pragma once

#include <QImage>
#include <map>
#include <span>
#include <string_view>

// Small pictures are kept as text, one character a pixel, so that the art reads and diffs as
// plainly as code. Each picture names its own colours; '.' is always a see-through pixel.
using Palette = std::map<char, QRgb>;

inline constexpr char seeThrough = '.';

// Paints the rows into an ARGB picture whose see-through pixels are fully transparent and all
// others fully opaque. Throws on ragged rows or a character the palette does not know.
QImage paintGrid(std::span<const std::string_view> rows, const Palette &palette);
