/*
 * Builds the small ground pictures as rows of characters, with a list of inks that gives each
 * letter its colour; a dot has no ink and marks a pixel outside the shape. Shapes needed in
 * several colours take them as parameters, and the public functions gather the finished variants
 * into lists for a scatter to choose from. Most are fixed drawings, but a pond is computed from
 * its size. The stamp functions keep no state, while paintGrass alone draws on a canvas and uses
 * up random numbers.
 */
#include "GroundStamps.h"

#include "Palette.h"

namespace GroundStamps {

namespace {

// The 'g' pixel at the lower right takes the deep grass colour, the same one the tufts have, so
// this flower suits grassy ground.
Stamp blossom(QRgb petal, QRgb heart) {
    return {{".p.", "php", ".pg"}, {{'p', petal}, {'h', heart}, {'g', Palette::grassDeep}}};
}

Stamp bigBlossom(QRgb petal, QRgb heart) {
    return {{".pp.", "phhp", "phhp", ".ppg", "..g."},
            {{'p', petal}, {'h', heart}, {'g', Palette::grassDeep}}};
}

// Has no 'g' pixel, unlike the single blossoms, so only the two flower colours are needed.
Stamp pair(QRgb petal, QRgb heart) {
    return {{".p...", "php.p", ".p.ph", "...p."}, {{'p', petal}, {'h', heart}}};
}

// The stem is lit on the left ('t') and shaded on the right ('T'), so a mirrored copy really looks
// different.
Stamp mushroom(QRgb cap, QRgb spot) {
    return {{".ccc.", "csccc", "cccsc", ".ttT.", ".ttT."},
            {{'c', cap}, {'s', spot}, {'t', Palette::stem}, {'T', Palette::stemShade}}};
}

Stamp smallMushroom(QRgb cap, QRgb spot) {
    return {{".cc.", "cscc", ".tT."},
            {{'c', cap}, {'s', spot}, {'t', Palette::stem}, {'T', Palette::stemShade}}};
}

} // namespace

std::vector<Stamp> flowers() {
    // Yellow petals get the orange flowerHeart, since the petalYellow heart used for the other
    // colours would vanish in them.
    return {blossom(Palette::petalRed, Palette::petalYellow),
            blossom(Palette::petalYellow, Palette::flowerHeart),
            blossom(Palette::petalWhite, Palette::petalYellow),
            blossom(Palette::petalPink, Palette::petalYellow),
            bigBlossom(Palette::petalRed, Palette::petalYellow),
            bigBlossom(Palette::petalYellow, Palette::flowerHeart),
            pair(Palette::petalWhite, Palette::petalYellow),
            pair(Palette::petalYellow, Palette::flowerHeart)};
}

// Leaves out white and pink altogether: the pair that is white in flowers() is red here.
std::vector<Stamp> redAndYellowFlowers() {
    return {blossom(Palette::petalRed, Palette::petalYellow),
            blossom(Palette::petalYellow, Palette::flowerHeart),
            bigBlossom(Palette::petalRed, Palette::petalYellow),
            bigBlossom(Palette::petalYellow, Palette::flowerHeart),
            pair(Palette::petalRed, Palette::petalYellow),
            pair(Palette::petalYellow, Palette::flowerHeart)};
}

std::vector<Stamp> redMushrooms() {
    return {mushroom(Palette::capRed, Palette::capSpot),
            mirrored(mushroom(Palette::capRed, Palette::capSpot)),
            smallMushroom(Palette::capRed, Palette::capSpot)};
}

// The spots on a brown cap take the stem's colour, so a change to Palette::stem shows on the caps
// too.
std::vector<Stamp> brownMushrooms() {
    return {mushroom(Palette::capBrown, Palette::stem),
            smallMushroom(Palette::capBrown, Palette::stem),
            mirrored(smallMushroom(Palette::capBrown, Palette::stem))};
}

std::vector<Stamp> stones() {
    const std::vector<Ink> inks{
        {'l', Palette::stoneLight}, {'s', Palette::stone}, {'d', Palette::stoneDark}};
    return {{{".ls.", "lssd", ".dd."}, inks},
            {{"ls", "sd"}, inks},
            {{".lls.", "lsssd", ".ddd."}, inks},
            {{"l.", ".d"}, inks}};
}

// Here 'h' is the shine on the water, not a heart as in the blossoms. The colours come from the
// caller, so the same outlines can serve for other surfaces.
std::vector<Stamp> puddles(QRgb water, QRgb edge, QRgb shine) {
    const std::vector<Ink> inks{{'w', water}, {'e', edge}, {'h', shine}};
    return {{{"..eeee..", ".ewwhwe.", "ewwwwwwe", ".eeewwe.", "....ee.."}, inks},
            {{".eee.", "ewwhe", "ewwwe", ".eee."}, inks},
            {{"...eeee...", ".eewwwhee.", "ewwwwwwwwe", ".eewwwwee.", "...eeee..."}, inks}};
}

// Draws an ellipse that fills the given box, one character per pixel. For 12 x 5 the glint lies on
// row 5 / 3 = 1, from column 12 / 4 = 3 for 12 / 5 = 2 pixels, and that row comes out as
// ".ewhhwwwwwe.".
Stamp pond(int width, int height, QRgb water, QRgb edge, QRgb shine) {
    const auto inside = [&](int x, int y) {
        // Measures from the pixel's centre, hence the 0.5, and scales by half the size, so the
        // ellipse becomes a unit circle and comes out symmetrical for odd and even sizes alike.
        const double nx = (x + 0.5 - width / 2.0) / (width / 2.0);
        const double ny = (y + 0.5 - height / 2.0) / (height / 2.0);
        return x >= 0 && y >= 0 && x < width && y < height && nx * nx + ny * ny <= 1.0;
    };
    Stamp stamp{{}, {{'w', water}, {'e', edge}, {'h', shine}}};
    for (int y = 0; y < height; ++y) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            // An inside pixel belongs to the rim when one of its four direct neighbours is
            // outside. Diagonal neighbours do not count, which keeps the edge thin at the curves.
            const bool rim =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            const bool glint = y == height / 3 && x >= width / 4 && x < width / 4 + width / 5;
            // The order of the tests matters: outside beats rim and rim beats glint, so on a small
            // pond the shine cannot break the edge.
            line += !inside(x, y) ? '.' : rim ? 'e' : glint ? 'h' : 'w';
        }
        stamp.rows.push_back(line);
    }
    return stamp;
}

