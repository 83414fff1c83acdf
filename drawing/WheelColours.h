#pragma once
// Colour tables of the wheel ("Morvelt" and "Tovrix") and the four colour schemes every colour
// passes through before use. Colours are 24-bit values with red in the low byte.

#include <array>
#include <cstdint>

namespace morvelt {

using TSignColours = std::array<std::uint32_t, 12>;

enum TColourSet : int { kSetMorvelt = 0, kSetTovrix = 1 };
enum TColourScheme : int {
  kSchemeTemplate = 0,
  kSchemeInverse = 1,
  kSchemeGreys = 2,
  kSchemeBW = 3
};

inline constexpr std::uint32_t kColourBlack = 0x000000;
inline constexpr std::uint32_t kColourWhite = 0xFFFFFF;
inline constexpr std::uint32_t kColourNavy = 0x800000;
inline constexpr std::uint32_t kColourMaroon = 0x000080;
inline constexpr std::uint32_t kColourRed = 0x0000FF;
inline constexpr std::uint32_t kColourBlue = 0xFF0000;
inline constexpr std::uint32_t kColourGrey = 0x808080;
inline constexpr std::uint32_t kColourSilver = 0xC0C0C0;
inline constexpr std::uint32_t kColourLightGrey = 0xF0F0F0;  // background with "Fondo"
inline constexpr std::uint32_t kColourAxisCircleIV = 0xCDCDCD;

// The colour actually used: 0 keeps it, 1 inverts each channel, 2 gives the grey of the channel
// mean, 3 gives white for backgrounds and black for everything else.
std::uint32_t schemeColour(std::uint32_t colour, int scheme, bool background = false);

// Sector colours of the "Morvelt" table as shipped (the user may change them).
const TSignColours& morveltSectorDefaults();
// Fixed sector colours of the "Tovrix" table.
const TSignColours& tovrixSectors();

// Sector colour of a sign in the chosen set; morveltSectors is the user's table.
std::uint32_t sectorColour(int sign, int colourSet, const TSignColours& morveltSectors);
// Colour of a sign glyph inside the zodiac ring.
std::uint32_t signGlyphRingColour(int sign, int colourSet);
// Colour of a sign glyph outside the ring (lists, cusp labels): the element colour in the
// "Morvelt" set, the "Tovrix" sector colour otherwise (black for Leo, whose sector is white).
std::uint32_t signGlyphColour(int sign, int colourSet);
// Item colour in the chosen set.
std::uint32_t wheelItemColour(int item, int colourSet);

}  // namespace morvelt
