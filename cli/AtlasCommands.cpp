/*
 * Implements the places and zone subcommands and the --place option that chart requests share.
 * Every atlas use goes through openAtlas, which also gives the atlas the default user's country
 * for ranking, and then placeNamed, which picks the first exact match and writes the other
 * candidates into a note. When a clock offset is needed, a TTimeZoneDb and a TPlaceZones over the
 * same atlas are built, and uniqueReading accepts only a local time that has exactly one reading.
 * resolvePlaceOption writes that offset into a TChartRequest, and runZoneCommand prints it as
 * JSON. Every input problem is thrown as TUsageError and turned into an exit code by usageError.
 */
#include "cli/AtlasCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli/AspectsCommand.h"
#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/Dignities.h"
#include "core/Settings.h"
#include "records/Atlas.h"
#include "records/PlaceZone.h"
#include "records/TimeZones.h"

namespace morvelt::cli {
namespace {

// Used when --limit is absent; parseInteger keeps a given limit within 1 to 1000.
constexpr int kDefaultPlaceLimit = 20;
// Other places of the same name listed on standard error.
constexpr std::size_t kOthersShown = 5;

// Latitude first, then longitude as the atlas stores it (east positive), each with four decimals:
// 40.0 and -3.7 give "40.0000, -3.7000".
std::string coordinatesText(const TAtlasPlace& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f, %.4f", p.lat, p.lon);
  return buf;
}

// "Toledo, Castilla-La Mancha, España".
std::string placeText(const TAtlasPlace& p) {
  // Works on a copy, so the caller's place keeps its matchedName; only the copy with that field
  // cleared is passed to fullName.
  TAtlasPlace own = p;
  own.matchedName.clear();
  return own.fullName();
}

// "YYYY-MM-DD HH:MM:SS" of a local time (Gregorian, as the zone files count) read with an
// offset, to the nearest second, in the calendar the user gave the date in.
std::string utcText(const TCivilDateTime& local, double offsetHours,
                    TCalendar calendar = TCalendar::kStandard) {
  // Local seconds minus the offset gives UT. The offset is rounded to whole seconds: 5.5 hours
  // subtracts 19800 s.
  const std::int64_t seconds =
      civilSeconds(local.year, local.month, local.day, local.hour, local.minute, local.second) -
      std::llround(offsetHours * 3600.0);
  // C++ division truncates toward zero, so a negative count needs a floor step. For seconds = -1,
  // days is 0 and rest is -1; this becomes rest 86399 and days -1, which is 23:59:59 of the
  // previous day.
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int y = 0, m = 0, d = 0;
  // The UT day is written in the calendar passed in. uniqueReading keeps the default, and
  // runZoneCommand passes the user's calendar, so its "utc" date reads in the calendar the user
  // chose.
  calendarDateFromDays(days, y, m, d, calendar);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                static_cast<int>(rest % 60));
  return buf;
}

// Zone files count Gregorian dates.
TCivilDateTime gregorianOf(const TCivilDateTime& c, TCalendar calendar) {
  // Encodes the moment as a day number in the user's calendar and decodes it as Gregorian, so the
  // zone lookup sees the date it counts in.
  return decodeDayNumber(encodeDayNumber(c, calendar), TCalendar::kGregorian);
}

std::string localText(const TCivilDateTime& c) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buf;
}

// The user's country as the settings table gives it by default: the command line reads no
// settings file.
std::string defaultUserCountry() {
  // Builds a complete default settings table on each call, only to read UserCountry from it.
  // openAtlas calls this every time it opens the atlas.
  TSettings settings;
  resetSettings(settings, makeFolders(cliDataDir(), "", ""),
                rulershipMatrix(kDefaultRulershipSystem));
  return settings.data.UserCountry;
}

void openAtlas(TAtlas& atlas) {
  const std::string path = cliAtlasPath();
  // A missing or unreadable atlas is a usage error, so the commands exit through usageError with a
  // message that names the path tried.
  if (!atlas.open(path))
    throw TUsageError{"the world atlas " + path +
                      " cannot be read (set MORVELT_DATA_DIR to the folder that holds it)"};
  // Set right after opening, before any search, because the atlas ranks places of this country
  // first among equals.
  atlas.setUserCountry(defaultUserCountry());
}

