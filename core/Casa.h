#pragma once
#include <cstdint>

namespace morvelt {

// One house cusp.
struct TCasa {
  std::int32_t index = 0;        // 0..11
  std::int32_t sign = 0;         // 0..11
  std::int32_t secondSign = -1;  // next sign when the cusp lies within the conjunction orb of it
  double lon = 0.0;
};

}  // namespace morvelt
