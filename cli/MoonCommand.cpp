/*
 * Implements "morvelt-cli lunations" and "morvelt-cli hexagram". lunations loads a TLunationTable
 * from the ephemeris data file, gathers the new and full moons of the year span, orders them by
 * day number and writes them as JSON, CSV or an iCalendar file. A span the ephemeris does not
 * fully reach still lists what it can, with a note on standard error and, for JSON and CSV, the
 * exit status kExitCalcError. hexagram maps a phase angle to a trigram pair and prints that pair's
 * hexagram with its main key line as one JSON object.
 */
#include "cli/MoonCommand.h"

#include <algorithm>
#include <cstdio>

#include "cli/AspectsCommand.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "core/DayNumber.h"
#include "core/Eclipses.h"
#include "core/ICalendar.h"
#include "core/JulianDay.h"
#include "moon/EphemerisFile.h"
#include "moon/Hexagram.h"
#include "moon/LunationTable.h"

namespace morvelt::cli {
namespace {

std::vector<TOptionSpec> lunationsOptionSpecs() {
  return {
      {"from", "YEAR", "first year (UT)"},
      {"to", "YEAR", "last year, inclusive"},
      {"kind", "new|full|both", "which lunations, default both"},
      {"zke", "FILE", "ephemeris data file, default the one shipped with Morvelt"},
      {"format", "json|csv|ics", "output form, default json"},
      {"help", "", "this text (also -h)"},
  };
}

// The lunations as calendar events, eclipses named in the summary.
void writeLunationsIcs(const std::vector<TEfem>& rows, std::ostream& out) {
  // This ephemeris session serves only the eclipse look-ups for the event summaries.
  TEphemeris ephemeris;
  TEclipseCalendar eclipses(ephemeris);
  std::vector<TCalendarEvent> events;
  for (const TEfem& e : rows) {
    // A row not in kGrupoNovilunio is treated as a full moon.
    const bool isNew = e.idgrupo == kGrupoNovilunio;
    TCalendarEvent c;
    c.jdUt = julianDayOfDayNumber(e.fecha);
    c.summary = isNew ? "Luna Nueva" : "Luna Llena";
    // atLunation gets the lunation's moment and whether it is new; when it returns an eclipse, its
    // title is appended, e.g. "Luna Nueva - " followed by that title.
    if (const auto ecl = eclipses.atLunation(c.jdUt, isNew))
      c.summary += " - " + eclipseTitle(*ecl);
    events.push_back(std::move(c));
  }
  out << iCalendarText(events, "lunaciones", julianDayNow());
}

std::string lunationsHelp() {
  return "Usage: morvelt-cli lunations --from YEAR --to YEAR [--kind new|full|both]\n"
         "                             [--zke FILE] [--format json|csv]\n"
         "\n"
         "Lists the new and full moons from 1 January of the first year to 31 December of\n"
         "the last, oldest first: kind (new or full), day (days since 1899-12-30 in Universal\n"
         "Time), utc (YYYY-MM-DD HH:MM:SS), sun and moon (ecliptic longitudes, degrees).\n"
         "Within the years of the ephemeris data file (.zke) they are read from it; outside\n"
         "them they are computed, as far as the ephemeris reaches. The file is only read.\n"
         "--format ics writes an iCalendar file instead (one UTC event per lunation, \"Luna\n"
         "Nueva\" or \"Luna Llena\", with the eclipse when there is one).\n"
         "\n"
         "Options:\n" +
         describeOptions(lunationsOptionSpecs()) +
         "\n"
         "Exit status: 0 done; 1 the ephemeris does not reach the whole span (a note says so;\n"
         "the lunations it reaches are listed); 2 wrong command line or a file that cannot\n"
         "be read.\n";
}

std::string utcText(double dayNumber) {
  // Shifts the moment by half a second, 0.5/86400 of a day, before it is split into the printed
  // date and time fields.
  const TCivilDateTime c = decodeDayNumber(addDays(dayNumber, 0.5 / 86400.0));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buf;
}

std::vector<TOptionSpec> hexagramOptionSpecs() {
  return {
      {"phase", "DEGREES", "angle Sun minus Moon (any value; taken modulo 360)"},
      {"help", "", "this text (also -h)"},
  };
}

std::string hexagramHelp() {
  return "Usage: morvelt-cli hexagram --phase DEGREES\n"
         "\n"
         "Prints the hexagram of a phase angle as one JSON object: number (1..64), upper and\n"
         "lower (trigrams 1..8), name, keyword and line (the main key line).\n"
         "\n"
         "Options:\n" +
         describeOptions(hexagramOptionSpecs());
}

}  // namespace

int runLunationsCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  int from = 0, to = 0;
  bool wantNew = true, wantFull = true, csv = false, ics = false;
  // Defaults to the ephemeris file in the data folder; --zke replaces the whole path.
  std::string path = cliDataDir() + "/" + kEphemerisFileName;
  try {
    const TParsedOptions options = parseOptions(args, lunationsOptionSpecs());
    if (options.has("help")) {
      out << lunationsHelp();
      return kExitOk;
    }
    // Years are limited to 1..9999 for this command.
    from = parseInteger(options.required("from"), "--from", 1, 9999);
    to = parseInteger(options.required("to"), "--to", 1, 9999);
    if (to < from) throw TUsageError{"--to must not be before --from"};
    if (const auto k = options.value("kind")) {
      if (*k == "new")
        wantFull = false;
      else if (*k == "full")
        wantNew = false;
      else if (*k != "both")
        throw TUsageError{"--kind: '" + *k + "' is not new, full or both"};
    }
    if (const auto f = options.value("format")) {
      if (*f == "csv")
        csv = true;
      else if (*f == "ics")
        ics = true;
      else if (*f != "json")
        throw TUsageError{"--format: '" + *f + "' is not json, csv or ics"};
    }
    if (const auto z = options.value("zke")) path = *z;
  } catch (const TUsageError& e) {
    return usageError("lunations", e, err);
  }
  TLunationTable table;
  if (!table.load(path)) {
    err << "morvelt-cli lunations: " << table.error() << "\n";
    return kExitUsage;
  }
  // Outside the file's years the lunations are computed; where the ephemeris itself ends
  // there are none to give, and the list would look complete without this note.
  const std::string problem = table.coverageProblem(from, to);
  // The coverage problem only sets the status and a note; the lunations the table gives are still
  // listed.
  const int status = problem.empty() ? kExitOk : kExitCalcError;
  if (!problem.empty())
    err << "morvelt-cli lunations: the ephemeris does not cover " << from << "-" << to
        << "; only the lunations it reaches are listed\n";
  std::vector<TEfem> rows;
  // New moons fill rows first and full moons are appended after them, so the sort below is what
  // interleaves them.
  if (wantNew) rows = table.newMoons(from, to);
  if (wantFull) {
    const auto full = table.fullMoons(from, to);
    rows.insert(rows.end(), full.begin(), full.end());
  }
  // stable_sort keeps a new moon before a full moon when both have the same day number.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TEfem& a, const TEfem& b) { return a.fecha < b.fecha; });
  if (ics) {
    // Checked before anything is written, so an empty span leaves standard output empty.
    if (rows.empty()) {
      // A calendar must hold at least one event.
      err << "morvelt-cli lunations: no lunations in that span; no calendar written\n";
      return kExitCalcError;
    }
    writeLunationsIcs(rows, out);
    return kExitOk;
  }
  if (csv) {
    TCsvWriter w(out);
    w.row({"kind", "day", "utc", "sun", "moon"});
    for (const TEfem& e : rows) {
      w.field(e.idgrupo == kGrupoNovilunio ? "new" : "full")
          .field(e.fecha)
          .field(utcText(e.fecha))
          .field(e.posp1)
          .field(e.posp2);
      w.endRow();
    }
    return status;
  }
  TJsonWriter j(out);
  j.beginArray();
  for (const TEfem& e : rows)
    j.beginObject(true)
        .member("kind", e.idgrupo == kGrupoNovilunio ? "new" : "full")
        .member("day", e.fecha)
        .member("utc", std::string_view(utcText(e.fecha)))
        .member("sun", e.posp1)
        .member("moon", e.posp2)
        .endObject();
  j.endArray();
  j.finish();
  return status;
}

int runHexagramCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  double phase = 0.0;
  try {
    const TParsedOptions options = parseOptions(args, hexagramOptionSpecs());
    if (options.has("help")) {
      out << hexagramHelp();
      return kExitOk;
    }
    // Any angle within ±1e6 degrees is accepted here; bringing it onto the circle is left to
    // trigramsOfPhase.
    phase = parseNumber(options.required("phase"), "--phase", -1e6, 1e6);
  } catch (const TUsageError& e) {
    return usageError("hexagram", e, err);
  }
  // The phase picks an upper and a lower trigram, and that pair picks the hexagram record printed
  // below.
  const TTrigramPair p = trigramsOfPhase(phase);
  const THexagrama& h = hexagramOf(p.upper, p.lower);
  TJsonWriter j(out);
  j.beginObject()
      .member("number", h.number)
      .member("upper", h.upper)
      .member("lower", h.lower)
      .member("name", h.name)
      .member("keyword", h.keyword)
      .member("line", std::string_view(mainKeyLine(h.upper, h.lower)))
      .endObject();
  j.finish();
  return kExitOk;
}

}  // namespace morvelt::cli
