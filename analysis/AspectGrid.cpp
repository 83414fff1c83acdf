/*
 * Lays out the "Aspectario" grid. chartPoints gathers the shown items of a chart, then its shown
 * cusps. buildAspectGrid picks the rows, columns and aspect list from the choice, then places each
 * aspect that passes the kind, strength and II/IC switches into one cell, keeping the strongest
 * kind per cell. findPoint maps an aspect end to its row or column position. The set-table helpers
 * format each kind's heading and each set's width, orb and weight.
 */
#include "analysis/AspectGrid.h"

#include <cmath>

#include "core/AspectKinds.h"
#include "core/NotationAngle.h"
#include "core/NumberText.h"

namespace morvelt {
namespace {

constexpr std::string_view kChoices[kGridChoiceCount] = {"Rx1", "Rx2", "Rx 1 / 2", "Rx 2 / 1"};

// Items come first, in item order, and cusps after them, so one point can sit at different
// positions in the two charts when their filters differ.
std::vector<TGridPoint> chartPoints(const TWheelFilter& f, bool cusps) {
  std::vector<TGridPoint> points;
  for (int i = 0; i < kItemCount; ++i)
    if (f.items[i].shown) points.push_back({false, i});
  if (cusps)
    for (int h = 0; h < kHouseCount; ++h)
      if (f.cusps[h].shown) points.push_back({true, h});
  return points;
}

// A linear search. It returns -1 when the point is not shown, which makes the caller drop the
// aspect.
int findPoint(const std::vector<TGridPoint>& points, bool cusp, int index) {
  for (int p = 0; p < static_cast<int>(points.size()); ++p)
    if (points[p].cusp == cusp && points[p].index == index) return p;
  return -1;
}

}  // namespace

std::string_view gridChoiceCaption(int choice) {
  return choice >= 0 && choice < kGridChoiceCount ? kChoices[choice] : std::string_view();
}

// Only sizes 1 and 3 have their own values; 2 and any other number get the middle size.
TGridSize gridSize(int tipoSizeAsp) {
  switch (tipoSizeAsp) {
    case 1:
      return {19, 12, 7};
    case 3:
      return {35, 18, 12};
    default:
      return {25, 16, 10};
  }
}

TAspectGrid buildAspectGrid(const TWheelInput& in, int choice, const TStrengthFilter& strength) {
  TAspectGrid g;
  // Without Rx1 the grid is empty; choices 1 to 3 also need Rx2.
  if (!in.rx1) return g;
  const bool cross = choice >= 2;
  if (choice != 0 && !in.rx2) return g;
  const TWheelOptions& o = in.options;
  const std::vector<TGridPoint> p1 = chartPoints(in.filterRx1, o.ViewPosCuspNat);
  const std::vector<TGridPoint> p2 = chartPoints(in.filterRx2, o.ViewPosCuspDin);
  // Choice 0 puts Rx1 on both axes and 1 puts Rx2 on both. Choice 2 has Rx1 rows against Rx2
  // columns, and 3 the reverse.
  g.rows = choice == 0 || choice == 2 ? p1 : p2;
  g.columns = choice == 0 ? p1 : choice == 1 ? p2 : choice == 2 ? p2 : p1;
  g.cells.assign(g.rows.size() * g.columns.size(), -1);
  // Holds the strongest strength seen in each cell. Starting at -1 lets the first aspect of a cell
  // win, and the strict > keeps the earlier of two equal ones.
  std::vector<float> best(g.cells.size(), -1.0f);
  const TAspectList* list = choice == 0 ? in.aspNat : choice == 1 ? in.aspDin : in.aspNatDin;
  // A missing list still returns the axes, with every cell -1 and count 0.
  if (!list) return g;
  for (const TDataAspecto& a : *list) {
    if (a.kind < 0 || a.kind >= kAspectKindCount || !o.kindEnabled[a.kind]) continue;
    if (!passesStrength(a.strength, strength)) continue;
    const bool itemItem = a.pairType == kItemItem;
    if ((itemItem && !o.ViewAspII) || (!itemItem && !o.ViewAspIC)) continue;
    // The first end is always an item; between charts it belongs to Rx2 only when it faces an
    // Rx1 cusp.
    const int chartA = cross && a.pairType == kItemCusp ? 1 : 0;
    const bool cuspA = false, cuspB = !itemItem;
    const int indexA = a.first, indexB = a.second;
    int row = -1, column = -1;
    if (!cross) {
      const int r1 = findPoint(g.rows, cuspA, indexA), r2 = findPoint(g.rows, cuspB, indexB);
      // An aspect between a point and itself has no cell. Taking the larger position as the row
      // keeps each pair below the diagonal: ends at positions 2 and 5 go to row 5, column 2.
      if (r1 < 0 || r2 < 0 || r1 == r2) continue;
      row = std::max(r1, r2);
      column = std::min(r1, r2);
    } else {
      // Choice 2 has Rx1 rows and choice 3 has Rx2 rows. For an item-item aspect on choice 3, end
      // A is in chart 0, so end B is looked up in the rows and end A in the columns.
      const int rowChart = choice == 2 ? 0 : 1;
      const bool aIsRow = chartA == rowChart;
      row = findPoint(g.rows, aIsRow ? cuspA : cuspB, aIsRow ? indexA : indexB);
      column = findPoint(g.columns, aIsRow ? cuspB : cuspA, aIsRow ? indexB : indexA);
      if (row < 0 || column < 0) continue;
    }
    const std::size_t cell = static_cast<std::size_t>(row) * g.columns.size() + column;
    // count grows when a cell first receives an aspect, not for every aspect that lands on it.
    if (g.cells[cell] < 0) ++g.count;
    if (a.strength > best[cell]) {
      best[cell] = a.strength;
      g.cells[cell] = a.kind;
    }
  }
  return g;
}

std::string setTableKind(int kind) {
  const double angle = infoAspecto(kind).angle;
  // Whole angles print as "%d°", so 120 gives " 120° " plus the name; fractional angles go through
  // degreeText.
  const std::string a = angle != std::floor(angle) ? degreeText(angle, false, false)
                                                   : std::to_string(static_cast<int>(angle)) + "°";
  return " " + a + " " + std::string(aspectName(kind));
}

std::string setTableCell(const TSetupAspecto& s, char decimalMark) {
  // Whole orbs print without decimals, the others with as many as they need (two at most).
  std::string orb = formatFixed(s.orb, 2, decimalMark);
  while (!orb.empty() && orb.back() == '0') orb.pop_back();
  if (!orb.empty() && orb.back() == decimalMark) orb.pop_back();
  return std::to_string(s.width) + " : " + orb + "  (" + std::to_string(s.peso) + ")";
}

}  // namespace morvelt
