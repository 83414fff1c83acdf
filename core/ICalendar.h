#pragma once
// iCalendar (RFC 5545) files of timed events in UTC, which calendar programs open: one VEVENT per
// moment with its text as the summary. The lists of the program (lunations, transit agendas,
// contacts) become such files.

#include <string>
#include <string_view>
#include <vector>

namespace morvelt {

struct TCalendarEvent {
  double jdUt = 0.0;        // the moment, Julian day UT (rounded to the second)
  std::string summary;      // the list's text of the moment
  std::string description;  // optional longer text
};

// The whole file: CRLF line ends, lines folded at 75 octets between UTF-8 characters, texts
// escaped. stampJdUt is the DTSTAMP (the moment the file is made); what names the list in the
// product id and the UIDs ("lunaciones", "agenda", ...).
std::string iCalendarText(const std::vector<TCalendarEvent>& events, std::string_view what,
                          double stampJdUt);

// "20240408T181716Z"
std::string iCalendarUtc(double jdUt);
// TEXT escaping: backslash, semicolon, comma and line breaks.
std::string iCalendarEscape(std::string_view text);
// One content line folded to 75 octets per physical line, each ended by CRLF.
std::string iCalendarFold(std::string_view line);

// Writes the file in one step (a temporary file renamed over the target). False with the reason
// in error when it could not be written; an existing file then stays as it was.
bool writeICalendar(const std::string& path, const std::vector<TCalendarEvent>& events,
                    std::string_view what, double stampJdUt, std::string* error = nullptr);

}  // namespace morvelt
