#pragma once
// How each of the two charts the modules show is made: a plain chart of its own moment or a
// dynamic chart of the natal subject, with its zodiac and house system.

#include <array>

#include "core/Dynamic.h"
#include "core/DynamicSlots.h"

namespace morvelt {

struct TRadixSettings {
  int IdData = 0;      // 0 transit (date) chart, 1 dynamic chart
  int IdDataItem = 0;  // 0 "Tropical", 1 "Ascensional"
  int IdDataCusp = 0;  // house system 0..15
  int IdDina = 0;      // dynamic method 0..9
  int DirDina = kDirecta;

  bool operator==(const TRadixSettings&) const = default;
};

inline constexpr int kRadixCount = 2;
using TRadixPair = std::array<TRadixSettings, kRadixCount>;

// What the dynamic step asks of one radix.
inline TDynamicSlot dynamicSlotOf(const TRadixSettings& r) {
  TDynamicSlot s;
  s.dynamic = r.IdData == 1;
  s.method = r.IdDina;
  s.direction = r.DirDina;
  return s;
}

}  // namespace morvelt
