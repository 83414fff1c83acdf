#pragma once
// Hover regions of the wheel: every glyph, house number and aspect glyph drawn registers the
// rectangle it covers, so the analysis window can turn the mouse position into a hint.

#include <cstdint>
#include <string>
#include <vector>

namespace morvelt {

enum THoverKind : std::uint8_t {
  kHoverItem = 0,
  kHoverHouse = 1,
  kHoverSign = 2,
  kHoverAspect = 3,
  kHoverCuspPos = 4,
};

struct TInfoRectDraw {
  std::uint8_t kind = kHoverItem;
  std::uint8_t chart = 0;  // 0 Rx1, 1 Rx2
  std::int32_t id = 0;     // item index, house index 0..11 or sign index 0..11
  std::string text;        // aspect key for aspect regions; its first character is the list
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Which region kinds the contextual-information window lets through ("Signo", "Item", "Casa",
// "Aspecto"). Cusp-position regions are never returned.
struct THoverKinds {
  bool sign = true;
  bool item = true;
  bool house = true;
  bool aspect = true;
};

// The first region, in the order they were registered, that contains the point and whose kind is
// enabled; nullptr when none.
const TInfoRectDraw* hitTest(const std::vector<TInfoRectDraw>& regions, int x, int y,
                             const THoverKinds& kinds = {});

}  // namespace morvelt
