/*
 * Checks the angle helpers and the chart calculator, which reads the moment and place that at()
 * writes into the subject and fills the subject's astro() block with a Julian day, positions,
 * ARMC, cusps and derived points for a given house system index. Each test shares one ephemeris,
 * one message recorder, one calculator and one subject, so a later compute overwrites what the
 * earlier one left. Settings made through setSiderealTimeMode or setHousePlacement hold for every
 * compute after them. Failures show up both in compute's bool result and as entries in
 * messages.shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/RecordedMessages.h"
#include "core/Angles.h"
#include "core/ChartCalc.h"
#include "core/Ephemeris.h"
#include "core/HouseSystems.h"
#include "tests/core/AllocationCounter.h"
#include "tests/core/ChartTestSupport.h"

using namespace morvelt;
using morvelt::test::angleDiff;
using morvelt::test::kTenthArcSecond;

namespace {

// Julian day of 0h UT on 1 Jan 1800 and on 30 Dec 1899 (Meeus' tables).
constexpr double kJd1800 = 2378496.5;
// The later cases use this as the zero of the day numbers, so every 1800 date has a negative day
// number.
constexpr double kJd18991230 = 2415018.5;

// calc is built from references to ephemeris and messages; members are initialised in declaration
// order, so both must stay declared above it.
class ChartCalcTest : public ::testing::Test {
 protected:
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro subject;

  // tz is in hours east of Greenwich and is subtracted from the clock time; with gmt set, the
  // clock time is already UT and tz is ignored.
  void at(const TCivilDateTime& local, double tz, bool gmt, double lat = 40.4168,
          double lonEast = -3.7038) {
    test::setMoment(subject, local, tz, gmt, lat, lonEast);
  }
};

// Results lie in (0, 360] and are never exactly zero. Values within a thousandth of a degree of a
// multiple of 360 become 0.00001, so -0.0009 gives 0.00001 while -0.002 gives 359.998. Note that
// -360 gives 360, whereas 360 and 720 give 0.00001.
TEST(Angles, NormNeverGivesZero) {
  struct Case {
    double in, out;
  };
  const Case cases[] = {{0.0, 0.00001},  {0.0005, 0.00001}, {-0.0009, 0.00001}, {360.0, 0.00001},
                        {-360.0, 360.0}, {-30.0, 330.0},    {725.0, 5.0},       {-725.0, 355.0},
                        {359.5, 359.5},  {-0.002, 359.998}, {720.0, 0.00001}};
  for (const Case& c : cases) EXPECT_NEAR(normAngle(c.in), c.out, 1e-9) << c.in;
}

// The first argument acts as x and the second as y, so (1, -1) is 315 rather than -45. On the y
// axis the result stays signed: (0, -2) gives -90, not 270, and (0, 0) gives 0.
TEST(Angles, FullTurnArctangentFollowsTheQuadrants) {
  EXPECT_NEAR(atan2Full(1, 1) * kRadToDeg, 45.0, 1e-12);
  EXPECT_NEAR(atan2Full(-1, 1) * kRadToDeg, 135.0, 1e-12);
  EXPECT_NEAR(atan2Full(-1, -1) * kRadToDeg, 225.0, 1e-12);
  EXPECT_NEAR(atan2Full(1, -1) * kRadToDeg, 315.0, 1e-12);
  EXPECT_NEAR(atan2Full(0, 2) * kRadToDeg, 90.0, 1e-12);
  EXPECT_NEAR(atan2Full(0, -2) * kRadToDeg, -90.0, 1e-12);
  EXPECT_EQ(atan2Full(0, 0), 0.0);
}

// Values outside [-1, 1] are mirrored back across the bound, so 1.2 becomes 2 - 1.2 = 0.8 and
// -1.25 becomes -0.75.
TEST(Angles, FoldingKeepsArcsineArgumentsInRange) {
  EXPECT_DOUBLE_EQ(foldUnit(0.3), 0.3);
  EXPECT_NEAR(foldUnit(1.2), 0.8, 1e-12);
  EXPECT_NEAR(foldUnit(-1.25), -0.75, 1e-12);
  EXPECT_DOUBLE_EQ(foldUnit(1.0), 1.0);
}

// 2448028.5 is 0h of 17 May 1990, so 08:30 UT adds 8.5/24 of a day whatever tz holds.
TEST_F(ChartCalcTest, GmtEventIgnoresItsZone) {
  at({1990, 5, 17, 8, 30, 0, 0}, 0.0, true);
  calc.compute(subject, 0);
  const double jd = subject.evento.jd;
  const double moon = subject.astro().planetas[kLuna].lon;
  subject.evento.tz = 7.5;
  calc.compute(subject, 0);
  EXPECT_EQ(subject.evento.jd, jd);
  EXPECT_EQ(subject.astro().planetas[kLuna].lon, moon);
  EXPECT_NEAR(jd, 2448028.5 + 8.5 / 24.0, 1e-9);
}

// UT is local time minus tz. For example, 00:30 on 2 Jan 1800 at tz 1 becomes 23:30 on 1 Jan, and
// 06:30 at tz 5.75 becomes 00:45, which is 0.75/24.
TEST_F(ChartCalcTest, ZoneIsSubtractedEvenBeforeDayZero) {
  struct Case {
    TCivilDateTime local;
    double tz;
    double jdUt;
  };
  const Case cases[] = {
      // the hour goes back to 11:00 UT, not forward to 13:00
      {{1800, 1, 1, 12, 0, 0, 0}, 1.0, kJd1800 + 11.0 / 24.0},
      // crossing midnight backwards on a negative day number
      {{1800, 1, 2, 0, 30, 0, 0}, 1.0, kJd1800 + 23.5 / 24.0},
      // crossing midnight forwards (west of Greenwich) on a negative day number
      {{1800, 1, 1, 22, 0, 0, 0}, -5.0, kJd1800 + 1.0 + 3.0 / 24.0},
      // 30 Dec 1899 itself, whose day number lies between 0 and 1
      {{1899, 12, 30, 6, 0, 0, 0}, 2.0, kJd18991230 + 4.0 / 24.0},
      // and the day before it, across day zero
      {{1899, 12, 30, 1, 0, 0, 0}, 3.0, kJd18991230 - 2.0 / 24.0},
      {{1985, 7, 14, 14, 0, 0, 0}, -3.0, 2446260.5 + 17.0 / 24.0},
      {{1958, 5, 29, 6, 30, 0, 0}, 5.75, 2436352.5 + 0.75 / 24.0},
  };
  for (const Case& c : cases) {
    at(c.local, c.tz, false);
    calc.compute(subject, 0);
    EXPECT_NEAR(subject.evento.jd, c.jdUt, 1e-8) << c.local.year << "-" << c.local.day;
  }
  // Shifting across midnight or across day zero must not produce any message.
  EXPECT_TRUE(messages.shown.empty());
}

// Switching to mean sidereal time moves the ARMC by exactly the equation of the equinoxes.
TEST_F(ChartCalcTest, MeanSiderealTimeMovesArmcByTheEquationOfTheEquinoxes) {
  at({1987, 4, 10, 19, 21, 0, 0}, 0.0, true);
  calc.compute(subject, 0);
  const double apparent = subject.astro().armc;
  calc.setSiderealTimeMode(TSiderealTimeMode::kMean);
  calc.compute(subject, 0);
  const double mean = subject.astro().armc;

  std::array<double, 6> nut{};
  // The ephemeris is asked at UT plus Delta T, which is stored in seconds, hence the division by
  // 86400.
  ASSERT_TRUE(ephemeris.calc(subject.evento.jd + subject.astro().deltaT / 86400.0,
                             kBodyEclipticNutation, 0, nut));
  // Meeus, example 12.b: the equation of the equinoxes is dpsi * cos(eps), here -0.2317 s; the
  // library's nutation and sidereal-time models differ from his by a few milliseconds.
  const double equation = nut[2] * std::cos(nut[0] * kDegToRad);
  // One degree of ARMC is 240 seconds of time (86400 / 360), so a 5 ms tolerance is 0.005/240 of a
  // degree.
  EXPECT_NEAR(angleDiff(apparent, mean), equation, 0.005 / 240.0);
  EXPECT_NEAR(angleDiff(apparent, mean) * 240.0, -0.2317, 0.005);  // seconds of time
}

// Each derived point takes its longitude from its source and carries no latitude. Its sign is
// floor(lon/30)+1, so 95 degrees is sign 4, and its RA and declination are those of an ecliptic
// point.
TEST_F(ChartCalcTest, DerivedItemsFollowTheirSources) {
  at({2003, 11, 9, 1, 13, 0, 0}, -3.0, false, -34.6, -58.4);
  ASSERT_TRUE(calc.compute(subject, 3));
  const auto& it = subject.astro().planetas;
  const double asc = subject.astro().asc;
  const double eps = subject.astro().obliquity;
  struct Case {
    int item;
    double lon;
    int dir;
  };
  const Case cases[] = {
      {kTierra, it[kSol].lon + 180.0, 1},
      {kNodoSur, it[kNodo].lon + 180.0, -1},
      {kNodoSurV, it[kNodoV].lon + 180.0, it[kNodoV].dir},
      {kPriapo, it[kLilith].lon + 180.0, it[kLilith].dir},
      {kPriapoV, it[kLilithV].lon + 180.0, it[kLilithV].dir},
      {kParteFortuna, asc - it[kSol].lon + it[kLuna].lon, 1},
      {kParteEspiritu, it[kSol].lon + asc - it[kLuna].lon, 1},
  };
  for (const Case& c : cases) {
    const TPlaneta& p = it[c.item];
    SCOPED_TRACE(itemName(c.item));
    EXPECT_NEAR(angleDiff(p.lon, c.lon), 0.0, 1e-9);
    EXPECT_GT(p.lon, 0.0);
    EXPECT_LE(p.lon, 360.0);
    EXPECT_EQ(p.lat, 0.0);
    EXPECT_EQ(p.dir, c.dir);
    EXPECT_EQ(p.sign, static_cast<int>(p.lon / 30.0) + 1);
    // on the ecliptic: sin(decl) = sin(eps) sin(lon), tan(ra) = cos(eps) tan(lon)
    const double l = p.lon * kDegToRad, e = eps * kDegToRad;
    EXPECT_NEAR(p.decl, std::asin(std::sin(e) * std::sin(l)) * kRadToDeg, 1e-9);
    EXPECT_NEAR(angleDiff(p.ra, std::atan2(std::cos(e) * std::sin(l), std::cos(l)) * kRadToDeg),
                0.0, 1e-9);
  }
  EXPECT_EQ(asc, subject.astro().casas[0].lon);
}

// The ids must form a permutation of 0..kClassicalCount-1, and their longitudes must never
// decrease along the list.
TEST_F(ChartCalcTest, ClassicalPlanetsAreListedInZodiacOrder) {
  at({1977, 3, 4, 10, 0, 0, 0}, 1.0, false);
  calc.compute(subject, 0);
  const auto& order = subject.astro().classicalOrder;
  std::array<bool, kClassicalCount> seen{};
  for (int i = 0; i < kClassicalCount; ++i) {
    ASSERT_GE(order[i].id, 0);
    ASSERT_LT(order[i].id, kClassicalCount);
    seen[order[i].id] = true;
    EXPECT_EQ(order[i].value, subject.astro().planetas[order[i].id].lon);
    if (i > 0) {
      EXPECT_LE(order[i - 1].value, order[i].value);
    }
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

// At latitude 70, Placidus (0) silently yields Porphyry cusps. Asking for Porphyry directly gives
// identical cusps without the fallback flag.
TEST_F(ChartCalcTest, PolarPlacidusFallsBackToPorphyryAndSaysSo) {
  at({2001, 2, 3, 12, 0, 0, 0}, 1.0, false, 70.0, 25.0);
  ASSERT_TRUE(calc.compute(subject, 0));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(subject.astro().houseSystemRequested, 0);
  EXPECT_EQ(subject.astro().houseSystemUsed, houseSystemByName("Porphyrius"));
  EXPECT_TRUE(subject.astro().houseSystemFellBack());
  std::array<double, kHouseCount> fallback{};
  for (int h = 0; h < kHouseCount; ++h) fallback[h] = subject.astro().casas[h].lon;

  ASSERT_TRUE(calc.compute(subject, houseSystemByName("Porphyrius")));
  for (int h = 0; h < kHouseCount; ++h) EXPECT_EQ(subject.astro().casas[h].lon, fallback[h]);
  EXPECT_FALSE(subject.astro().houseSystemFellBack());

  // Koch in the south polar circle, and a system the library builds there (no fallback)
  at({2001, 2, 3, 12, 0, 0, 0}, 1.0, false, -70.0, 25.0);
  // At -70, request 1 ends with system 2 used, while request 3 is kept as asked.
  calc.compute(subject, 1);
  EXPECT_EQ(subject.astro().houseSystemUsed, 2);
  calc.compute(subject, 3);
  EXPECT_EQ(subject.astro().houseSystemUsed, 3);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChartCalcTest, EphemerisRangeErrorMarksOnlyTheBodiesItHits) {
  // Chiron's ephemeris ends in 4650; the planets still come from the data files (or the
  // analytical theory) at the start of the year 5000.
  at({5000, 6, 1, 12, 0, 0, 0}, 0.0, true);
  // Only Chiron fails at year 5000: compute returns false and exactly one error message is shown.
  // The rfind(..., 0) == 0 test checks that the message text begins with the given prefix.
  EXPECT_FALSE(calc.compute(subject, 0));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, TMessageKind::kError);
  EXPECT_EQ(messages.shown[0].text.rfind("Calc Astronomia Planets\r\rSin posición para Quirón", 0),
            0u)
      << messages.shown[0].text;
  EXPECT_FALSE(ephemeris.lastError().empty());
  EXPECT_FALSE(subject.astro().planetas[kQuiron].available);
  EXPECT_EQ(subject.astro().planetas[kQuiron].lon, 0.0);
  for (int i = 0; i <= kLilithV; ++i) EXPECT_TRUE(subject.astro().planetas[i].available) << i;

  // the next chart in range has every position again
  messages.shown.clear();
  // Recomputing in range resets the availability flags, so none stay set from the failed chart.
  at({2000, 6, 1, 12, 0, 0, 0}, 0.0, true);
  EXPECT_TRUE(calc.compute(subject, 0));
  EXPECT_EQ(subject.astro().unavailableCount(), 0);
}

// A NaN date makes compute stop early with the variables message and leave jd and Delta T at zero.
TEST_F(ChartCalcTest, UnreadableDateShowsTheVariablesBoxAndGoesOn) {
  subject.evento.dateEvento = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(calc.compute(subject, 0));
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown[0].text, "Calc Astronomia Variables");
  EXPECT_EQ(subject.evento.jd, 0.0);
  EXPECT_EQ(subject.astro().deltaT, 0.0);
}

TEST_F(ChartCalcTest, UnknownHouseSystemShowsTheDetailBoxAndKeepsTheCusps) {
  at({2010, 10, 10, 10, 10, 0, 0}, 2.0, false);
  calc.compute(subject, 4);
  const double cusp5 = subject.astro().casas[4].lon;
  // kHouseSystemCount is one past the last valid system, so compute fails and leaves the cusps
  // from the call with 4. The bad request is still recorded, and 4 stays as the system used.
  EXPECT_FALSE(calc.compute(subject, kHouseSystemCount));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Calc Astronomia(EventData) Detail");
  EXPECT_EQ(subject.astro().casas[4].lon, cusp5);
  EXPECT_EQ(subject.astro().houseSystemRequested, kHouseSystemCount);
  EXPECT_EQ(subject.astro().houseSystemUsed, 4);
}

TEST_F(ChartCalcTest, EveryChartGoesThroughTheHousePlacementItWasGiven) {
  at({1999, 8, 11, 12, 0, 0, 0}, 2.0, false, 48.1, 11.6);
  // kArmcAscSystem fills the mundane positions even with no placement set; the house texts stay
  // empty until one is given.
  calc.compute(subject, kArmcAscSystem);
  // without a placement: mundane positions, but no house texts
  EXPECT_EQ(subject.astro().mundaneDone, 1);
  EXPECT_TRUE(subject.astro().planetas[kSol].occupied.empty());

  THousePlacement placement;
  placement.matrix = rulershipMatrix(kDefaultRulershipSystem);
  placement.orb = 3.0;
  calc.setHousePlacement(placement);
  calc.compute(subject, kArmcAscSystem);
  // The expected texts come from running placeHouses on a copy of the computed chart.
  TDataAstro expected;
  expected.assignValues(subject.astro());
  placeHouses(expected, placement);
  for (int i = 0; i < kItemCount; ++i) {
    EXPECT_FALSE(subject.astro().planetas[i].occupied.empty()) << i;
    EXPECT_EQ(subject.astro().planetas[i].occupied, expected.planetas[i].occupied) << i;
    EXPECT_EQ(subject.astro().planetas[i].ruled, expected.planetas[i].ruled) << i;
  }
  // Under any other system the speculum still has its mundane values; the houses follow the
  // longitudes.
  calc.compute(subject, 0);
  EXPECT_EQ(subject.astro().mundaneDone, 1);
  EXPECT_FALSE(subject.astro().planetas[kSol].half.empty());
}

// Moving the place 15 degrees east, stored as -15, must advance the ARMC by 15 degrees.
TEST_F(ChartCalcTest, StoredLongitudeIsWestPositive) {
  // the same moment seen 15 degrees further east has its ARMC 15 degrees further on
  at({2020, 3, 1, 0, 0, 0, 0}, 0.0, true, 10.0, 0.0);
  calc.compute(subject, 0);
  const double greenwich = subject.astro().armc;
  subject.lugar.lon = -15.0;  // 15 degrees east
  calc.compute(subject, 0);
  EXPECT_NEAR(angleDiff(subject.astro().armc, greenwich), 15.0, 1e-9);
  EXPECT_EQ(subject.astro().geoLon, -15.0);
  EXPECT_EQ(subject.astro().geoLat, 10.0);
}

// bodyPosition treats its day as UT, so it must match the chart's own position. motion is 0 for
// the Moon here and -1 for retrograde Jupiter.
TEST_F(ChartCalcTest, BodyPositionTakesTheMomentAsUniversalTime) {
  at({1985, 7, 14, 17, 0, 0, 0}, 0.0, true, -34.6, -58.4);
  calc.compute(subject, 0);
  const TBodyPosition moon = calc.bodyPosition(1, subject.evento.dateEvento);
  ASSERT_TRUE(moon.ok);
  EXPECT_EQ(moon.lon, subject.astro().planetas[kLuna].lon);
  EXPECT_EQ(moon.motion, 0);
  // Jupiter was retrograde then (swetest: speed -0.1102062)
  const TBodyPosition jupiter = calc.bodyPosition(5, subject.evento.dateEvento);
  EXPECT_NEAR(jupiter.lon, 314.5942778, kTenthArcSecond);
  EXPECT_EQ(jupiter.motion, -1);
}

// 14:00 at tz -3 is 17:00 UT. isUT adds Delta T to that, while isGMT takes 14:00 as UT, which is 3
// hours earlier.
TEST_F(ChartCalcTest, EventEphemerisDayAddsDeltaTOnlyForUniversalTime) {
  TEvento e;
  e.dateEvento = encodeDayNumber({1985, 7, 14, 14, 0, 0, 0});
  e.tz = -3.0;
  e.isUT = 1;
  const double ut = 2446260.5 + 17.0 / 24.0;
  // swetest: Delta T 54.6306111 s at that moment
  EXPECT_NEAR(calc.eventEphemerisDay(e), ut + 54.6306111 / 86400.0, 1e-8);
  e.isUT = 0;
  EXPECT_NEAR(calc.eventEphemerisDay(e), ut, 1e-9);
  e.isGMT = 1;
  EXPECT_NEAR(calc.eventEphemerisDay(e), ut - 3.0 / 24.0, 1e-9);
}

// The first two computes take the one-time costs of opening files and building the speculum, so
// the counted window holds only the 300 steps of 0.37 days that cycle through every house system.
TEST_F(ChartCalcTest, RecomputingAChartAllocatesNothing) {
  THousePlacement placement;
  placement.matrix = rulershipMatrix(kDefaultRulershipSystem);
  placement.orb = 2.0;
  calc.setHousePlacement(placement);
  at({1990, 1, 1, 0, 0, 0, 0}, 1.0, false, 52.5, 13.4);
  calc.compute(subject, 0);  // the library opens its files on first use
  calc.compute(subject, kArmcAscSystem);
  const auto before = test::allocationCount();
  for (int step = 0; step < 300; ++step) {
    subject.evento.dateEvento = addDays(subject.evento.dateEvento, 0.37);
    calc.compute(subject, step % kHouseSystemCount);
  }
  EXPECT_EQ(test::allocationCount() - before, 0);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace

namespace {

// Every requested system, including 8 itself, ends up using the Axial cusps at either pole. The
// Ascendant must equal the first cusp and never be 0, and all cusps must be finite and positive at
// each of the four hours.
TEST_F(ChartCalcTest, AtTheGeographicPolesTheAscendantComesFromTheAxialCusps) {
  struct Case {
    double lat;
    int system;
    int used;
  };
  // At a pole the horizon is the equator and no system finds an Ascendant; the library then
  // answers 0 or 180 whatever the time. The Axial cusps need the meridian only.
  const Case cases[] = {{90.0, 0, 8}, {-90.0, 0, 8}, {90.0, 3, 8}, {-90.0, 5, 8}, {90.0, 8, 8}};
  for (const Case& k : cases) {
    for (int hour : {0, 6, 12, 18}) {
      at({2000, 3, 20, hour, 0, 0, 0}, 0.0, true, k.lat, 0.0);
      EXPECT_TRUE(calc.compute(subject, k.system));
      const TDataAstro& c = subject.astro();
      EXPECT_EQ(c.houseSystemRequested, k.system);
      EXPECT_EQ(c.houseSystemUsed, k.used);
      EXPECT_EQ(c.houseSystemFellBack(), k.system != k.used);
      EXPECT_NE(c.asc, 0.0) << k.lat << " " << hour;
      EXPECT_EQ(c.asc, c.casas[0].lon);
      for (const TCasa& h : c.casas) EXPECT_TRUE(std::isfinite(h.lon) && h.lon > 0.0);
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
