/*
 * Writes the daily transit contact file of one stored birth over a span of days. The options fill
 * a selection state that starts from initialLudrixState's defaults, and each list that is given
 * replaces its part of that state. The record's natal chart is loaded and its natal aspects
 * computed. With the birth event and place, the place's time zone and the selections, they fill a
 * TDailyContactsRequest for runDailyContacts. runDailyContacts hands each piece of text to a
 * callback that streams it into a TStreamFile. The file takes the place of --out only through
 * commit after an uninterrupted run, and a signal ends with 128 plus its number.
 */
#include "cli/DailyContactsCommand.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "cli/AspectsCommand.h"
#include "cli/Commands.h"
#include "cli/Interrupt.h"
#include "cli/RecordsCommand.h"
#include "common/RecordedMessages.h"
#include "core/AspectKinds.h"
#include "core/EngineSettings.h"
#include "records/Atlas.h"
#include "records/LoadSubject.h"
#include "records/RecordsStore.h"
#include "timeseries/DailyContacts.h"
#include "timeseries/Ludrix.h"
#include "timeseries/StreamFile.h"

namespace morvelt::cli {
namespace {

// Parts are split at commas and empty parts are dropped, so "Sol,,Lun," gives Sol and Lun. The
// appended comma flushes the last part, and spaces are kept as part of a name.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::string part;
  for (char c : text + ",") {
    if (c != ',') {
      part += c;
    } else if (!part.empty()) {
      out.push_back(part);
      part.clear();
    }
  }
  return out;
}

// Returns -1 for a name that matches no item. Besides each item's own abbreviation, the exact text
// "Jup" also selects kJupiter.
int itemByAbbr(const std::string& name) {
  for (int i = 0; i < kItemCount; ++i)
    if (sameIgnoringCase(itemAbbr(i), name) || (name == "Jup" && i == kJupiter)) return i;
  return -1;
}

// Each given list replaces the whole selection: items, and cusps when asked for, are cleared
// first. So --natal Sol selects only Sol and no cusps. Items are tried before cusps. With cusps
// null, as for --transit, a C name is refused.
void parseItems(const std::string& text, const char* what, std::array<bool, kItemCount>& items,
                std::array<bool, kHouseCount>* cusps) {
  items.fill(false);
  if (cusps) cusps->fill(false);
  for (const std::string& name : splitList(text)) {
    const int item = itemByAbbr(name);
    if (item >= 0) {
      items[std::size_t(item)] = true;
      continue;
    }
    if (cusps && (name[0] == 'C' || name[0] == 'c')) {
      // For example, "C10" gives house 10 and index 9. "C" alone or "C13" makes parseInteger throw
      // a usage error.
      const int house = parseInteger(name.substr(1), what, 1, 12);
      (*cusps)[std::size_t(house - 1)] = true;
      continue;
    }
    throw TUsageError{std::string(what) + ": '" + name + "' is not an item abbreviation" +
                      (cusps ? " or a cusp C1..C12" : "")};
  }
}

// Each angle selects every aspect kind whose angle, truncated to whole degrees, equals it, so one
// angle may select several kinds. An angle that selects none is a usage error.
void parseAngles(const std::string& text, std::array<bool, kAspectKindCount>& kinds) {
  kinds.fill(false);
  for (const std::string& a : splitList(text)) {
    const int angle = parseInteger(a, "--aspects", 0, 180);
    bool found = false;
    for (int k = 0; k < kAspectKindCount; ++k) {
      if (int(std::trunc(infoAspecto(k).angle)) != angle) continue;
      kinds[std::size_t(k)] = true;
      found = true;
    }
    if (!found) throw TUsageError{"--aspects: no aspect kind has the angle " + a};
  }
}

// Only the day is encoded, and the span's ends are compared as these day numbers.
std::int64_t dayOf(const std::string& text, const char* what) {
  const TCivilDateTime c = parseDate(text, what);
  return std::int64_t(encodeDate(c.year, c.month, c.day));
}

struct TDailyRequest {
  std::string file;
  std::int32_t record = 0;
  std::string out;
  TLudrixState state;
};

TDailyRequest requestFrom(const TParsedOptions& o) {
  TDailyRequest r;
  r.file = o.required("file");
  r.record = parseInteger(o.required("record"), "--record", 1, 2147483647);
  r.out = checkedOutFile(o.required("out"));
  // Starting from the defaults lets any option left out keep the selection the batch window starts
  // with.
  r.state = initialLudrixState(0);
  r.state.first = dayOf(o.required("from"), "--from");
  r.state.last = dayOf(o.required("to"), "--to");
  // An equal first and last day is allowed and gives a span of one day.
  if (r.state.last < r.state.first) throw TUsageError{"--to: the span ends before it starts"};
  if (const auto h = o.value("hour")) r.state.hour = parseInteger(*h, "--hour", 0, 23);
  if (const auto k = o.value("kind")) {
    if (sameIgnoringCase(*k, "contactos"))
      r.state.kind = TContactFileKind::kContactos;
    else if (sameIgnoringCase(*k, "tendencia"))
      r.state.kind = TContactFileKind::kTendencia;
    else
      throw TUsageError{"--kind: '" + *k + "' is neither contactos nor tendencia"};
  }
  if (const auto t = o.value("transit")) parseItems(*t, "--transit", r.state.transitItems, nullptr);
  if (const auto n = o.value("natal"))
    parseItems(*n, "--natal", r.state.natalItems, &r.state.natalCusps);
  if (const auto a = o.value("aspects")) parseAngles(*a, r.state.kinds);
  return r;
}

}  // namespace

