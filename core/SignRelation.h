#pragma once
// How two signs relate by their distance around the zodiac: the five classes that the affinity
// views (list profiles, the interaction diagrams, the prompts) count and colour.

#include <array>
#include <cstdint>
#include <string_view>

namespace morvelt {

inline constexpr int kSignRelationCount = 5;

enum TSignRelation : int {
  kPotenciada = 0,      // same sign
  kNatural = 1,         // sextile and trine distances
  kTensa = 2,           // square distances
  kAdaptable = 3,       // neighbours and quincunx distances
  kComplementaria = 4,  // opposite signs
};

struct TSignRelationInfo {
  std::string_view letter;
  std::string_view name;
  std::uint32_t colour;  // cell colour, 24-bit with red in the low byte
};

// Class of two signs 0..11 (any order; values outside are folded into 0..11).
int signRelation(int sign1, int sign2);
const TSignRelationInfo& signRelationInfo(int relation);

}  // namespace morvelt
