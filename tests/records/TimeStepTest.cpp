// Step units, the stepped moment, the zone fields and the moment lines of the time module.

#include <gtest/gtest.h>

#include "core/DayNumber.h"
#include "records/TimeStep.h"

namespace morvelt {
namespace {

double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  TCivilDateTime c;
  c.year = y;
  c.month = mo;
  c.day = d;
  c.hour = h;
  c.minute = mi;
  c.second = s;
  return encodeDayNumber(c);
}

struct UnitCase {
  TStepUnit unit;
  double multiplier;
  double moment;
};

class StepRoundTrip : public ::testing::TestWithParam<UnitCase> {};

// Forward then back lands on the moment it started from, to the millisecond, for every unit,
// after 1900 and before it (where the day number's fraction runs forward from a negative day).
TEST_P(StepRoundTrip, ForwardThenBackIsTheSameMoment) {
  const UnitCase c = GetParam();
  const double there = steppedMoment(c.moment, +1, c.multiplier, c.unit);
  EXPECT_NE(there, c.moment);
  EXPECT_NEAR(toLinearDays(there) - toLinearDays(c.moment), c.multiplier * stepUnitDays(c.unit),
              1e-8);
  const double back = steppedMoment(there, -1, c.multiplier, c.unit);
  EXPECT_EQ(back, c.moment) << stepUnitName(c.unit);
  // And the other way round.
  const double before = steppedMoment(c.moment, -1, c.multiplier, c.unit);
  EXPECT_EQ(steppedMoment(before, +1, c.multiplier, c.unit), c.moment) << stepUnitName(c.unit);
}

INSTANTIATE_TEST_SUITE_P(
    EveryUnit, StepRoundTrip,
    ::testing::Values(UnitCase{TStepUnit::kAnoTrop, 1, at(2024, 3, 20, 9, 6, 0)},
                      UnitCase{TStepUnit::k365D, 1, at(2024, 3, 20, 9, 6, 0)},
                      UnitCase{TStepUnit::k30D, 1, at(2024, 3, 20, 9, 6, 0)},
                      UnitCase{TStepUnit::k24Hor, 1, at(2024, 3, 20, 9, 6, 0)},
                      UnitCase{TStepUnit::kHor, 1, at(2024, 3, 20, 9, 6, 0)},
                      UnitCase{TStepUnit::kMin, 1, at(2024, 3, 20, 9, 6, 0)},
                      UnitCase{TStepUnit::kSeg, 1, at(2024, 3, 20, 9, 6, 0)},
                      UnitCase{TStepUnit::kAnoTrop, 2.5, at(1899, 12, 29, 18, 0, 0)},
                      UnitCase{TStepUnit::kHor, 7, at(1899, 12, 30, 1, 0, 0)},
                      UnitCase{TStepUnit::kSeg, 0.25, at(1850, 6, 1, 23, 59, 59)},
                      UnitCase{TStepUnit::kMin, 1.123456, at(1999, 12, 31, 23, 59, 0)}));

TEST(Step, ThirtyDaysOverAMonthEnd) {
  const double from = at(2023, 1, 20, 14, 30, 0);
  const TCivilDateTime c = decodeDayNumber(steppedMoment(from, +1, 1, TStepUnit::k30D));
  EXPECT_EQ(c.year, 2023);
  EXPECT_EQ(c.month, 2);
  EXPECT_EQ(c.day, 19);
  EXPECT_EQ(c.hour, 14);
  EXPECT_EQ(c.minute, 30);
  // Back over the end of February of a leap year.
  const TCivilDateTime d =
      decodeDayNumber(steppedMoment(at(2024, 3, 10, 6, 0, 0), -1, 1, TStepUnit::k30D));
  EXPECT_EQ(d.month, 2);
  EXPECT_EQ(d.day, 9);
  EXPECT_EQ(d.hour, 6);
}

TEST(Step, TwoTropicalYearsAre730Point484394Days) {
  const double from = at(2000, 1, 1, 12);
  EXPECT_NEAR(toLinearDays(steppedMoment(from, +1, 2, TStepUnit::kAnoTrop)) - toLinearDays(from),
              730.484394, 1e-8);
}

TEST(Step, AcrossThe1899Boundary) {
  // 31 Dec 1899 03:00 one day back is 30 Dec 1899 03:00, and once more 29 Dec 1899 03:00.
  const double start = at(1899, 12, 31, 3);
  const double one = steppedMoment(start, -1, 1, TStepUnit::k24Hor);
  EXPECT_NEAR(one, 0.125, 1e-9);
  const TCivilDateTime c = decodeDayNumber(steppedMoment(one, -1, 1, TStepUnit::k24Hor));
  EXPECT_EQ(c.day, 29);
  EXPECT_EQ(c.hour, 3);
}

TEST(Step, UnitsAndIntervalsAsListed) {
  EXPECT_EQ(stepUnitName(TStepUnit::kAnoTrop), "Año trop.");
  EXPECT_EQ(stepUnitName(TStepUnit::kSeg), "Seg");
  EXPECT_EQ(nextStepUnit(TStepUnit::kSeg, +1), TStepUnit::kAnoTrop);
  EXPECT_EQ(nextStepUnit(TStepUnit::kAnoTrop, -1), TStepUnit::kSeg);
  EXPECT_EQ(animationIntervalName(6), "2  seg");
  EXPECT_EQ(kAnimationIntervalsMs[kDefaultAnimationInterval], 100);
}

struct ZoneCase {
  TZoneFields in;
  TZoneFields out;
};

class ZoneRollover : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneRollover, Normalised) { EXPECT_EQ(normalizeZoneFields(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Fields, ZoneRollover,
                         ::testing::Values(ZoneCase{{false, 5, 60}, {false, 6, 0}},
                                           ZoneCase{{true, 12, 60}, {true, 0, 0}},
                                           ZoneCase{{false, 13, 0}, {false, 0, 0}},
                                           ZoneCase{{true, 3, 30}, {true, 3, 30}}));

TEST(Zone, OffsetAndFields) {
  EXPECT_DOUBLE_EQ(zoneOffsetOf({true, 5, 30}), -5.5);
  EXPECT_DOUBLE_EQ(zoneOffsetOf({false, 9, 0}), 9.0);
  EXPECT_EQ(zoneFieldsOf(-4.5), (TZoneFields{true, 4, 30}));
  // 5.999 hours rounds to 60 minutes: shown as 6 hours.
  EXPECT_EQ(zoneFieldsOf(5.9999), (TZoneFields{false, 6, 0}));
}

TEST(MomentTexts, LocalAndGreenwich) {
  // 5 Jan 2024 was a Friday; local 14:03 at -5 is 19:03 Greenwich.
  const TMomentTexts t = momentTexts(at(2024, 1, 5, 14, 3, 0), -5.0, false);
  EXPECT_EQ(t.gmtText, "vie, ene 5 2024, 19:03:00 UT/GMT");
  EXPECT_EQ(t.localText, "vie, ene 5 2024, 14:03:00, DHG=-5.00");
  // Picked as Greenwich time, the local line moves instead, across midnight.
  const TMomentTexts g = momentTexts(at(2024, 1, 5, 22, 0, 0), 3.5, true);
  EXPECT_EQ(g.gmtText, "vie, ene 5 2024, 22:00:00 UT/GMT");
  EXPECT_EQ(g.localText, "sáb, ene 6 2024, 1:30:00, DHG=+3.50");
}

}  // namespace
}  // namespace morvelt
