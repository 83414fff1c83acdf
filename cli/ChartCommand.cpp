/*
 * Turns chart command lines into a TChartRequest, computes the chart with TChartCalc and prints it
 * as JSON or CSV. runChartCommand parses the chart, record, dynamic and pair options together and
 * hands pair charts off whole. For other charts it builds the request from a stored record or from
 * date, time and place options. fillSubject turns the request into the model's TDataRegistro, with
 * a day number and west-positive longitudes, and requestMomentFrom does the reverse after a record
 * load. After writing, notes and the ephemeris messages go to the error stream, and any shown
 * message sets the exit code.
 */
#include "cli/ChartCommand.h"

#include <cctype>

#include "cli/AspectsCommand.h"
#include "cli/AtlasCommands.h"
#include "cli/Commands.h"
#include "cli/DynamicOptions.h"
#include "cli/Output.h"
#include "cli/PairChart.h"
#include "cli/RecordsCommand.h"
#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "core/Ephemeris.h"
#include "core/HouseSystems.h"
#include "core/Items.h"
#include "core/Signs.h"

namespace morvelt::cli {
namespace {

// Four systems per line, each line started with a newline. Indexes below 10 get a leading space so
// the columns line up: "\n 0 Placidus, 1 ...".
std::string houseSystemList() {
  std::string list;
  for (int i = 0; i < kHouseSystemCount; ++i) {
    if (i % 4 == 0) list += "\n";
    list += (i < 10 ? " " : "") + std::to_string(i) + " " + std::string(kHouseSystems[i].name);
    // A comma with a space inside a line, a bare comma at the end of a line (the next line starts
    // with a newline), and nothing after the last system.
    if (i + 1 < kHouseSystemCount) list += i % 4 == 3 ? "," : ", ";
  }
  return list;
}

// The chart options plus the help switch every command knows.
std::vector<TOptionSpec> helpSpecs() {
  // The same option groups runChartCommand parses, plus help, so --help lists what the parser
  // accepts.
  std::vector<TOptionSpec> specs = chartOptionSpecs();
  for (TOptionSpec& r : recordChartOptionSpecs()) specs.push_back(std::move(r));
  for (TOptionSpec& d : dynamicOptionSpecs()) specs.push_back(std::move(d));
  for (TOptionSpec& p : pairChartOptionSpecs()) specs.push_back(std::move(p));
  specs.push_back({"help", "", "this text (also -h)"});
  return specs;
}

// Cusps keep their sign 0-based in the model; the output counts signs from 1 like the items.
int cuspSign(const TCasa& c) { return c.sign + 1; }

// "Peregrino", "Domicilio", "Detrimento", "Exaltación" or "Caida".
std::string_view dignityWord(const TDignityMatrix& m, const TDataAstro& c, int item) {
  // An out-of-range value from dignityOf is printed as an empty word rather than used as an index
  // into kDignityNames.
  const int d = dignityOf(m, c, item);
  return d >= 0 && d < static_cast<int>(kDignityNames.size()) ? kDignityNames[d] : "";
}

}  // namespace

// The order here is the order --help prints: moment, then coordinates, then --place/--country,
// then houses and format.
std::vector<TOptionSpec> chartOptionSpecs() {
  std::vector<TOptionSpec> specs{
      {"date", "YYYY-MM-DD", "date of the moment at the place (-YYYY-MM-DD before year 1)"},
      calendarOptionSpec(),
      {"time", "HH:MM[:SS]", "clock time at the place"},
      {"tz", "HOURS", "time zone, hours east of Greenwich (-3, 5.5, -9.5 ...),\n-14 to 14"},
      {"gmt", "", "the time is already Greenwich time (instead of --tz)"},
      {"lat", "DEGREES", "latitude, north positive (-90 to 90)"},
      {"lon", "DEGREES", "longitude, EAST positive (-180 to 180)"},
  };
  for (TOptionSpec& p : placeOptionSpecs()) specs.push_back(std::move(p));
  specs.push_back(
      {"houses", "INDEX|NAME", "house system, default 0 (Placidus):" + houseSystemList()});
  specs.push_back({"format", "json|csv", "output form, default json"});
  return specs;
}

// A leading digit means an index, range-checked. Anything else is matched by name ignoring case,
// so "koch" finds Koch; "-1" is looked up as a name and refused.
int houseSystemArgument(std::string_view text) {
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
    return parseInteger(text, "--houses", 0, kHouseSystemCount - 1);
  for (int i = 0; i < kHouseSystemCount; ++i)
    if (sameIgnoringCase(kHouseSystems[i].name, text)) return i;
  throw TUsageError{"--houses: unknown house system '" + std::string(text) +
                    "'; give an index 0-15 or one of:" + houseSystemList()};
}

namespace {

void readCoordinateOptions(const TParsedOptions& options, TChartRequest& r) {
  // Equality means both or neither were given; both cases are refused.
  if (options.has("gmt") == options.has("tz"))
    throw TUsageError{"give either --tz HOURS or --gmt (exactly one of them), or --place NAME"};
  r.gmt = options.has("gmt");
  // With --gmt, tz keeps its default; fillSubject writes 0 in that case anyway.
  if (!r.gmt) r.tz = parseNumber(options.required("tz"), "--tz", -14.0, 14.0);
  r.lat = parseNumber(options.required("lat"), "--lat", -90.0, 90.0);
  r.lonEast = parseNumber(options.required("lon"), "--lon", -180.0, 180.0);
}

}  // namespace

TChartRequest chartRequestFrom(const TParsedOptions& options) {
  TChartRequest r;
  // The calendar is read first because parseDate needs it. The time goes into r.local before the
  // place is resolved, since resolvePlaceOption reads the full local moment.
  r.calendar = calendarOption(options);
  r.local = parseDate(options.required("date"), "--date", r.calendar);
  parseTime(options.required("time"), "--time", r.local);
  if (options.has("place")) {
    resolvePlaceOption(options, r, r.placeNote);
  } else if (options.has("country")) {
    throw TUsageError{"--country goes with --place"};
  } else {
    readCoordinateOptions(options, r);
  }
  // Without --houses the request's default system stays; the help text gives it as 0, Placidus.
  if (const auto h = options.value("houses")) r.houseSystem = houseSystemArgument(*h);
  if (const auto f = options.value("format")) {
    if (*f == "json")
      r.format = TOutputFormat::kJson;
    else if (*f == "csv")
      r.format = TOutputFormat::kCsv;
    else
      throw TUsageError{"--format: '" + *f + "' is neither json nor csv"};
  }
  return r;
}

void fillSubject(const TChartRequest& r, TDataRegistro& s) {
  // The local date and time become one day number, counted in the calendar the user gave.
  s.evento.dateEvento = encodeDayNumber(r.local, r.calendar);
  // A Greenwich time is stored as offset 0 with the GMT flag set, whatever --tz held.
  s.evento.tz = r.gmt ? 0.0 : r.tz;
  s.evento.isGMT = r.gmt ? 1 : 0;
  s.lugar.lat = r.lat;
  s.lugar.lon = -r.lonEast;  // the model stores longitudes west positive
  s.lugar.tz = s.evento.tz;
}

void requestMomentFrom(const TDataRegistro& s, TChartRequest& r) {
  // The stored day number is read back in r.calendar, so the request's calendar decides how the
  // record's date is shown.
  r.local = decodeDayNumber(s.evento.dateEvento, r.calendar);
  r.gmt = s.evento.isGMT != 0;
  r.tz = r.gmt ? 0.0 : s.evento.tz;
  r.lat = s.lugar.lat;
  r.lonEast = -s.lugar.lon;  // stored west positive
}

void writeChartJson(const TDataRegistro& subject, const TDignityMatrix& dignities,
                    std::ostream& out) {
  const TDataAstro& c = subject.astro();
  TJsonWriter j(out);
  j.beginObject();
  // "description" appears only for a chart with a label, such as one from a record.
  if (!c.label.empty()) j.member("description", std::string_view(c.label));
  j.member("jd_ut", subject.evento.jd)
      .member("delta_t_s", c.deltaT)
      .member("armc", c.armc)
      .member("obliquity", c.obliquity)
      .member("asc", c.asc);
  j.key("house_system")
      .beginObject(true)
      .member("requested", static_cast<int>(c.houseSystemRequested))
      .member("used", static_cast<int>(c.houseSystemUsed))
      .endObject();
  j.key("items").beginArray();
  for (const TPlaneta& p : c.planetas) {
    if (!p.available) {
      // No made-up numbers: the item is listed, its position is null.
      j.beginObject(true)
          .member("index", static_cast<int>(p.index))
          .member("abbr", itemAbbr(p.index))
          .member("name", itemName(p.index))
          .member("available", false);
      // Every positional key is still written as null, so available and unavailable items have the
      // same keys; occupied is an empty string.
      for (const char* k : {"lon", "lat", "dir", "sign", "ra", "decl", "dignity"}) j.key(k).null();
      j.member("occupied", "").member("ruled", std::string_view(p.ruled)).endObject();
      continue;
    }
    j.beginObject(true)
        .member("index", static_cast<int>(p.index))
        .member("abbr", itemAbbr(p.index))
        .member("name", itemName(p.index))
        .member("lon", p.lon)
        .member("lat", p.lat)
        .member("dir", static_cast<int>(p.dir))
        .member("sign", static_cast<int>(p.sign))
        .member("ra", p.ra)
        .member("decl", p.decl)
        .member("dignity", dignityWord(dignities, c, p.index))
        .member("occupied", std::string_view(p.occupied))
        .member("ruled", std::string_view(p.ruled))
        .endObject();
  }
  j.endArray();
  j.key("cusps").beginArray();
  for (const TCasa& h : c.casas) {
    j.beginObject(true)
        .member("house", static_cast<int>(h.index) + 1)
        .member("lon", h.lon)
        .member("sign", cuspSign(h))
        .endObject();
  }
  j.endArray();
  j.endObject();
  j.finish();
}

void writeChartCsv(const TDataRegistro& subject, const TDignityMatrix& dignities,
                   std::ostream& out) {
  const TDataAstro& c = subject.astro();
  TCsvWriter w(out);
  w.row({"kind", "index", "abbr", "name", "lon", "lat", "dir", "sign", "ra", "decl", "dignity",
         "occupied", "ruled", "value"});
  // Each chart row has 14 columns like the header: kind "chart", index and abbr empty, the key in
  // name, nine empty columns from lon to ruled, then the value.
  auto chartRow = [&](std::string_view key, auto value) {
    w.field("chart").empty().empty().field(key);
    for (int i = 0; i < 9; ++i) w.empty();
    w.field(value).endRow();
  };
  if (!c.label.empty()) chartRow("description", std::string_view(c.label));
  chartRow("jd_ut", subject.evento.jd);
  chartRow("delta_t_s", c.deltaT);
  chartRow("armc", c.armc);
  chartRow("obliquity", c.obliquity);
  chartRow("asc", c.asc);
  chartRow("house_system_requested", static_cast<int>(c.houseSystemRequested));
  chartRow("house_system_used", static_cast<int>(c.houseSystemUsed));
  for (const TPlaneta& p : c.planetas) {
    // 4 identifying fields, 7 kNoPositionText fields for lon to dignity, empty occupied, ruled,
    // and empty value: 14 columns.
    if (!p.available) {
      w.field("item").field(static_cast<int>(p.index)).field(itemAbbr(p.index));
      w.field(itemName(p.index));
      for (int i = 0; i < 7; ++i) w.field(kNoPositionText);
      w.empty().field(p.ruled).empty().endRow();
      continue;
    }
    w.field("item")
        .field(static_cast<int>(p.index))
        .field(itemAbbr(p.index))
        .field(itemName(p.index))
        .field(p.lon)
        .field(p.lat)
        .field(static_cast<int>(p.dir))
        .field(static_cast<int>(p.sign))
        .field(p.ra)
        .field(p.decl)
        .field(dignityWord(dignities, c, p.index))
        .field(p.occupied)
        .field(p.ruled)
        .empty()
        .endRow();
  }
  // Cusp rows fill only index (house 1-12), lon and sign; all the other columns are empty, 14 in
  // all.
  for (const TCasa& h : c.casas) {
    w.field("cusp").field(static_cast<int>(h.index) + 1).empty().empty().field(h.lon);
    w.empty().empty().field(cuspSign(h)).empty().empty();
    for (int i = 0; i < 4; ++i) w.empty();
    w.endRow();
  }
}

std::string chartHelp() {
  return "Usage: morvelt-cli chart --date YYYY-MM-DD --time HH:MM[:SS] (--tz HOURS | --gmt)\n"
         "                         --lat DEGREES --lon DEGREES [--houses INDEX|NAME]\n"
         "                         [--format json|csv]\n"
         "       morvelt-cli chart --date YYYY-MM-DD --time HH:MM[:SS]\n"
         "                         --place NAME [--country CODE] [--houses INDEX|NAME]\n"
         "                         [--format json|csv]   (zone of the place at that date)\n"
         "       morvelt-cli chart --file PATH --record ID [--houses INDEX|NAME]\n"
         "                         [--format json|csv]   (the birth stored in a records file)\n"
         "                         [--dynamic METHOD --target-date YYYY-MM-DD\n"
         "                          --target-time HH:MM[:SS] [--converse]]\n"
         "       morvelt-cli chart --composite|--davison --file PATH --record ID\n"
         "                         --record2 ID [--houses INDEX|NAME] [--format json|csv]\n"
         "\n"
         "Computes the chart of a local moment and place with the Swiss Ephemeris and prints\n"
         "it: Julian day (UT), delta T (seconds), ARMC, true obliquity, Ascendant, the house\n"
         "system asked for and the one really used (inside the polar circles Placidus and\n"
         "Koch fall back to Porphyrius), the 27 items in their fixed order (index, abbr,\n"
         "name, ecliptic lon and lat, dir 1 direct / -1 retrograde, sign 1-12 from Aries,\n"
         "right ascension ra, declination decl, dignity in its sign under the rulerships\n"
         "\"Moderna y Clásica\", the occupied and the ruled houses as texts like \"4, 5\")\n"
         "and the 12 house cusps (house 1-12, lon, sign 1-12). Angles are decimal degrees.\n"
         "\n"
         "Options:\n" +
         describeOptions(helpSpecs()) +
         "\n"
         "JSON is one object with the keys jd_ut, delta_t_s, armc, obliquity, asc,\n"
         "house_system {requested, used}, items [27] and cusps [12]. An item the ephemeris\n"
         "cannot place at that date (no data file covers it) has \"available\": false and\n"
         "null numbers; CSV shows \"—\" in its fields. CSV has the header\n"
         "kind,index,abbr,name,lon,lat,dir,sign,ra,decl,dignity,occupied,ruled,value and one\n"
         "row per chart value (kind chart: the name in 'name', the number in 'value'), item\n"
         "and cusp.\n"
         "\n" +
         dynamicHelp() + "\n" + pairChartHelp() +
         "\n"
         "Exit status: 0 done; 1 printed, but the ephemeris reported an error (stderr says\n"
         "which; e.g. asteroids before 1800); 2 wrong command line, or a record whose\n"
         "birth cannot be charted (the message names the stored field), nothing computed.\n"
         "\n"
         "Example: morvelt-cli chart --date 1985-07-14 --time 14:00 --tz -3 \\\n"
         "             --lat -34.6037 --lon -58.3816 --houses Koch --format csv\n";
}

int runChartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TChartRequest request;
  TDynamicRequest dynamicRequest;
  try {
    std::vector<TOptionSpec> specs = chartOptionSpecs();
    // The same groups as helpSpecs, so what --help shows and what is parsed match.
    for (TOptionSpec& r : recordChartOptionSpecs()) specs.push_back(std::move(r));
    for (TOptionSpec& d : dynamicOptionSpecs()) specs.push_back(std::move(d));
    for (TOptionSpec& p : pairChartOptionSpecs()) specs.push_back(std::move(p));
    const TParsedOptions options = parseOptions(args, specs);
    if (options.has("help")) {
      out << chartHelp();
      return kExitOk;
    }
    // A pair chart returns its own exit code; nothing below runs for it.
    if (wantsPairChart(options)) return runPairChart(options, out, err);
    request =
        wantsRecordChart(options) ? chartRequestFromRecord(options) : chartRequestFrom(options);
    // The dynamic options are read against the finished base request; usage errors from either
    // step leave through usageError before anything is computed.
    dynamicRequest = dynamicRequestFrom(options, request);
  } catch (const TUsageError& e) {
    return usageError("chart", e, err);
  }

