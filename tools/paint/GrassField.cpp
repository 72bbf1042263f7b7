#include "GroundStamps.h"
#include "Painters.h"
#include "Palette.h"
#include "PngWriter.h"
#include "Scatter.h"

namespace {

constexpr int fieldWidth = 353;
constexpr int fieldHeight = 455;

// The calendar window shows the field behind its month grid and the notification panel through
// a window of about 300 x 200 at its top left, so every kind of thing is spread over the whole
// field and turns up in both.
std::vector<Stamp> stumps() {
    return {GroundStamps::treeStump(), GroundStamps::smallTreeStump(),
            mirrored(GroundStamps::smallTreeStump())};
}

std::vector<Stamp> ponds() {
    std::vector<Stamp> found =
        GroundStamps::puddles(Palette::water, Palette::waterEdge, Palette::waterShine);
    for (const QSize size : {QSize(16, 7), QSize(20, 8), QSize(12, 5), QSize(26, 10)}) {
        found.push_back(GroundStamps::pond(size.width(), size.height(), Palette::water,
                                           Palette::waterEdge, Palette::waterShine));
    }
    return found;
}

std::vector<Stamp> mushrooms() {
    std::vector<Stamp> all = GroundStamps::redMushrooms();
    for (const Stamp &brown : GroundStamps::brownMushrooms()) {
        all.push_back(brown);
    }
    return all;
}

// Mushrooms come up in little families around a spot, a red one here and there on its own.
void growMushroomFamilies(PixelCanvas &canvas, FreeSpace &space, SeededRandom &random) {
    constexpr int families = 14;
    for (int i = 0; i < families; ++i) {
        const QRect spot(random.below(fieldWidth) - 8, random.below(fieldHeight) - 6, 16, 12);
        const std::vector<Stamp> kind =
            random.percent(50) ? GroundStamps::redMushrooms() : GroundStamps::brownMushrooms();
        scatter(canvas, space, random, kind, random.between(2, 4), spot);
    }
    scatter(canvas, space, random, mushrooms(), 24, QRect(-2, -2, fieldWidth, fieldHeight), 2);
}

QImage grassField() {
    QImage field(fieldWidth, fieldHeight, QImage::Format_RGB32);
    PixelCanvas canvas(field, field.rect());
    SeededRandom random(0xca1e);
    GroundStamps::paintGrass(canvas, random);

    FreeSpace space(fieldWidth, fieldHeight, PixelCanvas::Rows::Clip);
    const QRect everywhere(-4, -4, fieldWidth, fieldHeight);
    scatter(canvas, space, random, ponds(), 22, everywhere, 4);
    scatter(canvas, space, random, stumps(), 16, everywhere, 4);
    growMushroomFamilies(canvas, space, random);
    scatter(canvas, space, random, GroundStamps::stones(), 10, everywhere);
    return field;
}

} // namespace

void paintGrassField(const QDir &assets) {
    writePalettePng(grassField(), assets, "notify/grass_field.png");
}
