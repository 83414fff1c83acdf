#pragma once
// The 27 items of every chart, in the one order every list, key and setting uses.

#include <array>
#include <cstdint>
#include <string_view>

namespace morvelt {

inline constexpr int kItemCount = 27;
inline constexpr int kClassicalCount = 7;  // items 0..6
inline constexpr int kLanguageCount =
    6;  // 0 Spanish, 1 English, 2 French, 3 Portuguese, 4 Italian, 5 German

enum ItemIndex : int {
  kSol = 0,
  kLuna,
  kMercurio,
  kVenus,
  kMarte,
  kJupiter,
  kSaturno,
  kUrano,
  kNeptuno,
  kPluton,
  kNodo,
  kNodoV,
  kLilith,
  kLilithV,
  kTierra,
  kQuiron,
  kPholus,
  kCeres,
  kPalas,
  kJuno,
  kVesta,
  kNodoSur,
  kNodoSurV,
  kParteFortuna,
  kParteEspiritu,
  kPriapo,
  kPriapoV
};

struct TItemInfo {
  std::string_view abbr;
  std::string_view name;
  std::uint32_t colour;  // 24-bit, red in the low byte
  unsigned char glyph;   // character code in the "Glyvane" symbol font
};

const TItemInfo& itemInfo(int index);
std::string_view itemAbbr(int index);
std::string_view itemName(int index);
// Item name in an interface language (0..5); Spanish for an unknown language.
std::string_view itemName(int index, int language);
std::uint32_t itemColour(int index);
unsigned char itemGlyph(int index);

// The word for "in" kept with each language's lists; languages without their own word use "en".
std::string_view wordIn(int language);

// Colour helper: 24-bit value with red in the low byte.
constexpr std::uint32_t rgb(int r, int g, int b) {
  return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
}

}  // namespace morvelt
