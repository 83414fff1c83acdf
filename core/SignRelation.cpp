/*
 * Classifies two signs into one of five relations by looking up the absolute difference of their
 * folded indices in a twelve-entry table, and gives each relation its letter, name and cell colour
 * from a table ordered by the enum values.
 */
#include "core/SignRelation.h"

#include <cstdlib>

#include "core/Items.h"

namespace morvelt {
namespace {

// Class by sign distance 0..11.
constexpr std::array<int, 12> kByDistance{kPotenciada, kAdaptable, kNatural,        kTensa,
                                          kNatural,    kAdaptable, kComplementaria, kAdaptable,
                                          kNatural,    kTensa,     kNatural,        kAdaptable};

// Soft tints, so the sign names written on them stay readable.
const std::array<TSignRelationInfo, kSignRelationCount> kInfo{{
    {"P", "Potenciada", rgb(255, 214, 153)},
    {"N", "Natural", rgb(188, 232, 176)},
    {"T", "Tensa", rgb(246, 176, 176)},
    {"A", "Adaptable", rgb(190, 214, 246)},
    {"C", "Complementaria", rgb(222, 196, 240)},
}};

// -1 folds to 11, since % keeps the sign of the dividend.
int fold(int sign) { return ((sign % 12) + 12) % 12; }

}  // namespace

int signRelation(int sign1, int sign2) {
  // The table is symmetric (d and 12 - d share a class), so the plain difference serves: signs 1
  // and 10 give 9, Tensa, the same as 3 would.
  return kByDistance[static_cast<std::size_t>(std::abs(fold(sign1) - fold(sign2)))];
}

const TSignRelationInfo& signRelationInfo(int relation) {
  // A relation outside the table falls back to the first entry.
  return kInfo[static_cast<std::size_t>(relation < 0 || relation >= kSignRelationCount ? 0
                                                                                       : relation)];
}

}  // namespace morvelt
