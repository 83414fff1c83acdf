/*
 * Finds the moments a transiting body exactly reaches a longitude, over a year range or as the
 * nearest crossing after or before a moment, and prints them as JSON or CSV. requestFrom turns the
 * options into a request with exactly one search mode. A longitude from --target-lon is used as
 * given. A record target is only spell-checked while parsing, and is turned into a longitude
 * afterwards by loading that record and computing its natal chart. Moments travel as Julian days
 * in UT and become text only when printed. An unfinished search still prints what it found, adds a
 * note on standard error and returns status 1.
 */
#include "cli/ContactsCommand.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "analysis/search/ContactSearch.h"
#include "cli/AspectsCommand.h"
#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/RecordsCommand.h"
#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/EngineSettings.h"
#include "core/Items.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/Signs.h"

namespace morvelt::cli {
namespace {

std::vector<TOptionSpec> contactsOptionSpecs() {
  return {
      {"transit", "ITEM", "transiting planet: index 0..9 or abbreviation (Sol, Lun, Mer, ...)"},
      {"target-lon", "DEGREES", "target longitude 0..360"},
      {"file", "PATH", "records data file (.zkd), with --record and --target"},
      {"record", "ID", "id of the person whose natal chart holds the target"},
      {"target", "ITEM|C1..C12", "natal item (index or abbreviation) or cusp"},
      {"from", "YEAR", "first year of a range (UT)"},
      {"to", "YEAR", "last year of a range, inclusive"},
      {"next", "YYYY-MM-DDTHH:MM:SS", "the first contact after this moment (UT)"},
      {"previous", "YYYY-MM-DDTHH:MM:SS", "the last contact before this moment (UT)"},
      {"format", "json|csv", "output form, default json"},
      {"help", "", "this text (also -h)"},
  };
}

std::string contactsHelp() {
  return "Usage: morvelt-cli contacts --transit ITEM\n"
         "         (--target-lon DEGREES | --file F --record ID --target ITEM|C1..C12)\n"
         "         (--from YEAR --to YEAR | --next MOMENT | --previous MOMENT)\n"
         "         [--format json|csv]\n"
         "\n"
         "Finds the exact conjunctions of a transiting planet (Sun to Pluto) with a longitude,\n"
         "a natal item or a natal cusp: over a range of years (1 January of the first to\n"
         "31 December of the last), or the nearest contact strictly after or before a\n"
         "moment (Universal Time). Moments are those of the exact crossing, to the second;\n"
         "a planet that stations short of the target does not count. Each contact: utc\n"
         "(YYYY-MM-DD HH:MM:SS), jd_ut, transit, target and text.\n"
         "\n"
         "Options:\n" +
         describeOptions(contactsOptionSpecs()) +
         "\nExit status: 0 done; 1 the search could not finish (the ephemeris ends, or no\n"
         "contact within 300 years): a note says so and only true contacts are listed;\n"
         "2 wrong command line.\n";
}

// Names are tried first, by abbreviation or full name with letter case ignored, over items
// 0..last. Only when none matches is the text read as an index in the same range, which
// parseInteger refuses outside it.
int itemArgument(const std::string& text, const char* what, int last) {
  for (int i = 0; i <= last; ++i)
    if (sameIgnoringCase(text, itemAbbr(i)) || sameIgnoringCase(text, itemName(i))) return i;
  return parseInteger(text, what, 0, last);
}

// The text is split at the first 'T' into date and clock time, parsed into one civil date-time,
// and encoded as a day number. The day number is then shifted by kJulianDayOfDayZero to a Julian
// day.
double momentArgument(const std::string& text, const char* what) {
  const auto t = text.find('T');
  if (t == std::string::npos)
    throw TUsageError{std::string(what) + ": expected YYYY-MM-DDTHH:MM:SS"};
  TCivilDateTime c = parseDate(text.substr(0, t), what);
  parseTime(text.substr(t + 1), what, c);
  return toLinearDays(encodeDayNumber(c)) + kJulianDayOfDayZero;
}

// Half a second (0.5 / 86400 of a day) is added before decoding, so the printed second is the
// moment rounded to the nearest second wherever decoding drops the fraction.
std::string utcText(double jd) {
  const TCivilDateTime c = decodeDayNumber(fromLinearDays(jd - kJulianDayOfDayZero + 0.5 / 86400));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buf;
}

// target is the longitude searched and targetText its printed name. firstYear and lastYear are set
// only for a range search, and from only for --next or --previous.
struct TContactsRequest {
  int transit = 0;
  double target = 0.0;
  std::string targetText;
  // A natal target: the record to load and the item or cusp of its chart.
  std::optional<TChartRequest> record;
  std::string recordTarget;
  std::optional<int> firstYear, lastYear;
  std::optional<double> from;
  // +1 searches after `from` (--next), and -1 before it (--previous).
  int direction = 1;
  bool csv = false;
};

// The natal target of a record, loaded and computed by the program's one load-and-compute path
// (the chart the window's natal list shows): an item or a cusp of its chart.
bool resolveRecordTarget(TContactsRequest& r, std::ostream& err) {
  TSettings settings;
  loadCliEngineSettings(settings, err, "contacts");
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  wireHousePlacement(calc, settings);
  // The record's chart uses the natal house system from the settings, so a cusp target C1..C12 is
  // taken from that system, whatever the request held.
  r.record->houseSystem = settings.data.IdSysHousesNat;
  TDataRegistro subject;
  loadRecordChart(r.record->recordFile, r.record->recordId, r.record->houseSystem, calc, subject);
  const std::string& t = r.recordTarget;
  // A cusp is 'C' or 'c' followed by a digit. For example, "C10" gives house 10 and reads
  // casas[9]. Any other text is read as an item of the chart.
  if ((t[0] == 'C' || t[0] == 'c') && t.size() > 1 &&
      std::isdigit(static_cast<unsigned char>(t[1]))) {
    const int house = parseInteger(t.substr(1), "--target", 1, 12);
    r.target = subject.astro().casas[static_cast<std::size_t>(house - 1)].lon;
    r.targetText = "Cúsp. C" + std::to_string(house);
    return true;
  }
  const int item = itemArgument(t, "--target", kItemCount - 1);
  r.target = subject.astro().planetas[static_cast<std::size_t>(item)].lon;
  r.targetText = std::string(itemName(item));
  return true;
}

TContactsRequest requestFrom(const TParsedOptions& options) {
  TContactsRequest r;
  // The transit is limited to the first kContactBodyCount items, the bodies the search handles. A
  // natal target may be any of the kItemCount items.
  r.transit = itemArgument(options.required("transit"), "--transit", kContactBodyCount - 1);
  if (options.has("target-lon")) {
    // The two target forms exclude each other, so mixing them is a usage error rather than one
    // silently winning.
    if (options.has("file") || options.has("record") || options.has("target"))
      throw TUsageError{"--target-lon cannot be combined with --file/--record/--target"};
    r.target = parseNumber(*options.value("target-lon"), "--target-lon", 0.0, 360.0);
    r.targetText =
        degreeText(r.target, true, false) + " " + std::string(signAbbr(signOf(r.target)));
  } else if (options.has("file") || options.has("record") || options.has("target")) {
    // Any one of --file, --record or --target selects the record route, and --target is then
    // required.
    r.record = chartRequestFromRecord(options);
    r.recordTarget = options.required("target");
    // The target's spelling is checked before anything is loaded.
    const std::string& t = r.recordTarget;
    if ((t[0] == 'C' || t[0] == 'c') && t.size() > 1 &&
        std::isdigit(static_cast<unsigned char>(t[1])))
      parseInteger(t.substr(1), "--target", 1, 12);
    else
      itemArgument(t, "--target", kItemCount - 1);
  } else {
    throw TUsageError{"give --target-lon, or --file, --record and --target"};
  }
  // --from and --to count together as one mode, so exactly one of range, next or previous must be
  // present. For example, --from with --next counts 2 and is refused.
  const int modes = int(options.has("from") || options.has("to")) + int(options.has("next")) +
                    int(options.has("previous"));
  if (modes != 1) throw TUsageError{"give one of --from/--to, --next or --previous"};
  if (options.has("from") || options.has("to")) {
    // A range needs both years, since giving only one makes required() throw for the other. Both
    // are limited to 1..9999.
    r.firstYear = parseInteger(options.required("from"), "--from", 1, 9999);
    r.lastYear = parseInteger(options.required("to"), "--to", 1, 9999);
  } else if (options.has("next")) {
    r.from = momentArgument(*options.value("next"), "--next");
  } else {
    r.from = momentArgument(*options.value("previous"), "--previous");
    r.direction = -1;
  }
  // Without --format the output stays JSON.
  if (const auto f = options.value("format")) {
    if (*f == "csv")
      r.csv = true;
    else if (*f != "json")
      throw TUsageError{"--format: '" + *f + "' is neither json nor csv"};
  }
  return r;
}

// Why the search could not finish, in the tool's language.
std::string searchEndNote(const TCrossings& result, const TContactsRequest& r) {
  // When the ephemeris ends, the note names the moment the search reached. Otherwise the limit of
  // the nearest search is given in whole years.
  if (result.end == TEventsEnd::kEphemerisEnd)
    return "the ephemeris does not reach " + utcText(result.reached) +
           "; the search stopped there and lists only the contacts before it";
  // The years are kNearestLimitDays / 365.25, truncated by the int conversion.
  return "no contact within " + std::to_string(int(kNearestLimitDays / 365.25)) + " years " +
         (r.direction > 0 ? "after " : "before ") + utcText(*r.from);
}

}  // namespace

int runContactsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TContactsRequest r;
  try {
    const TParsedOptions options = parseOptions(args, contactsOptionSpecs());
    if (options.has("help")) {
      out << contactsHelp();
      return kExitOk;
    }
    r = requestFrom(options);
  } catch (const TUsageError& e) {
    return usageError("contacts", e, err);
  }
  // The natal longitude is resolved only after all options were accepted, so a wrong command line
  // never loads a record.
  if (r.record && !resolveRecordTarget(r, err)) return kExitUsage;
  TEphemeris ephemeris;
  TBodyLongitude planet(ephemeris, r.transit);
  // A set first year selects the range search; otherwise the search runs from r.from in
  // r.direction.
  const TCrossings result = r.firstYear ? rangeContacts(planet, r.target, *r.firstYear, *r.lastYear)
                                        : nearestContact(planet, r.target, *r.from, r.direction);
  std::vector<double> found;
  for (const TCrossing& c : result.crossings) found.push_back(c.jdUt);
  // The status is decided before printing, so an unfinished search still prints every contact it
  // did find.
  const int status = result.complete() ? kExitOk : kExitCalcError;
  if (!result.complete()) err << "morvelt-cli contacts: " << searchEndNote(result, r) << "\n";

