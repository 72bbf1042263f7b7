/*
 * Paints the flowery meadow for the settings window, writes it as a palette picture and then has
 * the usage pictures painted. One seeded generator and one map of taken space run through all the
 * scattering, so each step depends on those before it. The large things with wide margins go
 * first, while there is room, and the flowers fill what remains.
 */
#include "GroundStamps.h"
#include "Painters.h"
#include "Palette.h"
#include "PngWriter.h"
#include "Scatter.h"
#include "UsagePictures.h"

namespace {

constexpr int grassWidth = 353;
constexpr int grassHeight = 455;

// The meadow behind the settings window; the calendar and the notification panel have a field
// of their own, without flowers.
QImage grassField() {
    QImage field(grassWidth, grassHeight, QImage::Format_RGB32);
    PixelCanvas canvas(field, field.rect());
    SeededRandom random(0x6a55);
    GroundStamps::paintGrass(canvas, random);

    FreeSpace space(grassWidth, grassHeight, PixelCanvas::Rows::Clip);
    // Top-left corners range from -4 to 348 across and from -4 to 450 down, so things can be cut
    // off at all four edges instead of stopping short of them.
    const QRect everywhere(-4, -4, grassWidth, grassHeight);
    std::vector<Stamp> ponds;
    for (const QSize size : {QSize(14, 6), QSize(18, 7), QSize(11, 5), QSize(22, 9), QSize(9, 4)}) {
        ponds.push_back(GroundStamps::pond(size.width(), size.height(), Palette::water,
                                           Palette::waterEdge, Palette::waterShine));
    }
    scatter(canvas, space, random, ponds, 12, everywhere, 4);
    scatter(canvas, space, random, {GroundStamps::treeStump(), GroundStamps::smallTreeStump()}, 8,
            everywhere, 4);
    scatter(canvas, space, random, GroundStamps::redMushrooms(), 24, everywhere, 2);
    scatter(canvas, space, random, GroundStamps::stones(), 20, everywhere);

    // Flowers grow in patches, with a few strays between them.
    constexpr int patches = 40;
    for (int i = 0; i < patches; ++i) {
        // The offsets of 12 and 10 are half the patch's size, so its middle can be any pixel of
        // the field and a patch at the border lies partly outside.
        const QRect patch(random.below(grassWidth) - 12, random.below(grassHeight) - 10, 24, 20);
        scatter(canvas, space, random, GroundStamps::redAndYellowFlowers(), random.between(5, 10),
                patch);
    }
    scatter(canvas, space, random, GroundStamps::redAndYellowFlowers(), 60, everywhere);
    return field;
}

} // namespace

void paintSettingsPictures(const QDir &assets) {
    writePalettePng(grassField(), assets, "settings/grass.png");
    paintUsagePictures(assets);
}
