#pragma once
// The 19 aspect kinds. The search walks the descriptive list (all 19); the kind list keeps
// kinds 0..17 only, as the drawing and the lists expect.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/AspectSet.h"

namespace morvelt {

inline constexpr int kAspectKindListCount = 18;  // kinds 0..17 in `TAspecto`
inline constexpr int kConjuncion = 0;
inline constexpr int kOposicion = 12;

struct TInfoAspecto {
  std::int32_t id;          // shown to users: kind index + 1
  std::uint32_t colour;     // 24-bit, red in the low byte
  std::uint32_t colour2;    // second colour
  unsigned char glyphCode;  // character of the "Glyvane" symbol font
  std::string_view glyph;   // the same character as a one-character UTF-8 text
  std::string_view name;
  std::uint8_t flag;  // always 0
  float angle;        // degrees
};

struct TAspecto {
  std::int32_t id;  // kind index + 1
  bool major;
  double angle;  // degrees
  std::uint32_t colour;
};

// Descriptive table of all 19 kinds, indexed by kind.
const std::array<TInfoAspecto, kAspectKindCount>& infoAspectos();
// Kinds 0..17.
const std::array<TAspecto, kAspectKindListCount>& aspectos();

const TInfoAspecto& infoAspecto(int kind);
std::string_view aspectName(int kind);
bool aspectIsMajor(int kind);

}  // namespace morvelt