// The place a name stands for: the first exact match in the atlas's ranking; the others go into
// note.
TAtlasPlace placeNamed(const TAtlas& atlas, const std::string& name, const std::string& country,
                       std::string& note) {
  // An unknown country is refused before the search, so an empty match list is never blamed on the
  // name. An empty country means no filter.
  if (!country.empty() && atlas.countryCode(country).empty())
    throw TUsageError{"--country: '" + country +
                      "' is no country of the atlas (give its ISO code, "
                      "e.g. ES, or its Spanish name)"};
  const auto found = atlas.exactMatches(name, country);
  if (found.empty()) {
    std::string message = "--place: no place called '" + name + "'" +
                          (country.empty() ? "" : " in " + country) + " in the atlas";
    // Suggestions come from a prefix search of at most five places, with no country filter.
    const auto similar = atlas.search(name, 5);
    if (!similar.empty()) {
      message += "; places starting so:";
      for (const TAtlasPlace& p : similar) message += "\n  " + placeText(p);
    }
    throw TUsageError{message};
  }
  // With several exact matches found[0] is used and the note lists up to kOthersShown of the
  // others. With 9 matches it shows found[1] to found[5], then "... and 3 more" (9 - 5 - 1).
  if (found.size() > 1) {
    note = "'" + name + "' names " + std::to_string(found.size()) + " places; using " +
           placeText(found[0]) + " (" + coordinatesText(found[0]) + ", " + found[0].zoneId +
           "). Others:";
    for (std::size_t i = 1; i < found.size() && i <= kOthersShown; ++i)
      note += "\n  " + placeText(found[i]) + " (" + coordinatesText(found[i]) + ", " +
              found[i].zoneId + ")";
    if (found.size() > kOthersShown + 1)
      note += "\n  ... and " + std::to_string(found.size() - kOthersShown - 1) + " more";
    note += "\n(--country CODE narrows the choice)";
  }
  return found[0];
}

// The one reading of a local clock time, or a usage error that shows both when there are two
// or none: the command line never guesses.
TClockReading uniqueReading(TPlaceZones& zones, const std::string& zoneId, double lonEast,
                            const TCivilDateTime& local) {
  // An empty result means zoneId is not in the zone database.
  const auto clock = zones.atLocal(zoneId, lonEast, local);
  if (!clock) throw TUsageError{"the time zone " + zoneId + " is missing from the zone database"};
  const std::string when = localText(local);
  // Each candidate is shown with its own UT, computed from the same local time and that reading's
  // offset, so the user sees the two instants to choose between.
  auto reading = [&](const TClockReading& r) {
    return clockReadingText(r) + " (" + utcText(local, r.offsetHours) + " UT)";
  };
  // Skipped and repeated times both throw, so a reading is returned only for kUnique.
  switch (clock->kind) {
    case TZoneRules::TLocalKind::kUnique:
      return clock->first;
    case TZoneRules::TLocalKind::kSkipped:
      throw TUsageError{when + " never showed on the clocks of " + zoneId +
                        ": they jumped over it. Read as before the jump: " + reading(clock->first) +
                        "; as after it: " + reading(clock->second) +
                        ". Say which with --lat, --lon and --tz (or --gmt)."};
    case TZoneRules::TLocalKind::kRepeated:
      throw TUsageError{when + " showed twice on the clocks of " + zoneId + ": first " +
                        reading(clock->first) + ", then " + reading(clock->second) +
                        ". Say which with --lat, --lon and --tz (or --gmt)."};
  }
  // Reached only if kind holds a value outside the three cases handled above.
  return clock->first;
}

std::vector<TOptionSpec> placesSpecs() {
  return {{"search", "TEXT", "the start of any name of the place (accents and case ignored)"},
          {"limit", "N", "at most N places, default 20 (1 to 1000)"},
          {"help", "", "this text (also -h)"}};
}

std::vector<TOptionSpec> zoneSpecs() {
  // The zone command takes --place or --lat/--lon but never --tz or --gmt, because the offset is
  // the output it computes.
  std::vector<TOptionSpec> specs = placeOptionSpecs();
  specs.push_back({"lat", "DEGREES", "latitude, north positive (instead of --place)"});
  specs.push_back({"lon", "DEGREES", "longitude, EAST positive (instead of --place)"});
  specs.push_back({"date", "YYYY-MM-DD", "local date"});
  specs.push_back({"time", "HH:MM[:SS]", "local clock time"});
  specs.push_back(calendarOptionSpec());
  specs.push_back({"help", "", "this text (also -h)"});
  return specs;
}

}  // namespace

