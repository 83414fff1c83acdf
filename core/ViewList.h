#pragma once
// Item view lists: for each of the 27 items, whether a list or the wheel shows it and the weight
// it carries in weighted counts. Four lists live in the settings (natal, dynamic, and the two
// weighted-points lists).

#include <array>

#include "core/Items.h"

namespace morvelt {

struct TView {
  int id = 0;             // item index (cusp index when kind is 2)
  int kind = 1;           // 1 item, 2 cusp
  bool shown = true;      // drawn and listed
  bool selected = false;  // taking part in the aspect selection of the analysis window
  int peso = 0;           // weight of the item
};

using TViewList = std::array<TView, kItemCount>;

// A list as created at start-up: ids in item order, weight 0, the first visibleCount shown.
inline TViewList makeViewList(int visibleCount) {
  TViewList list{};
  for (int i = 0; i < kItemCount; ++i) {
    list[i].id = i;
    list[i].shown = i < visibleCount;
  }
  return list;
}

}  // namespace morvelt
