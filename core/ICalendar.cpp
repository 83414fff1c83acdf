/*
 * Builds iCalendar text for a list of events and writes it to a file. Each content line passes
 * through iCalendarFold, which adds the CRLF and the continuation blanks. Summary and description
 * text is escaped first, and every time is formatted in UTC from a Julian day. writeICalendar
 * refuses an empty list and otherwise writes the text in one atomic step.
 */
#include "core/ICalendar.h"

#include <cstdio>

#include "core/AtomicFile.h"
#include "core/JulianDay.h"

namespace morvelt {
namespace {

// The limit for one physical line, not counting the CRLF.
constexpr std::size_t kLineOctets = 75;

// UTF-8 bytes of the form 10xxxxxx continue a character and never begin one.
bool continuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string iCalendarUtc(double jdUt) {
  const TCivilDateTime c = civilOfJulianDay(jdUt);
  // The 16 characters of "YYYYMMDDTHHMMSSZ" plus the terminating zero fit in 24 bytes.
  char buf[24];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buf;
}

std::string iCalendarEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ';':
        out += "\\;";
        break;
      case ',':
        out += "\\,";
        break;
      case '\r':
        // CR LF and a lone CR are one line break each.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string iCalendarFold(std::string_view line) {
  std::string out;
  std::size_t start = 0;
  std::size_t room = kLineOctets;  // the first line has 75 octets, the others 74 after the blank
  while (line.size() - start > room) {
    std::size_t cut = start + room;
    while (cut > start && continuationByte(static_cast<unsigned char>(line[cut]))) --cut;
    out.append(line.substr(start, cut - start));
    out += "\r\n ";
    start = cut;
    // Continuation lines begin with a blank, which uses one of their 75 octets.
    room = kLineOctets - 1;
  }
  out.append(line.substr(start));
  out += "\r\n";
  return out;
}

std::string iCalendarText(const std::vector<TCalendarEvent>& events, std::string_view what,
                          double stampJdUt) {
  std::string out;
  const auto line = [&out](std::string_view text) { out += iCalendarFold(text); };
  line("BEGIN:VCALENDAR");
  line("VERSION:2.0");
  line("PRODID:-//Morvelt//" + std::string(what) + "//ES");
  line("CALSCALE:GREGORIAN");
  const std::string stamp = iCalendarUtc(stampJdUt);
  // The running number keeps UIDs distinct when two events fall on the same second.
  int n = 0;
  for (const TCalendarEvent& e : events) {
    const std::string start = iCalendarUtc(e.jdUt);
    line("BEGIN:VEVENT");
    line("UID:" + start + "-" + std::to_string(++n) + "-" + std::string(what) + "@morvelt");
    line("DTSTAMP:" + stamp);
    line("DTSTART:" + start);
    line("SUMMARY:" + iCalendarEscape(e.summary));
    // The DESCRIPTION line is written only when there is description text; SUMMARY is always
    // written, even if it is empty.
    if (!e.description.empty()) line("DESCRIPTION:" + iCalendarEscape(e.description));
    line("END:VEVENT");
  }
  line("END:VCALENDAR");
  return out;
}

bool writeICalendar(const std::string& path, const std::vector<TCalendarEvent>& events,
                    std::string_view what, double stampJdUt, std::string* error) {
  if (events.empty()) {
    // A calendar holds at least one component; an empty file would be refused by its readers.
    if (error) *error = "la lista no tiene ningún evento";
    return false;
  }
  return writeFileAtomically(path, iCalendarText(events, what, stampJdUt), error);
}

}  // namespace morvelt
