#pragma once
// Desktop day numbers: days since 30 Dec 1899, the time of day as the fraction. Before that day
// the integer part is negative and the fraction still counts forward from midnight, so -1.25 is
// 29 Dec 1899 06:00. A day number is a day of time, not of a calendar: the civil date it shows
// depends on the calendar it is read in. By default, as in every astrological source, dates before
// the reform of 15 Oct 1582 are Julian and later ones Gregorian; years before 1 are numbered
// astronomically (year 0 is 1 BC).

#include <cstdint>

namespace morvelt {

struct TCivilDateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int msec = 0;
};

// How the fields of a civil date are read: Julian before 15 Oct 1582 and Gregorian from then
// (kStandard), or one calendar for every year (a source already converted, or Old Style dates
// kept after 1582 as in Russia until 1918).
enum class TCalendar { kStandard, kJulian, kGregorian };

// Days since 1 Jan 1970 of civil dates in the proleptic Gregorian calendar (zone files, agendas).
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);
// The same in the Julian calendar.
std::int64_t daysFromJulianCivil(int year, int month, int day);
void julianCivilFromDays(std::int64_t days, int& year, int& month, int& day);
// The same in a chosen calendar.
std::int64_t daysFromCalendarDate(int year, int month, int day, TCalendar calendar);
void calendarDateFromDays(std::int64_t days, int& year, int& month, int& day, TCalendar calendar);
// The first Gregorian day, 15 Oct 1582, counted as above.
inline constexpr std::int64_t kGregorianReformDays = -141427;

double encodeDayNumber(const TCivilDateTime& c, TCalendar calendar = TCalendar::kStandard);
double encodeDate(int year, int month, int day, TCalendar calendar = TCalendar::kStandard);
TCivilDateTime decodeDayNumber(double dayNumber, TCalendar calendar = TCalendar::kStandard);

// Whole day part and time-of-day fraction (0 <= fraction < 1) under the negative-date rule.
std::int64_t dayPart(double dayNumber);
double timeFraction(double dayNumber);
// The same instant shifted by a number of days (may cross the 30 Dec 1899 boundary).
double addDays(double dayNumber, double days);
// Continuous count of days (monotonic across the boundary), and back.
double toLinearDays(double dayNumber);
double fromLinearDays(double linear);

double dropMilliseconds(double dayNumber);
// 5 to 14 Oct 1582 never existed in the standard calendar.
bool isValidCivilDate(int year, int month, int day, TCalendar calendar = TCalendar::kStandard);
int daysInMonth(int year, int month, TCalendar calendar = TCalendar::kStandard);
// Day of week 0 = Sunday .. 6 = Saturday.
int dayOfWeek(double dayNumber);

// Julian day of a desktop day number taken as Universal Time.
inline constexpr double kJulianDayOfDayZero = 2415018.5;
// The Julian day of a day number: a count of days needs no calendar.
double julianDayOfDayNumber(double dayNumber);

}  // namespace morvelt
