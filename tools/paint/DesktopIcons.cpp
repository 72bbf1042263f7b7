#include "Painters.h"
#include "PngWriter.h"
#include "SceneIconArt.h"

#include <QPainter>

namespace {

// The sizes of the hicolor icon theme that desktops ask for most.
constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Pixel art scaled by a whole factor with every pixel copied, never blended, and centred on a
// transparent square where the factor does not fill it.
QImage crispIcon(const QImage &art, int size) {
    const int factor = size / art.width();
    const QImage scaled =
        art.scaled(art.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int margin = (size - scaled.width()) / 2;
    painter.drawImage(QPoint(margin, margin), scaled);
    return icon;
}

} // namespace

void paintDesktopIcons(const QDir &assets) {
    const QImage walker = paintWalker(0, Frame::A);
    const QImage smallWalker = paintSmallWalker();
    for (const int size : iconSizes) {
        const QImage &art = size < walker.width() ? smallWalker : walker;
        writeTrueColourPng(crispIcon(art, size), assets,
                           QStringLiteral("icons/tekuteku-%1.png").arg(size));
    }
}
