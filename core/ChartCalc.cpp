#include "core/ChartCalc.h"

#include <cmath>

#include "core/Angles.h"
#include "core/ArmcHouses.h"
#include "core/DayNumber.h"
#include "core/Items.h"

namespace morvelt {
namespace {

// Day numbers this far from 1899 (about 27 000 years) are corrupt data, not dates.
constexpr double kDayNumberLimit = 1.0e7;

void setSign(TCasa& casa) { casa.sign = itemSignOf(casa.lon) - 1; }

void setEquatorial(TPlaneta& p, double obliquity) {
  eclipticToEquatorial(p.lon, p.lat, obliquity, p.ra, p.decl);
}

// An item placed opposite another one (Earth, the south nodes, Priapus).
void setOpposite(TPlaneta& p, double lon, int dir, double obliquity) {
  p.lon = normAngle(lon + 180.0);
  p.lonComputed = p.lon;
  p.lat = 0.0;
  p.speed = 0.0;
  p.dir = dir;
  p.sign = itemSignOf(p.lon);
  setEquatorial(p, obliquity);
}

void setPart(TPlaneta& p, double lon, double obliquity) {
  p.lon = normAngle(lon);
  p.lonComputed = p.lon;
  p.lat = 0.0;
  p.speed = 0.0;
  p.dir = 1;
  p.sign = itemSignOf(p.lon);
  setEquatorial(p, obliquity);
}

// Where a derived item takes its position from; it has none when its source has none.
struct TDerivedSource {
  int item;
  int from1;
  int from2;
};
constexpr TDerivedSource kDerivedSources[] = {
    {kTierra, kSol, kSol},         {kNodoSur, kNodo, kNodo},       {kNodoSurV, kNodoV, kNodoV},
    {kPriapo, kLilith, kLilith},   {kPriapoV, kLilithV, kLilithV}, {kParteFortuna, kSol, kLuna},
    {kParteEspiritu, kSol, kLuna},
};

bool atGeographicPole(double geoLat) { return std::fabs(geoLat) >= 90.0 - 1e-9; }

// Where some part of the ecliptic never rises: the pole formulas have no horizon to follow.
bool insidePolarCircle(double geoLat, double obliquity) {
  return std::fabs(geoLat) >= 90.0 - obliquity;
}

}  // namespace

void setDerivedItems(TDataAstro& chart) {
  const double eps = chart.obliquity;
  auto& it = chart.planetas;
  setOpposite(it[kTierra], it[kSol].lon, 1, eps);
  setOpposite(it[kNodoSur], it[kNodo].lon, -1, eps);
  setOpposite(it[kNodoSurV], it[kNodoV].lon, it[kNodoV].dir, eps);
  setOpposite(it[kPriapo], it[kLilith].lon, it[kLilith].dir, eps);
  setOpposite(it[kPriapoV], it[kLilithV].lon, it[kLilithV].dir, eps);
  setPart(it[kParteFortuna], chart.asc - it[kSol].lon + it[kLuna].lon, eps);
  setPart(it[kParteEspiritu], it[kSol].lon + chart.asc - it[kLuna].lon, eps);
  for (const TDerivedSource& d : kDerivedSources)
    it[d.item].available = it[d.from1].available && it[d.from2].available;
}

void refreshEquatorial(TDataAstro& chart) {
  for (TPlaneta& p : chart.planetas)
    if (p.available) setEquatorial(p, chart.obliquity);
}

std::string unavailableNotice(const TDataAstro& chart, std::string_view reason) {
  std::string names;
  for (const TPlaneta& p : chart.planetas) {
    if (p.available) continue;
    if (!names.empty()) names += ", ";
    names += itemName(p.index);
  }
  if (names.empty()) return {};
  std::string text = "Sin posición para " + names +
                     ": la fecha queda fuera del alcance de los archivos de efemérides. Estos "
                     "ítems no se muestran ni cuentan en aspectos ni repartos.";
  if (!reason.empty()) text += "\r(" + std::string(reason) + ")";
  return text;
}

double universalDayNumber(const TEvento& event) {
  if (event.isGMT) return event.dateEvento;
  // Shifted on the continuous day count: before 31 Dec 1899 the fraction counts forward from a
  // negative day, so subtracting from the raw value would move the clock the wrong way there.
  return addDays(event.dateEvento, -event.tz / 24.0);
}

int itemSignOf(double lon) {
  const int s = static_cast<int>(std::trunc(lon / 30.0));
  return (s % 12 + 12) % 12 + 1;
}

void eclipticToEquatorial(double lon, double lat, double obliquity, double& ra, double& decl) {
  const double l = lon * kDegToRad;
  const double b = lat * kDegToRad;
  const double e = obliquity * kDegToRad;
  ra = atan2Full(std::cos(l), std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e)) * kRadToDeg;
  decl = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)) * kRadToDeg;
}

