// The two ARMC house systems and the mundane positions, against values worked out here from
// spherical trigonometry, independently of the engine's own helpers. The ARMC and obliquity the
// engine found are used as inputs; both are checked against swetest in ChartAccuracyTest.

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <ostream>
#include <string>

#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/Ephemeris.h"
#include "core/HouseSystems.h"
#include "tests/core/ChartTestSupport.h"

using namespace morvelt;
using morvelt::test::angleDiff;

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

double mod360(double x) {
  x = std::fmod(x, 360.0);
  return x < 0 ? x + 360.0 : x;
}

// Ecliptic point whose oblique ascension under a pole of tangent k*tan(lat) is h: the classical
// tan(lon) = sin h / (cos e cos h - sin e tan P). Inside the polar circle the pole's tangent is
// taken as k*cot(lat)*cot(e)^2 instead, so that sin e tan P = k cot(lat) cos(e)^2 / sin e.
double poleCusp(double h, double k, double lat, double e) {
  const double sinETanP = lat < 90.0 - e ? std::sin(e * kRad) * k * std::tan(lat * kRad)
                                         : k * std::cos(e * kRad) * std::cos(e * kRad) /
                                               (std::tan(lat * kRad) * std::sin(e * kRad));
  return mod360(std::atan2(std::sin(h * kRad), std::cos(e * kRad) * std::cos(h * kRad) - sinETanP) /
                kRad);
}

struct Place {
  const char* name;
  TCivilDateTime local;
  double tz, lat, lonEast;
};

