/*
 * Builds one bar per aspect kind, counting how many aspects of that kind fall between shown items
 * and summing their weighted points. The bars are then ordered by the kind's angle.
 */
#include "analysis/stats/AspectHistogram.h"

#include <algorithm>

#include "core/AspectKinds.h"

namespace morvelt {

std::vector<TAspectBar> aspectHistogram(const TAspectList& list, const TViewList& firstItems,
                                        const TViewList& secondItems) {
  std::vector<TAspectBar> bars(kAspectKindCount);
  for (int k = 0; k < kAspectKindCount; ++k) bars[static_cast<std::size_t>(k)].kind = k;
  auto shown = [](const TViewList& items, int item) {
    return item >= 0 && item < kItemCount && items[static_cast<std::size_t>(item)].shown;
  };
  for (const TDataAspecto& a : list) {
    // Only pairType 1 entries count. Kinds outside 0..kAspectKindCount-1 are dropped so that
    // indexing into bars stays valid.
    if (a.pairType != 1 || a.kind < 0 || a.kind >= kAspectKindCount) continue;
    // Items outside 0..kItemCount-1 count as not shown, so cusp or out-of-range indices never
    // reach the lists.
    if (!shown(firstItems, a.first) || !shown(secondItems, a.second)) continue;
    TAspectBar& bar = bars[static_cast<std::size_t>(a.kind)];
    ++bar.count;
    bar.points += a.pp;
  }
  // Kinds with no aspects keep their zero bar. The stable sort keeps kind order for kinds with the
  // same angle.
  std::stable_sort(bars.begin(), bars.end(), [](const TAspectBar& x, const TAspectBar& y) {
    return infoAspecto(x.kind).angle < infoAspecto(y.kind).angle;
  });
  return bars;
}

}  // namespace morvelt
