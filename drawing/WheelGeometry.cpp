/*
 * Provides the integer pixel geometry of the wheel: rounded scaling, angle normalisation, rotation
 * of the chosen horizon, and polar-to-pixel conversion. It also computes the frame radius and
 * centre under zoom and pan, the widths of the inner rings, and the spreading of close glyphs.
 * wheelFrame and zoomedWheelFrame both derive their radius from wheelRadiusFor, while spreadGlyphs
 * works on its own.
 */
#include "drawing/WheelGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "core/DataAstro.h"

namespace morvelt {

// Computes a*b/c in 64 bits, rounded half away from zero: mulDiv(7,1,2) is 4 and mulDiv(-7,1,2) is
// -4. A zero divisor returns -1 instead of trapping.
int mulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long n = static_cast<long long>(a) * b;
  const long long d = std::llabs(static_cast<long long>(c));
  const long long q = (std::llabs(n) + d / 2) / d;
  const bool negative = (n < 0) != (c < 0);
  return static_cast<int>(negative ? -q : q);
}

// The result lies in [0,360) but never equals 0. Anything within 0.001 of 0 becomes 0.00001, so
// -30 gives 330 and 720 gives 0.00001.
double wheelNorm(double angle) {
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;  // fmod of a tiny negative value can round up to 360
  if (std::fabs(a) < 0.001) a = 0.00001;
  return a;
}

// Ids 0–11 place that house cusp of rx1 at screen angle 180°; without rx1 the result is plain 180.
// Ids 12–23 place a sign boundary there instead, e.g. 15 gives 180-90 = 90. Any other id falls
// back to the first cusp, or 0° without rx1.
double horizonRotation(int idHorizonte, const TDataAstro* rx1) {
  if (idHorizonte >= 0 && idHorizonte < 12) {
    if (!rx1) return wheelNorm(180.0);
    return wheelNorm(180.0 - rx1->casas[idHorizonte].lon);
  }
  if (idHorizonte >= 12 && idHorizonte < 24) return wheelNorm(180.0 - 30.0 * (idHorizonte - 12));
  return wheelNorm(180.0 - (rx1 ? rx1->casas[0].lon : 0.0));
}

// The angle runs counterclockwise from +x. y is subtracted because screen y grows downward, and
// both coordinates truncate toward zero.
TPixel polarPoint(TPixel centre, int wheelRadius, int percent, double screenAngleDeg) {
  const double r = radiusPixels(wheelRadius, percent);
  const double t = screenAngleDeg * M_PI / 180.0;
  return {static_cast<int>(std::trunc(centre.x + r * std::cos(t))),
          static_cast<int>(std::trunc(centre.y - r * std::sin(t)))};
}

// Each edge is scaled by the zoom percent before the sides are taken, and the radius is half the
// smaller side: (0,0,800,600) at zoom 100 gives 300.
int wheelRadiusFor(int left, int top, int right, int bottom, int zoom) {
  const int w = mulDiv(right, zoom, 100) - mulDiv(left, zoom, 100);
  const int h = mulDiv(bottom, zoom, 100) - mulDiv(top, zoom, 100);
  return mulDiv(std::min(w, h), 500, 1000);
}

// Only the radius follows zoom; the centre stays at the middle of the unzoomed rectangle.
TWheelFrame wheelFrame(int left, int top, int right, int bottom, int zoom) {
  TWheelFrame f;
  f.radius = wheelRadiusFor(left, top, right, bottom, zoom);
  f.centre = {left + mulDiv(right - left, 500, 1000), top + mulDiv(bottom - top, 500, 1000)};
  return f;
}

TWheelFrame zoomedWheelFrame(int left, int top, int right, int bottom, int zoomBox, int hPos,
                             int vPos) {
  // A box value of 100 is laid out at 95. For pan, 50 is the centre: width 800 at zoom 95 gives q
  // = trunc(400*0.95*0.05) = 19, so hPos 60 moves the centre 190 px right.
  const int zoom = zoomBox == 100 ? 95 : zoomBox;
  const int width = right - left;
  // The width sets the step in both directions so that a square wheel pans evenly.
  const int q = static_cast<int>(std::trunc(width / 2.0 * zoom / 100.0 * 0.05));
  TWheelFrame f;
  f.radius = wheelRadiusFor(left, top, right, bottom, zoom);
  f.centre = {left + mulDiv(width, 500, 1000) + q * (hPos - 50),
              top + mulDiv(bottom - top, 500, 1000) + q * (vPos - 50)};
  return f;
}

