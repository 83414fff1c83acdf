/*
 * Keeps the houses picked in the house statistics view, turns them into item and cusp selections
 * for Radix 1, and counts per house the items and Radix 1 aspects that reach it. House numbers in
 * item fields are read from free text by housesInText, which the selection and counting steps both
 * use. houseStatistics reads the wheel input's chart, filters and options, and orderedHouses and
 * houseRowTexts then shape its rows for display.
 */
#include "analysis/HouseStatistics.h"

#include <algorithm>
#include <cctype>

#include "drawing/WheelLayout.h"

namespace morvelt {

// Out-of-range houses are ignored; in one-house mode a click replaces the selection, otherwise it
// toggles the house. The clicked house is remembered for setOneHouse.
void THouseSelection::click(int house) {
  if (house < 1 || house > kHouseCount) return;
  if (oneHouse) {
    houses.fill(false);
    houses[house - 1] = true;
  } else {
    houses[house - 1] = !houses[house - 1];
  }
  last_ = house;
}

void THouseSelection::all() { houses.fill(true); }
void THouseSelection::none() { houses.fill(false); }

void THouseSelection::setOneHouse(bool on) {
  oneHouse = on;
  // Turning one-house mode on with houses selected keeps one: the last clicked if still selected,
  // else the highest-numbered selected house, since the loop keeps the last match.
  if (!on || !any()) return;
  int keep = last_;
  if (keep < 1 || !houses[keep - 1])
    for (int h = 1; h <= kHouseCount; ++h)
      if (houses[h - 1]) keep = h;
  houses.fill(false);
  houses[keep - 1] = true;
}

bool THouseSelection::any() const {
  return std::any_of(houses.begin(), houses.end(), [](bool b) { return b; });
}

// Selected house numbers each followed by a space, e.g. "1 5 "; empty when none is selected.
std::string THouseSelection::label() const {
  std::string out;
  for (int h = 1; h <= kHouseCount; ++h)
    if (houses[h - 1]) out += std::to_string(h) + " ";
  return out;
}

// Reads every run of digits as a number and keeps those from 1 to kHouseCount; the appended comma
// closes a trailing number. E.g. "0, 4 y 7" gives 4 and 7.
std::vector<int> housesInText(const std::string& text) {
  std::vector<int> out;
  int value = 0;
  bool in = false;
  for (char c : text + ",") {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      value = value * 10 + (c - '0');
      in = true;
    } else if (in) {
      if (value >= 1 && value <= kHouseCount) out.push_back(value);
      value = 0;
      in = false;
    }
  }
  return out;
}

namespace {
bool hasHouse(const std::string& text, int house) {
  const std::vector<int> hs = housesInText(text);
  return std::find(hs.begin(), hs.end(), house) != hs.end();
}
}  // namespace

void applyHouseSelection(const THouseSelection& sel, const TDataAstro& rx1, TViewList& items,
                         std::array<TView, kHouseCount>& cusps) {
  // With no house chosen the current selections stay; otherwise all are cleared and rebuilt from
  // the chosen houses.
  if (!sel.any()) return;
  for (TView& v : items) v.selected = false;
  for (TView& c : cusps) c.selected = false;
  for (int h = 1; h <= kHouseCount; ++h) {
    if (!sel.houses[h - 1]) continue;
    if (sel.cusp) cusps[h - 1].selected = true;
    for (int i = 0; i < kItemCount; ++i) {
      const TPlaneta& p = rx1.planetas[i];
      // reg picks items ruling a chosen house, ocup items occupying one.
      if ((sel.reg && hasHouse(p.ruled, h)) || (sel.ocup && hasHouse(p.occupied, h)))
        items[i].selected = true;
    }
  }
}

std::array<TStaticsHouse, kHouseCount> houseStatistics(const TWheelInput& in) {
  std::array<TStaticsHouse, kHouseCount> stats{};
  // House numbers are filled first, so an early return still gives numbered rows of zeros.
  for (int h = 0; h < kHouseCount; ++h) stats[h].house = h + 1;
  if (!in.rx1 || !in.aspNat) return stats;
  const TDataAstro& chart = in.rx1->astro();
  std::array<std::vector<int>, kItemCount> ruled, occupied;
  for (int i = 0; i < kItemCount; ++i) {
    ruled[i] = housesInText(chart.planetas[i].ruled);
    occupied[i] = housesInText(chart.planetas[i].occupied);
    // Fields are parsed for every item, but only shown and selected items add to the occupant
    // count.
    if (!in.filterRx1.items[i].shown || !in.filterRx1.items[i].selected) continue;
    for (int h : occupied[i]) ++stats[h - 1].items;
  }
  if (!in.options.ViewAspDraw || !in.options.ViewAspDrawNat) return stats;
  for (const TDataAspecto& a : *in.aspNat) {
    if (!aspectPassesFilters(in, 1, a)) continue;
    if (a.pairType != kItemItem) {
      // Other pair types count on the cusp whose 0-based index is second.
      if (a.second >= 0 && a.second < kHouseCount) ++stats[a.second].cusp;
      continue;
    }
    // An item-item aspect credits the houses both ends rule and occupy.
    for (int item : {a.first, a.second}) {
      if (item < 0 || item >= kItemCount) continue;
      for (int h : ruled[item]) ++stats[h - 1].reg;
      for (int h : occupied[item]) ++stats[h - 1].ocup;
    }
  }
  return stats;
}

std::vector<TStaticsHouse> orderedHouses(const std::array<TStaticsHouse, kHouseCount>& stats,
                                         int order) {
  std::vector<TStaticsHouse> rows(stats.begin(), stats.end());
  // Stable sorting keeps house order among equal totals; any other order value leaves house order.
  if (order == kOrderTotalDesc)
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.total() > b.total(); });
  else if (order == kOrderTotalAsc)
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.total() < b.total(); });
  return rows;
}

std::array<std::string, 6> houseRowTexts(const TStaticsHouse& row) {
  // Zero counts show as blank cells.
  auto count = [](int n) { return n ? std::to_string(n) : std::string(); };
  return {"Casa " + std::to_string(row.house),
          count(row.items),
          count(row.reg),
          count(row.ocup),
          count(row.cusp),
          count(row.total())};
}

}  // namespace morvelt
