/*
 * Builds and reads the table of body positions at day edges that the control group uses in place
 * of full charts. build lists every day and the day after it, computes each edge once in parallel
 * through per-worker calculators, and keeps days_ sorted beside edges_ so that edge finds a day by
 * binary search. chartAt can only find edges after build: it takes the two edges around a moment,
 * interpolates each body and the obliquity, then computes sidereal time and houses for the place.
 */
#include "profiles/DayPositions.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"

namespace morvelt {
namespace {

void computeEdge(TEphemeris& ephemeris, std::int64_t day, TDayEdge& e) {
  // An edge is 0h UT of the day: the day count plus the Julian day of day zero.
  const double jdUt = kJulianDayOfDayZero + static_cast<double>(day);
  const double deltaT = ephemeris.deltaT(jdUt);
  // A non-finite delta T marks a day the ephemeris cannot date; its bodies stay unset and chartAt
  // refuses any moment that needs this edge.
  e.dated = std::isfinite(deltaT);
  if (!e.dated) return;
  // Bodies and obliquity are asked for in ephemeris time, which is UT plus delta T.
  const double jdEt = jdUt + deltaT;
  double eps = 0.0;
  e.dated = ephemeris.trueObliquity(jdEt, eps);
  e.obliquity = eps;
  std::array<double, 6> xx{};
  for (int b = 0; b < kDayBodies; ++b) {
    const std::size_t i = static_cast<std::size_t>(b);
    // The daily speeds xx[3] and xx[4] become the Hermite slopes; a body that fails is flagged so
    // chartAt marks it unavailable.
    e.ok[i] = ephemeris.calc(jdEt, b, kFlagSpeed, xx);
    e.lon[i] = xx[0];
    e.lat[i] = xx[1];
    e.lonSpeed[i] = xx[3];
    e.latSpeed[i] = xx[4];
  }
}

// The other end's longitude on the near side of the circle, so the curve does not run the long
// way round through 0°.
double unwrapped(double from, double to) {
  // From 359° to 1°, fmod gives -358, which becomes +2, so the end becomes 361° and the curve
  // moves 2° forward.
  double d = std::fmod(to - from, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return from + d;
}

}  // namespace

double hermite(double a, double b, double da, double db, double t) {
  const double t2 = t * t, t3 = t2 * t;
  // At t = 0 it gives a and at t = 1 it gives b, with slopes da and db there; the slopes are per
  // whole step, which for day edges means degrees per day.
  return (2 * t3 - 3 * t2 + 1) * a + (t3 - 2 * t2 + t) * da + (-2 * t3 + 3 * t2) * b +
         (t3 - t2) * db;
}

bool TDayPositions::build(const std::vector<std::int64_t>& days, const TCalcSetup& setup,
                          int threads, const TRunProgress& progress) {
  days_.clear();
  days_.reserve(days.size() * 2);
  for (const std::int64_t d : days) {
    days_.push_back(d);
    // A birth on day d needs the edges of d and d+1; days {10, 11} give edges 10, 11 and 12.
    days_.push_back(d + 1);
  }
  std::sort(days_.begin(), days_.end());
  days_.erase(std::unique(days_.begin(), days_.end()), days_.end());
  // Sized before the parallel run, so each job writes only its own index.
  edges_.assign(days_.size(), TDayEdge{});
  TCollectedMessages messages;
  const std::function<std::unique_ptr<TWorkerCalc>()> make = [&] {
    return std::make_unique<TWorkerCalc>(setup, messages);
  };
  const std::function<void(TWorkerCalc&, int)> job = [&](TWorkerCalc& w, int i) {
    const std::size_t k = static_cast<std::size_t>(i);
    computeEdge(w.calc().ephemeris(), days_[k], edges_[k]);
  };
  return parallelRun<TWorkerCalc>(static_cast<int>(days_.size()), threads, make, job, progress);
}

const TDayEdge* TDayPositions::edge(std::int64_t day) const {
  const auto it = std::lower_bound(days_.begin(), days_.end(), day);
  if (it == days_.end() || *it != day) return nullptr;
  return &edges_[static_cast<std::size_t>(it - days_.begin())];
}

bool TDayPositions::chartAt(double universalDays, const TLugarGeo& place, int houseSystem,
                            TChartCalc& calc, TDataAstro& chart) const {
  const double whole = std::floor(universalDays);
  const std::int64_t day = static_cast<std::int64_t>(whole);
  const TDayEdge* a = edge(day);
  const TDayEdge* b = edge(day + 1);
  // Both ends must exist and be dated; the control group counts a false here as a birth without a
  // chart.
  if (!a || !b || !a->dated || !b->dated) return false;
  const double t = universalDays - whole;
  for (int body = 0; body < kDayBodies; ++body) {
    const std::size_t i = static_cast<std::size_t>(body);
    TPlaneta& p = chart.planetas[i];
    p.available = a->ok[i] && b->ok[i];
    if (!p.available) continue;
    p.lon = normAngle(
        hermite(a->lon[i], unwrapped(a->lon[i], b->lon[i]), a->lonSpeed[i], b->lonSpeed[i], t));
    p.lonComputed = p.lon;
    p.lat = hermite(a->lat[i], b->lat[i], a->latSpeed[i], b->latSpeed[i], t);
    // Speed and obliquity are interpolated linearly between the two ends.
    p.speed = a->lonSpeed[i] + (b->lonSpeed[i] - a->lonSpeed[i]) * t;
    p.dir = p.speed >= 0.0 ? 1 : -1;
    p.sign = itemSignOf(p.lon);
  }
  chart.obliquity = a->obliquity + (b->obliquity - a->obliquity) * t;
  chart.geoLon = place.lon;
  chart.geoLat = place.lat;
  const double jdUt = kJulianDayOfDayZero + universalDays;
  // Stored longitudes are west positive, sidereal time is reckoned eastwards.
  chart.armc = normAngle((calc.siderealTimeHours(jdUt) - place.lon / 15.0) * 15.0);
  // setDerivedItems runs only after the houses succeed.
  if (!calc.computeHouses(chart, houseSystem, place.lat)) return false;
  setDerivedItems(chart);
  return true;
}

}  // namespace morvelt
