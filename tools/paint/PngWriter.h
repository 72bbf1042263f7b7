#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// Writes an opaque picture as a palette PNG (at most 256 colours), as the scene expects of its
// path pictures and icons.
void writePalettePng(const QImage &image, const QDir &assets, const QString &relativePath);

// Writes a picture with its colours as they are (24-bit, or 32-bit with transparency).
void writeTrueColourPng(const QImage &image, const QDir &assets, const QString &relativePath);
