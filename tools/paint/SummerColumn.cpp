/*
 * Paints the summer column, with sand on the left and sea on the right of a shoreline that follows
 * the path's course. The ground comes first, then two maps of free space are prepared, one for
 * land and one for water, and the scattered stamps are placed by them. The ruler is drawn last so
 * that it lies on top. One random sequence with a fixed seed runs through ground and scattering,
 * so an added or dropped draw changes what follows it.
 */
#include "MinuteRuler.h"
#include "Palette.h"
#include "SeasonColumns.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The shore swings a pixel either way every 20 rows, so the waves seem to lap at the beach.
int shoreAt(const PathCourse &course, int row) {
    // The sine is 1 at row 5 and -1 at row 15, which puts the shore 12 and 10 pixels right of the
    // path's middle. The swing joins up across a wrapped edge only if the height is a multiple of
    // 20.
    const double swing = std::sin(2 * std::numbers::pi * row / 20.0);
    return static_cast<int>(std::lround(course.middle(row) + 11 + swing));
}

std::vector<Stamp> beachThings() {
    const Stamp crab{{"c.e.e.c", "kccccck", ".ccccc.", "c.c.c.c"},
                     {{'c', Palette::crab}, {'k', Palette::crabDark}, {'e', Palette::eye}}};
    const Stamp star{{"..s..", ".sls.", "sssss", ".s.s.", "s...s"},
                     {{'s', Palette::starfish}, {'l', Palette::starfishLight}}};
    const Stamp scallop{{".s.", "sSs"}, {{'s', Palette::shell}, {'S', Palette::shellShade}}};
    const Stamp conch{{".sS", "sSs", "Ss."}, {{'s', Palette::shell}, {'S', Palette::shellShade}}};
    const Stamp driftwood{{".......d.", "ddddddDd.", ".DddDdddd"},
                          {{'d', Palette::driftwood}, {'D', Palette::driftwoodDark}}};
    const Stamp weed{{"..w.", ".ww.", "wWw.", ".wWw", "..ww", ".w.."},
                     {{'w', Palette::seaweed}, {'W', Palette::seaweedDark}}};
    // Repeats raise a shape's share of the list: scallop fills three of the twelve places.
    return {crab,  mirrored(crab),  star,      star, scallop,       scallop, scallop,
            conch, mirrored(conch), driftwood, weed, mirrored(weed)};
}

std::vector<Stamp> seaCreatures() {
    const Stamp fish{{".oooo.o", "oeooooo", ".oooo.o"},
                     {{'o', Palette::fishOrange}, {'e', Palette::eye}}};
    const Stamp yellowFish{{".yyy.y", "yeyyyy", ".yyy.y"},
                           {{'y', Palette::fishYellow}, {'e', Palette::eye}}};
    const Stamp jellyfish{{".jjj.", "jJjjj", "jjjjj", "j.j.j", ".j.j."},
                          {{'j', Palette::jelly}, {'J', Palette::jellyLight}}};
    return {fish, mirrored(fish), yellowFish, jellyfish};
}

std::vector<Stamp> wavelets() {
    const std::vector<Ink> inks{{'l', Palette::seaLight}};
    return {{{".ll..", "l..ll"}, inks}, {{"ll.", "..l"}, inks}, {{".l.", "l.l"}, inks}};
}

void paintSandAndSea(PixelCanvas &canvas, SeededRandom &random, const PathCourse &course) {
    for (int y = 0; y < canvas.height(); ++y) {
        const int shore = shoreAt(course, y);
        // Drawn once a row, so the edge of the deep water is ragged from row to row.
        const int deepFrom = shore + 20 + random.below(3);
        for (int x = 0; x < canvas.width(); ++x) {
            // Drawn for every pixel, even where the colour ignores it, so moving the shore does
            // not shift the random numbers used afterwards.
            const int roll = random.below(100);
            QRgb colour = Palette::sand;
            // The tests run from deep sea back to dry sand, and each relies on the earlier ones
            // having failed. With the shore at 60, column 60 is foam, 61 is sea or foam by an even
            // roll, 62 onwards is sea, and 56 to 59 are wet sand.
            if (x >= deepFrom) {
                colour = Palette::seaDeep;
            } else if (x > shore + 1 || (x == shore + 1 && roll < 50)) {
                colour = Palette::sea;
            } else if (x >= shore) {
                colour = Palette::foam;
            } else if (x >= shore - 4) {
                colour = roll < 15 ? Palette::sandDark : Palette::wetSand;
            } else if (roll < 10) {
                colour = Palette::sandDark;
            } else if (roll < 18) {
                colour = Palette::sandLight;
            }
            canvas.put(x, y, colour);
        }
    }
}

// Beach things keep to the dry sand left of the walker's strip, sea creatures to open water.
void reserveShore(FreeSpace &land, FreeSpace &water, const PathCourse &course, int width) {
    // One period of the course is reserved, so rows of a taller canvas beyond it would stay free.
    for (int y = 0; y < PathCourse::period; ++y) {
        land.takeRect(course.left(y) + 2, y, width - 1, y);
        water.takeRect(0, y, shoreAt(course, y) + 2, y);
    }
}

} // namespace

void paintSummerColumn(PixelCanvas &canvas, const PathCourse &course) {
    SeededRandom random(0x5a5a);
    paintSandAndSea(canvas, random, course);

    const RulerLayout ruler = layOutRuler(course);
    FreeSpace land(canvas.width(), canvas.height(), PixelCanvas::Rows::Wrap);
    FreeSpace water(canvas.width(), canvas.height(), PixelCanvas::Rows::Wrap);
    reserveShore(land, water, course, canvas.width());
    reserveRuler(water, ruler);

    const QRect everywhere(0, 0, canvas.width() - 3, canvas.height());
    scatter(canvas, land, random, beachThings(), 24, everywhere);
    // Creatures and wavelets share the water map, so the creatures are placed first.
    scatter(canvas, water, random, seaCreatures(), 6, everywhere);
    scatter(canvas, water, random, wavelets(), 24, everywhere, 0);

    drawRuler(canvas, ruler, {Palette::white, Palette::white, Palette::rulerMagenta});
}
