#include "PixelDigits.h"
#include "PixelGrid.h"
#include "SceneIconArt.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

const Palette walkerPalette{
    {'k', qRgb(28, 24, 56)},    // outline
    {'B', qRgb(24, 88, 224)},   // cap and shirt
    {'L', qRgb(96, 152, 255)},  // light on the cap
    {'b', qRgb(16, 56, 160)},   // shade on the cap and shirt
    {'C', qRgb(40, 232, 248)},  // cap peak
    {'c', qRgb(0, 160, 192)},   // underside of the peak
    {'H', qRgb(112, 64, 24)},   // hair
    {'S', qRgb(255, 212, 168)}, // skin
    {'s', qRgb(232, 168, 128)}, // skin in shade
    {'E', qRgb(40, 24, 24)},    // eyes
    {'P', qRgb(255, 148, 148)}, // cheeks
    {'M', qRgb(200, 56, 56)},   // mouth
    {'W', qRgb(255, 255, 255)}, // collar, shoe shine
    {'Y', qRgb(248, 200, 40)},  // trousers, a deeper yellow than the cap number
    {'y', qRgb(200, 144, 16)},  // trousers in shade
    {'R', qRgb(232, 32, 32)},   // shoes
    {'r', qRgb(150, 16, 24)},   // shoes in shade
};

// Rows 0..24: cap, face, shirt with arms spread, trousers down to the top of the legs. Shared
// by both frames and all thirteen hours.
constexpr std::array<std::string_view, 25> body{
    "................................", //  0
    "...........kkkkkkkkkk...........", //  1
    ".........kkLLBBBBBBBBkk.........", //  2
    "........kLLBBBBBBBBBBBbk........", //  3
    "........kLBBBBBBBBBBBBbk........", //  4
    "........kBBBBBBBBBBBBBbk........", //  5
    "........kBBBBBBBBBBBBBbk........", //  6
    "........kBBBBBBBBBBBBBbk........", //  7
    "........kBBBBBBBBBBBBBbk........", //  8
    "......kkCCCCCCCCCCCCCCCCkk......", //  9
    ".......kccccccccccccccccck......", // 10
    ".........kHssssssssssHk.........", // 11
    ".........kSSSESSSSESSSk.........", // 12
    ".........kSPSESSSSESPSk.........", // 13
    ".........kSSSSSMMSSSSSk.........", // 14
    "..........kSSSSSSSSSSk..........", // 15
    "........kBBBBBBWWBBBBBBk........", // 16
    "....kkBBBBBBBBBBBBBBBBBBBBkk....", // 17
    "...kBBBbkBBBBBBBBBBBBBBkbBBBk...", // 18
    "..kSSkk..kBBBBBBBBBBBBk..kkSSk..", // 19
    "..kSSk...kBBBBBBBBBBBBk...kSSk..", // 20
    "...kk....kbbbbbbbbbbbbk....kk...", // 21
    ".........kYYYYYYYYYYYYk.........", // 22
    ".........kYYYYYYYYYYYyk.........", // 23
    ".........kYYYYykkYYYYyk.........", // 24
};

// Rows 25..31, the two walking poses: the foot nearer the viewer reaches lower.
constexpr std::array<std::string_view, 7> legsA{
    ".........kYYYYykkYYYYyk.........", // 25
    ".........kYYYyk..kYYYyk.........", // 26
    ".........kYYYYk..kRWRRRk........", // 27
    ".........kYYYYk..krRRRRk........", // 28
    "........kRWRRRRk..kkkkkk........", // 29
    ".......kRRRRRRRk................", // 30
    ".......kkkkkkkkk................", // 31
};

constexpr std::array<std::string_view, 7> legsB{
    ".........kYYYYykkYYYYyk.........", // 25
    ".........kYYYyk..kYYYyk.........", // 26
    "........kRWRRRk..kYYYYk.........", // 27
    "........kRRRRrk..kYYYYk.........", // 28
    "........kkkkkk..kRWRRRRk........", // 29
    "................kRRRRRRRk.......", // 30
    "................kkkkkkkkk.......", // 31
};

// The walker of frame A redrawn on a 16-pixel grid for the smallest desktop icons, where the
// big one halved would lose his eyes; no room for the cap number.
constexpr std::array<std::string_view, 16> smallWalker{
    ".....kkkkkk.....", //  0
    "....kLBBBBbk....", //  1
    "....kBBBBBbk....", //  2
    "...kCCCCCCCCk...", //  3
    "....kHSSSSHk....", //  4
    "....kSESSESk....", //  5
    ".....kSMMSk.....", //  6
    "...kkBBWWBBkk...", //  7
    ".kkBBBBBBBBBBkk.", //  8
    ".kSkkBBBBBBkkSk.", //  9
    "..k.kbbbbbbk.k..", // 10
    "....kYYYYYYk....", // 11
    "....kYYkkYyk....", // 12
    "....kYyk.kRWRk..", // 13
    "...kRWRRk.kkkk..", // 14
    "...kkkkkk.......", // 15
};

constexpr QRgb capNumberInk = qRgb(255, 255, 0);
const QRect capNumberBox(9, 3, 14, digitHeight);

} // namespace

QImage paintWalker(int hour, Frame frame) {
    if (hour < 0 || hour > 12) {
        throw std::invalid_argument("the walker's cap shows the hours 0 to 12");
    }
    const auto &legs = frame == Frame::A ? legsA : legsB;
    std::vector<std::string_view> rows(body.begin(), body.end());
    rows.insert(rows.end(), legs.begin(), legs.end());
    QImage walker = paintGrid(rows, walkerPalette);
    stampNumber(walker, hour, capNumberBox, capNumberInk);
    return walker;
}

QImage paintSmallWalker() {
    return paintGrid(smallWalker, walkerPalette);
}