  const std::string transit(itemName(r.transit));
  // The text column shows only the date, in the "yyyy-mm-d" pattern, before the fixed label, while
  // utc carries the full moment.
  const std::string name = transit + " trá. 0° a " + r.targetText;
  const auto text = [&](double jd) {
    return formatDateTime("yyyy-mm-d", fromLinearDays(jd - kJulianDayOfDayZero)) + " : " + name;
  };
  // CSV output is a header row, then one row per contact with the same five fields as the JSON
  // objects.
  if (r.csv) {
    TCsvWriter w(out);
    w.row({"utc", "jd_ut", "transit", "target", "text"});
    for (double jd : found) {
      w.field(utcText(jd)).field(jd).field(transit).field(r.targetText).field(text(jd));
      w.endRow();
    }
    return status;
  }
  // JSON output is one array of objects, and no contacts still prints an empty array.
  TJsonWriter j(out);
  j.beginArray();
  // The string_view members refer to temporaries such as utcText(jd). Those temporaries live until
  // the end of this whole chained expression, so each view is valid while member() uses it.
  for (double jd : found)
    j.beginObject(true)
        .member("utc", std::string_view(utcText(jd)))
        .member("jd_ut", jd)
        .member("transit", std::string_view(transit))
        .member("target", std::string_view(r.targetText))
        .member("text", std::string_view(text(jd)))
        .endObject();
  j.endArray();
  j.finish();
  return status;
}

}  // namespace morvelt::cli
