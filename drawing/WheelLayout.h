#pragma once
// Where everything of the wheel goes, worked out before any painting: rings, cusps, item glyphs,
// aspect lines and the hover regions. The painter only draws what this decides, so the layout is
// what the tests check.

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/InfoRectDraw.h"
#include "drawing/WheelGeometry.h"
#include "drawing/WheelInput.h"

namespace morvelt {

// Aspect lists as the wheel draws them.
enum TAspectDrawMode : int {
  kDrawRx1 = 1,     // Rx1 with itself
  kDrawRx2 = 2,     // Rx2 with itself
  kDrawRx1Rx2 = 3,  // the cross list led by Rx1
  kDrawRx2Rx1 = 4,  // the cross list led by Rx2
};

struct TAspectLine {
  int mode = kDrawRx1;
  const TDataAspecto* aspect = nullptr;
  double angle1 = 0.0;  // screen angles of both ends
  double angle2 = 0.0;
  int radius1 = 0;  // percent of R
  int radius2 = 0;
  TPixel p1, p2, middle;
  std::uint32_t colour = 0;  // after the scheme and grey mode
  int width = 1;
  bool marked = false;  // drawn wide with end circles (grey mode only)
};

struct TItemMark {
  int chart = 0;  // 0 Rx1, 1 Rx2
  int item = 0;
  double lon = 0.0;
  double displayLon = 0.0;
  int group = 0;
  int ring = 0;       // percent of R
  int direction = 0;  // -1 labels toward the centre, +1 outward
  TPixel dot, leaderEnd, glyph;
  bool retrograde = false;
  std::uint32_t colour = 0;  // after the scheme
};

struct TCuspMark {
  int chart = 0;
  int cusp = 0;
  double angle = 0.0;  // screen angle
  TPixel outer, inner;
  double numberAngle = 0.0;
  TPixel number;
  std::uint32_t lineColour = 0;
  std::uint32_t numberColour = 0;
};

struct TWheelLayout {
  bool hasRecord = false;
  bool hasRx2 = false;
  TWheelFrame frame;
  double rho = 0.0;         // horizon rotation
  int reduction = 0;        // L: how far the inner rings push Rx1 inward
  int rx1ItemRing = 0;      // percent
  int rx2ItemRing = 0;      // percent
  int glyphHalf = 0;        // half the side of an item glyph's box, pixels
  int signGlyphRadius = 0;  // percent
  TInnerRings innerRings;
  int dotRadius = 2;  // pixels
  std::vector<TGlyphPlace> placesRx1, placesRx2;
  std::vector<TItemMark> items;  // Rx1 first, then Rx2
  std::vector<TCuspMark> cuspsRx1, cuspsRx2;
  std::vector<TAspectLine> aspects;    // in drawing order
  int aspectCount = 0;                 // aspects that passed the filters
  std::vector<TInfoRectDraw> regions;  // in the order the wheel paints them
};

// The layout of the radix view in the rectangle (pixels); dpiY sets the size of the item dots.
TWheelLayout layoutWheel(const TWheelInput& in, int left, int top, int right, int bottom,
                         int dpiY = 96);

// Whether one aspect of a list is drawn under the filters and switches of the input.
bool aspectPassesFilters(const TWheelInput& in, int mode, const TDataAspecto& a);

}  // namespace morvelt
