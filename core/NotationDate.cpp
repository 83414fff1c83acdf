#include "core/NotationDate.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "core/DayNumber.h"
#include "core/NumberText.h"

namespace morvelt {

const TDateNames kSpanishDateNames{
    {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
     "octubre", "noviembre", "diciembre"},
    {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"},
    {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"},
    {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"}};

namespace {

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

std::size_t runLength(std::string_view text, std::size_t at) {
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
  std::size_t n = 0;
  while (at + n < text.size() &&
         std::tolower(static_cast<unsigned char>(text[at + n])) == static_cast<unsigned char>(c))
    ++n;
  return n;
}

// Each format is a list of patterns formatted one by one, so that the 12-hour clock of one
// piece leaves the 24-hour clock of the next alone.
using TPieces = std::vector<std::string_view>;

constexpr std::string_view kLongDate = "mmmm d \"de\" yyyy, dddd";
constexpr std::string_view kTime12 = "h:nn:ss am/pm";
constexpr std::string_view kTime24 = "h:nn:ss";

const std::array<TPieces, kEventDateFormatCount - 1>& eventFormats() {
  static const std::array<TPieces, kEventDateFormatCount - 1> formats{{
      {kLongDate},
      {"mmm d yyyy, dddd"},
      {"mmm-d-yyyy, dddd"},
      {"mmm d yyyy"},
      {"yyyymd"},
      {"m d  yyyy, dddd"},
      {kTime12, "  ( ", kTime24, " )"},
      {kTime12},
      {kTime24},
      {kLongDate, ", ", kTime12, "  ( ", kTime24, " )"},
      {kLongDate, ", ", kTime12},
      {kLongDate, ", ", kTime24},
      {"dddd mmmm d \"de\" yyyy, ", kTime24},
      {"dddd mmmm d \"de\" yyyy, "},
      {"mmm-d-yyyy, ", kTime12, "  ( ", kTime24, " )"},
      {"mmm-d-yyyy, ", kTime12},
      {"mmm-d-yyyy, ", kTime24},
      {"mmm-d-yyyy, ", "h:nn"},
      {"mmm-d-yyyy, ", kTime12},
      {"mmm-d-yyyy, ", "h:nn am/pm"},
  }};
  return formats;
}

}  // namespace

namespace {

// True when the pattern shows milliseconds ("z" outside a quoted text).
bool showsMilliseconds(std::string_view pattern) {
  char quote = 0;
  for (char ch : pattern) {
    if (quote) {
      if (ch == quote) quote = 0;
    } else if (ch == '"' || ch == '\'') {
      quote = ch;
    } else if (ch == 'z' || ch == 'Z') {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string formatDateTime(std::string_view pattern, double dayNumber, const TDateNames& names) {
  // Seconds follow the rule of angles: milliseconds above 500 add one second, so every window,
  // report and morvelt-cli print the same time for the same stored moment.
  TCivilDateTime c = decodeDayNumber(dayNumber);
  if (c.msec > 500 && !showsMilliseconds(pattern)) {
    dayNumber = addDays(dayNumber, (1000 - c.msec) / 86400000.0);
    c = decodeDayNumber(dayNumber);
  }
  const int weekDay = dayOfWeek(dayNumber);
  bool twelveHour = false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (startsWithNoCase(pattern, i, "am/pm")) twelveHour = true;
  int hour = c.hour;
  if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;

  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char ch = pattern[i];
    if (ch == '"' || ch == '\'') {
      const std::size_t end = pattern.find(ch, i + 1);
      const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
      out.append(pattern.substr(i + 1, stop - i - 1));
      i = stop + 1;
      continue;
    }
    if (startsWithNoCase(pattern, i, "am/pm")) {
      // the case of the pattern is the case of the text
      const bool upper = std::isupper(static_cast<unsigned char>(ch)) != 0;
      out += c.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
      i += 5;
      continue;
    }
    const std::size_t n = runLength(pattern, i);
    switch (std::tolower(static_cast<unsigned char>(ch))) {
      case 'y':
        // Years before 1 are counted back as historians write them: year 0 is "1 a. C.".
        if (c.year < 1)
          out += std::to_string(1 - c.year) + " a. C.";
        else
          out += n <= 2 ? zeroPad(c.year % 100, 2) : zeroPad(c.year, 4);
        break;
      case 'm':
        if (n >= 4)
          out += names.longMonths[c.month - 1];
        else if (n == 3)
          out += names.shortMonths[c.month - 1];
        else
          out += zeroPad(c.month, static_cast<int>(n));
        break;
      case 'd':
        if (n >= 4)
          out += names.longDays[weekDay];
        else if (n == 3)
          out += names.shortDays[weekDay];
        else
          out += zeroPad(c.day, static_cast<int>(n));
        break;
      case 'h':
        out += zeroPad(hour, n >= 2 ? 2 : 1);
        break;
      case 'n':
        out += zeroPad(c.minute, n >= 2 ? 2 : 1);
        break;
      case 's':
        out += zeroPad(c.second, n >= 2 ? 2 : 1);
        break;
      case 'z':
        out += zeroPad(c.msec, n >= 3 ? 3 : 1);
        break;
      default:
        out.append(pattern.substr(i, n));
        break;
    }
    i += n;
  }
  return out;
}

std::string shortDateText(double dayNumber) {
  const TCivilDateTime c = decodeDayNumber(dayNumber);
  return std::string(kShortDateMonths[c.month - 1]) + " " + std::to_string(c.day);
}

std::string timeZoneText(double tz) {
  // No clock differs from Greenwich by a day: such a value was never a zone (a damaged file),
  // and rounding it to whole minutes would not even give a number.
  if (!(std::fabs(tz) < 24.0)) return "?";
  const long long totalMinutes = std::llround(std::fabs(tz) * 60.0);
  return std::string(tz >= 0 ? "+" : "-") + std::to_string(totalMinutes / 60) +
         "h:" + zeroPad(totalMinutes % 60, 2) + "m";
}

double eventLocalDate(const TEvento& e) {
  return e.isGMT ? addDays(e.dateEvento, e.tz / 24.0) : e.dateEvento;
}

double eventGreenwichDate(const TEvento& e) {
  return e.isGMT ? e.dateEvento : addDays(e.dateEvento, -e.tz / 24.0);
}

std::string eventDateText(const TEvento& e, int format, bool gmt, const TDateNames& names) {
  if (e.extraFlag == 2) return "< >";
  if (format < 0 || format >= kEventDateFormatCount) return {};
  if (format == kEventDateFormatCount - 1) return timeZoneText(e.tz);
  const double moment = gmt ? eventGreenwichDate(e) : eventLocalDate(e);
  std::string out;
  for (std::string_view piece : eventFormats()[static_cast<std::size_t>(format)])
    out += formatDateTime(piece, moment, names);
  return out;
}

}  // namespace morvelt
