/*
 * Paints one seasonal strip of ground: speckled earth, a gravel path with leaves on it, a ruler
 * beside it and small things scattered over what is left. One seeded random source is handed from
 * step to step, so the order of the calls is part of the picture, and an added or moved roll
 * changes what is painted after it. Path and ruler are reserved in the free space before anything
 * is scattered, and the ruler is drawn last from the same layout that was reserved.
 */
#include "GroundStamps.h"
#include "MinuteRuler.h"
#include "Palette.h"
#include "PathGround.h"
#include "SeasonColumns.h"

namespace {

std::vector<Stamp> leaves(QRgb leaf) {
    const std::vector<Ink> inks{{'l', leaf}, {'v', Palette::leafVein}};
    return {{{"..l..", "l.l.l", ".lll.", "lllll", "..v.."}, inks},
            {{".ll.", "lllv", ".ll."}, inks},
            {{"ll.", ".lv"}, inks},
            {{".l", "lv"}, inks}};
}

std::vector<Stamp> allLeaves() {
    std::vector<Stamp> all;
    for (QRgb colour :
         {Palette::leafRed, Palette::leafOrange, Palette::leafGold, Palette::leafBrown}) {
        // Each of the four shapes goes in as drawn and mirrored, so four colours give 4 x 4 x 2 =
        // 32 stamps.
        for (const Stamp &leaf : leaves(colour)) {
            all.push_back(leaf);
            all.push_back(mirrored(leaf));
        }
    }
    return all;
}

void paintEarth(PixelCanvas &canvas, SeededRandom &random) {
    canvas.fill(Palette::earth);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // One roll settles a pixel: below 12 it turns dark, from 12 to 19 light, and otherwise
            // it keeps the fill. A second roll here would shift the random sequence for the gravel
            // and all that follows.
            const int roll = random.below(100);
            if (roll < 12) {
                canvas.put(x, y, Palette::earthDark);
            } else if (roll < 20) {
                canvas.put(x, y, Palette::earthLight);
            }
        }
    }
}

// A few leaves have blown onto the path itself.
void strewPath(PixelCanvas &canvas, SeededRandom &random, const PathCourse &course) {
    const std::vector<QRgb> colours{Palette::leafRed, Palette::leafOrange, Palette::leafGold,
                                    Palette::leafBrown};
    for (int i = 0; i < 10; ++i) {
        const int y = random.below(PathCourse::period);
        // The leaf also covers x + 1, so the right bound is pulled in further than the left to
        // keep it on the path.
        const int x = random.between(course.left(y) + 2, course.right(y) - 3);
        const QRgb colour = random.pick(colours);
        canvas.put(x, y, colour);
        canvas.put(x + 1, y, colour);
        canvas.put(x + 1, y + 1, Palette::leafVein);
    }
}

} // namespace

void paintAutumnColumn(PixelCanvas &canvas, const PathCourse &course) {
    SeededRandom random(0xa07a);
    paintEarth(canvas, random);
    paintGravel(canvas, random, course,
                {Palette::gravel, Palette::gravelDark, Palette::gravelLight, Palette::gravelEdge});
    strewPath(canvas, random, course);

    FreeSpace space(canvas.width(), canvas.height(), PixelCanvas::Rows::Wrap);
    reservePath(space, course);
    const RulerLayout ruler = layOutRuler(course);
    reserveRuler(space, ruler);

    const QRect everywhere(0, 0, canvas.width() - 3, canvas.height());
    scatter(canvas, space, random, GroundStamps::brownMushrooms(), 5, everywhere);
    scatter(canvas, space, random, GroundStamps::stones(), 5, everywhere);
    scatter(canvas, space, random, allLeaves(), 60, everywhere, 0);

    // The colours go in the order label, tick, mark: yellow numbers, white ticks, brown marks.
    drawRuler(canvas, ruler, {Palette::rulerYellow, Palette::white, Palette::rulerBrown});
}
