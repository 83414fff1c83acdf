/*
 * Tests the text forms of angles, coordinates, zones, dates, ages and labels. The split cases fix
 * where rounding happens and how carries climb from milliseconds to seconds, minutes and degrees.
 * The text cases then show the same rules in finished strings, with the options for sign-relative
 * degrees, suffixes, decimal marks and numbered date formats. Dates go through day numbers built
 * by at, so the zone, Greenwich and pre-1900 cases use the same encoding as stored events.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/DayNumber.h"
#include "core/NotationAge.h"
#include "core/NotationAngle.h"
#include "core/NotationCoordinate.h"
#include "core/NotationDate.h"
#include "core/NotationLabels.h"
#include "core/NumberText.h"

using namespace morvelt;

namespace {

// Negative angles are written as -dms(...), with the minus outside, because each part is added
// here.
constexpr double dms(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

// Builds a day number from a civil date. msec keeps TCivilDateTime's default.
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

}  // namespace

// --- angle split and degree text -------------------------------------------------------------

struct SplitCase {
  const char* what;
  double x;
  // withinSign reports degrees within a 30° sign plus the sign index. seconds and millis choose
  // the smallest unit shown, and rounding happens at that unit.
  bool withinSign, seconds, millis;
  TAngleParts expected;
};

class SplitAngleTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitAngleTest, PartsAfterRoundingAndCarries) {
  const SplitCase& c = GetParam();
  const TAngleParts p = splitAngle(c.x, c.withinSign, c.seconds, c.millis);
  EXPECT_EQ(p.valueSign, c.expected.valueSign) << c.what;
  EXPECT_EQ(p.signIndex, c.expected.signIndex) << c.what;
  EXPECT_EQ(p.degrees, c.expected.degrees) << c.what;
  EXPECT_EQ(p.minutes, c.expected.minutes) << c.what;
  EXPECT_EQ(p.seconds, c.expected.seconds) << c.what;
  EXPECT_EQ(p.milliseconds, c.expected.milliseconds) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Notation, SplitAngleTest,
    ::testing::Values(
        SplitCase{"zero", 0.0, true, true, true, {1, 0, 0, 0, 0, 0}},
        SplitCase{"all parts kept", dms(123, 4, 5.678), false, true, true, {1, 0, 123, 4, 5, 678}},
        SplitCase{"within sign", dms(123, 4, 5.678), true, true, true, {1, 4, 3, 4, 5, 678}},
        SplitCase{"negative keeps absolute parts",
                  -dms(12, 30, 0),
                  false,
                  true,
                  false,
                  {-1, 0, 12, 30, 0, 0}},
        SplitCase{"decimal noise is not a lost millisecond",
                  15.1,
                  false,
                  true,
                  true,
                  {1, 0, 15, 6, 0, 0}},
        SplitCase{"501 ms round up a second",
                  dms(10, 20, 5.501),
                  false,
                  true,
                  false,
                  {1, 0, 10, 20, 6, 0}},
        SplitCase{"500 ms do not", dms(10, 20, 5.5004), false, true, false, {1, 0, 10, 20, 5, 0}},
        SplitCase{"59.6 s carry into the minute",
                  dms(10, 20, 59.6),
                  false,
                  true,
                  false,
                  {1, 0, 10, 21, 0, 0}},
        SplitCase{"59' 59.6 s carry into the degree",
                  dms(10, 59, 59.6),
                  false,
                  true,
                  false,
                  {1, 0, 11, 0, 0, 0}},
        SplitCase{
            "31 s round up a minute", dms(10, 0, 31), false, false, false, {1, 0, 10, 1, 0, 0}},
        SplitCase{"30 s do not", dms(10, 0, 30.2), false, false, false, {1, 0, 10, 0, 0, 0}},
        SplitCase{"30.6 s: the millisecond carry comes first",
                  dms(10, 0, 30.6),
                  false,
                  false,
                  false,
                  {1, 0, 10, 1, 0, 0}},
        SplitCase{"no carry into the next sign",
                  dms(29, 59, 45),
                  true,
                  false,
                  false,
                  {1, 0, 30, 0, 0, 0}},
        SplitCase{"end of Taurus stays in Taurus",
                  dms(59, 59, 59.7),
                  true,
                  true,
                  false,
                  {1, 1, 30, 0, 0, 0}}));

TEST(Notation, DegreeTextShapes) {
  EXPECT_EQ(degreeText(0.0, true, true), "0° 0' 0\"");
  EXPECT_EQ(degreeText(dms(245, 7, 9), true, false), "5° 7'");
  EXPECT_EQ(degreeText(dms(245, 7, 9), false, true), "245° 7' 9\"");
  // milliseconds keep their three places: 5.050" is not 5.5"
  EXPECT_EQ(degreeText(dms(10, 20, 5.05), false, true, true), "10° 20' 5.050\"");
  // The carry stops at 30° instead of wrapping to 0°. The next line shows that negative values
  // print without a sign.
  EXPECT_EQ(degreeText(dms(29, 59, 45), true, false), "30° 0'");
  EXPECT_EQ(degreeText(-dms(3, 42, 12), false, false), "3° 42'");
}

struct PositionCase {
  double x;
  // mode 1 counts degrees within the sign. kind picks the shape: 0 whole seconds, 1 four decimal
  // places, 2 rounded minutes, 3 milliseconds, 4 sign and milliseconds, 5 sign and whole seconds,
  // and 6 gives empty text.
  int mode, kind;
  const char* expected;
};

class PositionTextTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionTextTest, ModeAndKind) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(positionText(c.x, c.mode, c.kind), c.expected) << c.x << " " << c.mode << " " << c.kind;
}

INSTANTIATE_TEST_SUITE_P(
    Notation, PositionTextTest,
    ::testing::Values(PositionCase{dms(245, 30, 15), 0, 0, "245° 30' 15\""},
                      PositionCase{dms(245, 30, 15), 1, 0, "5° 30' 15\""},
                      PositionCase{245.5, 0, 1, "245.5000"}, PositionCase{245.5, 1, 1, "5.5000"},
                      PositionCase{dms(245, 30, 45), 1, 2, "5° 31'"},
                      PositionCase{dms(12, 15, 0.25), 0, 3, "12° 15' 0.250\""},
                      PositionCase{dms(12, 15, 0.25), 0, 4, "+ 12° 15' 0.250\""},
                      PositionCase{-dms(3, 30, 0), 0, 4, "- 3° 30' 0.000\""},
                      PositionCase{dms(12, 15, 30.7), 0, 5, "+ 12° 15' 31\""},
                      PositionCase{0.0, 0, 5, "- 0° 0' 0\""}, PositionCase{12.0, 0, 6, ""}));

TEST(Notation, PositionDecimalMarkIsTheCallersChoice) {
  EXPECT_EQ(positionText(245.5, 0, 1, ','), "245,5000");
}

TEST(Notation, SignDecanAndDwad) {
  EXPECT_EQ(signDecanDwadText(0.0), "Ari,Ari,Ari");
  // Each decan is 10° and each dwad 2.5°, both counted on from the sign itself. At 355° the
  // position is 25° of Pisces, so the third decan is Scorpio and dwad 10, counting from Pisces,
  // reaches Capricorn.
  EXPECT_EQ(signDecanDwadText(15.0), "Ari,Leo,Lib");
  EXPECT_EQ(signDecanDwadText(355.0), "Pis,Esc,Cap");
  EXPECT_EQ(signDecanDwadText(299.99), "Cap,Vir,Sag");
}

// --- coordinates -----------------------------------------------------------------------------

struct CoordinateCase {
  const char* what;
  double x;
  // limit is where a carry wraps to 0. decimals sets the places of seconds. suffix gives nothing,
  // Este/Oeste (1), Norte/Sur (2) or a sign prefix (3). notation gives dms (0), decimal minutes
  // (1), decimal (2) or hours (5).
  int limit, decimals, suffix, notation;
  const char* expected;
};

class CoordinateTextTest : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(CoordinateTextTest, Text) {
  const CoordinateCase& c = GetParam();
  EXPECT_EQ(coordinateText(c.x, c.limit, c.decimals, c.suffix, c.notation), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Notation, CoordinateTextTest,
    ::testing::Values(
        CoordinateCase{"pole at the limit", 90.0, 90, 0, 2, 0, "00° 0' 0\" Norte"},
        CoordinateCase{"north latitude", dms(40, 25, 0.12), 90, 2, 2, 0, "40° 25' 0.12\" Norte"},
        CoordinateCase{"south latitude", -dms(33, 52, 4), 90, 0, 2, 0, "33° 52' 4\" Sur"},
        CoordinateCase{"west longitude", -dms(3, 42, 11.88), 180, 0, 1, 0, "03° 42' 12\" Oeste"},
        CoordinateCase{"east longitude", dms(139, 41, 30), 180, 1, 1, 0, "139° 41' 30.0\" Este"},
        CoordinateCase{"59.9 s or more become the next minute", dms(10, 20, 59.95), 90, 2, 0, 0,
                       "10° 21' 0.00\""},
        CoordinateCase{"seconds printing as 60 carry", dms(10, 20, 59.6), 90, 0, 0, 0,
                       "10° 21' 0\""},
        CoordinateCase{"minutes carry into degrees", dms(10, 59, 59.95), 90, 0, 0, 0, "11° 0' 0\""},
        CoordinateCase{"carry up to the limit prints 0", dms(179, 59, 59.95), 180, 0, 1, 0,
                       "00° 0' 0\" Este"},
        CoordinateCase{"sign prefix", -dms(3, 42, 12), 180, 0, 3, 0, "- 03° 42' 12\""},
        CoordinateCase{"minutes notation", dms(40, 25, 0.12), 90, 0, 0, 1, "40° 25.00'"},
        CoordinateCase{"minutes notation rounds 30 s up", dms(12, 30, 30), 90, 0, 2, 1,
                       "12° 31.00' Norte"},
        CoordinateCase{"minutes notation carries", dms(12, 59, 45), 90, 0, 0, 1, "13° 0.00'"},
        CoordinateCase{"decimal notation keeps the sign", -3.70333, 180, 4, 0, 2, "-3.7033"},
        CoordinateCase{"hours notation", 5.5, 24, 1, 0, 5, "05h 30' 0.0\""},
        CoordinateCase{"hours notation pads minutes", dms(13, 5, 7.25), 24, 2, 0, 5,
                       "13h 05' 7.25\""},
        CoordinateCase{"unknown notation", 5.5, 24, 1, 0, 3, ""}));

TEST(Notation, PlaceDialogLines) {
  EXPECT_EQ(placeLatitudeText(dms(40, 25, 0)), "Lat. 40° 25' 0\" Norte");
  EXPECT_EQ(placeLongitudeText(-dms(3, 42, 12)), "Lon. 03° 42' 12\" Oeste");
  // The last argument replaces the dot before the decimal places of the seconds.
  EXPECT_EQ(coordinateText(dms(40, 25, 0.12), 90, 2, 0, 0, ','), "40° 25' 0,12\"");
}

// --- dates -----------------------------------------------------------------------------------

class EventDateFormatTest : public ::testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(EventDateFormatTest, LocalTimeOfAnAfternoonEvent) {
  TEvento e;
  // The event is 15:05:09 local time at zone +1. The parameter picks the format number.
  e.dateEvento = at(2024, 1, 5, 15, 5, 9);
  e.tz = 1.0;
  const auto& [format, expected] = GetParam();
  EXPECT_EQ(eventDateText(e, format, false), expected) << "format " << format;
}

// Format 4 joins year, month and day without padding. 20 gives the zone, and 21 or -1 give empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Notation, EventDateFormatTest,
    ::testing::Values(std::pair{0, "enero 5 de 2024, viernes"}, std::pair{1, "ene 5 2024, viernes"},
                      std::pair{2, "ene-5-2024, viernes"}, std::pair{3, "ene 5 2024"},
                      std::pair{4, "202415"}, std::pair{5, "1 5  2024, viernes"},
                      std::pair{6, "3:05:09 pm  ( 15:05:09 )"}, std::pair{7, "3:05:09 pm"},
                      std::pair{8, "15:05:09"},
                      std::pair{9, "enero 5 de 2024, viernes, 3:05:09 pm  ( 15:05:09 )"},
                      std::pair{10, "enero 5 de 2024, viernes, 3:05:09 pm"},
                      std::pair{11, "enero 5 de 2024, viernes, 15:05:09"},
                      std::pair{12, "viernes enero 5 de 2024, 15:05:09"},
                      std::pair{13, "viernes enero 5 de 2024, "},
                      std::pair{14, "ene-5-2024, 3:05:09 pm  ( 15:05:09 )"},
                      std::pair{15, "ene-5-2024, 3:05:09 pm"},
                      std::pair{16, "ene-5-2024, 15:05:09"}, std::pair{17, "ene-5-2024, 15:05"},
                      std::pair{18, "ene-5-2024, 3:05:09 pm"}, std::pair{19, "ene-5-2024, 3:05 pm"},
                      std::pair{20, "+1h:00m"}, std::pair{21, ""}, std::pair{-1, ""}));

TEST(Notation, EventDateGreenwichAndLocal) {
  TEvento local;
  local.dateEvento = at(2024, 1, 5, 15, 5, 9);
  local.tz = 1.0;
  // The third argument asks for Greenwich time. A local 15:05 at +1 becomes 14:05.
  EXPECT_EQ(eventDateText(local, 8, true), "14:05:09");

  TEvento greenwich;
  greenwich.dateEvento = at(2024, 3, 1, 3, 0, 0);
  greenwich.tz = -5.0;
  greenwich.isGMT = 1;
  // With isGMT set the stored time is already Greenwich time. Asking for local time applies -5 and
  // crosses back into 29 Feb of the leap year.
  EXPECT_EQ(eventDateText(greenwich, 11, true), "marzo 1 de 2024, viernes, 3:00:00");
  EXPECT_EQ(eventDateText(greenwich, 11, false), "febrero 29 de 2024, jueves, 22:00:00");
  EXPECT_EQ(eventDateText(greenwich, 20, false), "-5h:00m");
}

TEST(Notation, EventDateBefore1900ShiftsInTrueTime) {
  TEvento e;
  e.dateEvento = at(1800, 1, 1, 0, 30, 0);
  e.tz = 1.0;
  ASSERT_LT(e.dateEvento, 0.0);
  EXPECT_EQ(eventDateText(e, 11, false), "enero 1 de 1800, miércoles, 0:30:00");
  // The day number is negative before 1900, but the one-hour shift still lands on 31 Dec 1799 at
  // 23:30.
  EXPECT_EQ(eventDateText(e, 11, true), "diciembre 31 de 1799, martes, 23:30:00");
  TEvento eve;
  eve.dateEvento = -1.25;  // 29 Dec 1899 06:00
  EXPECT_EQ(eventDateText(eve, 12, false), "viernes diciembre 29 de 1899, 6:00:00");
}

TEST(Notation, TwelveHourClockAtMidnightAndNoon) {
  TEvento e;
  e.dateEvento = at(2024, 6, 10, 0, 30, 0);
  // Hour 0 prints as 12 am, and noon prints as 12 pm.
  EXPECT_EQ(eventDateText(e, 6, false), "12:30:00 am  ( 0:30:00 )");
  e.dateEvento = at(2024, 6, 10, 12, 0, 0);
  EXPECT_EQ(eventDateText(e, 7, false), "12:00:00 pm");
}

TEST(Notation, EventMarkedBlankShowsPlaceholder) {
  TEvento e;
  e.extraFlag = 2;
  // extraFlag 2 replaces every format, including the zone, with the placeholder.
  EXPECT_EQ(eventDateText(e, 0, false), "< >");
  EXPECT_EQ(eventDateText(e, 20, true), "< >");
}

TEST(Notation, TimeZoneText) {
  EXPECT_EQ(timeZoneText(-5.0), "-5h:00m");
  EXPECT_EQ(timeZoneText(5.5), "+5h:30m");
  EXPECT_EQ(timeZoneText(0.0), "+0h:00m");
  // The fraction of an hour gives the minutes, so -3.75 prints as -3h:45m with the sign once in
  // front.
  EXPECT_EQ(timeZoneText(-3.75), "-3h:45m");
  EXPECT_EQ(timeZoneText(12.75), "+12h:45m");
}

// A damaged file's zone (not a number, or days of hours) is never turned into a number of
// minutes: it has no text of its own. The same values as dates decode to some calendar day
// instead of overflowing the day count.
TEST(Notation, ValuesNoZoneOrDateCanHaveStayDefined) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 100 hours is refused as a zone, while 12.75 was accepted above. The same values as dates must
  // still decode into valid ranges.
  for (const double v : {nan, 1e300, -1e300, 100.0, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(timeZoneText(v), "?");
    const TCivilDateTime c = decodeDayNumber(v);
    EXPECT_GE(c.month, 1);
    EXPECT_LE(c.month, 12);
    EXPECT_GE(c.day, 1);
    EXPECT_LE(c.day, 31);
    EXPECT_GE(c.hour, 0);
    EXPECT_LT(c.hour, 24);
  }
}

TEST(Notation, ShortDate) {
  // The time of day does not move the date, so 23:59 stays on Jan 5.
  EXPECT_EQ(shortDateText(at(2024, 1, 5, 23, 59, 0)), "Ene 5");
  EXPECT_EQ(shortDateText(at(1850, 12, 31)), "Dic 31");
  EXPECT_EQ(shortDateText(at(1999, 8, 1)), "Ago 1");
}

// One rule for seconds everywhere (windows, reports, morvelt-cli): milliseconds above 500 add a
// second, as for angles; a pattern that shows milliseconds shows them as they are.
TEST(Notation, SecondsAreRoundedLikeAngles) {
  const double t = at(2024, 1, 1, 15, 6, 38);
  // Rounding needs more than 500 ms. 0.6 s adds a second and 0.5 s does not. With zzz the seconds
  // stay at 38 and the 600 ms show.
  EXPECT_EQ(formatDateTime("hh:nn:ss", t + 0.6 / 86400.0), "15:06:39");
  EXPECT_EQ(formatDateTime("hh:nn:ss", t + 0.5 / 86400.0), "15:06:38");
  EXPECT_EQ(formatDateTime("hh:nn:ss.zzz", t + 0.6 / 86400.0), "15:06:38.600");
  // The rounded second carries through minute, hour, day, month and year.
  EXPECT_EQ(formatDateTime("yyyy-mm-dd hh:nn:ss", at(2023, 12, 31, 23, 59, 59) + 0.7 / 86400.0),
            "2024-01-01 00:00:00");
}

TEST(Notation, PatternsWithQuotesAndOtherNames) {
  const double d = at(1969, 7, 20, 20, 17, 40);
  EXPECT_EQ(formatDateTime("dd/mm/yy hh:nn", d), "20/07/69 20:17");
  // Quoted text, in single or double quotes, is printed as it stands. Outside the quotes, h gives
  // the hour 20 and d the day 20.
  EXPECT_EQ(formatDateTime("'h' h \"de\" d", d), "h 20 de 20");
  EXPECT_EQ(formatDateTime("ddd d mmm AM/PM", d), "dom 20 jul PM");
  // A copy of the Spanish names with some entries replaced changes only those names. Months and
  // days are indexed from 0, so July is 6 and Sunday is 0.
  TDateNames english = kSpanishDateNames;
  english.longMonths[6] = "July";
  english.longDays[0] = "Sunday";
  EXPECT_EQ(formatDateTime("dddd, mmmm d", d, english), "Sunday, July 20");
}

// --- ages ------------------------------------------------------------------------------------

struct AgeCase {
  const char* what;
  double a, b;
  // months and days choose which parts are shown. minus puts a '-' in front when the first date is
  // earlier and the age is not zero.
  bool months, days, minus;
  const char* expected;
};

class AgeTextTest : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeTextTest, Text) {
  const AgeCase& c = GetParam();
  EXPECT_EQ(ageText(c.a, c.b, c.months, c.days, c.minus), c.expected) << c.what;
}

// The borrowed days are the length of the earlier date's month. From 31 Jan to 1 Mar the count is
// 2 months and -30 days, and borrowing January's 31 days gives 1 month 1 day. Years always read
// años, while months and days stay singular for 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Notation, AgeTextTest,
    ::testing::Values(AgeCase{"month and day borrow", at(2023, 1, 31), at(2023, 3, 1), true, true,
                              false, "0 años 1 mes 1 día"},
                      AgeCase{"no month left to borrow from", at(2020, 3, 15), at(2023, 3, 10),
                              true, true, false, "2 años 11 meses 26 días"},
                      AgeCase{"leap February lends 29 days", at(2020, 2, 20), at(2020, 3, 5), true,
                              true, false, "0 años 0 mes 14 días"},
                      AgeCase{"common February lends 28", at(2021, 2, 20), at(2021, 3, 5), true,
                              true, false, "0 años 0 mes 13 días"},
                      AgeCase{"either order", at(2023, 3, 1), at(2023, 1, 31), true, true, false,
                              "0 años 1 mes 1 día"},
                      AgeCase{"minus when the first is earlier", at(2000, 5, 1), at(2010, 7, 3),
                              true, true, true, "-10 años 2 meses 2 días"},
                      AgeCase{"no minus when the first is later", at(2010, 7, 3), at(2000, 5, 1),
                              true, true, true, "10 años 2 meses 2 días"},
                      AgeCase{"years only", at(1850, 6, 10), at(1900, 6, 9), false, false, false,
                              "49 años"},
                      AgeCase{"before 1900", at(1850, 6, 10), at(1900, 6, 9), true, true, false,
                              "49 años 11 meses 29 días"},
                      AgeCase{"time of day is ignored", at(2000, 1, 1, 23, 0), at(2001, 1, 1, 1, 0),
                              true, true, false, "1 años 0 mes 0 día"},
                      AgeCase{"an age of zero has no sign", at(2024, 1, 1, 10, 0),
                              at(2024, 1, 1, 10, 5), true, false, true, "0 años 0 mes"},
                      AgeCase{"a few days before still has one", at(2024, 1, 1), at(2024, 1, 4),
                              true, true, true, "-0 años 0 mes 3 días"}));

// --- labels ----------------------------------------------------------------------------------

TEST(Notation, HouseLabels) {
  const std::vector<std::string> roman{"I",   "II",   "III", "IV", "V",  "VI",
                                       "VII", "VIII", "IX",  "X",  "XI", "XII"};
  for (int h = 1; h <= 12; ++h) {
    // true gives Roman numerals and false gives digits.
    EXPECT_EQ(houseLabel(h, true), roman[h - 1]);
    EXPECT_EQ(houseLabel(h, false), std::to_string(h));
  }
  EXPECT_EQ(houseText(3), "Casa 3");
  EXPECT_EQ(cuspText(houseLabel(10, true), "Cap"), "Casa X (Cap)");
}

TEST(Notation, DignityMarks) {
  using S = TDignityMarkStyle;
  const char* symbols[] = {"", "+", "-", "++", "- -"};
  const char* letters[] = {"", "D", "T", "E", "C"};
  const char* sentences[] = {"Neutro.", "En domicilio.", "En detrimento.", "En exaltación.",
                             "En caída."};
  // States 0 to 4 have a symbol, a letter and a sentence each. When the flag is false, every style
  // gives empty text.
  for (int state = 0; state <= 4; ++state) {
    EXPECT_EQ(dignityMark(state, true, S::Symbol), symbols[state]);
    EXPECT_EQ(dignityMark(state, true, S::Letter), letters[state]);
    EXPECT_EQ(dignityMark(state, true, S::Sentence), sentences[state]);
    EXPECT_EQ(dignityMark(state, false, S::Sentence), "");
  }
}

TEST(Notation, PercentageBands) {
  // Each band includes its upper bound, so 20 is still in 0%-20% and 20.001 is not. Values below 0
  // or above 100 give empty text.
  const std::vector<std::pair<double, const char*>> cases{
      {0.0, " 0%-20%"},   {20.0, " 0%-20%"},  {20.001, " 20%-40%"}, {40.0, " 20%-40%"},
      {59.9, " 40%-60%"}, {80.0, " 60%-80%"}, {80.5, " 80%-100%"},  {100.0, " 80%-100%"},
      {100.01, ""},       {-0.5, ""}};
  for (const auto& [p, band] : cases) EXPECT_EQ(percentageBand(p, true), band) << p;
  EXPECT_EQ(percentageBand(50.0, false), "");
}

TEST(Notation, FixedNumbersIgnoreTheProcessLocale) {
  // A value that rounds to zero loses its minus. 2.5 at no places gives 2. zeroPad pads after the
  // sign and never cuts digits.
  EXPECT_EQ(formatFixed(-0.0001, 2), "0.00");
  EXPECT_EQ(formatFixed(-1.005, 1), "-1.0");
  EXPECT_EQ(formatFixed(2.5, 0, ','), "2");
  EXPECT_EQ(formatFixed(1234.5678, 2, ','), "1234,57");
  EXPECT_EQ(zeroPad(-7, 2), "-07");
  EXPECT_EQ(zeroPad(2024, 2), "2024");
}
