/*
 * Turns the exact crossings found by the event engine into TEfem rows. lunations() and
 * sunIngresses() build a moving angle over the shared ephemeris, and crossings() maps each
 * crossing to a group. eventAt() then rounds the moment and reads the bodies there. Once any
 * position is refused, or a search is incomplete, ok_ stays false.
 */
#include "moon/LunationFinder.h"

#include <cmath>

#include "core/DayNumber.h"

namespace morvelt {
namespace {

double jdOfDay(double day) { return toLinearDays(day) + kJulianDayOfDayZero; }
double dayOfJd(double jd) { return fromLinearDays(jd - kJulianDayOfDayZero); }

double roundToSecond(double jd) {
  // Whole seconds counted from the day-number origin, so the stored moment prints exactly.
  const double secs = std::round((jd - kJulianDayOfDayZero) * 86400.0);
  return secs / 86400.0 + kJulianDayOfDayZero;
}

}  // namespace

double wrap180(double degrees) { return wrapDegrees(degrees); }

std::optional<std::array<double, 6>> TLunationFinder::body(double jdUt, int bodyNumber) {
  std::array<double, 6> xx{};
  ++calls_;
  // Positions are asked in terrestrial time, so deltaT is added to the UT moment; a refused call
  // gives nothing rather than zeros.
  if (!eph_.calc(jdUt + eph_.deltaT(jdUt), bodyNumber, kFlagSpeed, xx)) return std::nullopt;
  return xx;
}

TEfem TLunationFinder::eventAt(double jdUt, int group, double target) {
  const double jd = roundToSecond(jdUt);
  TEfem e;
  e.idgrupo = group;
  e.idp1 = 0;
  e.fecha = dayOfJd(jd);
  const auto sun = body(jd, 0);
  // Ingress rows need only the Sun, so the Moon call is skipped and one ephemeris call saved.
  const auto moon = group == kGrupoSol ? sun : body(jd, 1);
  if (!sun || !moon) {
    ok_ = false;
    return e;
  }
  e.posp1 = (*sun)[0];
  // Ingresses store the sign start in posp2 with no second body (idp2 -1). Lunations store the
  // Moon's longitude, conjunction for new moons and opposition for full ones.
  if (group == kGrupoSol) {
    e.idasp = kIdAspConjuncion;
    e.idp2 = -1;
    e.posp2 = target;
  } else {
    e.idasp = group == kGrupoNovilunio ? kIdAspConjuncion : kIdAspOposicion;
    e.idp2 = 1;
    e.posp2 = (*moon)[0];
  }
  return e;
}

std::vector<TEfem> TLunationFinder::crossings(IMovingAngle& angle, double fromDay, double toDay,
                                              const std::vector<double>& targets,
                                              int groupOfFirstTarget) {
  const TCrossings found = findCrossings(angle, jdOfDay(fromDay), jdOfDay(toDay), targets);
  // An incomplete search still turns the crossings it did find into rows.
  if (!found.complete()) ok_ = false;
  std::vector<TEfem> out;
  const double from = toLinearDays(fromDay), to = toLinearDays(toDay);
  for (const TCrossing& c : found.crossings) {
    // Target index 0 is elongation 0, a new moon; any other index (180) is a full moon. Ingresses
    // are all kGrupoSol.
    const int group = groupOfFirstTarget == kGrupoSol ? kGrupoSol
                      : c.target == 0                 ? kGrupoNovilunio
                                                      : kGrupoPlenilunio;
    TEfem e = eventAt(c.jdUt, group, targets[c.target]);
    // The first refused position ends the list; rows gathered so far are returned.
    if (!ok_) break;
    // Rounded to the second, an event on the very edge stays on its side.
    const double t = toLinearDays(e.fecha);
    if (t >= from && t < to) out.push_back(e);
  }
  return out;
}

std::vector<TEfem> TLunationFinder::lunations(double fromDay, double toDay) {
  TMoonElongation elongation(eph_);
  auto out = crossings(elongation, fromDay, toDay, {0.0, 180.0}, kGrupoNovilunio);
  // The angle object calls the ephemeris itself, so its count is added after the search.
  calls_ += elongation.calls();
  return out;
}

std::vector<TEfem> TLunationFinder::sunIngresses(double fromDay, double toDay) {
  TBodyLongitude sun(eph_, 0);
  std::vector<double> starts;
  // Targets 0, 30, ..., 330: the start of each sign.
  for (int sign = 0; sign < 12; ++sign) starts.push_back(30.0 * sign);
  auto out = crossings(sun, fromDay, toDay, starts, kGrupoSol);
  calls_ += sun.calls();
  return out;
}

}  // namespace morvelt
