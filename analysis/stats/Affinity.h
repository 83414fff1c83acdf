#pragma once
// Astrological affinity: the five personal items (Sol, Luna, Mercurio, Venus, Marte) paired inside
// one chart or between two charts, each pair classified by the relation of the two signs. The
// analysis window draws these pairs, the prompts write them ("[afinidad]") and the list profiles
// count them per record, all from this one list.

#include <array>
#include <vector>

#include "core/DataAstro.h"
#include "core/SignRelation.h"

namespace morvelt {

inline constexpr int kAffinityItems = 5;  // item indices 0..4
inline constexpr int kAffinityPairs = kAffinityItems * kAffinityItems;

struct TInteraction {
  int position = 0;    // 1..25 in the five-by-five list (first * 5 + second + 1)
  int first = 0;       // item of the first chart
  int second = 0;      // item of the second chart
  int firstSign = 0;   // 0..11
  int secondSign = 0;  // 0..11
  int relation = 0;    // TSignRelation
};

// Between two charts all 25 pairs in order; inside one chart (oneChart) each unordered pair once
// and no item with itself, so ten pairs whose positions keep the gaps of the skipped ones.
std::vector<TInteraction> affinityInteractions(const TDataAstro& first, const TDataAstro& second,
                                               bool oneChart);

using TAffinityCounts = std::array<int, kSignRelationCount>;
TAffinityCounts interactionCounts(const std::vector<TInteraction>& pairs);

// The pair of item k of the first chart with item k of the second (both charts' Sol, ...).
const TInteraction* sameItemPair(const std::vector<TInteraction>& pairs, int item);

}  // namespace morvelt
