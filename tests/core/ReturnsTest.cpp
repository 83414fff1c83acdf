// Solar and lunar returns against crossings found here by plain bisection on swe_calc_ut: a day
// (for the Moon an hour) at a time, then halving to a tenth of a second.

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <vector>

#include "core/Ephemeris.h"
#include "core/JulianDay.h"
#include "core/Returns.h"

using namespace morvelt;

namespace {

// Julian days count days, so one second is 1/86400 of a unit.
constexpr double kSecond = 1.0 / 86400.0;

// swe_calc_ut fills xx with longitude, latitude and distance, then their speeds. Only the
// longitude in degrees is used.
double lonUt(double jd, int body) {
  double xx[6];
  char serr[256];
  swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
  return xx[0];
}

// Signed difference lon - target in (-180, 180].
double diff(double lon, double target) {
  // std::fmod keeps the sign of lon - target, so d starts inside (-360, 360) and the two folds
  // bring it into (-180, 180]. Example: lon 1, target 359 gives fmod(-358) = -358, and adding 360
  // gives 2.
  double d = std::fmod(lon - target, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

std::vector<double> bisected(int body, double target, double from, double to) {
  swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
  // The step must be short enough that the body cannot reach the target longitude twice inside one
  // step.
  const double step = body == 0 ? 1.0 : 1.0 / 24.0;
  std::vector<double> found;
  for (double t = from; t < to; t += step) {
    const double d0 = diff(lonUt(t, body), target);
    const double d1 = diff(lonUt(t + step, body), target);
    // A return is a change from negative to non-negative difference. Passing the opposite point
    // makes diff jump from +180 to about -180, which goes the other way and is not counted.
    if (!(d0 < 0 && d1 >= 0)) continue;
    double lo = t, hi = t + step;
    // Halving keeps lo on the negative side and hi on the non-negative side until they are less
    // than a tenth of a second apart.
    while (hi - lo > kSecond / 10) {
      const double mid = (lo + hi) / 2;
      (diff(lonUt(mid, body), target) < 0 ? lo : hi) = mid;
    }
    // The last step may reach past `to`, so only crossings starting inside [from, to) are kept.
    if (lo >= from && lo < to) found.push_back(lo);
  }
  return found;
}

struct ReturnCase {
  const char* name;
  int body;
  double target;
  double from, to;
  // count is the number of returns expected in the window.
  std::size_t count;
};

class Returns : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(Returns, MatchBisectionToTheSecond) {
  const ReturnCase& c = GetParam();
  TEphemeris ephemeris;
  const TReturnSearch found = findReturns(ephemeris, c.body, c.target, c.from, c.to);
  ASSERT_TRUE(found.ok()) << found.error;
  const std::vector<double> reference = bisected(c.body, c.target, c.from, c.to);
  // The reference's own count is checked first, so a broken bisection cannot pass merely by
  // agreeing with a broken search.
  ASSERT_EQ(reference.size(), c.count);
  ASSERT_EQ(found.jdUt.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i)
    EXPECT_NEAR(found.jdUt[i], reference[i], kSecond) << i;
}

INSTANTIATE_TEST_SUITE_P(
    SunAndMoon, Returns,
    ::testing::Values(
        // Three solar returns 2020-2022 to 23°10' Cancer, one near Aries 0 (the wrap).
        ReturnCase{"SolarCancer", 0, 113.1667, 2458849.5, 2459945.5, 3},
        ReturnCase{"SolarAries0", 0, 0.001, 2458849.5, 2459945.5, 3},
        // A year of lunar returns (2024) to 357.5 degrees: thirteen of them.
        ReturnCase{"LunarYear", 1, 357.5, 2460310.5, 2460676.5, 13}),
    [](const ::testing::TestParamInfo<ReturnCase>& i) { return std::string(i.param.name); });

TEST(ReturnSubject, KeepsTheMomentInGreenwichTimeAtThePlace) {
  TLugarGeo place;
  place.nombre = "Lima";
  place.lat = -12.05;
  place.lon = 77.04;
  place.tz = -5.0;
  TDataRegistro r;
  // The place's time zone of -5 must not shift the moment: the event is flagged as Greenwich time,
  // and its day number converts back to exactly the given Julian day.
  setReturnSubject(0, 2460500.25, place, "Ana Pérez", r);
  EXPECT_EQ(r.evento.isGMT, 1);
  EXPECT_NEAR(julianDayOfDayNumber(r.evento.dateEvento), 2460500.25, 1e-9);
  EXPECT_EQ(r.lugar.nombre, "Lima");
  EXPECT_EQ(r.data.displayName, "Revolución solar 2024: Ana Pérez");
  EXPECT_EQ(returnLabel(1, 2460500.25, "Ana Pérez"), "Revolución lunar 2024-07: Ana Pérez");
}

}  // namespace
