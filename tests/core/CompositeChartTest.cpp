// Composite and Davison charts against hand computation: near midpoints worked out on paper,
// the composite's cusps from the textbook formulas of the meridian and the Ascendant, and the
// Davison moment as the plain mean of two Julian days.

#include <gtest/gtest.h>

#include <cmath>

#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/CompositeChart.h"
#include "core/Ephemeris.h"
#include "core/Items.h"
#include "core/JulianDay.h"

using namespace morvelt;

namespace {

constexpr double kDeg = M_PI / 180.0;

double angleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

struct MidCase {
  double a, b, mid;
};

TEST(NearMidpoint, TakesTheShorterArc) {
  const MidCase cases[] = {
      {10, 20, 15},   {20, 10, 15}, {350, 10, 0},   {10, 350, 0},    {100, 290, 15},
      {290, 100, 15}, {0, 180, 90}, {200, 20, 290}, {359.5, 0.5, 0}, {123.25, 123.25, 123.25},
  };
  for (const MidCase& c : cases)
    EXPECT_NEAR(angleGap(nearMidpoint(c.a, c.b), c.mid), 0.0, 1e-12) << c.a << " " << c.b;
}

class Composite : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TDataAstro* c : {&a, &b}) {
      c->obliquity = 23.44;
      for (TPlaneta& p : c->planetas) p.available = true;
    }
    a.geoLat = 40.0;
    b.geoLat = 50.0;
    a.geoLon = 3.7;
    b.geoLon = 58.4;
    a.mc = 60.0;
    b.mc = 100.0;
  }
  void set(int item, double lonA, double lonB, double latA = 0.0, double latB = 0.0) {
    a.planetas[item].lon = lonA;
    b.planetas[item].lon = lonB;
    a.planetas[item].lat = latA;
    b.planetas[item].lat = latB;
    a.planetas[item].speed = b.planetas[item].speed = 1.0;
  }
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataAstro a, b, out;
};

TEST_F(Composite, ItemsSitAtTheNearMidpoints) {
  for (int i = 0; i < kItemCount; ++i) set(i, 10.0, 20.0);
  set(0, 350.0, 20.0);               // across Aries 0: 5
  set(1, 100.0, 300.0, 5.0, -3.0);   // the short way round: 20, latitude 1
  set(2, 250.0, 70.0);               // exactly opposite: 90 after the first, 340
  a.planetas[15].available = false;  // Chiron missing in one chart
  ASSERT_TRUE(compositeChart(calc, a, b, 0, out));
  EXPECT_NEAR(out.planetas[0].lon, 5.0, 1e-12);
  EXPECT_EQ(out.planetas[0].sign, 1);
  EXPECT_NEAR(out.planetas[1].lon, 20.0, 1e-12);
  EXPECT_NEAR(out.planetas[1].lat, 1.0, 1e-12);
  EXPECT_NEAR(out.planetas[2].lon, 340.0, 1e-12);
  EXPECT_EQ(out.planetas[2].sign, 12);
  EXPECT_NEAR(out.planetas[5].lon, 15.0, 1e-12);
  EXPECT_FALSE(out.planetas[15].available);
  EXPECT_NEAR(out.geoLat, 45.0, 1e-12);
  EXPECT_NEAR(out.geoLon, 31.05, 1e-12);
}

TEST_F(Composite, CuspsRiseFromTheCompositeMcAtTheMeanLatitude) {
  for (int i = 0; i < kItemCount; ++i) set(i, 10.0, 20.0);
  ASSERT_TRUE(compositeChart(calc, a, b, 0, out));  // Placidus
  // MC halfway between 60 and 100; its right ascension is the ARMC.
  const double mc = 80.0, eps = 23.44 * kDeg, phi = 45.0 * kDeg;
  double armc = std::atan2(std::sin(mc * kDeg) * std::cos(eps), std::cos(mc * kDeg)) / kDeg;
  if (armc < 0) armc += 360.0;
  const double t = armc * kDeg;
  double asc =
      std::atan2(std::cos(t), -(std::sin(t) * std::cos(eps) + std::tan(phi) * std::sin(eps))) /
      kDeg;
  if (asc < 0) asc += 360.0;
  EXPECT_NEAR(out.armc, armc, 1e-9);
  EXPECT_NEAR(angleGap(out.casas[9].lon, mc), 0.0, 1e-7);
  EXPECT_NEAR(angleGap(out.casas[0].lon, asc), 0.0, 1e-7);
  EXPECT_NEAR(angleGap(out.asc, asc), 0.0, 1e-7);
  EXPECT_NEAR(angleGap(out.casas[3].lon, mc + 180.0), 0.0, 1e-7);
}

TEST(Davison, MidpointInTimeAndSpace) {
  // 1 Jan 2000 12:00 UT and 1 Jan 2010 0:00 UT; Madrid (3.7 W stored positive) and
  // Buenos Aires (58.38 W): the mean moment, latitude and longitude.
  const TDavisonPoint p = davisonPoint(2451545.0, 40.4, 3.7, 2455197.5, -34.6, 58.38);
  EXPECT_DOUBLE_EQ(p.jdUt, 2453371.25);
  EXPECT_NEAR(p.lat, 2.9, 1e-12);
  EXPECT_NEAR(p.lonWest, 31.04, 1e-12);
  // Tokyo (139.7 E, stored -139.7) and Honolulu (157.8 W): across the date line, 170.95 E.
  const TDavisonPoint q = davisonPoint(0, 35.7, -139.7, 0, 21.3, 157.8);
  EXPECT_NEAR(q.lonWest, -170.95, 1e-9);
}

TEST(Davison, ItsChartIsTheChartOfThatMoment) {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  TDataRegistro a, b, d;
  a.data.displayName = "Ana Pérez";
  b.data.displayName = "Juan Gil";
  a.evento.jd = 2447000.25;
  b.evento.jd = 2448000.75;
  a.lugar.lat = 40.0;
  a.lugar.lon = 3.0;
  b.lugar.lat = 42.0;
  b.lugar.lon = -2.0;
  setDavisonSubject(a, b, d);
  ASSERT_TRUE(calc.compute(d, 0));
  EXPECT_NEAR(d.evento.jd, 2447500.5, 1e-8);
  EXPECT_EQ(d.data.displayName, "Davison: Ana Pérez / Juan Gil");
  EXPECT_NEAR(d.astro().geoLat, 41.0, 1e-12);
  // The Sun straight from the ephemeris at the mean moment.
  std::array<double, 6> xx{};
  ASSERT_TRUE(ephemeris.calc(2447500.5 + ephemeris.deltaT(2447500.5), 0, kFlagSpeed, xx));
  EXPECT_NEAR(d.astro().planetas[0].lon, xx[0], 1e-6);
}

}  // namespace