// Half of the shorter arc between the cusps is added to the first cusp: 350° and 20° give d = 30,
// so the result is 5°.
double houseMidAngle(double cuspScreenAngle, double nextCuspScreenAngle) {
  double d = std::fabs(nextCuspScreenAngle - cuspScreenAngle);
  if (d > 180.0) d = 360.0 - d;
  return wheelNorm(cuspScreenAngle + d / 2.0);
}

// Sums the radius percentages taken by the optional rings; all three together give 10.
int itemRingReduction(bool degreeScale, bool decanates, bool dodecatemoria) {
  return (degreeScale ? 3 : 0) + (decanates ? 4 : 0) + (dodecatemoria ? 3 : 0);
}

// With end 70 and both rings on, decaOuter is 67 and dodecaOuter is 63.
TInnerRings innerRings(int signoPorEnd, bool degreeScale, bool decanates) {
  TInnerRings r;
  int c = signoPorEnd - (degreeScale ? 3 : 0);
  r.decaOuter = c;
  if (decanates) c = c - 5 + 1;
  r.dodecaOuter = c;
  return r;
}

// When the ring start is not above its end, the glyph goes midway: start 60, end 70 gives w = -10
// and a radius of 65.
int signGlyphRadius(int signoPorIni, int signoPorEnd, int signoGlifoPor) {
  const int w = signoPorIni - signoPorEnd;
  if (w <= 0) return signoPorIni - w / 2;
  return signoGlifoPor;
}

// Longitudes are normalised to [0,360) and displayLon starts equal to lon. Without adjust, each
// glyph gets its own group, numbered from 1 in input order.
std::vector<TGlyphPlace> spreadGlyphs(const std::vector<std::pair<int, double>>& items, double g,
                                      bool adjust) {
  std::vector<TGlyphPlace> out;
  out.reserve(items.size());
  for (const auto& [item, lon] : items) {
    double l = std::fmod(lon, 360.0);
    if (l < 0) l += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which is folded to 0.
    if (l >= 360.0) l = 0.0;
    out.push_back({item, l, l, 0});
  }
  if (!adjust) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i].group = static_cast<int>(i) + 1;
    return out;
  }
  // The sort is stable, so glyphs at equal longitude keep their input order in the output.
  std::stable_sort(out.begin(), out.end(),
                   [](const TGlyphPlace& a, const TGlyphPlace& b) { return a.lon < b.lon; });
  // Runs of neighbours within g of each other open the groups.
  struct Group {
    std::size_t first, count;
    double sum;
  };
  std::vector<Group> groups;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // A gap of exactly g still joins the run; only a larger gap opens a new group.
    if (i == 0 || out[i].lon - out[i - 1].lon > g)
      groups.push_back({i, 1, out[i].lon});
    else {
      ++groups.back().count;
      groups.back().sum += out[i].lon;
    }
  }
  // A spread group can reach its neighbour; the two are then laid out as one, until every glyph
  // keeps g from the next. The circle is not closed: the last group never merges with the first.
  auto firstDisplay = [g](const Group& gr) { return gr.sum / gr.count - g * (gr.count - 1) / 2.0; };
  // A group of n glyphs spans g*(n-1), centred on the mean longitude: 10° and 12° with g = 5 give
  // 8.5° to 13.5°.
  auto lastDisplay = [g](const Group& gr) { return gr.sum / gr.count + g * (gr.count - 1) / 2.0; };
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t k = 0; k + 1 < groups.size(); ++k) {
      // The scan restarts after every merge. It ends because each merge removes a group, and the
      // 1e-9 tolerance keeps gaps of exactly g from merging.
      if (firstDisplay(groups[k + 1]) - lastDisplay(groups[k]) < g - 1e-9) {
        groups[k].count += groups[k + 1].count;
        groups[k].sum += groups[k + 1].sum;
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        merged = true;
        break;
      }
    }
  }
  for (std::size_t n = 0; n < groups.size(); ++n) {
    const Group& gr = groups[n];
    // A single glyph keeps displayLon equal to its own longitude.
    const double first = gr.count >= 2 ? firstDisplay(gr) : 0.0;
    for (std::size_t j = 0; j < gr.count; ++j) {
      TGlyphPlace& p = out[gr.first + j];
      p.group = static_cast<int>(n) + 1;
      // displayLon is not wrapped, so a group near 0° or 360° can extend below 0 or above 360.
      if (gr.count >= 2) p.displayLon = first + g * static_cast<double>(j);
    }
  }
  return out;
}

}  // namespace morvelt
