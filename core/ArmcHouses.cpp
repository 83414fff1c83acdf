#include "core/ArmcHouses.h"

#include <cmath>

#include "core/Angles.h"

namespace morvelt {
namespace {

// House numbers 1..12 to array slots.
constexpr int at(int house) { return house - 1; }

// True when a lies on the arc from `from` up to `to`, counted in increasing longitude.
bool onArc(double a, double from, double to) {
  const double span = std::fmod(to - from + 720.0, 360.0);
  const double off = std::fmod(a - from + 720.0, 360.0);
  return off < span;
}

double asinFoldedDeg(double x) { return std::asin(foldUnit(x)) * kRadToDeg; }

}  // namespace

void armcDivisionCusps(double armc, TCuspArray& c) {
  c[at(10)] = normAngle(armc);
  c[at(4)] = normAngle(c[at(10)] + 180.0);
  c[at(11)] = normAngle(c[at(10)] + 30.0);
  c[at(5)] = normAngle(c[at(11)] + 180.0);
  c[at(12)] = normAngle(c[at(11)] + 30.0);
  c[at(6)] = normAngle(c[at(12)] + 180.0);
  c[at(1)] = normAngle(c[at(12)] + 30.0);
  c[at(7)] = normAngle(c[at(1)] + 180.0);
  c[at(2)] = normAngle(c[at(1)] + 30.0);
  c[at(8)] = normAngle(c[at(2)] + 180.0);
  c[at(3)] = normAngle(c[at(2)] + 30.0);
  c[at(9)] = normAngle(c[at(3)] + 180.0);
}

void armcPoleCusps(double armc, double geoLat, double obliquity, TCuspArray& c) {
  armcDivisionCusps(armc, c);
  struct Pole {
    int house;
    double k;
  };
  static constexpr Pole kPoles[] = {{10, 0.0}, {11, 1.0 / 3.0}, {12, 2.0 / 3.0},
                                    {1, 1.0},  {2, 2.0 / 3.0},  {3, 1.0 / 3.0}};
  const double phi = geoLat * kDegToRad;
  const double eps = obliquity * kDegToRad;
  // Inside the polar circle tan(phi) grows without bound towards the pole, so there the pole
  // factor is taken in its cotangent form.
  const bool insidePolarCircle = !(geoLat < 90.0 - obliquity);
  for (const Pole& p : kPoles) {
    const double h = c[at(p.house)];
    const double hr = h * kDegToRad;
    const double g = insidePolarCircle ? p.k / (std::tan(phi) * std::tan(eps))
                                       : std::tan(phi) * p.k * std::tan(eps);
    const double f = std::atan(std::sin(hr) / (std::cos(eps) * (std::cos(hr) - g))) * kRadToDeg;
    double cusp;
    if (f >= 0.0)
      cusp = h <= 180.0 ? f : f + 180.0;
    else
      cusp = h <= 180.0 ? f + 180.0 : f + 360.0;
    c[at(p.house)] = cusp;
  }
  c[at(4)] = normAngle(c[at(10)] + 180.0);
  c[at(5)] = normAngle(c[at(11)] + 180.0);
  c[at(6)] = normAngle(c[at(12)] + 180.0);
  c[at(7)] = normAngle(c[at(1)] + 180.0);
  c[at(8)] = normAngle(c[at(2)] + 180.0);
  c[at(9)] = normAngle(c[at(3)] + 180.0);
}

void computeMundanePositions(TDataAstro& chart, double geoLat) {
  // Measured on the equator from the chart's own ARMC, whatever cusps the chart shows: the
  // speculum needs them under every house system.
  TCuspArray divisions;
  armcDivisionCusps(chart.armc, divisions);
  const double mc = divisions[at(10)];
  const double asc = divisions[at(1)];
  const double ic = divisions[at(4)];
  const double dsc = divisions[at(7)];
  const double tanPhi = std::tan(geoLat * kDegToRad);

  for (TPlaneta& p : chart.planetas) {
    const double ra = p.ra;
    const double tanDecl = std::tan(p.decl * kDegToRad);
    int q = onArc(ra, mc, asc) ? 1 : onArc(ra, asc, ic) ? 2 : onArc(ra, ic, dsc) ? 3 : 4;
    const double ad = asinFoldedDeg(tanPhi * tanDecl);
    double md = 0.0;
    double sa = 0.0;
    for (int round = 0;; ++round) {
      const bool fromMc = q == 1 || q == 4;
      const double meridian = fromMc ? mc : ic;
      md = (q == 1 || q == 3) ? ra - meridian : meridian - ra;
      if (md < 0.0) md += 360.0;
      sa = fromMc ? 90.0 + ad : 90.0 - ad;
      if (md - sa <= 1.0 || round == 100) break;
      // MD beyond the semi-arc means the item lies on the other side of the horizon, so the
      // quadrant to try is the neighbour across the horizon cusp (1 <-> 2, 3 <-> 4). Choosing
      // the neighbour nearer in right ascension instead sends items close to the meridian
      // (short semi-arcs at high latitudes) back and forth across the meridian.
      q = q == 1 ? 2 : q == 2 ? 1 : q == 3 ? 4 : 3;
    }
    const double ratio = sa > 0.0 ? md / sa : 0.0;
    p.quadrant = q;
    p.meridianDistance = md;
    p.ascensionalDifference = ad;
    p.semiArc = sa;
    p.quadrantProportion = ratio * 90.0;
    p.poleHeight = std::atan(tanPhi * ratio) * kRadToDeg;
    p.ascDiffUnderPole = asinFoldedDeg(std::tan(p.poleHeight * kDegToRad) * tanDecl);
    if (onArc(ra, mc, ic)) {
      p.half = "AO";
      p.obliqueAscension = ra - p.ascDiffUnderPole;
    } else {
      p.half = "DO";
      p.obliqueAscension = ra + p.ascDiffUnderPole;
    }
  }
  chart.mundaneDone = 1;
}

}  // namespace morvelt
