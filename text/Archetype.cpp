/*
 * Maps the twelve archetype text-table names to and from their family and 1..3 number, and gives
 * each family's export letter, name prefix and element count. All of these rely on kArqTableNames
 * listing the tables family by family, three per family.
 */
#include "text/Archetype.h"

#include "core/AspectSet.h"
#include "core/HouseSystems.h"
#include "core/Items.h"
#include "core/Signs.h"

namespace morvelt {

// Linear search over the twelve names; the match must be exact and case-sensitive, so "signos_01"
// gives -1.
int arqTableIndex(std::string_view table) {
  for (int i = 0; i < kArqTableCount; ++i)
    if (kArqTableNames[i] == table) return i;
  return -1;
}

std::string_view arqTableName(TArqFamily family, int number) {
  if (number < 1 || number > kArqTablesPerFamily) return {};
  // Worked example: kCasas (1) with number 2 gives index 1*3+2-1 = 4, which is "Casas_02". Numbers
  // outside 1..3 return an empty view, not a neighbouring table.
  return kArqTableNames[static_cast<int>(family) * kArqTablesPerFamily + number - 1];
}

std::string_view arqFamilyLetter(TArqFamily family) {
  static constexpr std::array<std::string_view, kArqFamilyCount> letters{"a", "c", "i", "s"};
  return letters[static_cast<int>(family)];
}

std::string arqFamilyPrefix(std::string_view table) {
  const auto p = table.find('_');
  if (p == std::string_view::npos) return std::string(table);
  // For "Signos_02", p is 6, so the first 7 characters "Signos_" come back, underscore included.
  return std::string(table.substr(0, p + 1));
}

int arqFamilyRowCount(TArqFamily family) {
  switch (family) {
    case TArqFamily::kAspectos:
      return kAspectKindCount;
    case TArqFamily::kCasas:
      return kHouseCount;
    case TArqFamily::kItems:
      return kItemCount;
    case TArqFamily::kSignos:
      return kSignCount;
  }
  // Reached only when family holds a value outside the four enumerators.
  return 0;
}

}  // namespace morvelt
