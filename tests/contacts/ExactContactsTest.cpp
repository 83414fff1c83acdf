// Planet contacts against crossings found by plain bisection on swe_calc_ut (BisectionReference.h):
// the same crossings, none dropped near a station, none made up where a station only touches
// the target, each within a second of the reference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "analysis/search/ContactSearch.h"
#include "core/Ephemeris.h"
#include "tests/contacts/BisectionReference.h"

namespace morvelt {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

double jd(int y, int m, int d, double hour = 0.0) { return swe_julday(y, m, d, hour, SE_GREG_CAL); }

// The largest difference met, in seconds: reported with the test's results (XML output).
double gMaxError = 0.0;

void expectSameCrossings(const std::vector<TCrossing>& found, const std::vector<double>& expected,
                         const std::string& what) {
  ASSERT_EQ(found.size(), expected.size()) << what;
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_NEAR(found[i].jdUt, expected[i], kSecond) << what << " #" << i;
    gMaxError = std::max(gMaxError, std::fabs(found[i].jdUt - expected[i]) * 86400.0);
  }
}

struct TRangeCase {
  const char* what;
  int body;
  double target;
  int firstYear, lastYear;
  double referenceStep;  // days between the reference's samples
  int handCount;         // contacts counted by hand from an almanac; -1 when not counted
};

const TRangeCase kRanges[] = {
    {"Sun to 100, one a year", 0, 100.0, 2020, 2021, 2.0, 2},
    {"Sun to 281, early in January: the first days count", 0, 281.0, 2024, 2024, 2.0, -1},
    {"Moon to 0.3 (wrapped distance)", 1, 0.3, 2023, 2023, 0.25, 13},
    {"Moon to 359.7", 1, 359.7, 2023, 2023, 0.25, -1},
    {"Moon to 0", 1, 0.0, 2023, 2023, 0.25, -1},
    {"Mercury to 20 Aries, through the April 2024 loop", 2, 20.0, 2024, 2024, 0.05, 3},
    {"Venus to 20 Leo, through the 2023 loop", 3, 140.0, 2023, 2023, 0.1, 3},
    {"Mars to 0 Leo, through the 2024-25 loop", 4, 120.0, 2024, 2025, 0.2, 3},
    {"Jupiter to 10 Taurus", 5, 40.0, 2023, 2023, 0.5, -1},
    {"Saturn to 15 Pisces, three passes in 2024-25", 6, 345.0, 2024, 2025, 0.5, 3},
    {"Neptune to 0 Aries, 2025-26", 8, 0.0, 2025, 2026, 1.0, 3},
    {"Neptune to 25 Pisces over a decade", 8, 355.0, 2020, 2030, 1.0, -1},
    {"Pluto to 29.6 Capricorn", 9, 299.6, 2022, 2024, 1.0, -1},
};

TEST(ExactContacts, RangesGiveEveryCrossingOfTheReferenceToTheSecond) {
  TEphemeris eph;
  for (const TRangeCase& c : kRanges) {
    TBodyLongitude planet(eph, c.body);
    const TCrossings found = rangeContacts(planet, c.target, c.firstYear, c.lastYear);
    ASSERT_TRUE(found.complete()) << c.what;
    const auto expected = reference::crossings(c.body, c.target, jd(c.firstYear, 1, 1),
                                               jd(c.lastYear + 1, 1, 1), c.referenceStep);
    expectSameCrossings(found.crossings, expected, c.what);
    if (c.handCount >= 0) {
      EXPECT_EQ(int(expected.size()), c.handCount) << c.what;
    }
  }
  RecordProperty("max_error_seconds", std::to_string(gMaxError));
}

TEST(ExactContacts, AContactOnTheFirstDayOfTheSpanIsListed) {
  TEphemeris eph;
  TBodyLongitude sun(eph, 0);
  // The Sun's place at 05:00 UT on the first day of the span (it comes back on 31 December).
  const double target = reference::longitudeUt(0, jd(2024, 1, 1, 5.0));
  const TCrossings found = rangeContacts(sun, target, 2024, 2024);
  ASSERT_FALSE(found.crossings.empty());
  EXPECT_NEAR(found.crossings[0].jdUt, jd(2024, 1, 1, 5.0), kSecond);
}

// Stations: a target one arc second short of where the planet turns is crossed twice close
// together; one arc second beyond it is never reached, whatever a 1" threshold would say.
struct TStationCase {
  const char* what;
  int body;
  double from, to;    // days around the station
  double halfWindow;  // days searched on each side of it: the loop, not the next pass
  double referenceStep;
};

TEST(ExactContacts, StationsNearTheTargetGiveTwoCrossingsOrNone) {
  const TStationCase cases[] = {
      {"Mercury turning back, April 2024", 2, jd(2024, 3, 25), jd(2024, 4, 8), 10.0, 0.005},
      {"Saturn turning back, June 2024", 6, jd(2024, 6, 15), jd(2024, 7, 15), 60.0, 0.05},
      {"Saturn turning forward, November 2024", 6, jd(2024, 11, 1), jd(2024, 12, 1), 60.0, 0.05},
      {"Pluto turning back, May 2023", 9, jd(2023, 4, 15), jd(2023, 5, 15), 60.0, 0.1},
  };
  TEphemeris eph;
  for (const TStationCase& c : cases) {
    const double s = reference::station(c.body, c.from, c.to);
    const double turn = reference::longitudeUt(c.body, s);
    // Before a retrograde station the planet is moving forward and turns at its largest
    // longitude; before a direct one, at its smallest.
    const double inward = reference::speedUt(c.body, c.from) > 0.0 ? -1.0 : 1.0;
    const double arcSecond = 1.0 / 3600.0;
    const double shortOf = turn + inward * arcSecond, beyond = turn - inward * arcSecond;
    const double a = s - c.halfWindow, b = s + c.halfWindow;
    TBodyLongitude planet(eph, c.body);
    const TCrossings twice = findCrossings(planet, a, b, {shortOf});
    const TCrossings never = findCrossings(planet, a, b, {beyond});
    const auto expectedTwice = reference::crossings(c.body, shortOf, a, b, c.referenceStep);
    EXPECT_EQ(expectedTwice.size(), 2u) << c.what;
    expectSameCrossings(twice.crossings, expectedTwice, std::string(c.what) + ", 1\" short");
    EXPECT_TRUE(never.crossings.empty()) << c.what << ", 1\" beyond";
    EXPECT_TRUE(reference::crossings(c.body, beyond, a, b, c.referenceStep).empty()) << c.what;
  }
  RecordProperty("max_error_seconds", std::to_string(gMaxError));
}

