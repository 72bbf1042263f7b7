/*
 * Composes a small scene window from the painted scene pictures, then shows it in two pictures
 * with the pointer at its left or right edge. The window is built once and used for both. QPainter
 * lays down whole images, while PixelCanvas sets single pixels for the readout, shadow and pointer
 * on the same images, so each painter is ended before the canvas writes again.
 */
#include "UsagePictures.h"

#include "PixelCanvas.h"
#include "PixelFont.h"
#include "PngWriter.h"
#include "Stamp.h"

#include <QPainter>

namespace {

constexpr int pictureSize = 100;
constexpr QRgb backdrop = qRgb(226, 234, 244);
constexpr QRgb windowShadow = qRgb(176, 186, 202);
constexpr QRgb cream = qRgb(255, 251, 240);
constexpr QRgb navy = qRgb(0, 0, 128);
constexpr QRgb silver = qRgb(192, 192, 192);

constexpr int windowWidth = 75;
constexpr int windowHeight = 89;
constexpr int frame = 3;
constexpr int sceneBottom = 71;
// The readout starts where the scene ends: 71 + 15 rows + 3 of frame make up the window height of
// 89.
constexpr int readoutTop = 71;
constexpr int readoutHeight = 15;

// The scene as it stands at 12:10:00 on a spring day: the label "10" right beside the feet.
constexpr int minute = 10;
constexpr int walkerLeft = 16;
constexpr int walkerTop = 23;
constexpr const char *clockText = "12:10:00";

enum class Edge { Left, Right };

QImage picture(const QDir &assets, const QString &name) {
    // An unreadable file gives a null image, and converting that leaves it null, which is what
    // drawSprite tests for.
    return QImage(assets.filePath("scene/" + name + ".png"))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A missing picture is left out: the icons may not have been painted yet.
void drawSprite(QPainter &painter, const QDir &assets, const QString &name, int left, int top) {
    const QImage sprite = picture(assets, name);
    if (!sprite.isNull()) {
        painter.drawImage(left, top, sprite);
    }
}

QImage sceneWindow(const QDir &assets) {
    QImage window(windowWidth, windowHeight, QImage::Format_RGB32);
    window.fill(cream);
    QPainter painter(&window);
    // Limits the sprites to columns 3 to 71 and rows 3 to 70, so those placed partly outside
    // cannot run over the frame or the readout.
    painter.setClipRect(frame, frame, windowWidth - 2 * frame, sceneBottom - frame);
    // The path moves up two pixels a minute, so at minute 10 its top lies at row -15. It is drawn
    // first because each later sprite covers the ones before it.
    drawSprite(painter, assets, "path_day", 2, 5 - 2 * minute);
    drawSprite(painter, assets, "sky_day", 0, 2);
    drawSprite(painter, assets, "shadow_short", walkerLeft, walkerTop + 30);
    drawSprite(painter, assets, "walker_a_12", walkerLeft, walkerTop);
    drawSprite(painter, assets, "sun_a", 0, -2);
    painter.end();

    PixelCanvas readout(window, QRect(frame, readoutTop, windowWidth - 2 * frame, readoutHeight));
    readout.fill(navy);
    PixelFont::draw(readout, (readout.width() - PixelFont::width(clockText)) / 2,
                    (readout.height() - PixelFont::height) / 2, clockText, silver);
    return window;
}

Stamp pointerArrow() {
    // The tip is the first character of the first row, so the position given to drawStamp is the
    // tip's own.
    return {{"X...........", "XX..........", "XWX.........", "XWWX........", "XWWWX.......",
             "XWWWWX......", "XWWWWWX.....", "XWWWWWWX....", "XWWWWWWWX...", "XWWWWWWWWX..",
             "XWWWWWWWWWX.", "XWWWWWWXXXXX", "XWWWXWWX....", "XWWXXWWX....", "XWX..XWWX...",
             "XX...XWWX...", "X.....XWWX..", "......XWWX..", ".......XX..."},
            {{'X', qRgb(0, 0, 0)}, {'W', qRgb(255, 255, 255)}}};
}

QImage usagePicture(const QImage &window, Edge edge) {
    QImage canvasImage(pictureSize, pictureSize, QImage::Format_RGB32);
    canvasImage.fill(backdrop);
    // The wider margin goes on the pointer's side: the window fills columns 19 to 93 for the left
    // edge and 6 to 80 for the right.
    const int left = edge == Edge::Left ? 19 : 6;
    const int top = 4;
    PixelCanvas canvas(canvasImage, canvasImage.rect());
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            // A full rectangle is filled two pixels right and down; the window drawn over it
            // leaves just a strip showing at the right and bottom.
            canvas.put(left + x + 2, top + y + 2, windowShadow);
        }
    }
    QPainter painter(&canvasImage);
    painter.drawImage(left, top, window);
    painter.end();
    // The pointer's tip rests inside the edge hot zone, 10 pixels wide at rows 56 .. 70.
    const int tipX = edge == Edge::Left ? left + 4 : left + windowWidth - 9;
    drawStamp(canvas, pointerArrow(), tipX, top + 60);
    return canvasImage;
}

} // namespace

void paintUsagePictures(const QDir &assets) {
    const QImage window = sceneWindow(assets);
    writeTrueColourPng(usagePicture(window, Edge::Left), assets, "settings/usage_left.png");
    writeTrueColourPng(usagePicture(window, Edge::Right), assets, "settings/usage_right.png");
}
