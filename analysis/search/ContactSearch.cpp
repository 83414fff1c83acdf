#include "analysis/search/ContactSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/Ephemeris.h"

namespace morvelt {
namespace {

constexpr double kArcMinute = 1.0 / 60.0;
constexpr double kArcSecond = 1.0 / 3600.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Bands from far to near: while the distance is above `lower` the step is `step` seconds. Below
// the last band the search stops (strictly below for the Moon, at or below for the planets).
struct TStepRule {
  std::array<double, 3> lower;
  std::array<std::int64_t, 3> step;
  std::int64_t firstOffset;  // seconds before the first point, times the direction multiplier
  bool strictStop;
  std::int64_t reportOffset;  // seconds added to the answer
};

const TStepRule kPlanetRule{{1.0, kArcMinute, kArcSecond}, {3600, 60, 1}, 1, false, 0};
// The Moon stops once within 1'19"; between that and 5' it walks 10-second steps.
const TStepRule kMoonRule{{12.0, 5 * kArcMinute, 79 * kArcSecond}, {3600, 300, 10}, 10, true, 120};

const TStepRule& ruleOf(int item) { return item == 1 ? kMoonRule : kPlanetRule; }

// Band of a distance: 0..2, or -1 when the search stops there.
int bandOf(const TStepRule& r, double d) {
  if (r.strictStop ? d < r.lower[2] : d <= r.lower[2]) return -1;
  if (d > r.lower[0]) return 0;
  if (d > r.lower[1]) return 1;
  return 2;
}

double circularGap(double a, double b) {
  const double g = std::fabs(a - b);
  return std::min(g, 360.0 - g);
}

// How far (degrees along the circle) a body at lon must move before its plain distance to
// target can be at most thr: the distance to the arc [target - thr, target + thr] cut to 0..360.
double distanceToWindow(double lon, double target, double thr) {
  const double lo = std::max(0.0, target - thr);
  const double hi = std::min(360.0, target + thr);
  if (lo > hi) return kInfinity;
  if (lon >= lo && lon <= hi) return 0.0;
  return std::min(circularGap(lon, lo), circularGap(lon, hi));
}

// How far a body inside that arc must move to leave it (past 0 or 360 counts as leaving).
double distanceToLeave(double lon, double target, double thr) {
  const double lo = std::max(0.0, target - thr);
  const double hi = std::min(360.0, target + thr);
  return std::max(0.0, std::min(lon - lo, hi - lon));
}

struct TWalk {
  int item, direction;
  double jdStart, target;
  std::int64_t k;  // multiplier: forward 1, backward -2
};

TWalk walkOf(int item, int direction, double jdStart, double target) {
  return {item, direction, jdStart, target, direction >= 0 ? 1 : -2};
}

double jdAt(const TWalk& w, std::int64_t sec) { return w.jdStart + double(sec) / 86400.0; }

TSearchResult finish(const TWalk& w, std::int64_t sec, std::int64_t steps, bool capped) {
  const TStepRule& r = ruleOf(w.item);
  return {jdAt(w, sec + r.reportOffset), steps, capped};
}

}  // namespace

double TEphemerisLongitude::longitude(double jdUt) {
  ++calls_;
  std::array<double, 6> xx{};
  if (!eph_.calc(jdUt + eph_.deltaT(jdUt), item_, 0, xx)) {
    ok_ = false;
    return 0.0;
  }
  return xx[0];
}

double maxLongitudeSpeed(int item) {
  static constexpr std::array<double, kContactBodyCount> kSpeed{1.04, 15.6, 2.3,  1.3,   0.84,
                                                                0.26, 0.14, 0.07, 0.042, 0.046};
  return kSpeed[static_cast<std::size_t>(std::clamp(item, 0, kContactBodyCount - 1))];
}

double searchAdvanceDays(int item) { return item <= 4 ? 1.5 : 10.0; }

TSearchResult literalSearch(ILongitudeSource& source, int item, int direction, double jdStart,
                            double target) {
  const TWalk w = walkOf(item, direction, jdStart, target);
  const TStepRule& r = ruleOf(item);
  std::int64_t sec = w.k * r.firstOffset;
  for (std::int64_t i = 0; i < kMaxSearchSteps; ++i) {
    const double d = std::fabs(target - source.longitude(jdAt(w, sec)));
    const int band = bandOf(r, d);
    if (band < 0) return finish(w, sec, i, false);
    sec += w.k * r.step[static_cast<std::size_t>(band)];
  }
  return finish(w, sec, kMaxSearchSteps, true);
}

TSearchResult fastSearch(ILongitudeSource& source, int item, int direction, double jdStart,
                         double target) {
  const TWalk w = walkOf(item, direction, jdStart, target);
  const TStepRule& r = ruleOf(item);
  // A little slack on both sides, so rounding never lets a skip pass a qualifying point.
  const double speed = maxLongitudeSpeed(item) / 86400.0 * (1.0 + 1e-6);  // degrees per second
  std::int64_t sec = w.k * r.firstOffset;
  std::int64_t i = 0;
  while (i < kMaxSearchSteps) {
    const double lon = source.longitude(jdAt(w, sec));
    const double d = std::fabs(target - lon);
    const int band = bandOf(r, d);
    if (band < 0) return finish(w, sec, i, false);
    const auto b = static_cast<std::size_t>(band);
    // Grid points of this band closer than `margin` of motion stay in it and do not stop.
    double margin = distanceToWindow(lon, target, r.lower[b]);
    if (band > 0) margin = std::min(margin, distanceToLeave(lon, target, r.lower[b - 1]));
    margin -= 1e-9;
    const double stepSeconds = double(std::llabs(w.k) * r.step[b]);
    std::int64_t n = 1;
    if (margin > 0.0) {
      const double x = margin / (speed * stepSeconds);
      n = x >= double(kMaxSearchSteps) ? kMaxSearchSteps
                                       : std::max<std::int64_t>(1, std::int64_t(std::ceil(x)));
    }
    if (i + n >= kMaxSearchSteps) {
      sec += (kMaxSearchSteps - i) * w.k * r.step[b];
      return finish(w, sec, kMaxSearchSteps, true);
    }
    sec += n * w.k * r.step[b];
    i += n;
  }
  return finish(w, sec, kMaxSearchSteps, true);
}

std::vector<double> rangeContacts(ILongitudeSource& source, int item, double target, int firstYear,
                                  int lastYear, const std::function<bool()>& cancelled,
                                  const std::function<void(double)>& progress) {
  std::vector<double> found;
  // Julian days of 1 January 00:00 UT of the first year and of the year after the last.
  const auto jdOfYear = [](int y) {
    const int a = (14 - 1) / 12, yy = y + 4800 - a, m = 1 + 12 * a - 3;
    return double(1 + (153 * m + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045) - 0.5;
  };
  const double end = jdOfYear(lastYear + 1);
  double t = jdOfYear(firstYear);
  while (true) {
    if (cancelled && cancelled()) break;
    t += searchAdvanceDays(item);
    const TSearchResult r = fastSearch(source, item, +1, t, target);
    if (r.jdUt >= end) break;
    found.push_back(r.jdUt);
    if (progress) progress(r.jdUt);
    t = r.jdUt;
  }
  return found;
}

double nextContact(ILongitudeSource& source, int item, double target, double jdFrom,
                   int direction) {
  const int s = direction >= 0 ? 1 : -1;
  return fastSearch(source, item, s, jdFrom + s * searchAdvanceDays(item), target).jdUt;
}

}  // namespace morvelt