std::vector<TOptionSpec> dailyContactsOptionSpecs() {
  return {
      {"file", "PATH", "records data file (.zkd)"},
      {"record", "ID", "the person whose natal chart receives the contacts"},
      {"from", "YYYY-MM-DD", "first day"},
      {"to", "YYYY-MM-DD", "last day (included)"},
      {"hour", "H", "local hour of every day's transit chart, 0-23 (default 12)"},
      {"kind", "contactos|tendencia", "one line per contact (default) or monthly sums"},
      {"transit", "LIST", "transit items, e.g. Sol,Lun,Júp (default as the batch window)"},
      {"natal", "LIST", "natal items and cusps, e.g. Sol,Lun,C1,C10 (default as the window)"},
      {"aspects", "LIST", "aspect angles in degrees, e.g. 0,60,90,120,180 (default)"},
      {"out", "PATH", "the file to write (replaced when it exists)"},
      {"help", "", "this text (also -h)"},
  };
}

std::string dailyContactsHelp() {
  return "Usage: morvelt-cli daily-contacts --file F --record ID --from YYYY-MM-DD\n"
         "                  --to YYYY-MM-DD [--hour H] [--kind contactos|tendencia]\n"
         "                  [--transit LIST] [--natal LIST] [--aspects LIST] --out PATH\n"
         "\n"
         "Writes the daily contact file of a record, as the batch window's \"Trán.\" does:\n"
         "for every day of the span, the transit chart at the given local hour (at the\n"
         "record's birth place, on that day's clock there: summer time included) and its\n"
         "aspects to the natal chart, kept by the selections. Latin-1 text with CR LF line ends; "
         "numbers with a '.' mark.\n"
         "Defaults select what the window selects at first: Sol to Nod, Lil and Qui on both\n"
         "sides, the cusps C1, C4, C7, C10 and the angles 0, 60, 90, 120, 180.\n"
         "Aspect orbs and weights: the shipped aspect set DataAspNatDin.dat.\n"
         "\n"
         "Options:\n" +
         describeOptions(dailyContactsOptionSpecs()) +
         "\n"
         "Exit status: 0 written; 1 written, but a chart calculation reported an error, or\n"
         "the file could not be written; 2 wrong command line, nothing computed; 128 + the\n"
         "signal's number when stopped by Ctrl-C, kill or a closed terminal: nothing written.\n";
}

