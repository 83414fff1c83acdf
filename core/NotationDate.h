#pragma once
// Dates and times of events in the program's fixed formats.

#include <array>
#include <string>
#include <string_view>

#include "core/Evento.h"

namespace morvelt {

// Month and day names of the long formats. The program ships the Spanish ones; a window may
// pass the names of the user's locale instead.
struct TDateNames {
  std::array<std::string_view, 12> longMonths;
  std::array<std::string_view, 12> shortMonths;
  std::array<std::string_view, 7> longDays;  // from Sunday
  std::array<std::string_view, 7> shortDays;
};

extern const TDateNames kSpanishDateNames;

// Month abbreviations of the short date, capitalised: "Ene" .. "Dic".
inline constexpr std::array<std::string_view, 12> kShortDateMonths{
    "Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// A desktop day number through a date-time pattern: yyyy yy, mmmm mmm mm m, dddd ddd dd d,
// hh h, nn n, ss s, zzz (milliseconds), am/pm (12-hour clock for the h of the same pattern),
// text in double or single quotes verbatim, anything else as it stands.
std::string formatDateTime(std::string_view pattern, double dayNumber,
                           const TDateNames& names = kSpanishDateNames);

// "Ene 5": month abbreviation and day of the month.
std::string shortDateText(double dayNumber);

// "+5h:30m", "-5h:00m": a time-zone offset in hours.
std::string timeZoneText(double tz);

// The 21 event date formats (0..20). With `gmt` the Greenwich moment is shown, else the local
// one; an event whose last flag byte is 2 shows "< >". A format out of range gives "".
inline constexpr int kEventDateFormatCount = 21;
std::string eventDateText(const TEvento& event, int format, bool gmt,
                          const TDateNames& names = kSpanishDateNames);

// Local and Greenwich moments of an event (the shift runs in true time, also before 1900).
double eventLocalDate(const TEvento& event);
double eventGreenwichDate(const TEvento& event);

}  // namespace morvelt
