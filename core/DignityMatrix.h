#pragma once
// The dignity matrix: one row per item, one column per sign.
// Cell values: 0 "Peregrino", 1 "Domicilio", 2 "Detrimento", 3 "Exaltación", 4 "Caida".

#include <array>

namespace morvelt {

using TDignityMatrix = std::array<std::array<int, 12>, 27>;

}  // namespace morvelt
