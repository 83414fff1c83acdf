/*
 * Holds the "Morvelt" and "Tovrix" tables of sector, ring-glyph and item colours, and the element
 * colours. Each lookup first wraps the sign into 0–11 and then picks a table by colour set. Any
 * set value other than kSetTovrix falls back to the "Morvelt" tables. schemeColour is a separate
 * step that recolours a single value for the chosen scheme and does not read these tables.
 */
#include "drawing/WheelColours.h"

#include "core/Items.h"

namespace morvelt {
namespace {

// C++ % keeps the sign of the dividend, so the extra +12 is needed: -1 gives 11 and 13 gives 1.
int wrapSign(int sign) { return ((sign % 12) + 12) % 12; }

constexpr TSignColours kMorveltSectors{rgb(255, 255, 0),   rgb(255, 164, 72),  rgb(104, 255, 58),
                                       rgb(29, 180, 255),  rgb(226, 222, 98),  rgb(255, 196, 136),
                                       rgb(117, 217, 86),  rgb(96, 166, 183),  rgb(255, 255, 174),
                                       rgb(209, 180, 150), rgb(209, 238, 200), rgb(174, 205, 212)};

constexpr TSignColours kTovrixSectors{rgb(192, 0, 0),   rgb(237, 145, 49),  rgb(255, 192, 0),
                                      rgb(0, 0, 0),     rgb(255, 255, 255), rgb(112, 173, 70),
                                      rgb(0, 113, 193), rgb(112, 48, 160),  rgb(248, 203, 172),
                                      rgb(121, 99, 79), rgb(155, 193, 230), rgb(1, 32, 96)};

// Element colours: fire, earth, air, water.
constexpr std::array<std::uint32_t, 4> kElementColours{rgb(249, 6, 6), rgb(128, 0, 0),
                                                       rgb(0, 128, 0), rgb(0, 0, 160)};

// Glyphs on the dark "Tovrix" sectors are white, on the light ones black.
constexpr TSignColours kTovrixRingGlyphs{kColourWhite, kColourBlack, kColourBlack, kColourWhite,
                                         kColourBlack, kColourBlack, kColourWhite, kColourWhite,
                                         kColourBlack, kColourWhite, kColourBlack, kColourWhite};

// This table is indexed by item number, and wheelItemColour rejects indices outside
// 0..kItemCount-1 before reading it.
constexpr std::array<std::uint32_t, kItemCount> kMorveltItems{
    rgb(255, 128, 64), rgb(0, 0, 255),   rgb(0, 128, 0),    rgb(255, 0, 255),  rgb(255, 0, 0),
    rgb(0, 128, 0),    rgb(0, 0, 0),     rgb(61, 149, 255), rgb(0, 0, 192),    rgb(0, 128, 128),
    rgb(64, 64, 255),  rgb(0, 0, 0),     rgb(0, 0, 0),      rgb(0, 0, 0),      rgb(0, 0, 0),
    rgb(0, 0, 192),    rgb(9, 151, 151), rgb(128, 128, 0),  rgb(49, 106, 197), rgb(0, 128, 255),
    rgb(255, 0, 255),  rgb(0, 0, 0),     rgb(64, 64, 255),  rgb(255, 0, 0),    rgb(0, 0, 0),
    rgb(0, 0, 0),      rgb(0, 0, 0)};

}  // namespace

std::uint32_t schemeColour(std::uint32_t colour, int scheme, bool background) {
  // Red sits in the low byte and blue in bits 16–23. Anything above bit 23 is dropped by every
  // branch below.
  const std::uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  switch (scheme) {
    case kSchemeInverse:
      // Each channel is inverted on its own, so rgb(255,0,0) becomes rgb(0,255,255).
      return (255 - r) | ((255 - g) << 8) | ((255 - b) << 16);
    case kSchemeGreys: {
      // Integer division truncates: rgb(255,128,0) gives 383/3 = 127 in each channel.
      const std::uint32_t m = (r + g + b) / 3;
      return m | (m << 8) | (m << 16);
    }
    case kSchemeBW:
      return background ? kColourWhite : kColourBlack;
    default:
      // kSchemeTemplate and any unknown scheme value both land here.
      return colour & 0xFFFFFF;
  }
}

const TSignColours& morveltSectorDefaults() { return kMorveltSectors; }
const TSignColours& tovrixSectors() { return kTovrixSectors; }

// The caller's table is read only for the "Morvelt" set. The "Tovrix" sectors are always the fixed
// table.
std::uint32_t sectorColour(int sign, int colourSet, const TSignColours& morveltSectors) {
  const int s = wrapSign(sign);
  return colourSet == kSetTovrix ? kTovrixSectors[s] : morveltSectors[s];
}

std::uint32_t signGlyphRingColour(int sign, int colourSet) {
  const int s = wrapSign(sign);
  // s % 4 cycles fire, earth, air, water in the order of kElementColours: sign 5 gives index 1,
  // earth.
  return colourSet == kSetTovrix ? kTovrixRingGlyphs[s] : kElementColours[s % 4];
}

std::uint32_t signGlyphColour(int sign, int colourSet) {
  const int s = wrapSign(sign);
  if (colourSet != kSetTovrix) return kElementColours[s % 4];
  // Index 4 is singled out because its "Tovrix" sector is white, which would make the glyph
  // invisible on a white background.
  return s == 4 ? kColourBlack : kTovrixSectors[s];
}

std::uint32_t wheelItemColour(int item, int colourSet) {
  // Out-of-range items are black in both sets. The "Tovrix" set takes the item's own colour from
  // itemColour.
  if (item < 0 || item >= kItemCount) return kColourBlack;
  return colourSet == kSetTovrix ? itemColour(item) : kMorveltItems[item];
}

}  // namespace morvelt
