/*
 * Names the colours that stamps, ground and rulers are painted with, as compile-time constants
 * grouped by the thing they colour. qRgb sets alpha to 255, so all of them are opaque. Several
 * serve in more than one place, so a changed value can show in pictures that seem unrelated. Many
 * groups hold a middle tone with a darker and a lighter one, which the painters use for speckles
 * and shading.
 */
#pragma once

#include <QRgb>

// The painted pictures' colours in one place. The ruler's colours are kept for the ruler alone:
// no flower, shell or snowflake in the same column uses them, so the ruler can be found again
// in the picture by its colours.
namespace Palette {

constexpr QRgb black = qRgb(0, 0, 0);
// Also the tick colour of the autumn ruler. The off-whites below, such as petalWhite, capSpot and
// snowSparkle, each differ from it in at least one channel and should stay different.
constexpr QRgb white = qRgb(255, 255, 255);
// Apart from the brown, the ruler colours have only channels of 0 or 255. Black and white are the
// only others here built that way, so a scenery colour with a value in between cannot equal one of
// them.
constexpr QRgb rulerBlue = qRgb(0, 0, 255);
constexpr QRgb rulerMagenta = qRgb(255, 0, 255);
constexpr QRgb rulerYellow = qRgb(255, 255, 0);
// Marks the fives and tens in the autumn column, where leafVein and leafBrown are also brown; both
// are lighter, and an equal value would blur the ruler with the leaves.
constexpr QRgb rulerBrown = qRgb(88, 40, 8);
constexpr QRgb rulerRed = qRgb(255, 0, 0);

constexpr QRgb filler = qRgb(40, 40, 48);
constexpr QRgb bottomLine = qRgb(24, 24, 24);

// The fill of every grassy ground; grassDark and grassLight are the speckles rolled over it.
constexpr QRgb grass = qRgb(104, 192, 64);
constexpr QRgb grassDark = qRgb(72, 156, 48);
// Used for the tufts and also for the pixel under the single flowers, so both change together.
constexpr QRgb grassDeep = qRgb(56, 128, 40);
constexpr QRgb grassLight = qRgb(144, 216, 88);

constexpr QRgb gravel = qRgb(176, 172, 162);
constexpr QRgb gravelDark = qRgb(146, 140, 130);
constexpr QRgb gravelLight = qRgb(206, 202, 192);
constexpr QRgb gravelEdge = qRgb(120, 110, 96);

constexpr QRgb petalRed = qRgb(232, 52, 52);
// Both a petal colour and the heart of red, white and pink flowers.
constexpr QRgb petalYellow = qRgb(252, 216, 40);
constexpr QRgb petalWhite = qRgb(250, 246, 236);
constexpr QRgb petalPink = qRgb(248, 148, 188);
// The heart for yellow petals, and so it must stand out from petalYellow.
constexpr QRgb flowerHeart = qRgb(240, 150, 30);

constexpr QRgb capRed = qRgb(216, 40, 32);
constexpr QRgb capBrown = qRgb(164, 96, 48);
constexpr QRgb capSpot = qRgb(248, 244, 232);
// Also colours the spots on brown mushroom caps.
constexpr QRgb stem = qRgb(240, 226, 196);
constexpr QRgb stemShade = qRgb(200, 182, 150);

constexpr QRgb stone = qRgb(150, 150, 154);
constexpr QRgb stoneLight = qRgb(196, 196, 200);
constexpr QRgb stoneDark = qRgb(104, 104, 110);

constexpr QRgb bark = qRgb(124, 78, 40);
constexpr QRgb barkDark = qRgb(86, 52, 26);
constexpr QRgb woodTop = qRgb(214, 172, 112);
constexpr QRgb woodRing = qRgb(172, 122, 70);

// The grass field passes these three to puddles and ponds as surface, rim and glint.
constexpr QRgb water = qRgb(72, 148, 232);
constexpr QRgb waterEdge = qRgb(48, 108, 200);
constexpr QRgb waterShine = qRgb(176, 216, 252);

constexpr QRgb sand = qRgb(240, 218, 150);
constexpr QRgb sandLight = qRgb(250, 234, 180);
constexpr QRgb sandDark = qRgb(222, 196, 128);
constexpr QRgb wetSand = qRgb(210, 180, 118);
constexpr QRgb foam = qRgb(232, 246, 252);
constexpr QRgb sea = qRgb(44, 124, 212);
constexpr QRgb seaDeep = qRgb(36, 104, 192);
constexpr QRgb seaLight = qRgb(92, 164, 236);
constexpr QRgb crab = qRgb(228, 76, 40);
constexpr QRgb crabDark = qRgb(168, 44, 24);
constexpr QRgb eye = qRgb(40, 32, 32);
constexpr QRgb starfish = qRgb(248, 152, 48);
constexpr QRgb starfishLight = qRgb(252, 200, 100);
constexpr QRgb shell = qRgb(250, 226, 216);
constexpr QRgb shellShade = qRgb(226, 176, 166);
constexpr QRgb driftwood = qRgb(156, 116, 76);
constexpr QRgb driftwoodDark = qRgb(112, 80, 52);
constexpr QRgb seaweed = qRgb(56, 132, 72);
constexpr QRgb seaweedDark = qRgb(36, 96, 56);
constexpr QRgb fishOrange = qRgb(252, 140, 32);
constexpr QRgb fishYellow = qRgb(252, 224, 64);
constexpr QRgb jelly = qRgb(236, 184, 224);
constexpr QRgb jellyLight = qRgb(250, 226, 244);

constexpr QRgb earth = qRgb(212, 100, 48);
constexpr QRgb earthDark = qRgb(186, 80, 38);
constexpr QRgb earthLight = qRgb(230, 128, 64);
constexpr QRgb leafRed = qRgb(196, 36, 28);
constexpr QRgb leafOrange = qRgb(246, 150, 36);
constexpr QRgb leafGold = qRgb(232, 190, 56);
constexpr QRgb leafBrown = qRgb(148, 84, 40);
// Shared by the scattered leaf stamps and the leaves blown onto the path.
constexpr QRgb leafVein = qRgb(120, 60, 24);

constexpr QRgb snow = qRgb(236, 242, 250);
constexpr QRgb snowShade = qRgb(212, 222, 238);
// Only the blue channel reaches 255, which keeps it distinct from white.
constexpr QRgb snowSparkle = qRgb(252, 252, 255);
// Four tones in the same roles as the gravel's: middle, dark, light and edge.
constexpr QRgb slush = qRgb(162, 166, 174);
constexpr QRgb slushDark = qRgb(138, 142, 152);
constexpr QRgb slushLight = qRgb(190, 194, 202);
constexpr QRgb slushEdge = qRgb(118, 122, 134);
constexpr QRgb ice = qRgb(132, 178, 224);
constexpr QRgb iceEdge = qRgb(100, 144, 196);
constexpr QRgb iceShine = qRgb(208, 230, 248);
constexpr QRgb pine = qRgb(40, 112, 72);
constexpr QRgb pineDark = qRgb(28, 80, 52);
constexpr QRgb carrot = qRgb(244, 128, 32);
constexpr QRgb scarf = qRgb(200, 48, 72);
constexpr QRgb twig = qRgb(112, 80, 56);

} // namespace Palette
