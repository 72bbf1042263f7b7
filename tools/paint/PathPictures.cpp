/*
 * Builds the day picture of the path and derives the evening and night pictures from it. Each
 * season's painter draws one hour of 120 rows, which is then tiled down the 200 rows of the
 * picture. The finished day picture is checked for its number of colours before anything is
 * written, then saved as it is and in two dimmed versions.
 */
#include "Painters.h"
#include "Palette.h"
#include "PathCourse.h"
#include "PngWriter.h"
#include "SeasonColumns.h"

#include <QSet>
#include <array>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int pictureWidth = 350;
constexpr int pictureHeight = 200;
constexpr int columnWidth = 75;
constexpr int columnPitch = 80;
constexpr int fillerLeft = 315;

using ColumnPainter = void (*)(PixelCanvas &, const PathCourse &);

// The dusk versions are the day drawing with red and blue taken down a little more than green,
// which darkens it and leaves the slight green cast of grass in failing light.
struct Dimming {
    double redAndBlue;
    double green;
};
constexpr Dimming evening{0.91, 0.96};
constexpr Dimming night{0.86, 0.93};

QImage paintDay() {
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    // The columns start at x 0, 80, 160 and 240 and are 75 wide, so this black stays visible as
    // 5-pixel gaps between them. The last column ends at 314, just before the filler strip.
    picture.fill(Palette::black);
    PixelCanvas(picture, QRect(fillerLeft, 0, pictureWidth - fillerLeft, pictureHeight))
        .fill(Palette::filler);

    const std::array<ColumnPainter, 4> seasons{paintSpringColumn, paintSummerColumn,
                                               paintAutumnColumn, paintWinterColumn};
    // All four seasons share this one course, so the path has the same shape in each column.
    const PathCourse course(0x7e7e);
    for (std::size_t season = 0; season < seasons.size(); ++season) {
        // A new QImage holds uninitialised pixels, so the season painter has to cover the whole
        // hour.
        QImage hour(columnWidth, PathCourse::period, QImage::Format_RGB32);
        PixelCanvas canvas(hour, hour.rect(), PixelCanvas::Rows::Wrap);
        seasons[season](canvas, course);
        const int left = static_cast<int>(season) * columnPitch;
        for (int y = 0; y < pictureHeight; ++y) {
            for (int x = 0; x < columnWidth; ++x) {
                // Picture row 120 shows row 0 of the hour again. This is seamless only because the
                // canvas wraps its rows and the course repeats after the same period.
                picture.setPixel(left + x, y, hour.pixel(x, y % PathCourse::period));
            }
        }
    }
    // Drawn last, because the columns and the filler strip reach down to this row as well.
    PixelCanvas(picture, picture.rect())
        .horizontalLine(0, pictureWidth - 1, pictureHeight - 1, Palette::bottomLine);
    return picture;
}

int dimmed(int channel, double factor) {
    // Both factors of each dimming are below 1, so the result stays within 0 to 255. In the
    // evening a red of 255 becomes 232 and a green of 255 becomes 245.
    return static_cast<int>(std::lround(channel * factor));
}

QImage dim(const QImage &day, Dimming dimming) {
    QImage picture = day;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            picture.setPixel(x, y,
                             qRgb(dimmed(qRed(c), dimming.redAndBlue),
                                  dimmed(qGreen(c), dimming.green),
                                  dimmed(qBlue(c), dimming.redAndBlue)));
        }
    }
    return picture;
}

// The palette conversion would quietly bend colours to fit; better to hear about it here.
void requireFewColours(const QImage &picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(picture.pixel(x, y));
        }
    }
    if (colours.size() > 256) {
        throw std::runtime_error("the path picture has " + std::to_string(colours.size()) +
                                 " colours, more than a palette holds");
    }
}

} // namespace

void paintPathPictures(const QDir &assets) {
    const QImage day = paintDay();
    // Checking the day picture is enough: dimming maps equal colours to equal colours, so it can
    // merge some but never add one.
    requireFewColours(day);
    writePalettePng(day, assets, "scene/path_day.png");
    writePalettePng(dim(day, evening), assets, "scene/path_evening.png");
    writePalettePng(dim(day, night), assets, "scene/path_night.png");
}
