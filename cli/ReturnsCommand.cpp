/*
 * Lists the solar or lunar returns of a stored birth over a range of years, or prints the chart of
 * each return. The birth is first checked through chartRequestFromRecord and then computed with
 * loadRecordChart. Its Sun or Moon longitude is the target passed to findReturns over the range.
 * With --place, each chart is cast at an atlas place whose zone offset is looked up at that
 * return's moment. Return moments already found are printed even when the search stops partway;
 * the error and exit status 1 follow the output.
 */
#include "cli/ReturnsCommand.h"

#include "cli/AspectsCommand.h"
#include "cli/AtlasCommands.h"
#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/RecordsCommand.h"
#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/EngineSettings.h"
#include "core/JulianDay.h"
#include "core/Returns.h"
#include "records/PlaceZone.h"
#include "records/TimeZones.h"

namespace morvelt::cli {
namespace {

std::vector<TOptionSpec> optionSpecs() {
  // Starts from --file and --record, so every return needs a stored birth.
  std::vector<TOptionSpec> specs = recordChartOptionSpecs();
  specs.push_back({"body", "Sol|Lun", "the solar (Sol) or lunar (Lun) return"});
  specs.push_back({"from", "YEAR", "first year (UT)"});
  specs.push_back({"to", "YEAR", "last year, inclusive"});
  for (TOptionSpec& p : placeOptionSpecs()) {
    // Only the help text of --place is replaced; the other place options keep their own texts.
    p.help = p.name == "place" ? "place of the return charts (default the birth place)" : p.help;
    specs.push_back(std::move(p));
  }
  specs.push_back({"chart", "", "print the chart of each return instead of the moments"});
  specs.push_back({"houses", "INDEX|NAME", "house system of the charts, default 0 (Placidus)"});
  specs.push_back({"format", "json|csv", "output form, default json"});
  specs.push_back({"help", "", "this text (also -h)"});
  return specs;
}

std::string help() {
  return "Usage: morvelt-cli returns --file PATH --record ID --body Sol|Lun --from YEAR\n"
         "                           --to YEAR [--place NAME [--country CODE]] [--chart]\n"
         "                           [--houses INDEX|NAME] [--format json|csv]\n"
         "\n"
         "Finds the moments from 1 January of the first year to 31 December of the last (UT)\n"
         "at which the Sun (the Moon) comes back to its longitude in the stored birth, each to\n"
         "the second (the span is stepped and each crossing bisected), and prints them in\n"
         "order: utc (YYYY-MM-DD HH:MM:SS) and jd_ut. With --chart each return's chart is\n"
         "printed instead, as morvelt-cli chart prints one (a JSON array of them; in CSV one\n"
         "block per chart), computed at the birth place or, with --place, at a place of the\n"
         "world atlas (a relocated return).\n"
         "\n"
         "Options:\n" +
         describeOptions(optionSpecs()) +
         "\n"
         "Exit status: 0 done; 1 the ephemeris refused part of the span; 2 wrong command line.\n";
}

int bodyArgument(const std::string& text) {
  // The result indexes the chart's planetas array: Sol gives 0 and Lun gives 1. The names are
  // matched ignoring case, and Luna is also accepted for the Moon.
  if (sameIgnoringCase(text, "Sol")) return 0;
  if (sameIgnoringCase(text, "Lun") || sameIgnoringCase(text, "Luna")) return 1;
  throw TUsageError{"--body: '" + text + "' is neither Sol nor Lun"};
}

// The Julian day of 1 January of the year; callers use the start of the following year as the
// exclusive end of a range.
double yearStart(int year) { return julianDayOfDayNumber(encodeDate(year, 1, 1)); }

// The atlas place as a place of the charts; its zone is read at the return's moment.
TLugarGeo lugarOfAtlas(const TAtlasPlace& p) {
  TLugarGeo l;
  l.nombre = p.name;
  l.pais = p.countryName;
  l.descripcion = atlasPlaceDescription(p);
  l.lat = p.lat;
  // The atlas longitude is negated into the convention of TLugarGeo.lon; tz is not set here,
  // because lugarAt sets it for each moment.
  l.lon = -p.lon;
  return l;
}

}  // namespace

int runReturnsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TChartRequest request;
  int body = 0, from = 0, to = 0;
  bool charts = false;
  std::optional<TAtlasPlace> place;
  std::string note;
  try {
    const TParsedOptions options = parseOptions(args, optionSpecs());
    if (options.has("help")) {
      out << help();
      return kExitOk;
    }
    body = bodyArgument(options.required("body"));
    from = parseInteger(options.required("from"), "--from", -5000, 5000);
    to = parseInteger(options.required("to"), "--to", -5000, 5000);
    // Equal years are allowed and search a single year.
    if (to < from) throw TUsageError{"--to must not be before --from"};
    charts = options.has("chart");
    request = chartRequestFromRecord(options);
    if (options.has("place"))
      place = atlasPlaceOption(options, note);
    else if (options.has("country"))
      throw TUsageError{"--country goes with --place"};
  } catch (const TUsageError& e) {
    return usageError("returns", e, err);
  }
  // The note filled in by atlasPlaceOption is shown only after the whole command line has been
  // accepted.
  if (!note.empty()) err << "morvelt-cli returns: note: " << note << "\n";

  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  TSettings settings;
  loadCliEngineSettings(settings, err, "returns");
  wireHousePlacement(calc, settings);
  TDataRegistro natal;
  try {
    loadRecordChart(request.recordFile, request.recordId, request.houseSystem, calc, natal);
  } catch (const TUsageError& e) {
    return recordRefused("returns", e, err);
  }
  // The search needs the natal longitude, so any message recorded while computing the birth, or an
  // unavailable Sun or Moon, ends the command with status 1 before the search starts.
  if (!messages.shown.empty() || !natal.astro().planetas[body].available) {
    err << "morvelt-cli returns: error: the birth's " << (body == 0 ? "Sun" : "Moon")
        << " could not be computed (" << ephemeris.lastError() << ")\n";
    return kExitCalcError;
  }
  const double target = natal.astro().planetas[body].lon;
  const TReturnSearch found =
      findReturns(ephemeris, body, target, yearStart(from), yearStart(to + 1));

