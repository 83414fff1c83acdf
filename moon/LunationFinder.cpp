#include "moon/LunationFinder.h"

#include <cmath>

#include "core/Angles.h"
#include "core/DayNumber.h"

namespace morvelt {
namespace {

constexpr double kSecond = 1.0 / 86400.0;
// Mean speeds only place the first guess; the refinement uses the true ones.
constexpr double kMeanElongationSpeed = 360.0 / 29.530589;
constexpr double kMeanSunSpeed = 360.0 / 365.2422;

double jdOfDay(double day) { return toLinearDays(day) + kJulianDayOfDayZero; }
double dayOfJd(double jd) { return fromLinearDays(jd - kJulianDayOfDayZero); }

double roundToSecond(double jd) {
  // Whole seconds counted from the day-number origin, so the stored moment prints exactly.
  const double secs = std::round((jd - kJulianDayOfDayZero) * 86400.0);
  return secs / 86400.0 + kJulianDayOfDayZero;
}

double positive360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0.0 ? a + 360.0 : a;
}

}  // namespace

double wrap180(double degrees) {
  double a = std::fmod(degrees + 180.0, 360.0);
  if (a < 0.0) a += 360.0;
  return a - 180.0;
}

TLunationFinder::TSample TLunationFinder::body(double jdUt, int bodyNumber) {
  std::array<double, 6> xx{};
  ++calls_;
  if (!eph_.calc(jdUt + eph_.deltaT(jdUt), bodyNumber, kFlagSpeed, xx)) {
    ok_ = false;
    return {};
  }
  return {xx[0], xx[3]};
}

double TLunationFinder::angleAt(double jdUt, bool elongation, double& speed) {
  const TSample sun = body(jdUt, 0);
  if (!elongation) {
    speed = sun.speed;
    return sun.lon;
  }
  const TSample moon = body(jdUt, 1);
  speed = moon.speed - sun.speed;
  return positive360(moon.lon - sun.lon);
}

double TLunationFinder::refine(double guess, double target, bool elongation) {
  // Newton's method with the true speeds: the elongation is smooth and its speed never falls
  // near zero (the Moon always outruns the Sun), so three or four steps reach 0.01 s.
  double t = guess;
  for (int i = 0; i < 12 && ok_; ++i) {
    double speed = 0.0;
    const double f = wrap180(angleAt(t, elongation, speed) - target);
    if (speed <= 0.0) speed = elongation ? kMeanElongationSpeed : kMeanSunSpeed;
    const double dt = -f / speed;
    t += dt;
    if (std::fabs(dt) < 0.01 * kSecond) break;
  }
  return t;
}

TEfem TLunationFinder::eventAt(double jdUt, int group, double target) {
  const double jd = roundToSecond(jdUt);
  TEfem e;
  e.idgrupo = group;
  e.idp1 = 0;
  e.fecha = dayOfJd(jd);
  e.posp1 = body(jd, 0).lon;
  if (group == kGrupoSol) {
    e.idasp = kIdAspConjuncion;
    e.idp2 = -1;
    e.posp2 = target;
  } else {
    e.idasp = group == kGrupoNovilunio ? kIdAspConjuncion : kIdAspOposicion;
    e.idp2 = 1;
    e.posp2 = body(jd, 1).lon;
  }
  return e;
}

std::vector<TEfem> TLunationFinder::lunations(double fromDay, double toDay) {
  std::vector<TEfem> out;
  const double from = jdOfDay(fromDay);
  const double to = jdOfDay(toDay);
  double t = from;
  double speed = 0.0;
  double e = angleAt(t, true, speed);
  // Each pass finds the next phase of 0 or 180 degrees ahead of t.
  while (ok_) {
    const double target = e < 180.0 ? 180.0 : 0.0;
    const double ahead = positive360(target - e);
    const double found = refine(t + ahead / kMeanElongationSpeed, target, true);
    if (!ok_ || found >= to) break;
    if (found >= from)
      out.push_back(eventAt(found, target == 0.0 ? kGrupoNovilunio : kGrupoPlenilunio, target));
    // Past the event by a little, so the next pass looks for the other phase.
    t = found + 0.5;
    e = angleAt(t, true, speed);
  }
  return out;
}

std::vector<TEfem> TLunationFinder::sunIngresses(double fromDay, double toDay) {
  std::vector<TEfem> out;
  const double from = jdOfDay(fromDay);
  const double to = jdOfDay(toDay);
  double t = from;
  double speed = 0.0;
  double lon = angleAt(t, false, speed);
  while (ok_) {
    const double target = std::fmod(std::floor(lon / 30.0) * 30.0 + 30.0, 360.0);
    const double ahead = positive360(target - lon);
    const double found = refine(t + ahead / kMeanSunSpeed, target, false);
    if (!ok_ || found >= to) break;
    if (found >= from) out.push_back(eventAt(found, kGrupoSol, target));
    t = found + 1.0;
    lon = angleAt(t, false, speed);
  }
  return out;
}

}  // namespace morvelt
