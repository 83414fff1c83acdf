/*
 * Returns the first region, in registration order, whose kind is switched on in kinds and whose
 * rectangle holds the point; cusp-position and unknown kinds are never switched on.
 */
#include "drawing/InfoRectDraw.h"

namespace morvelt {

const TInfoRectDraw* hitTest(const std::vector<TInfoRectDraw>& regions, int x, int y,
                             const THoverKinds& kinds) {
  for (const auto& r : regions) {
    bool enabled = false;
    switch (r.kind) {
      case kHoverItem:
        enabled = kinds.item;
        break;
      case kHoverHouse:
        enabled = kinds.house;
        break;
      case kHoverSign:
        enabled = kinds.sign;
        break;
      case kHoverAspect:
        enabled = kinds.aspect;
        break;
      default:
        enabled = false;
        break;
    }
    if (enabled && r.contains(x, y)) return &r;
  }
  return nullptr;
}

}  // namespace morvelt