TEST(ExactContacts, NextAndPreviousGiveTheNearestContactStrictlyAfterOrBefore) {
  TEphemeris eph;
  TBodyLongitude sun(eph, 0);
  // The Sun reaches 100 degrees less than a day after the start (at 09:19:54 UT on 1 July
  // 2020): the very next contact.
  const TCrossings next = nearestContact(sun, 100.0, jd(2020, 6, 30, 12.0), +1);
  ASSERT_EQ(next.crossings.size(), 1u);
  const auto sunRef = reference::crossings(0, 100.0, jd(2020, 6, 30, 12.0), jd(2020, 7, 3), 2.0);
  ASSERT_EQ(sunRef.size(), 1u);
  EXPECT_NEAR(next.crossings[0].jdUt, sunRef[0], kSecond);
  // From the contact itself, walking on gives the neighbours, never the same contact again.
  const TCrossings after = nearestContact(sun, 100.0, next.crossings[0].jdUt, +1);
  const TCrossings before = nearestContact(sun, 100.0, next.crossings[0].jdUt, -1);
  ASSERT_EQ(after.crossings.size(), 1u);
  ASSERT_EQ(before.crossings.size(), 1u);
  EXPECT_NEAR(after.crossings[0].jdUt - next.crossings[0].jdUt, 365.25, 1.0);
  EXPECT_NEAR(next.crossings[0].jdUt - before.crossings[0].jdUt, 365.25, 1.0);
}

TEST(ExactContacts, TheMoonsNearestContactBothWaysMatchesTheReference) {
  TEphemeris eph;
  TBodyLongitude moon(eph, 1);
  std::mt19937 random(31);
  std::uniform_real_distribution<double> moment(jd(1990, 1, 1), jd(2040, 1, 1));
  std::uniform_real_distribution<double> place(0.0, 360.0);
  for (int i = 0; i < 40; ++i) {
    const double t = moment(random), target = place(random);
    const auto around = reference::crossings(1, target, t - 32.0, t + 32.0, 0.25);
    double refNext = 0.0, refPrevious = 0.0;
    for (double c : around) {
      if (c > t && refNext == 0.0) refNext = c;
      if (c < t) refPrevious = c;
    }
    const TCrossings next = nearestContact(moon, target, t, +1);
    const TCrossings previous = nearestContact(moon, target, t, -1);
    ASSERT_EQ(next.crossings.size(), 1u);
    ASSERT_EQ(previous.crossings.size(), 1u);
    EXPECT_NEAR(next.crossings[0].jdUt, refNext, kSecond) << i;
    EXPECT_NEAR(previous.crossings[0].jdUt, refPrevious, kSecond) << i;
  }
}

TEST(ExactContacts, ASlowPlanetsNextContactIsFoundHoweverFarItIs) {
  // Neptune reaches 170 degrees only around 2090: the answer is that crossing, not the moment
  // where some step budget ran out.
  TEphemeris eph;
  TBodyLongitude neptune(eph, 8);
  const double from = jd(1987, 8, 28);
  const TCrossings next = nearestContact(neptune, 170.0, from, +1);
  ASSERT_TRUE(next.complete());
  ASSERT_EQ(next.crossings.size(), 1u);
  const auto expected = reference::crossings(8, 170.0, from, jd(2110, 1, 1), 2.0);
  ASSERT_FALSE(expected.empty());
  EXPECT_NEAR(next.crossings[0].jdUt, expected[0], kSecond);
}

TEST(ExactContacts, ASearchThatCannotFinishSaysSoAndInventsNothing) {
  TEphemeris eph;
  // Pluto at 0 degrees across the end of the ephemeris files (5400).
  TBodyLongitude pluto(eph, 9);
  const TCrossings r = rangeContacts(pluto, 0.0, 5300, 5500);
  EXPECT_EQ(r.end, TEventsEnd::kEphemerisEnd);
  EXPECT_LT(r.reached, jd(5500, 1, 1));
  for (const TCrossing& c : r.crossings) {
    EXPECT_LT(c.jdUt, r.reached);
    EXPECT_LT(std::fabs(reference::pastTarget(9, c.jdUt, 0.0)), 1e-6);
  }
  EXPECT_FALSE(searchEndText(r, jd(5300, 1, 1)).empty());

  // An angle that never moves reaches nothing: the search gives up at its limit.
  struct TStill : IMovingAngle {
    std::optional<TMotion> at(double) override { return TMotion{200.0, 0.0}; }
    double sampleDays() const override { return 10.0; }
  } still;
  const TCrossings none = nearestCrossing(still, jd(2000, 1, 1), +1, 10.0, 3000.0);
  EXPECT_EQ(none.end, TEventsEnd::kLimit);
  EXPECT_TRUE(none.crossings.empty());
}

}  // namespace
}  // namespace morvelt
