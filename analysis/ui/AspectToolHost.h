#pragma once
// What the aspect tool windows ask of the analysis window. One selection (enabled kinds, selected
// items and cusps, the strength filter) drives the wheel, the lists, the grid and the counters, so
// every change goes back through the analysis window, which brings all of them up to date.

#include <functional>

namespace morvelt {

struct TAspectToolHost {
  // The selection of kinds, items or cusps changed: wheel, lists, grid and counters again.
  std::function<void()> selectionChanged;
  // A stored view setting that other controls also show changed.
  std::function<void()> viewChanged;
  // The aspects must be searched again (orb, weight, orb mode, strength filter, "[180°]").
  std::function<void()> searchChanged;
};

}  // namespace morvelt