int runDailyContactsCommand(const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err) {
  TDailyRequest request;
  try {
    const TParsedOptions options = parseOptions(args, dailyContactsOptionSpecs());
    if (options.has("help")) {
      out << dailyContactsHelp();
      return kExitOk;
    }
    request = requestFrom(options);
  } catch (const TUsageError& e) {
    return usageError("daily-contacts", e, err);
  }

  TSettings settings;
  loadCliEngineSettings(settings, err, "daily-contacts");
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  wireHousePlacement(calc, settings);
  TDataRegistro natal;
  try {
    loadRecordChart(request.file, request.record, settings.data.IdSysHousesNat, calc, natal);
  } catch (const TUsageError& e) {
    return recordRefused("daily-contacts", e, err);
  }

  // The program state the window would hand over: the record as Radix 1 and the events chart
  // at its birth place.
  const TAspectOptions options = aspectOptions(settings);
  // Natal aspects are computed here only to build the inventory passed in r.inventory.
  TAspectList natalAspects;
  computeAspects(natalAspects, kNatalNatal, natal.astro(), settings.aspNat, natal.astro(), options);
  TDailyContactsRequest r;
  r.natal = &natal.astro();
  r.event = natal.evento;
  // The flags are cleared on the copied birth event, so it serves as the events chart that is read
  // on the place's local clock.
  r.event.isGMT = 0;
  r.event.isNatal = 0;
  r.place = natal.lugar;
  // Transit charts use the settings' IdSysHousesDin, while the natal chart above was loaded with
  // IdSysHousesNat.
  r.houseSystem = settings.data.IdSysHousesDin;
  r.firstDay = request.state.first;
  r.lastDay = request.state.last;
  r.hour = request.state.hour;
  // "The local hour" is the place's clock on each day, as the atlas and the zone files give it.
  TPlaceClock clock((std::filesystem::path(cliDataDir()) / kAtlasFileName).string());
  r.zone = clock.zoneOf(natal.lugar);
  // The place stores longitude west positive, so it is negated to east positive; for example, a
  // stored 3.7 becomes -3.7.
  r.zoneLonEast = -natal.lugar.lon;
  r.selection = {request.state.natalItems, request.state.natalCusps, request.state.transitItems,
                 request.state.kinds, false};
  r.kind = request.state.kind;
  r.inventory = natalInventory(natalAspects);
  r.pseudoBase = request.state.pseudoBase;
  // Orbs and weights of the transit-to-natal aspects come from the settings' aspNatDin set.
  r.crossSet = settings.aspNatDin;
  r.options = options;
  r.ephemerisPath = ephemeris.dataPath();

  // Streamed to the file as the days come: a century makes millions of lines.
  TStreamFile file;
  const auto cannotWrite = [&] {
    err << "morvelt-cli daily-contacts: cannot write '" << request.out << "': " << file.error()
        << "\n";
    return kExitCalcError;
  };
  // The guard is created before the file opens, and its stop() is passed to runDailyContacts, so a
  // signal during the long run stops it early.
  const TInterruptGuard interrupt;
  if (!file.open(request.out)) return cannotWrite();
  const TDailyContactsResult result = runDailyContacts(
      r, [&](std::string_view s) { file.write(s); }, {}, interrupt.stop());
  // This is checked before commit, so an interrupted run never replaces the file at --out.
  if (interrupt.signal() != 0) {
    // The temporary file goes with `file`; whatever stood at --out stays as it was.
    err << "morvelt-cli daily-contacts: interrupted after " << result.daysDone
        << " days; nothing written to '" << request.out << "'\n";
    return 128 + interrupt.signal();
  }
  // A failed commit gets the same message and status as a failed open.
  if (!file.commit()) return cannotWrite();
  out << result.daysDone << " days, " << result.lines << " lines written to " << request.out
      << "\n";
  // A calculation error is reported after the file was committed, so the file exists and the
  // status is 1.
  if (!result.calcError.empty()) {
    err << "morvelt-cli daily-contacts: error: " << result.calcError << "\n";
    return kExitCalcError;
  }
  return kExitOk;
}

}  // namespace morvelt::cli
