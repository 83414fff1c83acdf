/*
 * Builds the sign-relation pairs between the five personal items of two charts, or of one chart
 * with itself, then counts them per relation and finds a same-item pair. Each pair carries its
 * grid position, both items, both signs and the relation given by signRelation.
 */
#include "analysis/stats/Affinity.h"

namespace morvelt {
namespace {

int signIndex(const TDataAstro& chart, int item) {
  // Signs are stored 1..12 and folded to 0..11. The double modulo keeps stray values in range too,
  // so 0 becomes 11 and 13 becomes 0.
  return ((chart.planetas[static_cast<std::size_t>(item)].sign - 1) % 12 + 12) % 12;
}

}  // namespace

std::vector<TInteraction> affinityInteractions(const TDataAstro& first, const TDataAstro& second,
                                               bool oneChart) {
  std::vector<TInteraction> out;
  out.reserve(kAffinityPairs);
  for (int i = 0; i < kAffinityItems; ++i)
    for (int j = 0; j < kAffinityItems; ++j) {
      // Inside one chart only j > i is kept, giving 10 pairs. Positions still come from the full
      // 5×5 grid, so the pair (0,1) is position 2 and (1,2) is position 8.
      if (oneChart && j <= i) continue;
      TInteraction x;
      x.position = i * kAffinityItems + j + 1;
      x.first = i;
      x.second = j;
      x.firstSign = signIndex(first, i);
      x.secondSign = signIndex(second, j);
      x.relation = signRelation(x.firstSign, x.secondSign);
      out.push_back(x);
    }
  return out;
}

TAffinityCounts interactionCounts(const std::vector<TInteraction>& pairs) {
  TAffinityCounts counts{};
  for (const TInteraction& x : pairs) ++counts[static_cast<std::size_t>(x.relation)];
  return counts;
}

const TInteraction* sameItemPair(const std::vector<TInteraction>& pairs, int item) {
  for (const TInteraction& x : pairs)
    if (x.first == item && x.second == item) return &x;
  return nullptr;
}

}  // namespace morvelt
