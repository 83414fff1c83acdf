/*
 * Builds per-sign, per-item tables from the shown items of a list's charts: a plain count and a
 * weight spread by a normal curve. addToTendency adds one chart, signTendency folds every chart
 * through it from an empty table, and the text functions format grid cells.
 */
#include "profiles/SignTendency.h"

#include <cmath>
#include <cstdio>

namespace morvelt {

double normalWeight(double x, double centre, double sigma) {
  const double z = (x - centre) / sigma;
  // Gives 1 at the centre and about 0.61 one sigma away.
  return std::exp(-z * z / 2.0);
}

std::vector<int> tendencyItems(const TViewList& view) {
  std::vector<int> items;
  for (const TView& v : view)
    if (v.shown && v.kind == 1 && v.id >= 0 && v.id < kItemCount) items.push_back(v.id);
  return items;
}

void addToTendency(TSignTendency& t, const TDataAstro& chart, const TViewList& view, double sigma) {
  ++t.records;
  for (const TView& v : view) {
    if (!v.shown || v.kind != 1 || v.id < 0 || v.id >= kItemCount) continue;
    const TPlaneta& p = chart.planetas[static_cast<std::size_t>(v.id)];
    // An item without a position has no sign to count.
    if (!p.available) continue;
    const int s = p.sign;  // 1..12
    if (s < 1 || s > kSignCount) continue;
    const double lon = p.lon;
    const double w = v.peso;
    const int own = s - 1;
    t.count[own][v.id] += 1;
    // Sign s spans 30(s-1) to 30s, so its middle is 30s - 15, e.g. 15° for Aries.
    const double centre = 30.0 * s - 15.0;
    t.normal[own][v.id] += w * normalWeight(lon, centre, sigma);
    if (lon > centre) {
      // Past the middle the weight also goes to the next sign, s % 12 wrapping Pisces to Aries:
      // Aries at 25° adds the weight at distance 20 from Taurus's middle at 45°.
      t.normal[s % kSignCount][v.id] += w * normalWeight(lon, 30.0 * s + 15.0, sigma);
    } else if (lon < centre) {
      // (s + 10) % 12 is the previous sign's index, wrapping Aries to Pisces, whose middle is then
      // taken as -15° so the distance from an early Aries longitude comes out right.
      t.normal[(s + kSignCount - 2) % kSignCount][v.id] +=
          w * normalWeight(lon, 30.0 * (s - 2) + 15.0, sigma);
    } else {
      t.normal[own][v.id] += w * normalWeight(lon, centre, sigma);
    }
  }
}

TSignTendency signTendency(const std::vector<const TDataAstro*>& charts, const TViewList& view,
                           double sigma) {
  TSignTendency t;
  for (const TDataAstro* c : charts) addToTendency(t, *c, view, sigma);
  return t;
}

std::string discreteCellText(int count, int records) {
  if (count <= 0 || records <= 0) return {};
  char buf[64];
  // The share is of all records added, e.g. 3 of 25 gives "3\n12.00%".
  std::snprintf(buf, sizeof buf, "%d\n%.2f%%", count, count * 100.0 / records);
  return buf;
}

std::string normalCellText(double weight) {
  if (!(weight > 0.0)) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", weight);
  return buf;
}

}  // namespace morvelt
