// Civil dates and day numbers in the Julian and Gregorian calendars, against the library's own
// swe_julday and swe_revjul (which take the calendar as a flag), independently of our arithmetic.

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/DayNumber.h"
#include "core/NotationDate.h"

using namespace morvelt;

namespace {

struct TCalendarCase {
  TCivilDateTime civil;
  TCalendar calendar;
  int sweCalendar;  // SE_JUL_CAL or SE_GREG_CAL: what the library is told
};

class CalendarDates : public ::testing::TestWithParam<TCalendarCase> {};

TEST_P(CalendarDates, DayNumbersAreTheLibrarysJulianDays) {
  const TCalendarCase& c = GetParam();
  const TCivilDateTime& t = c.civil;
  const double hours = t.hour + t.minute / 60.0 + t.second / 3600.0;
  const double expected = swe_julday(t.year, t.month, t.day, hours, c.sweCalendar);
  const double x = encodeDayNumber(t, c.calendar);
  EXPECT_NEAR(julianDayOfDayNumber(x), expected, 1e-8) << t.year << "-" << t.month << "-" << t.day;
  // And back: the same fields in the same calendar.
  const TCivilDateTime back = decodeDayNumber(x, c.calendar);
  EXPECT_EQ(back.year, t.year);
  EXPECT_EQ(back.month, t.month);
  EXPECT_EQ(back.day, t.day);
  EXPECT_EQ(back.hour, t.hour);
  EXPECT_EQ(back.minute, t.minute);
  int y = 0, m = 0, d = 0;
  double h = 0.0;
  swe_revjul(expected, c.sweCalendar, &y, &m, &d, &h);
  EXPECT_EQ(y, back.year);
  EXPECT_EQ(m, back.month);
  EXPECT_EQ(d, back.day);
}

constexpr TCalendar kStd = TCalendar::kStandard;
constexpr TCalendar kJul = TCalendar::kJulian;
constexpr TCalendar kGreg = TCalendar::kGregorian;

INSTANTIATE_TEST_SUITE_P(
    History, CalendarDates,
    ::testing::Values(
        // Before the reform the standard calendar is the Julian one: 1 Mar 1500 is JD 2268993.
        TCalendarCase{{1500, 3, 1, 12, 0, 0, 0}, kStd, SE_JUL_CAL},
        TCalendarCase{{1500, 2, 29, 6, 30, 0, 0}, kStd, SE_JUL_CAL},
        TCalendarCase{{1582, 10, 4, 23, 59, 0, 0}, kStd, SE_JUL_CAL},
        TCalendarCase{{1582, 10, 15, 0, 0, 0, 0}, kStd, SE_GREG_CAL},
        TCalendarCase{{1899, 12, 29, 18, 0, 0, 0}, kStd, SE_GREG_CAL},
        TCalendarCase{{2024, 2, 29, 12, 0, 0, 0}, kStd, SE_GREG_CAL},
        // Years before 1, numbered astronomically: -43 is 44 BC, a Julian leap year.
        TCalendarCase{{-43, 3, 15, 11, 0, 0, 0}, kStd, SE_JUL_CAL},
        TCalendarCase{{0, 2, 29, 0, 0, 0, 0}, kStd, SE_JUL_CAL},
        TCalendarCase{{-4712, 1, 1, 12, 0, 0, 0}, kStd, SE_JUL_CAL},
        TCalendarCase{{-5400, 6, 1, 12, 0, 0, 0}, kStd, SE_JUL_CAL},
        // A chosen calendar holds for every year: Old Style dates of 1900, a converted 1500.
        TCalendarCase{{1900, 2, 29, 8, 0, 0, 0}, kJul, SE_JUL_CAL},
        TCalendarCase{{1500, 3, 1, 12, 0, 0, 0}, kGreg, SE_GREG_CAL},
        TCalendarCase{{-43, 3, 15, 11, 0, 0, 0}, kGreg, SE_GREG_CAL}));

TEST(Calendar, TheTenDaysOfTheReformNeverExisted) {
  for (int d = 5; d <= 14; ++d) {
    EXPECT_FALSE(isValidCivilDate(1582, 10, d)) << d;
    EXPECT_TRUE(isValidCivilDate(1582, 10, d, TCalendar::kJulian)) << d;
    EXPECT_TRUE(isValidCivilDate(1582, 10, d, TCalendar::kGregorian)) << d;
  }
  // 4 October (Julian) was followed by 15 October (Gregorian).
  EXPECT_DOUBLE_EQ(encodeDate(1582, 10, 15) - encodeDate(1582, 10, 4), 1.0);
  // 1500 and 1900 are leap years in the Julian calendar only.
  EXPECT_TRUE(isValidCivilDate(1500, 2, 29));
  EXPECT_FALSE(isValidCivilDate(1500, 2, 29, TCalendar::kGregorian));
  EXPECT_FALSE(isValidCivilDate(1900, 2, 29));
  EXPECT_TRUE(isValidCivilDate(1900, 2, 29, TCalendar::kJulian));
}

TEST(Calendar, YearsBeforeOneAreWrittenBeforeChrist) {
  EXPECT_EQ(formatDateTime("d/m/yyyy", encodeDate(-43, 3, 15)), "15/3/44 a. C.");
  EXPECT_EQ(formatDateTime("d/m/yyyy", encodeDate(0, 6, 1)), "1/6/1 a. C.");
  EXPECT_EQ(formatDateTime("d/m/yyyy", encodeDate(1500, 3, 1)), "1/3/1500");
}

}  // namespace
