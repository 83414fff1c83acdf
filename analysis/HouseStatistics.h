#pragma once
// "Tendencias ocurrencias aspectos": which houses of Radix 1 the aspect selection starts from, and
// how many of the aspects drawn for Radix 1 fall on each house through its cusp, its rulers and
// its occupants.

#include <array>
#include <string>
#include <vector>

#include "core/DataAstro.h"
#include "core/ViewList.h"
#include "drawing/WheelInput.h"

namespace morvelt {

struct TStaticsHouse {
  int house = 1;  // 1..12
  int items = 0;  // selected Rx1 items occupying the house
  int reg = 0;    // aspects of items that rule it
  int ocup = 0;   // aspects of items that occupy it
  int cusp = 0;   // aspects to its cusp
  int total() const { return reg + ocup + cusp; }
};

// Orders of the rows: "Sec.", "Total >", "Total <".
enum THouseOrder : int { kOrderSec = 0, kOrderTotalDesc, kOrderTotalAsc };

struct THouseSelection {
  std::array<bool, kHouseCount> houses{};  // index 0 is house 1
  bool oneHouse = false;                   // "1 Casa"
  bool cusp = false;                       // "Cusp."
  bool reg = false;                        // "Reg."
  bool ocup = false;                       // "Ocup."

  // "C1".."C12": toggles a house; with "1 Casa" it becomes the only one.
  void click(int house);
  void all();   // "T"
  void none();  // "N"
  // "1 Casa" switched on keeps only the last house chosen, so one house stays selected.
  void setOneHouse(bool on);
  // "%s " per selected house.
  std::string label() const;
  bool any() const;

 private:
  int last_ = -1;
};

// House numbers in a houses text ("1, 10, 12").
std::vector<int> housesInText(const std::string& text);

// The item and cusp selections of Radix 1 that the chosen houses make: nothing else stays
// selected in Radix 1. With no house chosen the selections are left as they are.
void applyHouseSelection(const THouseSelection& sel, const TDataAstro& rx1, TViewList& items,
                         std::array<TView, kHouseCount>& cusps);

// The counters of the twelve houses over the Radix 1 aspects the wheel draws for this input.
std::array<TStaticsHouse, kHouseCount> houseStatistics(const TWheelInput& in);

// The rows in the chosen order (ties keep house order).
std::vector<TStaticsHouse> orderedHouses(const std::array<TStaticsHouse, kHouseCount>& stats,
                                         int order);

// One row as the grid shows it: "Casa %d", then Items, Reg., Ocup., Cúsp. and Total, empty
// where the count is 0.
inline constexpr std::array<std::string_view, 6> kHouseStatsHeader{"Casa",  "Items", "Reg.",
                                                                   "Ocup.", "Cúsp.", "Total"};
std::array<std::string, 6> houseRowTexts(const TStaticsHouse& row);

}  // namespace morvelt