TChartCalc::TChartCalc(TEphemeris& ephemeris, IMessages& messages)
    : ephemeris_(ephemeris), messages_(messages) {}

void TChartCalc::tellMissingFiles() {
  const std::string notice = ephemeris_.takeMissingFilesNotice();
  if (!notice.empty()) messages_.warning(notice);
}

bool TChartCalc::julianDayOf(double dayNumber, double& jdUt) {
  if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > kDayNumberLimit) return false;
  // A count of days since 30 Dec 1899: no calendar stands between it and the Julian day.
  jdUt = julianDayOfDayNumber(dayNumber);
  return std::isfinite(jdUt);
}

double TChartCalc::siderealTimeHours(double jdUt) {
  if (siderealMode_ == TSiderealTimeMode::kApparent) return ephemeris_.siderealTime(jdUt);
  const double d = jdUt - 2451545.0;
  const double t = d / 36525.0;
  return normAngle(280.46061837 + 360.98564736629 * d + t * t * (0.000387933 - t / 38710000.0)) /
         15.0;
}

bool TChartCalc::compute(TDataRegistro& subject, int houseSystem) {
  return compute(subject.evento, subject.lugar, subject.astro(), houseSystem);
}

bool TChartCalc::compute(TEvento& event, const TLugarGeo& place, TDataAstro& chart,
                         int houseSystem) {
  bool clean = true;
  chart.mundaneDone = 0;
  // computed for its own moment: no dynamic method made it
  chart.isDynamic = 0;
  chart.dynamic.method = -1;
  chart.geoLon = place.lon;
  chart.geoLat = place.lat;

  double jdUt = 0.0;
  double deltaT = 0.0;
  const bool dated = julianDayOf(universalDayNumber(event), jdUt);
  if (dated) deltaT = ephemeris_.deltaT(jdUt);
  if (!dated || !std::isfinite(deltaT)) {
    messages_.error(kMsgCalcVariables);
    clean = false;
    jdUt = 0.0;
    deltaT = 0.0;
  }
  chart.deltaT = deltaT * 86400.0;
  event.jd = jdUt;
  const double jdEt = jdUt + deltaT;

  // Stored longitudes are west positive, sidereal time is reckoned eastwards.
  chart.armc = normAngle((siderealTimeHours(jdUt) - place.lon / 15.0) * 15.0);

  double eps = chart.obliquity;
  if (ephemeris_.trueObliquity(jdEt, eps)) chart.obliquity = eps;

  if (!computeBodies(chart, jdEt)) clean = false;
  tellMissingFiles();

  if (!computeHouses(chart, houseSystem, place.lat)) {
    messages_.error(kMsgCalcHouses);
    clean = false;
  }

  setDerivedItems(chart);
  placeHouses(chart);

  auto& it = chart.planetas;
  // Classical planets in zodiac order; insertion sort keeps equal longitudes in item order.
  auto& order = chart.classicalOrder;
  for (int b = 0; b < kClassicalCount; ++b) order[b] = {b, it[b].lon};
  for (int i = 1; i < kClassicalCount; ++i) {
    const TIdObject v = order[i];
    int j = i - 1;
    for (; j >= 0 && order[j].value > v.value; --j) order[j + 1] = order[j];
    order[j + 1] = v;
  }
  return clean;
}

bool TChartCalc::computeBodies(TDataAstro& chart, double jdEt) {
  std::array<double, 6> xx{};
  bool all = true;
  for (int b = 0; b <= kBodyVesta; ++b) {
    TPlaneta& p = chart.planetas[b];
    if (!ephemeris_.calc(jdEt, b, kFlagSpeed, xx)) {
      // No made-up position: the item is left out wherever positions are used.
      p.available = false;
      p.lon = p.lonComputed = p.lat = p.speed = p.ra = p.decl = 0.0;
      p.dir = 1;
      p.sign = 1;
      all = false;
      continue;
    }
    p.available = true;
    p.lon = xx[0];
    p.lonComputed = xx[0];
    p.lat = xx[1];
    p.speed = xx[3];
    p.dir = xx[3] >= 0.0 ? 1 : -1;
    p.sign = itemSignOf(p.lon);
    setEquatorial(p, chart.obliquity);
  }
  if (!all) {
    // The derived items follow their sources; name them too.
    setDerivedItems(chart);
    messages_.error(std::string(kMsgCalcPlanets) + "\r\r" +
                    unavailableNotice(chart, ephemeris_.lastError()));
  }
  return all;
}

