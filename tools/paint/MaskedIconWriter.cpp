/*
 * Saves a small icon as a palette picture without changing a visible colour. The size is checked
 * first, then the pixels are indexed by their exact colours, saved, and compared with what the
 * file gives back. A failed step throws a runtime_error that starts with the relative path, so the
 * message names the icon. Pictures that break the rules on size, alpha or colour count are refused
 * before the disk is touched.
 */
#include "MaskedIconWriter.h"

#include <QFileInfo>
#include <QHash>
#include <stdexcept>

namespace {

constexpr int iconSize = 32;
constexpr QRgb transparentEntry = 0;

std::runtime_error iconError(const QString &relativePath, const char *what) {
    return std::runtime_error(relativePath.toStdString() + ": " + what);
}

// Qt's own conversion to 8 bits quantises to a fixed colour cube once alpha is involved, so
// the palette is built here from the picture's exact colours.
QImage toIndexed(const QImage &icon, const QString &relativePath) {
    // Entry 0 is in both the table and the lookup from the start, so transparency has index 0 even
    // in an icon without any, and 255 places remain for opaque colours.
    QList<QRgb> table{transparentEntry};
    QHash<QRgb, int> indexOf{{transparentEntry, 0}};
    QImage indexed(icon.size(), QImage::Format_Indexed8);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            const int alpha = qAlpha(pixel);
            if (alpha != 0 && alpha != 255) {
                throw iconError(relativePath, "has a partly transparent pixel");
            }
            // Fully transparent pixels may still carry different hidden colours. Folding them into
            // one value keeps them from using up entries: 0x00ffffff and 0x00000000 both become
            // index 0.
            const QRgb colour = alpha == 0 ? transparentEntry : pixel;
            auto entry = indexOf.find(colour);
            if (entry == indexOf.end()) {
                // Checked only when a new colour turns up, so a table of exactly 256 entries
                // passes and the index always fits in a uchar.
                if (table.size() == 256) {
                    throw iconError(relativePath, "has more than 256 colours");
                }
                entry = indexOf.insert(colour, static_cast<int>(table.size()));
                table.append(colour);
            }
            indexed.scanLine(y)[x] = static_cast<uchar>(entry.value());
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

// Compares colours, not indices, because the reader may choose another pixel format or order of
// entries.
bool samePixels(const QImage &written, const QImage &readBack) {
    const QImage a = written.convertToFormat(QImage::Format_ARGB32);
    const QImage b = readBack.convertToFormat(QImage::Format_ARGB32);
    return a.size() == b.size() && a == b;
}

} // namespace

void writeMaskedIcon(const QImage &icon, const QDir &assets, const QString &relativePath) {
    if (icon.width() != iconSize || icon.height() != iconSize) {
        throw iconError(relativePath, "is not 32x32");
    }
    const QImage indexed = toIndexed(icon.convertToFormat(QImage::Format_ARGB32), relativePath);
    const QString path = assets.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!indexed.save(path, "PNG")) {
        throw iconError(relativePath, "cannot be written");
    }
    if (!samePixels(indexed, QImage(path))) {
        throw iconError(relativePath, "does not read back as written");
    }
}
