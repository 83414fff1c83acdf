#include "core/Angles.h"

#include <cmath>

namespace morvelt {

double normAngle(double x) {
  if (std::fabs(x) <= 0.001) return 0.00001;
  double r = x - 360.0 * std::trunc(x / 360.0);
  if (x <= 0.0) r += 360.0;
  // a positive whole turn lands on exactly 0, which must not be mistaken for "not computed"
  return r == 0.0 ? 0.00001 : r;
}

double atan2Full(double x, double y) {
  if (x > 0) {
    const double a = std::atan(y / x);
    return y > 0 ? a : a + 2.0 * kPi;
  }
  if (x < 0) return std::atan(y / x) + kPi;
  if (y > 0) return kPi / 2.0;
  if (y < 0) return -kPi / 2.0;
  return 0.0;
}

double foldUnit(double x) {
  if (std::fabs(x) < 1.0) return x;
  const double excess = std::fabs(x - std::trunc(x));
  return std::copysign(1.0 - excess, x);
}

}  // namespace morvelt