void TChartCalc::placeHouses(TDataAstro& chart) const {
  if (placement_)
    morvelt::placeHouses(chart, *placement_);
  else
    syncMundanePositions(chart);
}

bool TChartCalc::computeHouses(TDataAstro& chart, int system, double geoLat) {
  chart.houseSystemRequested = system;
  if (system < 0 || system >= kHouseSystemCount) return false;

  if (system < kArmcEclipticSystem) {
    // At a pole the library answers with a fixed 0 or 180 for the Ascendant whatever the time;
    // the Axial cusps need the meridian only.
    const bool pole = atGeographicPole(geoLat);
    const int used = pole ? houseSystemByLetter('X') : system;
    THouseCusps h;
    if (!ephemeris_.housesArmc(chart.armc, geoLat, chart.obliquity, kHouseSystems[used].sweLetter,
                               h))
      return false;
    for (int i = 0; i < kHouseCount; ++i) {
      // 0 reads as "not computed" elsewhere; off the poles the library never gives it.
      chart.casas[i].lon = pole ? normAngle(h.cusps[i + 1]) : h.cusps[i + 1];
      setSign(chart.casas[i]);
      chart.casas[i].secondSign = -1;
    }
    chart.houseSystemUsed = h.fellBack() ? houseSystemByLetter(h.letterUsed) : used;
    // The Ascendant is a point of the sky, the eastern horizon on the ecliptic: several systems
    // (Vehlow, whole signs, Axial, Azimuthal, Morinus) start house 1 elsewhere. At a pole there
    // is no horizon, and cusp 1 of the Axial houses stands for it.
    chart.asc = pole ? chart.casas[0].lon : h.ascmc[0];
    chart.mc = h.ascmc[1];
    return true;
  }
  return computeArmcHouses(chart, system, geoLat);
}

bool TChartCalc::computeArmcHouses(TDataAstro& chart, int system, double geoLat) {
  // The horizon and meridian from the library, whatever the system: the Ascendant of the chart.
  if (atGeographicPole(geoLat)) {
    // No horizon at a pole: the Axial cusps, as for every other system.
    const bool ok = computeHouses(chart, houseSystemByLetter('X'), geoLat);
    chart.houseSystemRequested = system;
    return ok;
  }
  THouseCusps sky;
  if (!ephemeris_.housesArmc(chart.armc, geoLat, chart.obliquity, 'O', sky)) return false;
  // Inside the polar circles the pole formula of the ecliptic system meets the ecliptic on the
  // wrong side of the horizon (half the year the ecliptic never rises there), so the system is
  // replaced by Porphyry, as the library does for Placidus and Koch.
  if (system == kArmcEclipticSystem && insidePolarCircle(geoLat, chart.obliquity)) {
    for (int i = 0; i < kHouseCount; ++i) {
      chart.casas[i].lon = sky.cusps[i + 1];
      setSign(chart.casas[i]);
      chart.casas[i].secondSign = -1;
    }
    chart.houseSystemUsed = houseSystemByLetter('O');
    chart.asc = sky.ascmc[0];
    chart.mc = sky.ascmc[1];
    return true;
  }

  TCuspArray pole;
  armcPoleCusps(chart.armc, geoLat, chart.obliquity, pole);
  for (double c : pole)
    if (!std::isfinite(c)) return false;
  TCuspArray shown;
  if (system == kArmcAscSystem)
    armcDivisionCusps(chart.armc, shown);
  else
    shown = pole;
  for (int i = 0; i < kHouseCount; ++i) {
    TCasa& casa = *chart.casasArmc[i];
    casa.lon = shown[i];
    setSign(casa);
    casa.secondSign = -1;
  }
  chart.houseSystemUsed = system;
  chart.asc = sky.ascmc[0];
  chart.mc = sky.ascmc[1];
  return true;
}

TBodyPosition TChartCalc::bodyPosition(int body, double dateTimeUt) {
  TBodyPosition r;
  double jdUt = 0.0;
  if (!julianDayOf(dateTimeUt, jdUt)) return r;
  std::array<double, 6> xx{};
  const bool done = ephemeris_.calc(jdUt + ephemeris_.deltaT(jdUt), body, kFlagSpeed, xx);
  tellMissingFiles();
  if (!done) return r;
  r.lon = xx[0];
  r.motion = xx[3] >= 0.0 ? 0 : -1;
  r.ok = true;
  return r;
}

double TChartCalc::eventEphemerisDay(const TEvento& event) {
  double jd = 0.0;
  if (!julianDayOf(universalDayNumber(event), jd)) return 0.0;
  return event.isUT ? jd + ephemeris_.deltaT(jd) : jd;
}

}  // namespace morvelt
