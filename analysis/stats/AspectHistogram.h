#pragma once
// Aspects counted by kind: how many a list holds of each kind and the weighted points they add up
// to, for the histogram of the analysis window's diagrams.

#include <vector>

#include "core/Aspects.h"
#include "core/ViewList.h"

namespace morvelt {

struct TAspectBar {
  int kind = 0;
  int count = 0;
  double points = 0.0;  // sum of the weighted points "PP"
};

// One bar per aspect kind (all 19), ordered by angle. Only item-to-item aspects between items the
// two lists show take part: the histogram describes what the user looks at, and house cusps are
// no items of a chart's spread.
std::vector<TAspectBar> aspectHistogram(const TAspectList& list, const TViewList& firstItems,
                                        const TViewList& secondItems);

}  // namespace morvelt
