/*
 * Implements "morvelt-cli eclipses". It parses the year span, the body filter and the output form,
 * runs findEclipses over an ephemeris session and writes one JSON object or CSV row per eclipse.
 * Option errors are reported through usageError before any search starts. Whatever the search
 * found is printed even when the search stops with an error; that error then goes to standard
 * error and the exit status becomes kExitCalcError.
 */
#include "cli/EclipsesCommand.h"

#include "cli/Commands.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "core/Eclipses.h"
#include "core/Ephemeris.h"
#include "core/JulianDay.h"

namespace morvelt::cli {
namespace {

std::vector<TOptionSpec> optionSpecs() {
  return {
      {"from", "YEAR", "first year (UT)"},
      {"to", "YEAR", "last year, inclusive"},
      {"kind", "solar|lunar", "only solar or only lunar eclipses (default both)"},
      {"format", "json|csv", "output form, default json"},
      {"help", "", "this text (also -h)"},
  };
}

std::string help() {
  return "Usage: morvelt-cli eclipses --from YEAR --to YEAR [--kind solar|lunar]\n"
         "                            [--format json|csv]\n"
         "\n"
         "Lists the solar and lunar eclipses from 1 January of the first year to 31 December\n"
         "of the last (UT), in the order of their greatest moment, as the Swiss Ephemeris'\n"
         "eclipse search finds them: body (solar or lunar), kind (total, annular, hybrid,\n"
         "partial or penumbral), utc (YYYY-MM-DD HH:MM:SS of greatest eclipse), jd_ut (its\n"
         "Julian day), magnitude (solar: where the eclipse is greatest; lunar: umbral, or\n"
         "penumbral for a penumbral eclipse), title (the program's Spanish name), and for\n"
         "solar eclipses lat and lon (east positive) of greatest eclipse with central (true\n"
         "when the shadow's axis touches the Earth there).\n"
         "\n"
         "Options:\n" +
         describeOptions(optionSpecs()) +
         "\n"
         "Exit status: 0 done; 1 the ephemeris refused part of the span (stderr says why;\n"
         "what was found is printed); 2 wrong command line.\n";
}

// Julian day of 1 January of the year, taken from the day number that encodeDate gives for that
// date.
double julianDayOfYearStart(int year) { return julianDayOfDayNumber(encodeDate(year, 1, 1)); }

}  // namespace

int runEclipsesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int from = 0, to = 0;
  bool solar = true, lunar = true, csv = false;
  try {
    const TParsedOptions options = parseOptions(args, optionSpecs());
    if (options.has("help")) {
      out << help();
      return kExitOk;
    }
    // Both years are limited to -5000..5000; a single year is given by passing the same value to
    // both options.
    from = parseInteger(options.required("from"), "--from", -5000, 5000);
    to = parseInteger(options.required("to"), "--to", -5000, 5000);
    if (to < from) throw TUsageError{"--to must not be before --from"};
    // Each --kind value switches the other body off; without --kind both stay on.
    if (const auto k = options.value("kind")) {
      if (*k == "solar")
        lunar = false;
      else if (*k == "lunar")
        solar = false;
      else
        throw TUsageError{"--kind: '" + *k + "' is neither solar nor lunar"};
    }
    if (const auto f = options.value("format")) {
      if (*f == "csv")
        csv = true;
      else if (*f != "json")
        throw TUsageError{"--format: '" + *f + "' is neither json nor csv"};
    }
  } catch (const TUsageError& e) {
    return usageError("eclipses", e, err);
  }
  TEphemeris ephemeris;
  // The end is 1 January of the year after --to, so --from 2024 --to 2024 searches from 2024-01-01
  // up to 2025-01-01 and so includes 31 December.
  const TEclipseSearch found = findEclipses(ephemeris, julianDayOfYearStart(from),
                                            julianDayOfYearStart(to + 1), solar, lunar);
  if (csv) {
    TCsvWriter w(out);
    w.row({"body", "kind", "utc", "jd_ut", "magnitude", "title", "lat", "lon", "central"});
    for (const TEclipse& e : found.eclipses) {
      w.field(e.body == TEclipseBody::kSolar ? "solar" : "lunar")
          .field(eclipseKindKey(e.kind))
          .field(utcTextOfJulianDay(e.jdUt))
          .field(e.jdUt)
          .field(e.magnitude)
          .field(eclipseTitle(e));
      // Eclipses without a place get three empty fields, so every row keeps the nine columns of
      // the header.
      if (e.hasPlace)
        w.field(e.lat).field(e.lonEast).field(e.central ? "true" : "false");
      else
        w.empty().empty().empty();
      w.endRow();
    }
  } else {
    TJsonWriter j(out);
    j.beginArray();
    for (const TEclipse& e : found.eclipses) {
      j.beginObject(true)
          .member("body", e.body == TEclipseBody::kSolar ? "solar" : "lunar")
          .member("kind", eclipseKindKey(e.kind))
          .member("utc", std::string_view(utcTextOfJulianDay(e.jdUt)))
          .member("jd_ut", e.jdUt)
          .member("magnitude", e.magnitude)
          .member("title", std::string_view(eclipseTitle(e)));
      // In JSON the place members are left out instead of written empty.
      if (e.hasPlace) j.member("lat", e.lat).member("lon", e.lonEast).member("central", e.central);
      j.endObject();
    }
    j.endArray();
    j.finish();
  }
  // Checked only after printing, so the eclipses found before the ephemeris refused part of the
  // span still reach standard output.
  if (!found.ok()) {
    err << "morvelt-cli eclipses: error: " << found.error << "\n";
    return kExitCalcError;
  }
  return kExitOk;
}

}  // namespace morvelt::cli
