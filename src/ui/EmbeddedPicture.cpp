/*
 * Reads embedded PNGs either whole or just for their size, turning Qt's null or invalid results
 * into an AppError that names the resource.
 */
#include "ui/EmbeddedPicture.h"

#include "core/AppError.h"

#include <QImageReader>

namespace {

// Both settings are needed: with detection left on, the format would be only a first hint.
void readPngOnly(QImageReader &reader) {
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
}

AppError missing(const QString &resource) {
    return AppError(QStringLiteral("picture %1 is missing").arg(resource));
}

} // namespace

QImage decodeEmbeddedPicture(const QString &resource) {
    QImageReader reader(resource);
    readPngOnly(reader);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        throw missing(resource);
    }
    return picture;
}

QSize embeddedPictureSize(const QString &resource) {
    QImageReader reader(resource);
    readPngOnly(reader);
    // Only the header is checked here, so damaged pixel data shows up first in
    // decodeEmbeddedPicture().
    const QSize size = reader.size();
    if (!size.isValid()) {
        throw missing(resource);
    }
    return size;
}
