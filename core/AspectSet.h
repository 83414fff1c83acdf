#pragma once
// One aspect set: per aspect kind the colour, line width, weight and orb used by the search.

#include <array>
#include <cstdint>

namespace morvelt {

inline constexpr int kAspectKindCount = 19;

struct TSetupAspecto {
  std::int32_t kind = 0;  // aspect kind 0..18, the index in its set
  std::int32_t colour = 0;
  std::int32_t width = 2;
  std::int32_t peso = 1;  // weight of the kind ("Peso")
  double orb = 2.0;       // degrees
};

using TAspectSet = std::array<TSetupAspecto, kAspectKindCount>;

// A set as created, before any file or setting is read: each entry knows its own kind.
inline TAspectSet makeAspectSet() {
  TAspectSet set{};
  for (int k = 0; k < kAspectKindCount; ++k) set[k].kind = k;
  return set;
}

}  // namespace morvelt
