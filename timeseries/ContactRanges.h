#pragma once
// Contact ranges: runs of consecutive days of one transit/natal pair with a start, a peak and an
// end, built from the pair's day series; written as a range CSV line and as a prompt sentence.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace morvelt {

// One day of a pair's series: the day and the weighted points of its contacts that day.
struct TDayTotal {
  std::int64_t day = 0;  // whole day number
  double total = 0;
};

// `TRangoTendencia`.
struct TRangoTendencia {
  std::string natal;  // abbreviations
  std::string transit;
  std::string aspect;  // "%d,%d": angle and transit sign 1..12 on the peak day; "-" unknown
  int natalId = 0;
  int transitId = 0;
  std::int64_t start = 0;
  std::int64_t peak = 0;
  std::int64_t end = 0;
};

// Series of 3 days or fewer give no range.
inline constexpr std::size_t kMinRangeSeries = 4;

// The aspect text of a day for the pair ("90,11"), "-" when no contact record matches.
using TAspectTextOf = std::function<std::string(std::int64_t day)>;

// The ranges of one pair, from its series in ascending day order.
std::vector<TRangoTendencia> buildRanges(const std::vector<TDayTotal>& series,
                                         const std::string& natal, const std::string& transit,
                                         const TAspectTextOf& aspectTextOf);

// "%d,%d" of an angle and the sign of a transit longitude (whole part of lon / 30, plus 1).
std::string rangeAspectText(int angle, double transitLon);

// "3,7,90,11,1,03/01/2024,10/02/2024,39" (every "-" turned into "/").
std::string rangeCsvLine(int number, const TRangoTendencia& range);
// ".- Saturno desde ACUARIO hace CUADRATURA (90°) a Sol natal desde 2024-01-03 hasta ...".
std::string rangePromptSentence(const TRangoTendencia& range);
// Long name of a contact-file token: the id table's name, "Casa %d" for a cusp token, else the
// token itself.
std::string contactLongName(const std::string& token);

// Orders ranges by start day (stable, so ranges of one start keep the order they were built in).
void sortRangesByStart(std::vector<TRangoTendencia>& ranges);

// "dd-mm-yyyy" of a day number.
std::string dayMonthYear(std::int64_t day, char separator);
// "yyyy-mm-dd".
std::string isoDate(std::int64_t day);

}  // namespace morvelt