std::vector<TOptionSpec> placeOptionSpecs() {
  return {{"place", "NAME",
           "a place of the world atlas (instead of --lat/--lon/--tz); its\n"
           "historical time zone gives the offset for the date"},
          {"country", "CODE|NAME", "narrows --place to one country (ES, España ...)"}};
}

// The atlas file name joined onto cliDataDir, so MORVELT_DATA_DIR moves it as well.
std::string cliAtlasPath() {
  return (std::filesystem::path(cliDataDir()) / kAtlasFileName).string();
}

void resolvePlaceOption(const TParsedOptions& options, TChartRequest& request, std::string& note) {
  // --place supplies coordinates and offset, so any manual one would conflict. This check runs
  // before the atlas is opened.
  for (const char* other : {"lat", "lon", "tz", "gmt"})
    if (options.has(other))
      throw TUsageError{std::string("--place cannot be combined with --") + other +
                        " (the place gives coordinates and zone)"};
  TAtlas atlas;
  openAtlas(atlas);
  const TAtlasPlace place =
      placeNamed(atlas, options.required("place"), options.value("country").value_or(""), note);
  TTimeZoneDb db;
  TPlaceZones zones(atlas, db);
  // Only the copy passed to the zone lookup is Gregorian; request.local stays in the user's
  // calendar for fillSubject.
  const TClockReading r =
      uniqueReading(zones, place.zoneId, place.lon, gregorianOf(request.local, request.calendar));
  request.lat = place.lat;
  request.lonEast = place.lon;
  // gmt is cleared and tz set to the offset the zone gave for that date, so fillSubject stores the
  // offset as a local zone.
  request.gmt = false;
  request.tz = r.offsetHours;
}

// Makes the same choice and note as resolvePlaceOption but does no zone lookup and does not check
// for --lat/--lon/--tz.
TAtlasPlace atlasPlaceOption(const TParsedOptions& options, std::string& note) {
  TAtlas atlas;
  openAtlas(atlas);
  return placeNamed(atlas, options.required("place"), options.value("country").value_or(""), note);
}

// Option errors and atlas errors both end in usageError, but they are caught separately: the atlas
// is opened only after text and limit have been read.
int runPlacesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string text;
  int limit = kDefaultPlaceLimit;
  try {
    const TParsedOptions o = parseOptions(args, placesSpecs());
    if (o.has("help")) {
      out << "Usage: morvelt-cli places --search TEXT [--limit N]\n\n"
             "Prints the places of the world atlas (GeoNames, CC-BY) one of whose names starts\n"
             "with TEXT as a JSON array of objects with name, matched_name, province, country,\n"
             "country_code, latitude, longitude (east positive), zone_id and population (0: not\n"
             "known). Places named TEXT come first: those whose own name it is before those\n"
             "known by it as another name (unless all the former are towns under 100,000 people\n"
             "and the latter a city 30 times as big: \"Roma\", \"Londres\"), the user's country\n"
             "(España) first, then by population; then the other places by population.\n\n"
             "Options:\n"
          << describeOptions(placesSpecs());
      return kExitOk;
    }
    text = o.required("search");
    // A search text that folds to nothing would match every name, so it is refused.
    if (foldName(text).empty()) throw TUsageError{"--search: give some letters of the name"};
    if (const auto l = o.value("limit")) limit = parseInteger(*l, "--limit", 1, 1000);
  } catch (const TUsageError& e) {
    return usageError("places", e, err);
  }
  TAtlas atlas;
  try {
    openAtlas(atlas);
  } catch (const TUsageError& e) {
    return usageError("places", e, err);
  }
  TJsonWriter j(out);
  j.beginArray();
  // The atlas gives the ranking described in --help; at most limit places are printed, each as one
  // object.
  for (const TAtlasPlace& p : atlas.search(text, limit)) {
    j.beginObject(true)
        .member("name", std::string_view(p.name))
        .member("matched_name", std::string_view(p.matchedName))
        .member("province", std::string_view(p.province))
        .member("country", std::string_view(p.countryName))
        .member("country_code", std::string_view(p.country))
        .member("latitude", p.lat)
        .member("longitude", p.lon)
        .member("zone_id", std::string_view(p.zoneId))
        .member("population", static_cast<double>(p.population))
        .endObject();
  }
  j.endArray();
  j.finish();
  return kExitOk;
}

