/*
 * Arithmetic of the dynamic methods on plain chart values: arcs from ages and Sun positions,
 * directed longitudes, and charts built by moving or multiplying natal longitudes. shiftedChart
 * and divisionalChart copy the natal chart unless it is also the output, then rewrite longitudes,
 * signs and cusps and recompute equatorial values. refreshDerivedItems is meant to run afterwards,
 * since the Parts and Priapus depend on the moved Ascendant, Sun, Moon and apogees.
 */
#include "core/DynamicArcs.h"

#include <cmath>

#include "core/Angles.h"
#include "core/ChartCalc.h"

namespace morvelt {
namespace {

// Cusp signs are stored zero-based (itemSignOf minus one), unlike item signs.
void setCuspSign(TCasa& c) { c.sign = itemSignOf(c.lon) - 1; }

double houseWidth(const TDataAstro& chart, int from, int to) {
  // Natal 350 and 10 differ by 340 here, so the width becomes 20.
  double w = std::fabs(chart.casas[to].lon - chart.casas[from].lon);
  // across 0 Aries the plain difference is the long way round
  if (w > 180.0) w = 360.0 - w;
  return w;
}

}  // namespace

double tropicalYears(double jdEtNatal, double jdEtTarget) {
  // Negative when the target lies before the natal moment.
  return (jdEtTarget - jdEtNatal) / kTropicalYearDays;
}

double symbolicArc(double years, double key, int direction) {
  const double sign = years < 0 ? -1.0 : 1.0;
  // sign times years is |years|, so the arc's sign comes from direction alone; key 12 and 6 years
  // give 180.
  return years * (sign * direction) * 360.0 / key;
}

double symbolicArcByHouses(const TDataAstro& natal, double years, double key, int direction) {
  const double c = years / (key / 12.0);
  // The modulo drops whole circles of houses. Key 12 and 2.5 years give c = 2.5: n = 2 full
  // houses, then f = 0.5 of the third.
  const int n = static_cast<int>(std::trunc(std::fabs(c))) % 12;
  const double f = std::fabs(c) - std::trunc(std::fabs(c));
  // The comparison binds after the product: the walk goes forward when years times direction is
  // zero or positive.
  const int step = (years < 0 ? -1 : 1) * direction >= 0 ? 1 : -1;
  double arc = 0.0;
  int house = 0;
  for (int i = 0; i < n; ++i) {
    const int next = (house + step + 12) % 12;
    arc += step * houseWidth(natal, house, next);
    house = next;
  }
  arc += step * f * houseWidth(natal, house, (house + step + 12) % 12);
  return arc;
}

double rightAscensionArc(double raProgressedSun, double raNatalSun) {
  double arc = std::fabs(raProgressedSun - raNatalSun);
  if (arc > 180.0) arc = 360.0 - arc;
  return arc;
}

double solarArc(double natalSun, double progressedSun, int direction) {
  // Measured from the natal Sun forward for a direct progression and backward for a converse
  // one, so the converse arc moves the chart back instead of the full circle minus the arc.
  const double from = direction >= 0 ? natalSun : progressedSun;
  const double to = direction >= 0 ? progressedSun : natalSun;
  // When the start lies past the end the travel wraps through 0 Aries: from 350 to 10 is 10 + 10 =
  // 20.
  const double travel = from >= to ? to + (360.0 - from) : to - from;
  return (direction >= 0 ? 1.0 : -1.0) * normAngle(travel);
}

double primaryArc(double jdEtNatal, double jdEtTarget, int direction) {
  return direction * (jdEtTarget - jdEtNatal) * kPrimaryArcPerDay;
}

double primaryDirectedLongitude(double d, double poleHeight, double obliquity, bool ascending) {
  const double e = (ascending ? obliquity : -obliquity) * kDegToRad;
  const double dr = d * kDegToRad;
  const double a =
      std::atan((std::tan(poleHeight * kDegToRad) * std::sin(e) - std::cos(dr) * std::cos(e)) /
                std::sin(dr)) *
      kRadToDeg;
  // atan yields -90..90, so the quadrant comes from D: 90 is added below 180 and 270 from there
  // on.
  return a + (d >= 180.0 ? 270.0 : 90.0);
}

double divisionalLongitude(double lon, int sign0, int multiplier) {
  const double start = 30.0 * sign0;
  // lon 45 in sign 1 (start 30), multiplier 12: (45 - 30) x 12 + 30 = 210.
  return normAngle((lon - start) * multiplier + start);
}

void shiftedChart(const TDataAstro& natal, double arc, TDataAstro& out) {
  // The address check allows shifting a chart in place.
  if (&out != &natal) out.assignValues(natal);
  for (TPlaneta& p : out.planetas) {
    if (!p.available) continue;
    p.lon = normAngle(p.lon + arc);
    p.sign = itemSignOf(p.lon);
  }
  refreshEquatorial(out);
  for (TCasa& c : out.casas) {
    c.lon = normAngle(c.lon + arc);
    setCuspSign(c);
    c.secondSign = -1;
  }
  out.asc = normAngle(out.asc + arc);
  out.mc = normAngle(out.mc + arc);
}

void divisionalChart(const TDataAstro& natal, int multiplier, TDataAstro& out) {
  if (&out != &natal) out.assignValues(natal);
  for (TPlaneta& p : out.planetas) {
    if (!p.available) continue;
    // Item signs are one-based, hence the -1; the cusp below already holds a zero-based sign.
    p.lon = divisionalLongitude(p.lon, p.sign - 1, multiplier);
    p.sign = itemSignOf(p.lon);
    p.dir = 1;
  }
  refreshEquatorial(out);
  const double asc = divisionalLongitude(out.casas[0].lon, out.casas[0].sign, multiplier);
  for (int h = 0; h < kHouseCount; ++h) {
    TCasa& c = out.casas[h];
    // Equal houses from the new Ascendant, so the MC below is always the Ascendant plus 270.
    c.lon = h == 0 ? asc : normAngle(asc + 30.0 * h);
    setCuspSign(c);
    c.secondSign = -1;
  }
  out.asc = asc;
  out.mc = out.casas[9].lon;
}

void refreshDerivedItems(TDataAstro& chart) {
  auto& it = chart.planetas;
  const auto place = [&chart](TPlaneta& p, double lon, int dir) {
    p.lon = normAngle(lon);
    p.lonComputed = p.lon;
    p.lat = 0.0;
    p.dir = dir;
    p.sign = itemSignOf(p.lon);
    eclipticToEquatorial(p.lon, 0.0, chart.obliquity, p.ra, p.decl);
  };
  // Positions are placed even when their sources are unavailable; the availability flags set below
  // decide whether they count.
  place(it[kParteFortuna], chart.asc - it[kSol].lon + it[kLuna].lon, 1);
  place(it[kParteEspiritu], it[kSol].lon + chart.asc - it[kLuna].lon, 1);
  place(it[kPriapo], it[kLilith].lon + 180.0, it[kLilith].dir);
  place(it[kPriapoV], it[kLilithV].lon + 180.0, it[kLilithV].dir);
  const bool luminaries = it[kSol].available && it[kLuna].available;
  it[kParteFortuna].available = luminaries;
  it[kParteEspiritu].available = luminaries;
  it[kPriapo].available = it[kLilith].available;
  it[kPriapoV].available = it[kLilithV].available;
}

}  // namespace morvelt
