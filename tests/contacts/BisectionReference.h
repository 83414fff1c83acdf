#pragma once
// The independent reference for exact crossings: the library's own swe_calc_ut, sampled densely
// and bisected to a millisecond, written here without any of the program's search code. Slow
// and plain on purpose; a careful user checking a transit by hand would do the same.

#include <swephexp.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvelt::reference {

inline double longitudeUt(int body, double jdUt) {
  double xx[6] = {};
  char error[256] = {};
  if (swe_calc_ut(jdUt, body, SEFLG_SWIEPH, xx, error) < 0)
    throw std::runtime_error(std::string("swe_calc_ut: ") + error);
  return xx[0];
}

inline double speedUt(int body, double jdUt) {
  double xx[6] = {};
  char error[256] = {};
  if (swe_calc_ut(jdUt, body, SEFLG_SWIEPH | SEFLG_SPEED, xx, error) < 0)
    throw std::runtime_error(std::string("swe_calc_ut: ") + error);
  return xx[3];
}

// Signed distance of the body past the target, in (-180, 180].
inline double pastTarget(int body, double jdUt, double target) {
  double d = std::fmod(longitudeUt(body, jdUt) - target, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// Every moment in [from, to) at which the body's longitude passes the target, from samples
// `step` days apart (short enough to see both crossings of a loop), each bisected to 1 ms.
inline std::vector<double> crossings(int body, double target, double from, double to, double step) {
  std::vector<double> out;
  double a = from, fa = pastTarget(body, a, target);
  while (a < to) {
    const double b = std::min(a + step, to);
    const double fb = pastTarget(body, b, target);
    // A jump of half a turn is the opposite point going by, not the target.
    if ((fa < 0.0) != (fb < 0.0) && std::fabs(fb - fa) < 180.0) {
      double lo = a, hi = b, flo = fa;
      while ((hi - lo) * 86400.0 > 0.001) {
        const double mid = 0.5 * (lo + hi);
        const double fm = pastTarget(body, mid, target);
        if ((fm < 0.0) == (flo < 0.0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      out.push_back(0.5 * (lo + hi));
    }
    a = b;
    fa = fb;
  }
  return out;
}

// The moment a body's speed changes sign between a and b, bisected to 1 ms.
inline double station(int body, double a, double b) {
  const bool retroA = speedUt(body, a) < 0.0;
  while ((b - a) * 86400.0 > 0.001) {
    const double mid = 0.5 * (a + b);
    if ((speedUt(body, mid) < 0.0) == retroA)
      a = mid;
    else
      b = mid;
  }
  return 0.5 * (a + b);
}

}  // namespace morvelt::reference