// The results are declared before the try block so the JSON written after it can read them.
int runZoneCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string placeName, zoneId, note;
  TCivilDateTime local;
  TCalendar calendar = TCalendar::kStandard;
  TAtlasPlace place;
  double lonEast = 0.0;
  TClockReading reading;
  try {
    const TParsedOptions o = parseOptions(args, zoneSpecs());
    if (o.has("help")) {
      out << "Usage: morvelt-cli zone (--place NAME [--country CODE] | --lat DEG --lon DEG)\n"
             "                        --date YYYY-MM-DD --time HH:MM[:SS]\n\n"
             "Prints the clock of a place at a local date and time from the IANA time-zone\n"
             "database: one JSON object with place (\"Toledo, Castilla-La Mancha, España\"),\n"
             "latitude and longitude (east positive) of that atlas place, zone_id,\n"
             "offset_hours, dst_hours, abbreviation, lmt (true when the place kept local mean\n"
             "time: its longitude / 15, on the side of the date line its zone kept) and utc (\"YYYY-MM-DD HH:MM:SS\"). With --lat/--lon the\n"
             "zone is that of the nearest atlas place (local mean time is that of the longitude\n"
             "given). A name means the places whose own name it is before those known by it\n"
             "otherwise, the user's country (España) first among equals, then by population.\n"
             "A clock time that was skipped or repeated by a change of the clocks is refused\n"
             "with both readings (exit 2).\n\nOptions:\n"
          << describeOptions(zoneSpecs());
      return kExitOk;
    }
    calendar = calendarOption(o);
    local = parseDate(o.required("date"), "--date", calendar);
    parseTime(o.required("time"), "--time", local);
    // The date is parsed in the user's calendar and then made Gregorian for the zone rules.
    // utcText later converts the UT date back to the user's calendar.
    local = gregorianOf(local, calendar);
    // has("place") equals (lat or lon) when both or neither are given. A lone --lat passes this
    // check and then fails in required("lon").
    if (o.has("place") == (o.has("lat") || o.has("lon")))
      throw TUsageError{"give either --place NAME or --lat and --lon"};
    if (o.has("country") && !o.has("place")) throw TUsageError{"--country goes with --place"};
    TAtlas atlas;
    openAtlas(atlas);
    if (o.has("place")) {
      place = placeNamed(atlas, o.required("place"), o.value("country").value_or(""), note);
      lonEast = place.lon;
    } else {
      const double lat = parseNumber(o.required("lat"), "--lat", -90.0, 90.0);
      lonEast = parseNumber(o.required("lon"), "--lon", -180.0, 180.0);
      // Only the zone comes from the nearest atlas place; lonEast stays as the user gave it, so
      // local mean time follows that longitude.
      const auto near = atlas.nearest(lat, lonEast);
      if (!near) throw TUsageError{"the atlas holds no place"};
      place = *near;
    }
    placeName = placeText(place);
    zoneId = place.zoneId;
    TTimeZoneDb db;
    TPlaceZones zones(atlas, db);
    reading = uniqueReading(zones, zoneId, lonEast, local);
  } catch (const TUsageError& e) {
    return usageError("zone", e, err);
  }
  // The note is printed only once resolution has succeeded, and before the JSON.
  if (!note.empty()) err << "morvelt-cli zone: note: " << note << "\n";
  TJsonWriter j(out);
  j.beginObject()
      .member("place", std::string_view(placeName))
      .member("latitude", place.lat)
      .member("longitude", place.lon)
      .member("zone_id", std::string_view(zoneId))
      .member("offset_hours", reading.offsetHours)
      .member("dst_hours", reading.dstHours)
      .member("abbreviation", std::string_view(reading.lmt ? "LMT" : reading.abbreviation))
      .member("lmt", reading.lmt)
      .member("utc", std::string_view(utcText(local, reading.offsetHours, calendar)))
      .endObject();
  j.finish();
  return kExitOk;
}

}  // namespace morvelt::cli
