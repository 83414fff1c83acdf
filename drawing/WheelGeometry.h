#pragma once
// Pure geometry of the chart wheel: angles, radii, pixel positions and the spreading of crowded
// item glyphs. Nothing here paints, so every placement rule can be checked without a screen.

#include <array>
#include <vector>

namespace morvelt {

class TDataAstro;

struct TPixel {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPixel&, const TPixel&) = default;
};

// a·b/c rounded half away from zero, as the desktop multiply-divide does; -1 when c is 0.
int mulDiv(int a, int b, int c);

// Reduces an angle into [0, 360); a value within 0.001 of zero becomes 0.00001 so that a point
// exactly on the start of the circle is never taken as "unset".
double wheelNorm(double angle);

// Rotation that puts the chosen reference at the left of the wheel (screen angle 180°):
// 0..11 the cusps I..XII of Radix 1, 12..23 the starts of the signs Aries..Piscis. Without a
// chart the cusp choices fall back to 0° Aries at the left.
double horizonRotation(int idHorizonte, const TDataAstro* rx1);

// Screen angle (degrees, counter-clockwise from the positive x axis) of an ecliptic longitude.
inline double screenAngle(double longitude, double rho) { return wheelNorm(longitude + rho); }

// Radius in pixels of a percentage of the wheel radius R.
inline int radiusPixels(int wheelRadius, int percent) { return mulDiv(wheelRadius, percent, 100); }

// The pixel at a percentage of the wheel radius on a screen angle; each coordinate truncated
// toward zero.
TPixel polarPoint(TPixel centre, int wheelRadius, int percent, double screenAngleDeg);

// Size and centre of the wheel in a drawing rectangle (left, top, right, bottom in pixels).
struct TWheelFrame {
  TPixel centre;
  int radius = 0;  // R: every ring is a percentage of it
};

// The wheel radius for a rectangle at a zoom percentage.
int wheelRadiusFor(int left, int top, int right, int bottom, int zoom);

// Frame without the zoom tool: centred in the rectangle.
TWheelFrame wheelFrame(int left, int top, int right, int bottom, int zoom);

// Frame with the zoom tool on: the zoom box value (100 is drawn at 95) and the two scroll
// positions 0..100 (50 = centred) move the centre by steps of a twentieth of the half width.
TWheelFrame zoomedWheelFrame(int left, int top, int right, int bottom, int zoomBox, int hPos,
                             int vPos);

// Middle of house i for its number: the cusp's screen angle plus half the smaller arc to the next
// cusp (cusp XII pairs with cusp I).
double houseMidAngle(double cuspScreenAngle, double nextCuspScreenAngle);

// Whole degrees the Rx1 item ring and the Rx1 aspect ends move inward for the inner rings.
int itemRingReduction(bool degreeScale, bool decanates, bool dodecatemoria);

// Radii (percent) of the decanate and dodecatemorion rings, worked out the way they stack inside
// the zodiac ring.
struct TInnerRings {
  int decaOuter = 0;    // decanate ring from decaOuter - 5 to decaOuter
  int dodecaOuter = 0;  // dodecatemorion ring from dodecaOuter - 4 to dodecaOuter
};
TInnerRings innerRings(int signoPorEnd, bool degreeScale, bool decanates);

// Radius (percent) of the sign glyphs: their own setting, or the middle of the ring when the ring
// has no width.
int signGlyphRadius(int signoPorIni, int signoPorEnd, int signoGlifoPor);

// Glyph spreading. One entry per shown item of a chart.
struct TGlyphPlace {
  int item = 0;
  double lon = 0.0;         // longitude normalised to [0, 360)
  double displayLon = 0.0;  // where the glyph is drawn
  int group = 0;            // 1-based group of items drawn together
};

// Lays out the glyphs of the items given as (item index, longitude) pairs with a minimum
// distance of g degrees. With adjust off every glyph stays on its longitude. With it the items
// are sorted by longitude, runs whose neighbours lie within g of each other form a group, and each
// group of k members is laid out at exactly g spacing around the group's mean, in longitude
// order. A group spread into its neighbour joins it and the two are laid out as one, so no two
// glyphs end up closer than g. There is no wrap at 0°: 359° and 1° never share a group. The
// result is in longitude order (input order without adjust).
std::vector<TGlyphPlace> spreadGlyphs(const std::vector<std::pair<int, double>>& items, double g,
                                      bool adjust);

}  // namespace morvelt
