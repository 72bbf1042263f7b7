#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Our pictures are PNGs embedded in the program. They are read by Qt's own PNG reader, named
// outright: a reader left to guess the format would load every image-format plugin installed, with
// their libraries, to ask each whether it knows the file.

// The decoded picture; an AppError when the resource is missing or unreadable.
QImage decodeEmbeddedPicture(const QString &resource);

// Its size, read from its header without decoding it; an AppError as above.
QSize embeddedPictureSize(const QString &resource);
