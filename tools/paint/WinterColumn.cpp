/*
 * Paints the winter column in layers: speckled snow, the slushy path, frozen puddles on it, a
 * snowman, scattered things and the ruler on top. The path, the ruler and the snowman are reserved
 * in the free space before anything is scattered. One random sequence with a fixed seed passes
 * through the steps in turn, so reordering them changes the picture even where they do not
 * overlap.
 */
#include "GroundStamps.h"
#include "MinuteRuler.h"
#include "Palette.h"
#include "PathGround.h"
#include "SeasonColumns.h"

namespace {

Stamp snowman() {
    return {{"....www....", "...wwwww...", "...weweS...", "...wwwcc...", "....wwS....",
             "...fffff...", "t.wwwwwwS.t", ".twwwwwwSt.", "..wwwewwS..", "..wwwwwwS..",
             "...wwwSS..."},
            {{'w', Palette::snowSparkle},
             {'S', Palette::snowShade},
             {'e', Palette::eye},
             {'c', Palette::carrot},
             {'f', Palette::scarf},
             {'t', Palette::twig}}};
}

std::vector<Stamp> snowyThings() {
    const Stamp sapling{{"..w..", ".wpw.", ".ppp.", "wpwpw", "ppppP", "..t.."},
                        {{'w', Palette::snowSparkle},
                         {'p', Palette::pine},
                         {'P', Palette::pineDark},
                         {'t', Palette::twig}}};
    const Stamp fir{
        {"...w...", "..wpw..", "..ppP..", ".wpwpw.", ".pppPP.", "wpwpwpw", "ppppPPP", "...t..."},
        {{'w', Palette::snowSparkle},
         {'p', Palette::pine},
         {'P', Palette::pineDark},
         {'t', Palette::twig}}};
    const Stamp twig{{"t.t.", ".tt.", "..tt"}, {{'t', Palette::twig}}};
    const Stamp prints{{"s.s..", ".s...", "...s.s", "....s."}, {{'s', Palette::snowShade}}};
    const Stamp drift{{".SSS.", "SwwwS"}, {{'S', Palette::snowShade}, {'w', Palette::snowSparkle}}};
    const Stamp pebble{
        {"ls", "sd"},
        {{'l', Palette::stoneLight}, {'s', Palette::stone}, {'d', Palette::stoneDark}}};
    // Mirrored copies add variety without new drawings, and drift is listed twice, filling two of
    // the nine places.
    return {sapling, fir, mirrored(fir), twig, mirrored(twig), prints, drift, drift, pebble};
}

void paintSnow(PixelCanvas &canvas, SeededRandom &random) {
    canvas.fill(Palette::snow);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const int roll = random.below(100);
            // Rolls 0 to 8 give shade and 9 to 12 sparkle; the other 87 in a hundred keep the
            // plain fill.
            if (roll < 9) {
                canvas.put(x, y, Palette::snowShade);
            } else if (roll < 13) {
                canvas.put(x, y, Palette::snowSparkle);
            }
        }
    }
}

// Frozen puddles lie on the path too; the walker steps over them.
void freezePathPuddles(PixelCanvas &canvas, SeededRandom &random, const PathCourse &course) {
    const std::vector<Stamp> shapes =
        GroundStamps::puddles(Palette::ice, Palette::iceEdge, Palette::iceShine);
    for (int y : {12, 47, 86, 108}) {
        const Stamp &puddle = random.pick(shapes);
        // Keeps the puddle inside the path's edges: with left 30, right 60 and a width of 8, x
        // starts at 32 and is at most 51. Both edges are read at the puddle's top row, so a bend
        // in the rows below has only this margin to use up. The path must be at least three pixels
        // wider than the puddle.
        const int x = random.between(course.left(y) + 2, course.right(y) - puddle.width() - 1);
        drawStamp(canvas, puddle, x, y);
    }
}

} // namespace

void paintWinterColumn(PixelCanvas &canvas, const PathCourse &course) {
    SeededRandom random(0x3f3f);
    paintSnow(canvas, random);
    paintGravel(canvas, random, course,
                {Palette::slush, Palette::slushDark, Palette::slushLight, Palette::slushEdge});
    // Has to follow the gravel, which would otherwise be painted over the ice.
    freezePathPuddles(canvas, random, course);

    FreeSpace space(canvas.width(), canvas.height(), PixelCanvas::Rows::Wrap);
    reservePath(space, course);
    const RulerLayout ruler = layOutRuler(course);
    reserveRuler(space, ruler);

    const Stamp man = snowman();
    drawStamp(canvas, man, 3, 60);
    // The position must match the one drawn above, or scattered things could land on the snowman.
    // He is 11 by 11, so he holds columns 3 to 13 and rows 60 to 70.
    space.takeStamp(man, 3, 60);

    // Leaves the last three columns out of the area handed to scatter.
    const QRect everywhere(0, 0, canvas.width() - 3, canvas.height());
    scatter(canvas, space, random,
            GroundStamps::puddles(Palette::ice, Palette::iceEdge, Palette::iceShine), 3,
            everywhere);
    scatter(canvas, space, random, snowyThings(), 22, everywhere);

    drawRuler(canvas, ruler, {Palette::black, Palette::black, Palette::rulerRed});
}
