/*
 * Paints three sky strips: the same clouds over a day and an evening background, and a night sky
 * with stars. Every cloud pixel and star goes through one helper that also draws it a repeat width
 * further on, so the end of a strip matches its beginning. The night background gets the same
 * effect by folding its column before choosing a colour.
 */
#include "Painters.h"
#include "PixelCanvas.h"
#include "PngWriter.h"
#include "SeededRandom.h"
#include "Stamp.h"

#include <vector>

namespace {

constexpr int stripWidth = 320;
constexpr int stripHeight = 20;
// The strip drifts left across 248 positions; its last 80 columns repeat the first 80, so the
// 69 columns the window shows are seamless everywhere but the 8-pixel jump at the wrap.
constexpr int repeatWidth = 240;

constexpr QRgb cloudWhite = qRgb(252, 254, 252);
constexpr QRgb dayBlue = qRgb(4, 254, 252);
constexpr QRgb eveningPeach = qRgb(252, 194, 156);
constexpr QRgb nightNavy = qRgb(4, 2, 68);
constexpr QRgb nightDeep = qRgb(4, 2, 60);
constexpr QRgb starYellow = qRgb(244, 254, 4);

struct Cloud {
    Stamp shape;
    int left;
    int top;
};

std::vector<Cloud> clouds() {
    const std::vector<Ink> white{{'#', cloudWhite}};
    const Stamp large{{"........####........", "...###.######.......", "..###############...",
                       ".##################.", "####################", ".##################.",
                       "...##############..."},
                      white};
    const Stamp medium{
        {"....###.....", "..#######...", ".##########.", "############", "..########.."}, white};
    const Stamp small{{"..####..", ".######.", "########"}, white};
    const Stamp twin{{"......###......", "..####.####....", ".#############.", "###############",
                      ".#############."},
                     white};
    // Every cloud ends before column 240, where the repeat begins. The medium one at 68 covers
    // columns 68 to 79, so its copy ends exactly at the strip's last column, 319; moved further
    // right, the copy would be cut off.
    return {{large, 8, 3},    {small, 44, 11}, {medium, 68, 5},  {twin, 104, 2},
            {small, 136, 12}, {large, 160, 7}, {medium, 198, 2}, {small, 226, 10}};
}

// Draws a thing into the strip and again where the repeat shows it.
void putRepeated(PixelCanvas &canvas, int x, int y, QRgb colour) {
    // The canvas drops the copies that fall outside the strip: x 10 is drawn at 10 and 250, while
    // x 100 is drawn only once because 340 is past the end.
    for (int shift : {-repeatWidth, 0, repeatWidth}) {
        canvas.put(x + shift, y, colour);
    }
}

QImage cloudySky(QRgb background) {
    QImage strip(stripWidth, stripHeight, QImage::Format_RGB32);
    strip.fill(background);
    PixelCanvas canvas(strip, strip.rect());
    for (const Cloud &cloud : clouds()) {
        for (int y = 0; y < cloud.shape.height(); ++y) {
            for (int x = 0; x < cloud.shape.width(); ++x) {
                // Only the shape of the stamp is used, so the background stays visible around the
                // cloud.
                if (cloud.shape.covers(x, y)) {
                    putRepeated(canvas, cloud.left + x, cloud.top + y, cloudWhite);
                }
            }
        }
    }
    return strip;
}

bool nearStar(const PixelCanvas &canvas, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // Columns are folded at the repeat width, so a star in column 239 counts as a
            // neighbour of column 0. The two meet where the repeat begins.
            const int column = ((x + dx) % repeatWidth + repeatWidth) % repeatWidth;
            if (canvas.holds(column, y + dy) && canvas.at(column, y + dy) == starYellow) {
                return true;
            }
        }
    }
    return false;
}

// Deeper navy overhead, fading through a dithered band into the lighter navy near the ground.
QRgb nightAt(int x, int y) {
    if (y < 7) {
        return nightDeep;
    }
    if (y < 11) {
        return (x + y) % (y - 5) == 0 ? nightNavy : nightDeep;
    }
    return nightNavy;
}

QImage starrySky() {
    QImage strip(stripWidth, stripHeight, QImage::Format_RGB32);
    PixelCanvas canvas(strip, strip.rect());
    for (int y = 0; y < stripHeight; ++y) {
        for (int x = 0; x < stripWidth; ++x) {
            // Columns from 240 on take the colour of the columns from 0 on, so the dither pattern
            // repeats along with the stars.
            canvas.put(x, y, nightAt(x % repeatWidth, y));
        }
    }
    SeededRandom random(0x57a2);
    constexpr int stars = 30;
    // Only placed stars count, and there is no limit on tries. The loop still ends, because 29
    // stars block at most 29 * 9 = 261 of the 240 * 18 = 4320 positions. With far more stars it
    // could run forever.
    for (int placed = 0; placed < stars;) {
        const int x = random.below(repeatWidth);
        // Leaves the top and bottom rows without stars.
        const int y = random.between(1, stripHeight - 2);
        if (!nearStar(canvas, x, y)) {
            putRepeated(canvas, x, y, starYellow);
            ++placed;
        }
    }
    return strip;
}

} // namespace

void paintSkyStrips(const QDir &assets) {
    writeTrueColourPng(cloudySky(dayBlue), assets, "scene/sky_day.png");
    writeTrueColourPng(cloudySky(eveningPeach), assets, "scene/sky_evening.png");
    writeTrueColourPng(starrySky(), assets, "scene/sky_night.png");
}
