/*
 * Paints one hour of the spring column from the ground up: grass, gravel over it, a fixed tree
 * stump, scattered things and finally the minute ruler. The path, the ruler and the stump are
 * entered in the map of taken space before the first scatter call, which then works around them.
 * One seeded generator serves all steps, so reordering them changes the picture.
 */
#include "GroundStamps.h"
#include "MinuteRuler.h"
#include "Palette.h"
#include "PathGround.h"
#include "SeasonColumns.h"

void paintSpringColumn(PixelCanvas &canvas, const PathCourse &course) {
    SeededRandom random(0x5151);
    GroundStamps::paintGrass(canvas, random);
    paintGravel(canvas, random, course,
                {Palette::gravel, Palette::gravelDark, Palette::gravelLight, Palette::gravelEdge});

    // Size and wrapping must match the canvas, or a stamp crossing the bottom would not be marked
    // at the top, where its remainder appears.
    FreeSpace space(canvas.width(), canvas.height(), PixelCanvas::Rows::Wrap);
    reservePath(space, course);
    const RulerLayout ruler = layOutRuler(course);
    reserveRuler(space, ruler);

    const Stamp stump = GroundStamps::treeStump();
    const int stumpTop = 58;
    drawStamp(canvas, stump, 3, stumpTop);
    space.takeStamp(stump, 3, stumpTop);

    // Left edges stop at column 71 of 75, so at least four columns of a thing lie within the
    // canvas or the whole thing does.
    const QRect everywhere(0, 0, canvas.width() - 3, canvas.height());
    scatter(canvas, space, random,
            GroundStamps::puddles(Palette::water, Palette::waterEdge, Palette::waterShine), 3,
            everywhere);
    scatter(canvas, space, random, GroundStamps::redMushrooms(), 5, everywhere);
    scatter(canvas, space, random, GroundStamps::stones(), 8, everywhere);
    scatter(canvas, space, random, GroundStamps::flowers(), 40, everywhere);

    drawRuler(canvas, ruler, {Palette::rulerBlue, Palette::white, Palette::rulerBlue});
}
