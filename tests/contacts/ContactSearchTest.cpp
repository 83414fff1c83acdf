// The fast search against the literal stepper: the same moments, always, with far fewer
// positions; and the speed bounds it relies on, checked against the ephemeris.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "analysis/search/ContactSearch.h"
#include "core/Ephemeris.h"

namespace morvelt {
namespace {

// Julian day at 0h of the given date.
double jd(TEphemeris& eph, int y, int m, int d) { return eph.julianDay(y, m, d, 0.0); }

// item is the body number given to the ephemeris, direction is +1 forward or -1 backward, and
// target is a longitude in degrees.
struct TCase {
  const char* what;
  int item, direction, year, month, day;
  double target;
};

// The cases cover retrograde loops, a backward search and targets on either side of 0°, where the
// difference must wrap.
const TCase kCases[] = {
    {"Sun forward", 0, +1, 2024, 1, 1, 100.0},
    {"Sun backward, longer steps", 0, -1, 2024, 6, 1, 5.0},
    {"Moon forward", 1, +1, 2024, 3, 3, 200.0},
    {"Moon backward", 1, -1, 2024, 3, 3, 10.0},
    {"Mars through its 2024-25 retrograde", 4, +1, 2024, 11, 1, 100.0},
    {"Jupiter in its 2023 retrograde", 5, +1, 2023, 9, 1, 40.0},
    {"Saturn at 0.5 Aries, plain difference", 6, +1, 2025, 1, 1, 0.5},
    {"Saturn at 359.8 from the other side", 6, +1, 2025, 6, 1, 359.8},
    {"Saturn backward", 6, -1, 2024, 1, 1, 340.0},
    {"Moon near 0 Aries", 1, +1, 2024, 5, 1, 0.2},
};

// Both searches start from the same moment, each with its own counting longitude source. They must
// agree exactly on the moment and the step count, and the fast one must read fewer than a
// twentieth as many positions.
TEST(ContactSearch, FastSearchGivesTheLiteralSteppersMomentsWithFewerPositions) {
  TEphemeris eph;
  for (const TCase& c : kCases) {
    TEphemerisLongitude slow(eph, c.item), fast(eph, c.item);
    const double start = jd(eph, c.year, c.month, c.day);
    const TSearchResult a = literalSearch(slow, c.item, c.direction, start, c.target);
    const TSearchResult b = fastSearch(fast, c.item, c.direction, start, c.target);
    EXPECT_EQ(a.jdUt, b.jdUt) << c.what;
    EXPECT_EQ(a.steps, b.steps) << c.what;
    EXPECT_FALSE(a.capped) << c.what;
    EXPECT_LT(fast.calls() * 20, slow.calls())
        << c.what << ": " << fast.calls() << " vs " << slow.calls();
    // The answer really is a contact: within 1" (the Moon: 1'19", 2 minutes earlier).
    double d = 0;
    // For the Moon the longitude is read 120 s before the found moment and must be within 79"; for
    // other bodies it must be within 1" at the moment itself.
    if (c.item == 1) {
      TEphemerisLongitude check(eph, 1);
      d = std::fabs(c.target - check.longitude(b.jdUt - 120.0 / 86400.0));
      EXPECT_LT(d, 79.0 / 3600.0) << c.what;
    } else {
      TEphemerisLongitude check(eph, c.item);
      d = std::fabs(c.target - check.longitude(b.jdUt));
      EXPECT_LE(d, 1.0 / 3600.0) << c.what;
    }
  }
}

// With a source fixed at 200° and a target of 10°, no step ever lands, so both searches run
// kMaxSearchSteps steps and report capped. Forward ends 1 s plus an hour per step from the start,
// backward 2 s plus two hours per step, each within a second.
TEST(ContactSearch, ABackwardSearchStartsTwoSecondsBackAndStepsTwiceAsFar) {
  // A longitude source that never gets close: every step is an hour (two, backwards).
  struct TFar : ILongitudeSource {
    double longitude(double) override { return 200.0; }
  } far;
  const TSearchResult f = fastSearch(far, 6, +1, 2451545.0, 10.0);
  const TSearchResult b = fastSearch(far, 6, -1, 2451545.0, 10.0);
  EXPECT_TRUE(f.capped);
  EXPECT_TRUE(b.capped);
  EXPECT_NEAR((f.jdUt - 2451545.0) * 86400.0, 1 + 3600.0 * kMaxSearchSteps, 1.0);
  EXPECT_NEAR((2451545.0 - b.jdUt) * 86400.0, 2 + 7200.0 * kMaxSearchSteps, 1.0);
}

// Over two years the Sun reaches 150° twice, about 365.25 days apart.
TEST(ContactSearch, RangeFindsOneSunContactPerYear) {
  TEphemeris eph;
  TEphemerisLongitude sun(eph, 0);
  const auto found = rangeContacts(sun, 0, 150.0, 2020, 2021);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NEAR(found[1] - found[0], 365.25, 1.0);
}

// Samples each contact body's speed across four centuries; the fastest seen, raised by 1%, must
// still be below maxLongitudeSpeed. The Moon is sampled more finely because its speed changes
// faster.
TEST(ContactSearch, SpeedBoundsHoldOverFourCenturies) {
  TEphemeris eph;
  for (int item = 0; item < kContactBodyCount; ++item) {
    double fastest = 0;
    // Every 3 days (the Moon: every 0.37 days) from 1800 to 2200.
    const double step = item == 1 ? 0.37 : 3.0;
    for (double t = jd(eph, 1800, 1, 1); t < jd(eph, 2200, 1, 1); t += step) {
      std::array<double, 6> xx{};
      ASSERT_TRUE(eph.calc(t, item, kFlagSpeed, xx));
      fastest = std::max(fastest, std::fabs(xx[3]));
    }
    EXPECT_LT(fastest * 1.01, maxLongitudeSpeed(item)) << "item " << item << " " << fastest;
  }
}

}  // namespace
}  // namespace morvelt
