/*
 * Turns found contacts into list lines, a count label and two semicolon-separated CSV layouts, and
 * writes text files in Latin-1 with CR LF line ends. planetContact builds entries, sortContacts
 * orders them by moment, and contactLines and the CSV builders then read the sorted list. Moments
 * stay in Universal Time and are shifted by the time zone only when exporting without utc.
 */
#include "analysis/search/ContactList.h"

#include <algorithm>
#include <cstdio>

#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "core/Latin1.h"
#include "core/NotationDate.h"

namespace morvelt {
namespace {

std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A CR goes before each LF, so LF line ends become CR LF.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// tz is in hours and addDays takes days, so a zone of +3 adds 0.125 days.
double shifted(double moment, bool utc, double tz) {
  return utc ? moment : addDays(moment, tz / 24.0);
}

}  // namespace

TDataObject planetContact(double moment, const std::string& transit, const std::string& target,
                          int targetId, int targetKind) {
  TDataObject o;
  o.moment = moment;
  o.targetId = targetId;
  o.targetKind = targetKind;
  o.nameText = transit + " trá. 0° a " + target;
  o.listText = formatDateTime("yyyy-mm-d", moment) + " : " + o.nameText;
  return o;
}

void sortContacts(std::vector<TDataObject>& list) {
  // The sort is stable, so contacts at equal moments keep the order they were found in.
  std::stable_sort(list.begin(), list.end(), [](const TDataObject& a, const TDataObject& b) {
    return toLinearDays(a.moment) < toLinearDays(b.moment);
  });
}

std::vector<std::string> contactLines(const std::vector<TDataObject>& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TDataObject& o = list[i];
    // Mover 1 and 2 are the parts, prefixed "RfD" and "RfN"; planets (-1) get no prefix. Numbering
    // starts at 1.
    if (o.mover > 0)
      lines.push_back(std::to_string(i + 1) + "." + (o.mover == 1 ? "RfD" : "RfN") + " " +
                      o.listText);
    else
      lines.push_back(std::to_string(i + 1) + "." + o.listText);
  }
  return lines;
}

std::string contactCountText(std::size_t count) {
  return count == 0 ? std::string("[-] contactos") : std::to_string(count) + " contactos";
}

std::string contactsCsv(const std::vector<TDataObject>& list, bool utc, double tz) {
  std::string out = "\"Tránsito\";\"Fecha\";\"Hora\"";
  if (utc) {
    out += " UTC";
  } else {
    char buf[48];
    // %f prints six decimals, so a zone of -3 gives " TZ=-3.000000".
    std::snprintf(buf, sizeof buf, " TZ=%f", tz);
    out += buf;
  }
  out += "\n";
  for (const TDataObject& o : list) {
    const double t = shifted(o.moment, utc, tz);
    out += "\"" + o.nameText + "\";\"" + formatDateTime("yyyy-mm-d", t) + "\";\"" +
           formatDateTime("h:nn:ss", t) + "\"\n";
  }
  return out;
}

std::string contactsCalendarCsv(const std::vector<TDataObject>& list, bool utc, double tz) {
  std::string out = "\"Subject\";\"Start date\";\"Start time\"\n";
  for (const TDataObject& o : list) {
    const double t = shifted(o.moment, utc, tz);
    out += "\"" + o.nameText + "\";\"" + formatDateTime("d/mm/yyyy", t) + "\";\"" +
           formatDateTime("h:nn am/pm", t) + "\"\n";
  }
  return out;
}

bool writeLatin1File(const std::string& path, const std::string& utf8Text, std::string* error) {
  return writeFileAtomically(path, crlf(utf8ToLatin1(utf8Text)), error);
}

std::string contactsWrittenText(const std::string& path) {
  // Keeps only what follows the last / or \, so both separator styles give the bare file name.
  const auto slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return "\rArchivo \"" + name + "\" creado!";
}

}  // namespace morvelt
