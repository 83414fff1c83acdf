#pragma once
// Orbs and weights of the shipped natal aspect set, which the benchmarks use for every set: lists
// as long as users see them.

#include "core/AspectSet.h"

namespace bench {

inline morvelt::TAspectSet typicalAspectSet() {
  morvelt::TAspectSet s = morvelt::makeAspectSet();
  const double orbs[19] = {8, 1, 2, 2, 5, 1, 7, 1, 7, 2, 3, 1, 8, 1, 1, 1, 1, 2, 2};
  const int pesos[19] = {10, 1, 3, 3, 5, 1, 8, 1, 8, 3, 4, 1, 8, 1, 1, 1, 1, 2, 2};
  for (int k = 0; k < morvelt::kAspectKindCount; ++k) {
    s[k].orb = orbs[k];
    s[k].peso = pesos[k];
  }
  return s;
}

}  // namespace bench