Stamp treeStump() {
    return {{"...bbbb...", ".bbttttbb.", "bttrrrrttb", "btrtttrrtb", "bttrrrrttb", ".bBttttBb.",
             "bbBbbbbBbb", "bBbbBbbBbB", "BB.bB.BbBB"},
            {{'b', Palette::bark},
             {'B', Palette::barkDark},
             {'t', Palette::woodTop},
             {'r', Palette::woodRing}}};
}

Stamp smallTreeStump() {
    return {{".bbbb.", "bttrtb", "btrttb", "bBbbBb", "BbBbbB"},
            {{'b', Palette::bark},
             {'B', Palette::barkDark},
             {'t', Palette::woodTop},
             {'r', Palette::woodRing}}};
}

// Fills, speckles, then plants tufts over the speckles. It consumes many random numbers, so
// whatever the caller paints next with the same source depends on the canvas size.
void paintGrass(PixelCanvas &canvas, SeededRandom &random) {
    canvas.fill(Palette::grass);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Below 7 is dark and 7 to 10 is light, so about 11 pixels in 100 differ from the base
            // colour.
            const int roll = random.below(100);
            if (roll < 7) {
                canvas.put(x, y, Palette::grassDark);
            } else if (roll < 11) {
                canvas.put(x, y, Palette::grassLight);
            }
        }
    }
    // One tuft for every 40 pixels, rounded down: a field of 353 x 455 has 160615 pixels and gets
    // 4015 tufts. Spots are not checked against each other, so tufts may overlap.
    const int tufts = canvas.width() * canvas.height() / 40;
    for (int i = 0; i < tufts; ++i) {
        const int x = random.below(canvas.width());
        const int y = random.below(canvas.height());
        // Three deep pixels form a small V with a light one above its middle. Near the border the
        // offsets reach past the canvas, so this relies on put accepting such coordinates.
        canvas.put(x, y, Palette::grassDeep);
        canvas.put(x + 2, y, Palette::grassDeep);
        canvas.put(x + 1, y + 1, Palette::grassDeep);
        canvas.put(x + 1, y - 1, Palette::grassLight);
    }
}

} // namespace GroundStamps
