/*
 * Builds two kinds of combined chart from two subjects. The composite takes its items, Midheaven
 * and place from near midpoints of both charts. The Davison subject takes the mean moment and
 * place of both events, to be computed like any other. compositeChart fills the output itself and
 * then hands the houses to TChartCalc, so the output's obliquity and ARMC must be set before those
 * calls.
 */
#include "core/CompositeChart.h"

#include <cmath>

#include "core/Items.h"
#include "core/JulianDay.h"

namespace morvelt {
namespace {

// fmod keeps the sign of x, so a negative result is shifted up: -30 gives 330.
double reduce360(double x) {
  double r = std::fmod(x, 360.0);
  if (r < 0.0) r += 360.0;
  return r;
}

// Right ascension of a point of the ecliptic: the ARMC that puts it on the meridian.
double armcOfMc(double mc, double obliquity) {
  double ra = 0.0, decl = 0.0;
  eclipticToEquatorial(mc, 0.0, obliquity, ra, decl);
  return reduce360(ra);
}

// Near midpoint of two geographic longitudes, -180..180 (either sign convention).
double midLongitude(double a, double b) {
  // Both are taken into 0..360 first, so 10 and -20 (that is, 340) meet at 355, which is returned
  // as -5.
  double lon = nearMidpoint(reduce360(a), reduce360(b));
  return lon > 180.0 ? lon - 360.0 : lon;
}

// Rerun after the midpoints change the longitudes; the insertion sort keeps equal longitudes in
// item order.
void sortClassical(TDataAstro& chart) {
  auto& order = chart.classicalOrder;
  for (int b = 0; b < kClassicalCount; ++b) order[b] = {b, chart.planetas[b].lon};
  for (int i = 1; i < kClassicalCount; ++i) {
    const TIdObject v = order[i];
    int j = i - 1;
    for (; j >= 0 && order[j].value > v.value; --j) order[j + 1] = order[j];
    order[j + 1] = v;
  }
}

}  // namespace

double nearMidpoint(double a, double b) {
  // The shorter arc is halved: 350 and 10 give d = 20 and meet at 0; 10 and 350 give d = 340 and
  // go back 10 to 0.
  const double d = reduce360(b - a);  // arc from a forward to b
  return d <= 180.0 ? reduce360(a + d / 2.0) : reduce360(a - (360.0 - d) / 2.0);
}

bool compositeChart(TChartCalc& calc, const TDataAstro& a, const TDataAstro& b, int houseSystem,
                    TDataAstro& out) {
  out.label.clear();
  out.mundaneDone = 0;
  out.isDynamic = 0;
  out.obliquity = (a.obliquity + b.obliquity) / 2.0;
  out.deltaT = (a.deltaT + b.deltaT) / 2.0;
  out.geoLat = (a.geoLat + b.geoLat) / 2.0;
  out.geoLon = midLongitude(a.geoLon, b.geoLon);
  for (int i = 0; i < kItemCount; ++i) {
    const TPlaneta& pa = a.planetas[i];
    const TPlaneta& pb = b.planetas[i];
    TPlaneta& p = out.planetas[i];
    // An item missing from either chart has no midpoint and is left out like any unavailable item.
    p.available = pa.available && pb.available;
    if (!p.available) {
      p.lon = p.lonComputed = p.lat = p.speed = p.ra = p.decl = 0.0;
      p.dir = 1;
      p.sign = 1;
      continue;
    }
    p.lon = nearMidpoint(pa.lon, pb.lon);
    p.lonComputed = p.lon;
    p.lat = (pa.lat + pb.lat) / 2.0;
    // The midpoint moves at the mean of the two speeds.
    p.speed = (pa.speed + pb.speed) / 2.0;
    p.dir = p.speed >= 0.0 ? 1 : -1;
    p.sign = itemSignOf(p.lon);
  }
  refreshEquatorial(out);
  out.mc = nearMidpoint(a.mc, b.mc);
  // The midpoint MC is put on the meridian, and computeHouses then derives cusps and Ascendant
  // from that ARMC at the mean latitude.
  out.armc = armcOfMc(out.mc, out.obliquity);
  if (!calc.computeHouses(out, houseSystem, out.geoLat)) return false;
  calc.placeHouses(out);
  sortClassical(out);
  return true;
}

TDavisonPoint davisonPoint(double jdUtA, double latA, double lonWestA, double jdUtB, double latB,
                           double lonWestB) {
  TDavisonPoint p;
  p.jdUt = (jdUtA + jdUtB) / 2.0;
  p.lat = (latA + latB) / 2.0;
  p.lonWest = midLongitude(lonWestA, lonWestB);
  return p;
}

void setDavisonSubject(const TDataRegistro& a, const TDataRegistro& b, TDataRegistro& out) {
  // evento.jd is written by TChartCalc::compute, so both subjects should have been computed first.
  const TDavisonPoint p =
      davisonPoint(a.evento.jd, a.lugar.lat, a.lugar.lon, b.evento.jd, b.lugar.lat, b.lugar.lon);
  out.data = TData{};
  out.data.id = 0;
  out.data.displayName = davisonLabel(a, b);
  out.lugar = TLugarGeo{};
  out.lugar.nombre = "Davison";
  out.lugar.lat = p.lat;
  out.lugar.lon = p.lonWest;
  out.evento = TEvento{};
  out.evento.idPersona = 0;
  // The mean moment is already Universal Time: with isGMT set, universalDayNumber returns it
  // unshifted.
  out.evento.isGMT = 1;
  out.evento.isUT = 1;
  out.evento.dateEvento = dayNumberOfJulianDay(p.jdUt);
  out.evento.nombre = out.data.displayName;
}

std::string compositeLabel(const TDataRegistro& a, const TDataRegistro& b) {
  return "Compuesta: " + a.data.displayName + " / " + b.data.displayName;
}

std::string davisonLabel(const TDataRegistro& a, const TDataRegistro& b) {
  return "Davison: " + a.data.displayName + " / " + b.data.displayName;
}

}  // namespace morvelt
