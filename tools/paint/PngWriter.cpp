/*
 * Saves pictures as PNG files below the assets directory, either reduced to an indexed palette or
 * with their colours as they are. Both ways end in the same helper, which throws when the file
 * cannot be written.
 */
#include "PngWriter.h"

#include <QFileInfo>
#include <stdexcept>

namespace {

void save(const QImage &image, const QDir &assets, const QString &relativePath) {
    const QString path = assets.filePath(relativePath);
    // Saving does not create directories, so a missing one has to be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

void writePalettePng(const QImage &image, const QDir &assets, const QString &relativePath) {
    // The flags ask for the closest palette colour instead of dithering, which would speckle flat
    // areas.
    const QImage indexed = image.convertToFormat(
        QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither | Qt::NoOpaqueDetection);
    if (indexed.colorCount() > 256) {
        throw std::runtime_error("more than 256 colours in " + relativePath.toStdString());
    }
    save(indexed, assets, relativePath);
}

void writeTrueColourPng(const QImage &image, const QDir &assets, const QString &relativePath) {
    save(image, assets, relativePath);
}
