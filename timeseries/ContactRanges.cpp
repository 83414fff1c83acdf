/*
 * Splits a pair's ascending day series into runs of consecutive days, each with its start, peak
 * and end. It then writes those ranges as CSV lines or prompt sentences, taking item, sign and
 * aspect names from the contact tables. Day numbers count from 1899-12-30 and become civil dates
 * through the shared day-number helpers.
 */
#include "timeseries/ContactRanges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DayNumber.h"
#include "timeseries/ContactTables.h"

namespace morvelt {
namespace {

struct TYmd {
  int y = 0, m = 0, d = 0;
};

// Day 0 is 1899-12-30, so that date's own count is added before civilFromDays converts. For
// example, day 1 gives 1899-12-31.
TYmd ymdOf(std::int64_t day) {
  TYmd r;
  civilFromDays(day + daysFromCivil(1899, 12, 30), r.y, r.m, r.d);
  return r;
}

// Angle and sign out of "%d,%d"; false when the text holds no such pair.
bool parseAspectText(const std::string& text, int& angle, int& sign) {
  return std::sscanf(text.c_str(), "%d,%d", &angle, &sign) == 2;
}

}  // namespace

std::string dayMonthYear(std::int64_t day, char separator) {
  const TYmd t = ymdOf(day);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", t.d, separator, t.m, separator, t.y);
  return buf;
}

std::string isoDate(std::int64_t day) {
  const TYmd t = ymdOf(day);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.y, t.m, t.d);
  return buf;
}

std::vector<TRangoTendencia> buildRanges(const std::vector<TDayTotal>& series,
                                         const std::string& natal, const std::string& transit,
                                         const TAspectTextOf& aspectTextOf) {
  std::vector<TRangoTendencia> out;
  // Three days or fewer never form a range.
  if (series.size() < kMinRangeSeries) return out;
  TRangoTendencia open;
  open.natal = natal;
  open.transit = transit;
  open.natalId = contactItemId(natal);
  open.transitId = contactItemId(transit);
  double maximum = 0;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const TDayTotal& d = series[i];
    // A zero maximum means no run is open. A day whose total is zero leaves it at zero, so the
    // next day starts the run again.
    if (maximum == 0) {
      open.start = open.peak = d.day;
      maximum = d.total;
      open.aspect = aspectTextOf(d.day);
    } else if (d.total > maximum) {
      open.peak = d.day;
      maximum = d.total;
      open.aspect = aspectTextOf(d.day);
    }
    const bool last = i + 1 == series.size();
    // A gap of more than one day closes the run. With days 10, 11, 12 and 15, a range 10..12 is
    // pushed and a new run opens at 15. Names and ids carry over unchanged.
    if (last || series[i + 1].day - d.day > 1) {
      open.end = d.day;
      out.push_back(open);
      maximum = 0;
    }
  }
  return out;
}

std::string rangeAspectText(int angle, double transitLon) {
  // Sign is the whole part of lon/30, plus 1. With angle 90 and lon 275.4 this gives 9 + 1, so the
  // text is "90,10".
  return std::to_string(angle) + "," + std::to_string(int(std::trunc(transitLon / 30.0)) + 1);
}

std::string rangeCsvLine(int number, const TRangoTendencia& r) {
  std::string line = std::to_string(number) + "," + std::to_string(r.transitId) + "," + r.aspect +
                     "," + std::to_string(r.natalId) + "," + dayMonthYear(r.start, '-') + "," +
                     dayMonthYear(r.end, '-') + "," + std::to_string(r.end - r.start + 1);
  // The last field counts both ends, so 3 Jan to 10 Feb gives 39. The replace also turns an
  // unknown aspect "-" into "/".
  std::replace(line.begin(), line.end(), '-', '/');
  return line;
}

std::string contactLongName(const std::string& token) {
  const int id = contactItemId(token);
  if (id > 0) return std::string(contactItemName(id));
  int house = 0;
  // Reached only when the token has no id. "C10" reads as house 10.
  if (token.size() >= 2 && token[0] == 'C' && std::sscanf(token.c_str() + 1, "%d", &house) == 1)
    return "Casa " + std::to_string(house);
  return token;
}

std::string rangePromptSentence(const TRangoTendencia& r) {
  int angle = 0, sign = 0;
  std::string aspect;
  // Text that is not a number pair, such as "-", gets sign 0, which reads "Signo desconocido", and
  // keeps the raw aspect text.
  if (parseAspectText(r.aspect, angle, sign))
    aspect = "desde " + std::string(promptSignName(sign)) + " hace " +
             std::string(promptAspectName(angle));
  else
    aspect = "desde " + std::string(promptSignName(0)) + " hace " + r.aspect;
  return ".- " + contactLongName(r.transit) + " " + aspect + " a " + contactLongName(r.natal) +
         " natal desde " + isoDate(r.start) + " hasta " + isoDate(r.end) + ".";
}

void sortRangesByStart(std::vector<TRangoTendencia>& ranges) {
  std::stable_sort(
      ranges.begin(), ranges.end(),
      [](const TRangoTendencia& a, const TRangoTendencia& b) { return a.start < b.start; });
}

}  // namespace morvelt