  // The place note is printed before computing, so it appears even when the ephemeris reports
  // errors.
  if (!request.placeNote.empty()) err << "morvelt-cli chart: note: " << request.placeNote << "\n";
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  TSettings settings;
  // Loads the dignity matrix the writers use and the aspect sets before the house placement is
  // wired to the calculator.
  loadCliEngineSettings(settings, err, "chart");
  wireHousePlacement(calc, settings);
  TDataRegistro subject;
  // A record id above zero marks a record chart. After the load, requestMomentFrom copies the
  // stored moment and place back into the request, so the dynamic step and the latitude in the
  // fallback note use the record's values.
  if (request.recordId > 0) {
    // The program's own load-and-compute path.
    try {
      loadRecordChart(request.recordFile, request.recordId, request.houseSystem, calc, subject);
    } catch (const TUsageError& e) {
      return recordRefused("chart", e, err);
    }
    requestMomentFrom(subject, request);
  } else {
    fillSubject(request, subject);
    calc.compute(subject, request.houseSystem);
  }
  // Runs on the already computed base chart, before anything is written.
  if (dynamicRequest.active) applyDynamicRequest(dynamicRequest, request, calc, subject);

  if (request.format == TOutputFormat::kJson)
    writeChartJson(subject, settings.matDig, out);
  else
    writeChartCsv(subject, settings.matDig, out);

  const TDataAstro& c = subject.astro();
  // The note indexes kHouseSystems with houseSystemUsed, so it is printed only when that index
  // lies inside the table.
  if (c.houseSystemFellBack() && c.houseSystemUsed >= 0 && c.houseSystemUsed < kHouseSystemCount)
    err << "morvelt-cli chart: note: " << kHouseSystems[c.houseSystemRequested].name
        << " cannot be built at latitude " << request.lat << "; the cusps are "
        << kHouseSystems[c.houseSystemUsed].name << "\n";
  // Every shown message counts: a warning also makes the exit code kExitCalcError at the end.
  for (const auto& m : messages.shown) {
    if (m.kind == TMessageKind::kWarning) {
      err << "morvelt-cli chart: warning: " << terminalText(m.text) << "\n";
      continue;
    }
    err << "morvelt-cli chart: error: " << terminalText(m.text);
    // The ephemeris's last error is added only when every item was placed.
    if (c.unavailableCount() == 0 && !ephemeris.lastError().empty())
      err << " (" << ephemeris.lastError() << ")";
    err << "\n";
  }
  return messages.shown.empty() ? kExitOk : kExitCalcError;
}

}  // namespace morvelt::cli
