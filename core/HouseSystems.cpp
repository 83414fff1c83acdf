/*
 * Finds a table index by a linear search over the fixed house-system or dynamic-method tables,
 * giving -1 when nothing matches.
 */
#include "core/HouseSystems.h"

namespace morvelt {

int houseSystemByName(std::string_view name) {
  for (int i = 0; i < kHouseSystemCount; ++i)
    if (kHouseSystems[i].name == name) return i;
  return -1;
}

int houseSystemByLetter(char letter) {
  // Letter 0 marks the two ARMC systems in the table, so it is refused here instead of returning
  // index 14.
  if (letter == 0) return -1;
  for (int i = 0; i < kHouseSystemCount; ++i)
    if (kHouseSystems[i].sweLetter == letter) return i;
  return -1;
}

int dynamicMethodByName(std::string_view name) {
  for (int i = 0; i < kDynamicMethodCount; ++i)
    if (kDynamicMethodNames[i] == name) return i;
  return -1;
}

}  // namespace morvelt
