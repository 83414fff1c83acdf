#pragma once
// Desktop day numbers: days since 30 Dec 1899, the time of day as the fraction. Before that day
// the integer part is negative and the fraction still counts forward from midnight, so -1.25 is
// 29 Dec 1899 06:00. The proleptic Gregorian calendar is used throughout.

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

// Days from 1 Jan 1970 style arithmetic on civil dates (proleptic Gregorian).
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

double encodeDayNumber(const TCivilDateTime& c);
double encodeDate(int year, int month, int day);
TCivilDateTime decodeDayNumber(double dayNumber);

// Whole day part and time-of-day fraction (0 <= fraction < 1) under the negative-date rule.
std::int64_t dayPart(double dayNumber);
double timeFraction(double dayNumber);
// The same instant shifted by a number of days (may cross the 30 Dec 1899 boundary).
double addDays(double dayNumber, double days);
// Continuous count of days (monotonic across the boundary), and back.
double toLinearDays(double dayNumber);
double fromLinearDays(double linear);

double dropMilliseconds(double dayNumber);
bool isValidCivilDate(int year, int month, int day);
int daysInMonth(int year, int month);
// Day of week 0 = Sunday .. 6 = Saturday.
int dayOfWeek(double dayNumber);

// Julian day of a desktop day number taken as Universal Time.
inline constexpr double kJulianDayOfDayZero = 2415018.5;

}  // namespace morvelt
