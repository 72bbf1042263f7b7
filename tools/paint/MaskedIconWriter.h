#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// Writes a 32x32 icon whose pixels are either fully transparent or fully opaque as a palette
// PNG with one transparent entry, then reads it back and throws unless every pixel survived.
void writeMaskedIcon(const QImage &icon, const QDir &assets, const QString &relativePath);
