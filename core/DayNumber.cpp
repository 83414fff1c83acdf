#include "core/DayNumber.h"

#include <algorithm>
#include <cmath>

namespace morvelt {
namespace {

const std::int64_t kEpochDays = daysFromCivil(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
// Whole Julian four-year cycles added so that the arithmetic below runs on positive numbers for
// any year from -40000 on.
constexpr std::int64_t kJulianCycles = 10000;
// Julian day number of 1 Jan 1970, day 0 of the count.
constexpr std::int64_t kUnixEpochJdn = 2440588;

bool julianLeap(int year) { return ((year % 4) + 4) % 4 == 0; }
bool gregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Whether a date given in the standard calendar's fields falls before the reform.
bool beforeReform(int year, int month, int day) {
  if (year != 1582) return year < 1582;
  return month < 10 || (month == 10 && day < 15);
}

bool julianFor(TCalendar calendar, int year, int month, int day) {
  return calendar == TCalendar::kJulian ||
         (calendar == TCalendar::kStandard && beforeReform(year, month, day));
}

}  // namespace

std::int64_t daysFromJulianCivil(int y, int m, int d) {
  // Years counted from March, so the leap day ends the year.
  const std::int64_t a = m <= 2 ? 1 : 0;
  const std::int64_t yy = static_cast<std::int64_t>(y) + 4800 - a + 4 * kJulianCycles;
  const std::int64_t mm = m + 12 * a - 3;
  const std::int64_t jdn = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - 32083;
  return jdn - 1461 * kJulianCycles - kUnixEpochJdn;
}

void julianCivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  // Whole four-year cycles are moved out first so that the formula only meets a count of days
  // that is not negative, however far back the day lies.
  const std::int64_t base = z + kUnixEpochJdn + 32082;
  const std::int64_t cycles = std::max<std::int64_t>(kJulianCycles, (1460 - base) / 1461);
  const std::int64_t c = base + 1461 * cycles;
  const std::int64_t d4 = (4 * c + 3) / 1461;
  const std::int64_t e = c - 1461 * d4 / 4;
  const std::int64_t m5 = (5 * e + 2) / 153;
  day = static_cast<int>(e - (153 * m5 + 2) / 5 + 1);
  month = static_cast<int>(m5 + 3 - 12 * (m5 / 10));
  year = static_cast<int>(d4 - 4800 + m5 / 10 - 4 * cycles);
}

std::int64_t daysFromCalendarDate(int year, int month, int day, TCalendar calendar) {
  return julianFor(calendar, year, month, day) ? daysFromJulianCivil(year, month, day)
                                               : daysFromCivil(year, month, day);
}

void calendarDateFromDays(std::int64_t days, int& year, int& month, int& day, TCalendar calendar) {
  const bool julian = calendar == TCalendar::kJulian ||
                      (calendar == TCalendar::kStandard && days < kGregorianReformDays);
  if (julian)
    julianCivilFromDays(days, year, month, day);
  else
    civilFromDays(days, year, month, day);
}

double julianDayOfDayNumber(double dayNumber) {
  return kJulianDayOfDayZero + toLinearDays(dayNumber);
}

std::int64_t daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// Beyond some ten million years (or not a number at all) a day number is no date; it is held
// there so that turning it into whole days and civil dates stays defined arithmetic. Dates read
// from files are refused long before this.
constexpr double kDayLimit = 3.6e9;

std::int64_t dayPart(double x) {
  if (!(std::fabs(x) < kDayLimit)) return std::isnan(x) ? 0 : (x > 0 ? 1 : -1) * 3600000000LL;
  return static_cast<std::int64_t>(std::trunc(x));
}

double timeFraction(double x) {
  if (!(std::fabs(x) < kDayLimit)) return 0.0;
  return std::fabs(x - std::trunc(x));
}

double toLinearDays(double x) {
  // Kept as it is, so that whoever checks the result still sees no date.
  if (!(std::fabs(x) < kDayLimit)) return x;
  return static_cast<double>(dayPart(x)) + timeFraction(x);
}

double fromLinearDays(double linear) {
  const double day = std::floor(linear);
  const double frac = linear - day;
  return day >= 0 ? day + frac : day - frac;
}

double addDays(double x, double days) { return fromLinearDays(toLinearDays(x) + days); }

double encodeDate(int year, int month, int day, TCalendar calendar) {
  return static_cast<double>(daysFromCalendarDate(year, month, day, calendar) - kEpochDays);
}

double encodeDayNumber(const TCivilDateTime& c, TCalendar calendar) {
  const double day = encodeDate(c.year, c.month, c.day, calendar);
  const double frac = ((c.hour * 60.0 + c.minute) * 60.0 + c.second) / 86400.0 + c.msec / kMsPerDay;
  return day >= 0 ? day + frac : day - frac;
}

TCivilDateTime decodeDayNumber(double x, TCalendar calendar) {
  TCivilDateTime c;
  calendarDateFromDays(dayPart(x) + kEpochDays, c.year, c.month, c.day, calendar);
  auto ms = static_cast<std::int64_t>(std::llround(timeFraction(x) * kMsPerDay));
  if (ms >= static_cast<std::int64_t>(kMsPerDay)) {
    // rounding reached the next midnight
    ms = 0;
    const double next = fromLinearDays(std::floor(toLinearDays(x)) + 1);
    calendarDateFromDays(dayPart(next) + kEpochDays, c.year, c.month, c.day, calendar);
  }
  c.msec = static_cast<int>(ms % 1000);
  ms /= 1000;
  c.second = static_cast<int>(ms % 60);
  ms /= 60;
  c.minute = static_cast<int>(ms % 60);
  c.hour = static_cast<int>(ms / 60);
  return c;
}

double dropMilliseconds(double x) {
  TCivilDateTime c = decodeDayNumber(x);
  c.msec = 0;
  return encodeDayNumber(c);
}

int daysInMonth(int year, int month, TCalendar calendar) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool julian =
      calendar == TCalendar::kJulian || (calendar == TCalendar::kStandard && year < 1582);
  const bool leap = julian ? julianLeap(year) : gregorianLeap(year);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isValidCivilDate(int year, int month, int day, TCalendar calendar) {
  if (calendar == TCalendar::kStandard && year == 1582 && month == 10 && day > 4 && day < 15)
    return false;
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month, calendar);
}

int dayOfWeek(double x) {
  // 30 Dec 1899 was a Saturday
  const std::int64_t d = dayPart(x);
  return static_cast<int>(((d + 6) % 7 + 7) % 7);
}

}  // namespace morvelt
