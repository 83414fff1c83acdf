#pragma once
// Julian days (UT) and desktop day numbers, and the UTC texts the exchange formats print.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/DayNumber.h"

namespace morvelt {

inline double julianDayOfDayNumber(double dayNumber) {
  return toLinearDays(dayNumber) + kJulianDayOfDayZero;
}

inline double dayNumberOfJulianDay(double jd) { return fromLinearDays(jd - kJulianDayOfDayZero); }

// The present moment of the system clock, as a Julian day UT (for file stamps).
inline double julianDayNow() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return 2440587.5 + static_cast<double>(ms) / 86400000.0;
}

// The civil UT date and time of a Julian day, rounded to the whole second.
inline TCivilDateTime civilOfJulianDay(double jd) {
  const double seconds = std::round((jd - kJulianDayOfDayZero) * 86400.0);
  TCivilDateTime c = decodeDayNumber(fromLinearDays(seconds / 86400.0 + 0.1 / 86400.0));
  c.msec = 0;
  return c;
}

// "2024-04-08 18:17:16"
inline std::string utcTextOfJulianDay(double jd) {
  const TCivilDateTime c = civilOfJulianDay(jd);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buf;
}

}  // namespace morvelt