  TAtlas atlas;
  TTimeZoneDb zoneDb;
  TPlaceZones zones(atlas, zoneDb);
  // The atlas is opened only when a relocated place was asked for; otherwise lugarAt never uses
  // it.
  if (place) atlas.open(cliAtlasPath());
  const auto lugarAt = [&](double jdUt) {
    if (!place) return natal.lugar;
    TLugarGeo l = lugarOfAtlas(*place);
    // The offset is taken at the return's own moment, so a season's daylight saving can change it
    // between returns. If the lookup gives no result, l.tz keeps the value lugarOfAtlas left in
    // it.
    if (const auto r = zones.atUniversal(place->zoneId, place->lon, civilOfJulianDay(jdUt)))
      l.tz = r->offsetHours;
    return l;
  };

  if (charts) {
    // The JSON array is built by hand around writeChartJson, with ",\n" before every chart except
    // the first; in CSV the chart blocks follow one another.
    if (request.format == TOutputFormat::kJson) out << "[\n";
    bool first = true;
    for (const double jd : found.jdUt) {
      TDataRegistro r;
      setReturnSubject(body, jd, lugarAt(jd), natal.data.displayName, r);
      calc.compute(r, request.houseSystem);
      // Set after compute so the chart is labelled with the name setReturnSubject gave the return.
      r.astro().label = r.data.displayName;
      if (request.format == TOutputFormat::kJson) {
        if (!first) out << ",\n";
        writeChartJson(r, settings.matDig, out);
      } else {
        writeChartCsv(r, settings.matDig, out);
      }
      first = false;
    }
    if (request.format == TOutputFormat::kJson) out << "]\n";
  } else if (request.format == TOutputFormat::kJson) {
    TJsonWriter j(out);
    j.beginArray();
    for (const double jd : found.jdUt)
      j.beginObject(true)
          .member("utc", std::string_view(utcTextOfJulianDay(jd)))
          .member("jd_ut", jd)
          .endObject();
    j.endArray();
    j.finish();
  } else {
    TCsvWriter w(out);
    w.row({"utc", "jd_ut"});
    for (const double jd : found.jdUt) w.field(utcTextOfJulianDay(jd)).field(jd).endRow();
  }
  // A search error is reported after every return found before it has been printed.
  if (!found.ok()) {
    err << "morvelt-cli returns: error: " << found.error << "\n";
    return kExitCalcError;
  }
  // Messages recorded while computing the return charts also give status 1, although the charts
  // have already been written.
  return messages.shown.size() > 0 ? kExitCalcError : kExitOk;
}

}  // namespace morvelt::cli