// Among them a southern place, and one inside the arctic circle.
const Place kPlaces[] = {
    {"Mexico", {1932, 3, 1, 16, 20, 0, 0}, -6.0, 19.4326, -99.1332},
    {"Oslo", {2015, 3, 20, 10, 46, 0, 0}, 1.0, 59.9139, 10.7522},
    {"Santiago", {1872, 9, 18, 12, 0, 0, 0}, -4.75, -33.4489, -70.6693},
    {"Tromso", {1995, 1, 10, 10, 0, 0, 0}, 1.0, 69.6492, 18.9553},
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

class ArmcHouses : public ::testing::TestWithParam<Place> {
 protected:
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro subject;

  void SetUp() override {
    const Place& p = GetParam();
    test::setMoment(subject, p.local, p.tz, false, p.lat, p.lonEast);
  }
};

TEST_P(ArmcHouses, EclipticSystemCarriesTheDivisionsThroughPoles) {
  ASSERT_TRUE(calc.compute(subject, kArmcEclipticSystem));
  const TDataAstro& c = subject.astro();
  const double lat = GetParam().lat;
  const double e = c.obliquity;
  if (std::fabs(lat) >= 90.0 - e) {
    // Inside the polar circles the poles miss the horizon: Porphyry stands in, and says so.
    EXPECT_EQ(c.houseSystemUsed, houseSystemByLetter('O'));
    EXPECT_TRUE(c.houseSystemFellBack());
    return;
  }
  // house, offset of its division from the ARMC, share of the pole
  const struct {
    int house;
    double offset, k;
  } rows[] = {{10, 0, 0.0}, {11, 30, 1.0 / 3}, {12, 60, 2.0 / 3},
              {1, 90, 1.0}, {2, 120, 2.0 / 3}, {3, 150, 1.0 / 3}};
  for (const auto& r : rows) {
    const double cusp = poleCusp(c.armc + r.offset, r.k, lat, e);
    EXPECT_NEAR(angleDiff(c.casas[r.house - 1].lon, cusp), 0.0, 1e-9) << "house " << r.house;
    const int opposite = (r.house + 5) % 12;  // slot of the house six further on
    EXPECT_NEAR(angleDiff(c.casas[opposite].lon, cusp + 180.0), 0.0, 1e-9)
        << "house " << opposite + 1;
    EXPECT_EQ(c.casas[r.house - 1].sign, static_cast<int>(c.casas[r.house - 1].lon / 30.0));
  }
  // The full pole is the horizon: cusp 1 is the Ascendant.
  EXPECT_NEAR(angleDiff(c.asc, c.casas[0].lon), 0.0, 1e-7);
  EXPECT_EQ(c.houseSystemUsed, kArmcEclipticSystem);
  // The speculum's mundane values are there under every system.
  EXPECT_EQ(c.mundaneDone, 1);
}

TEST_P(ArmcHouses, AscSystemShowsTheDivisionsButKeepsThePoleAscendant) {
  ASSERT_TRUE(calc.compute(subject, kArmcAscSystem));
  const TDataAstro& c = subject.astro();
  for (int h = 1; h <= 12; ++h) {
    const double division = mod360(c.armc + 30.0 * (h - 10));
    EXPECT_NEAR(angleDiff(c.casas[h - 1].lon, division), 0.0, 1e-9) << "house " << h;
  }
  // cusps 10, 11, 12, 1 lie exactly 0, 30, 60, 90 degrees after the ARMC
  EXPECT_NEAR(angleDiff(c.casas[0].lon, c.armc), 90.0, 1e-9);
  // The Ascendant is the horizon's, as the library gives it; outside the polar circles that is
  // the full pole's cusp.
  double cusps[13];
  double ascmc[10];
  swe_houses_armc(c.armc, GetParam().lat, c.obliquity, 'O', cusps, ascmc);
  EXPECT_NEAR(angleDiff(c.asc, ascmc[0]), 0.0, 1e-9);
  if (std::fabs(GetParam().lat) < 90.0 - c.obliquity) {
    EXPECT_NEAR(angleDiff(c.asc, poleCusp(c.armc + 90.0, 1.0, GetParam().lat, c.obliquity)), 0.0,
                1e-7);
  }
  EXPECT_GT(std::fabs(angleDiff(c.asc, c.casas[0].lon)), 0.01);
  EXPECT_EQ(c.houseSystemUsed, kArmcAscSystem);
}

// Mundane position of an item straight from its hour angle: above the horizon when its distance
// from the upper meridian is within the diurnal semi-arc.
TEST_P(ArmcHouses, MundanePositionsFollowHourAngleAndSemiArc) {
  ASSERT_TRUE(calc.compute(subject, kArmcAscSystem));
  const TDataAstro& c = subject.astro();
  ASSERT_EQ(c.mundaneDone, 1);
  const double lat = GetParam().lat;
  int checked = 0;
  for (const TPlaneta& p : c.planetas) {
    SCOPED_TRACE(itemName(p.index));
    const double x = std::tan(lat * kRad) * std::tan(p.decl * kRad);
    if (std::fabs(x) >= 1.0) continue;  // never rises or never sets
    const double ad = std::asin(x) / kRad;
    const double east = mod360(p.ra - c.armc);  // 0..180: rising side
    const bool rising = east < 180.0;
    const double upperDistance = rising ? east : 360.0 - east;
    if (std::fabs(upperDistance - (90.0 + ad)) < 1.5) continue;  // too near the horizon
    const bool above = upperDistance <= 90.0 + ad;
    const double md = above ? upperDistance : 180.0 - upperDistance;
    const double sa = above ? 90.0 + ad : 90.0 - ad;
    const int quadrant = above ? (rising ? 1 : 4) : (rising ? 2 : 3);
    const double pole = std::atan(std::tan(lat * kRad) * md / sa) / kRad;
    const double adPole = std::asin(std::tan(pole * kRad) * std::tan(p.decl * kRad)) / kRad;

    EXPECT_EQ(p.quadrant, quadrant);
    EXPECT_NEAR(p.meridianDistance, md, 1e-9);
    EXPECT_NEAR(p.ascensionalDifference, ad, 1e-9);
    EXPECT_NEAR(p.semiArc, sa, 1e-9);
    EXPECT_NEAR(p.quadrantProportion, md / sa * 90.0, 1e-9);
    EXPECT_NEAR(p.poleHeight, pole, 1e-9);
    EXPECT_NEAR(p.ascDiffUnderPole, adPole, 1e-9);
    EXPECT_EQ(p.half, rising ? "AO" : "DO");
    EXPECT_NEAR(p.obliqueAscension, rising ? p.ra - adPole : p.ra + adPole, 1e-9);
    ++checked;
  }
  EXPECT_GE(checked, 10);  // most items, even at 70 degrees north
}

INSTANTIATE_TEST_SUITE_P(Places, ArmcHouses, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& info) {
                           return std::string(info.param.name);
                         });

// A winter morning far north: the Sun is still below the horizon although it is nearer the
// meridian than the horizon point in right ascension.
TEST(MundanePositions, ItemBelowTheHorizonNearTheMeridianSettlesInItsQuadrant) {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  TDataRegistro s;
  test::setMoment(s, {2015, 12, 21, 9, 20, 0, 0}, 1.0, false, 59.9139, 10.7522);
  ASSERT_TRUE(calc.compute(s, kArmcAscSystem));
  const TPlaneta& sun = s.astro().planetas[kSol];
  const double east = mod360(sun.ra - s.astro().armc);
  ASSERT_LT(east, 45.0);                                    // nearer the MC than the Ascendant...
  ASSERT_GT(east, 90.0 + sun.ascensionalDifference + 1.0);  // ...yet not risen
  EXPECT_EQ(sun.quadrant, 2);
  EXPECT_NEAR(sun.meridianDistance, 180.0 - east, 1e-9);
  EXPECT_NEAR(sun.semiArc, 90.0 - sun.ascensionalDifference, 1e-9);
  EXPECT_LT(sun.quadrantProportion, 90.0);
}

}  // namespace
