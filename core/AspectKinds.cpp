/*
 * Holds two fixed tables of aspect kinds and hands them out by reference. kInfo describes all 19
 * kinds (id, two colours, symbol-font code and its UTF-8 text, Spanish name, exact angle); kKinds
 * repeats the first 18 kinds with a major flag, the angle as double and the first colour. The
 * lookups below read these tables by kind index. Out-of-range kinds are handled differently:
 * infoAspecto and aspectName throw, while aspectIsMajor answers false.
 */
#include "core/AspectKinds.h"

#include "core/Items.h"

namespace morvelt {

namespace {

// Shared by both tables so Septil keeps one angle, about 51.43 degrees; kInfo stores it as float
// and kKinds as double, so the two differ in their low digits.
constexpr double kSeptil = 360.0 / 7.0;

// Glyph texts are the UTF-8 form of the font's Latin-1 code points.
constexpr std::array<TInfoAspecto, kAspectKindCount> kInfo{{
    {1, rgb(224, 0, 18), 128u, 182, "\xc2\xb6", "Conjunción", 0, 0.0f},
    {2, rgb(128, 128, 128), 32768u, 193, "\xc3\x81", "Quince", 0, 15.0f},
    {3, rgb(10, 0, 155), 32768u, 187, "\xc2\xbb", "Semisextil", 0, 30.0f},
    {4, rgb(125, 0, 130), 255u, 188, "\xc2\xbc", "SemiCuadratura", 0, 45.0f},
    {5, rgb(0, 100, 0), 16711680u, 183, "\xc2\xb7", "Sextil", 0, 60.0f},
    {6, rgb(128, 128, 128), 32768u, 194, "\xc3\x82", "Setenta y cinco", 0, 75.0f},
    {7, rgb(0, 0, 0), 255u, 184, "\xc2\xb8", "Cuadratura", 0, 90.0f},
    {8, rgb(128, 128, 128), 16711935u, 195, "\xc3\x83", "Ciento cinco", 0, 105.0f},
    {9, rgb(228, 177, 0), 16711680u, 185, "\xc2\xb9", "Trígono", 0, 120.0f},
    {10, rgb(225, 0, 225), 255u, 190, "\xc2\xbe", "Sexquicuadratura", 0, 135.0f},
    {11, rgb(60, 111, 40), 32768u, 192, "\xc3\x80", "Quincuncio", 0, 150.0f},
    {12, rgb(128, 128, 128), 32768u, 196, "\xc3\x84", "Ciento sesenta y cinco", 0, 165.0f},
    {13, rgb(255, 100, 0), 255u, 186, "\xc2\xba", "Oposición", 0, 180.0f},
    {14, rgb(120, 60, 55), 16711935u, 224, "\xc3\xa0", "Decil", 0, 36.0f},
    {15, rgb(100, 160, 255), 8388608u, 199, "\xc3\x87", "Oncil", 0, 33.0f},
    {16, rgb(255, 120, 100), 8421376u, 197, "\xc3\x85", "Novil", 0, 40.0f},
    {17, rgb(0, 130, 255), 8388736u, 198, "\xc3\x86", "Septil", 0, static_cast<float>(kSeptil)},
    {18, rgb(0, 0, 0), 0u, 189, "\xc2\xbd", "Quintil", 0, 72.0f},
    {19, rgb(0, 0, 0), 0u, 191, "\xc2\xbf", "BiQuintil", 0, 144.0f},
}};

// Row k must stay kind k with id k + 1, and its angle and colour must repeat row k of kInfo. Kind
// 18 has no row here.
constexpr std::array<TAspecto, kAspectKindListCount> kKinds{{
    {1, true, 0.0, rgb(224, 0, 18)},
    {2, false, 15.0, rgb(128, 128, 128)},
    {3, true, 30.0, rgb(10, 0, 155)},
    {4, false, 45.0, rgb(125, 0, 130)},
    {5, true, 60.0, rgb(0, 100, 0)},
    {6, false, 75.0, rgb(128, 128, 128)},
    {7, true, 90.0, rgb(0, 0, 0)},
    {8, false, 105.0, rgb(128, 128, 128)},
    {9, true, 120.0, rgb(228, 177, 0)},
    {10, false, 135.0, rgb(225, 0, 225)},
    {11, true, 150.0, rgb(60, 111, 40)},
    {12, false, 165.0, rgb(128, 128, 128)},
    {13, true, 180.0, rgb(255, 100, 0)},
    {14, false, 36.0, rgb(120, 60, 55)},
    {15, false, 33.0, rgb(100, 160, 255)},
    {16, false, 40.0, rgb(255, 120, 100)},
    {17, false, kSeptil, rgb(0, 130, 255)},
    {18, false, 72.0, rgb(0, 0, 0)},
}};

}  // namespace

const std::array<TInfoAspecto, kAspectKindCount>& infoAspectos() { return kInfo; }
const std::array<TAspecto, kAspectKindListCount>& aspectos() { return kKinds; }

// at() throws std::out_of_range for any kind outside 0..18, so a bad index from a file or list
// fails loudly instead of reading past the table.
const TInfoAspecto& infoAspecto(int kind) { return kInfo.at(static_cast<std::size_t>(kind)); }
std::string_view aspectName(int kind) { return infoAspecto(kind).name; }
// Checked by hand rather than with at(), so kind 18 and negative kinds answer false instead of
// throwing.
bool aspectIsMajor(int kind) {
  return kind >= 0 && kind < kAspectKindListCount && kKinds[static_cast<std::size_t>(kind)].major;
}

}  // namespace morvelt
