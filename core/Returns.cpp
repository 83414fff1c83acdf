/*
 * Finds solar and lunar returns and turns one into a chart subject. findReturns walks the span in
 * fixed steps, reading through TLongitude the body's signed distance from the target, and bisects
 * each step where that distance turns from negative to non-negative. returnLabel names a return by
 * year, or by year and month for the Moon, and setReturnSubject fills a record with that name, the
 * place and the moment as a Greenwich event.
 */
#include "core/Returns.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/JulianDay.h"

namespace morvelt {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

// Longitude minus target wrapped into [-180, 180).
double offset(double lon, double target) {
  // Example: lon 10, target 350 gives fmod(-160, 360) = -160, then 200, then 20 degrees past the
  // target.
  double d = std::fmod(lon - target + 180.0, 360.0);
  if (d < 0.0) d += 360.0;
  return d - 180.0;
}

class TLongitude {
 public:
  TLongitude(TEphemeris& eph, int body, double target) : eph_(eph), body_(body), target_(target) {}
  bool at(double jdUt, double& value) {
    std::array<double, 6> xx{};
    // The ephemeris is asked at jdUt plus deltaT(jdUt), so the search itself runs in universal
    // time.
    if (!eph_.calc(jdUt + eph_.deltaT(jdUt), body_, kFlagSpeed, xx)) return false;
    value = offset(xx[0], target_);
    return true;
  }

 private:
  TEphemeris& eph_;
  int body_;
  double target_;
};

// Steps short enough that one step never holds two crossings nor a jump through 180 degrees
// mistaken for one: the Sun moves about 1 degree a day, the Moon up to 15.4.
double stepOf(int body) { return body == 1 ? 0.25 : 5.0; }

}  // namespace

TReturnSearch findReturns(TEphemeris& ephemeris, int body, double target, double fromJdUt,
                          double toJdUt) {
  TReturnSearch result;
  TLongitude f(ephemeris, body, target);
  const double step = stepOf(body);
  double t0 = fromJdUt, f0 = 0.0;
  // Any ephemeris refusal ends the search with the library's reason; moments found before it stay
  // in the list.
  if (!f.at(t0, f0)) {
    result.error = std::string(ephemeris.lastError());
    return result;
  }
  while (t0 < toJdUt) {
    const double t1 = t0 + step;
    double f1 = 0.0;
    if (!f.at(t1, f1)) {
      result.error = std::string(ephemeris.lastError());
      return result;
    }
    // A crossing of zero, not the wrap from +180 to -180 on the other side of the circle.
    if (f0 < 0.0 && f1 >= 0.0 && f1 - f0 < 90.0) {
      double lo = t0, hi = t1;
      while (hi - lo > kSecond / 4.0) {
        const double mid = (lo + hi) / 2.0;
        double fm = 0.0;
        if (!f.at(mid, fm)) {
          result.error = std::string(ephemeris.lastError());
          return result;
        }
        (fm < 0.0 ? lo : hi) = mid;
      }
      const double moment = (lo + hi) / 2.0;
      // The last step can run past toJdUt, so a moment outside the span is dropped.
      if (moment >= fromJdUt && moment < toJdUt) result.jdUt.push_back(moment);
    }
    t0 = t1;
    f0 = f1;
  }
  return result;
}

std::string returnLabel(int body, double jdUt, const std::string& personName) {
  const TCivilDateTime c = civilOfJulianDay(jdUt);
  char when[24];
  if (body == 1)
    std::snprintf(when, sizeof when, "%04d-%02d", c.year, c.month);
  else
    std::snprintf(when, sizeof when, "%04d", c.year);
  return std::string(body == 1 ? "Revolución lunar " : "Revolución solar ") + when + ": " +
         personName;
}

void setReturnSubject(int body, double jdUt, const TLugarGeo& place, const std::string& personName,
                      TDataRegistro& out) {
  out.data = TData{};
  out.data.id = 0;
  out.data.displayName = returnLabel(body, jdUt, personName);
  out.lugar = place;
  out.evento = TEvento{};
  out.evento.idLugarGeo = place.id;
  out.evento.isGMT = 1;
  out.evento.isUT = 1;
  out.evento.tz = place.tz;
  out.evento.dateEvento = dayNumberOfJulianDay(jdUt);
  out.evento.nombre = out.data.displayName;
}

}  // namespace morvelt
