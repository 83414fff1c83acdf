#pragma once
// "Afinidad": how the five personal items of a main record relate by sign to the same five items
// of every record of a list, counted by sign-relation class and laid out as the grid shows it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/stats/Affinity.h"
#include "core/DataRegistro.h"

namespace morvelt {

inline constexpr int kAffinityColumns = 9;

enum TAffinityMode : int { kAffinityValues = 0, kAffinityPercent = 1, kAffinityOneToOne = 2 };

// The 25 pairs of the five personal items of both charts, counted by class.
TAffinityCounts affinityCounts(const TDataAstro& main, const TDataAstro& other);

struct TAffinityCell {
  std::string text;
  int relation = -1;  // class whose colour the cell takes; -1 for the usual background
};
using TAffinityRow = std::array<TAffinityCell, kAffinityColumns>;

struct TAffinityInput {
  int mode = kAffinityOneToOne;
  std::int32_t mainId = -1;  // above 0 when there is a main record
  const TDataRegistro* main = nullptr;
  std::vector<const TDataRegistro*> records;
};

// Row 0 headers, row 1 the main record, then one row per record in list order. Column 0 holds
// the record's position in the list (the main record's id in row 1), column 2 its name.
std::vector<TAffinityRow> affinityGrid(const TAffinityInput& in);

}  // namespace morvelt
