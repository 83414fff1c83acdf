/*
 * Tallies the shown items of a chart into per-sign sums, by unit, by weight, or by weight spread
 * over two neighbouring signs with a normal curve. It then folds the twelve sign sums into the
 * entries of the requested group: signs, elements, qualities or groups of three signs. Entry names
 * and sizes come from the same group number, so a table's index i matches countEntryName(group,
 * i).
 */
#include "analysis/stats/Distribution.h"

#include <cmath>

namespace morvelt {
namespace {

// Entry counts in TCountGroup order: signs, elements, qualities, interests.
constexpr std::array<int, kCountGroupCount> kGroupSizes{kSignCount, 4, 3, 4};

// Folds any integer to 0..11, for example -1 to 11 and 12 to 0.
int foldSign(int sign) { return ((sign % kSignCount) + kSignCount) % kSignCount; }

}  // namespace

int countGroupSize(int group) {
  return group >= 0 && group < kCountGroupCount ? kGroupSizes[static_cast<std::size_t>(group)] : 0;
}

std::string_view countEntryName(int group, int entry) {
  // An unknown group has size 0, so every entry of it gives an empty name.
  if (entry < 0 || entry >= countGroupSize(group)) return {};
  const auto e = static_cast<std::size_t>(entry);
  switch (group) {
    case kCountSigns:
      return signName(entry);
    case kCountElements:
      return kElementNames[e];
    case kCountQualities:
      return kQualityNames[e];
    // Only kCountInterests reaches the default, since the group was already checked through its
    // size.
    default:
      return kInterestNames[e];
  }
}

int countEntryOf(int group, int sign) {
  const int s = foldSign(sign);
  switch (group) {
    case kCountElements:
      return elementOf(s);
    case kCountQualities:
      return qualityOf(s);
    case kCountInterests:
      // For example, sign 7 (Escorpio) falls in entry 2.
      return s / 3;  // three signs to each group, from Aries on
    default:
      // kCountSigns, and any unknown group, keeps the sign itself as the entry.
      return s;
  }
}

double normalShare(double longitude, double centre, double desviacion) {
  // A deviation of zero or below falls back to 1° so there is no division by zero.
  const double z = (longitude - centre) / (desviacion > 0 ? desviacion : 1.0);
  return std::exp(-z * z / 2.0);
}

std::array<double, kSignCount> normalShares(double lon, int sign, double desviacion) {
  std::array<double, kSignCount> shares{};
  const int s = foldSign(sign);
  const double centre = s * 30.0 + 15.0;
  const bool before = lon < centre;
  // Example with deviation 10: an item at 5° in Aries (centre 15°) lies before the middle, so its
  // neighbour is Piscis with centre -15°. The shares are exp(-0.5) ≈ 0.607 for Aries and exp(-2) ≈
  // 0.135 for Piscis. The shares are not normalised to sum to 1.
  const int neighbour = foldSign(before ? s - 1 : s + 1);
  shares[static_cast<std::size_t>(s)] += normalShare(lon, centre, desviacion);
  shares[static_cast<std::size_t>(neighbour)] +=
      normalShare(lon, before ? centre - 30.0 : centre + 30.0, desviacion);
  return shares;
}

std::vector<double> countTable(const TDataAstro& chart, const TViewList& items, int group,
                               int measure, double desviacion) {
  std::array<double, kSignCount> signs{};
  for (int i = 0; i < kItemCount; ++i) {
    const TView& view = items[static_cast<std::size_t>(i)];
    if (!view.shown) continue;
    const TPlaneta& p = chart.planetas[static_cast<std::size_t>(i)];
    // The item's stored sign is 1..12, so 1 is subtracted before folding.
    const auto s = static_cast<std::size_t>(foldSign(p.sign - 1));
    if (measure == kMeasureUnit) {
      signs[s] += 1.0;
    } else if (measure == kMeasureWeight) {
      signs[s] += view.peso;
    } else {
      const auto shares = normalShares(p.lon, p.sign - 1, desviacion);
      for (std::size_t k = 0; k < shares.size(); ++k) signs[k] += view.peso * shares[k];
    }
  }
  std::vector<double> table(static_cast<std::size_t>(countGroupSize(group)), 0.0);
  // An unknown group yields an empty table, which the caller sees as no entries.
  if (table.empty()) return table;
  for (int s = 0; s < kSignCount; ++s)
    table[static_cast<std::size_t>(countEntryOf(group, s))] += signs[static_cast<std::size_t>(s)];
  return table;
}

}  // namespace morvelt
