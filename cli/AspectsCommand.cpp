/*
 * Implements the "aspects" command of the command-line tool, from its options to its printed
 * lists. aspectsOptionSpecs and aspectsRequestFrom turn the command line into a TAspectsRequest,
 * throwing TUsageError on any bad combination. runAspectsCommand then loads the engine settings
 * and the three aspect sets through loadCliEngineSettings, computes the natal chart and, with a
 * target moment, a plain or dynamic target chart. It finds the aspect lists and prints them as
 * JSON or CSV. Ephemeris errors recorded in the messages are reported only after the output is
 * written, and they decide the exit status.
 */
#include "cli/AspectsCommand.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "common/RecordedMessages.h"
#include "core/AspectSetFile.h"
#include "core/ChartCalc.h"
#include "core/Dignities.h"
#include "core/Dynamic.h"
#include "core/EngineSettings.h"
#include "core/Ephemeris.h"
#include "core/Folders.h"
#include "core/HouseSystems.h"

namespace morvelt::cli {
namespace {

// Each method gets its own line, led by a newline, as index then name, e.g. "\n0 <name0>\n1
// <name1>". This lets the text follow a colon both in the --dynamic help and in the unknown-method
// error.
std::string methodList() {
  std::string list;
  for (int i = 0; i < kDynamicMethodCount; ++i) {
    list += "\n" + std::to_string(i) + " " + std::string(kDynamicMethodNames[i]);
  }
  return list;
}

// Adds the help entry on top of the command's options, for the listing that aspectsHelp prints.
std::vector<TOptionSpec> helpSpecs() {
  std::vector<TOptionSpec> specs = aspectsOptionSpecs();
  specs.push_back({"help", "", "this text (also -h)"});
  return specs;
}

// Found aspects keep single-precision numbers; printed through a double they would show their
// binary tail (33.33333206176758). The shortest text of the float reads back as the same float.
double tidy(float v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  double d = v;
  // to_chars on a float writes the shortest decimal that reads back as that float, e.g. 33.333332.
  // from_chars then parses that decimal as a double, which prints just as short. If to_chars
  // fails, d keeps the plain widened value.
  if (ec == std::errc()) std::from_chars(buf, end, d);
  return d;
}

// Pairs an output label with a list; the pointer aims into the TAspectLists passed to namedLists,
// so it is valid only while that object lives.
struct TNamedList {
  const char* name;
  const TAspectList* list;
};

// This order fixes both the key order in the JSON object and the row order in the CSV.
std::array<TNamedList, 3> namedLists(const TAspectLists& lists) {
  return {{{"natal", &lists.natal}, {"dynamic", &lists.dynamic}, {"cross", &lists.cross}}};
}

}  // namespace

// Starts from the chart command's options, so aspects accepts every chart option plus the ones
// added here.
std::vector<TOptionSpec> aspectsOptionSpecs() {
  std::vector<TOptionSpec> specs = chartOptionSpecs();
  specs.push_back({"target-date", "YYYY-MM-DD",
                   "date of a target moment at the same place and zone: also prints the\n"
                   "target chart's aspects and natal-target aspects"});
  specs.push_back({"target-time", "HH:MM[:SS]", "clock time of the target moment"});
  specs.push_back({"dynamic", "METHOD",
                   "the target chart is this dynamic chart of the natal one at the\n"
                   "target moment (index or name):" +
                       methodList()});
  specs.push_back({"orb-mode", "per-kind|fixed",
                   "per-kind: orb and weight of each kind from the default aspect sets\n"
                   "(default); fixed: one orb and weight for every kind"});
  specs.push_back({"fixed-orb", "N", "orb of the fixed mode, whole degrees 0-30 (default 2)"});
  specs.push_back({"fixed-weight", "N", "weight of the fixed mode, 0-1000 (default 5)"});
  specs.push_back({"min-strength", "N",
                   "keep aspects whose strength is at least N percent, 0-100 (default 0)"});
  return specs;
}

TAspectsRequest aspectsRequestFrom(const TParsedOptions& options) {
  TAspectsRequest r;
  r.chart = chartRequestFrom(options);
  // The two target options must come together: --target-date alone, or --target-time alone, is a
  // usage error.
  const bool date = options.has("target-date"), time = options.has("target-time");
  if (date != time) throw TUsageError{"--target-date and --target-time go together"};
  if (date) {
    r.hasTarget = true;
    r.target = parseDate(options.required("target-date"), "--target-date");
    // parseDate sets the date first and parseTime then fills the clock time into the same value,
    // so swapping these two calls would lose the time.
    parseTime(options.required("target-time"), "--target-time", r.target);
  }
  if (const auto m = options.value("dynamic")) {
    // The method is checked only after the target is known, because a dynamic chart is computed at
    // the target moment.
    if (!r.hasTarget)
      throw TUsageError{"--dynamic needs the target moment (--target-date and --target-time)"};
    r.dynamicMethod = dynamicMethodFromText(*m);
    // A negative index means the text matched neither an index nor a name.
    if (r.dynamicMethod < 0)
      throw TUsageError{"--dynamic: unknown method '" + *m + "'; give one of:" + methodList()};
  }
  bool fixed = false;
  if (const auto mode = options.value("orb-mode")) {
    if (*mode == "fixed")
      fixed = true;
    else if (*mode != "per-kind")
      throw TUsageError{"--orb-mode: '" + *mode + "' is neither per-kind nor fixed"};
  }
  // TipoOrbe is 0 for fixed and 1 for per-kind, so per-kind holds when --orb-mode is absent.
  r.options.TipoOrbe = fixed ? 0 : 1;
  if (const auto o = options.value("fixed-orb")) {
    // The mode is read before these options, so they are rejected without --orb-mode fixed
    // wherever they stand on the command line.
    if (!fixed) throw TUsageError{"--fixed-orb only applies with --orb-mode fixed"};
    r.options.OrbeFijo = parseInteger(*o, "--fixed-orb", 0, 30);
  }
  if (const auto w = options.value("fixed-weight")) {
    if (!fixed) throw TUsageError{"--fixed-weight only applies with --orb-mode fixed"};
    r.options.PesoFijo = parseInteger(*w, "--fixed-weight", 0, 1000);
  }
  if (const auto s = options.value("min-strength"))
    r.options.filterThreshold = parseInteger(*s, "--min-strength", 0, 100);
  return r;
}

std::string cliDataDir() {
  // A non-empty MORVELT_DATA_DIR wins over everything else.
  if (const char* env = std::getenv("MORVELT_DATA_DIR"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "share/morvelt";
  // Resolves relative to the executable, e.g. /usr/bin/morvelt-cli gives /usr/share/morvelt. If
  // /proc/self/exe cannot be read, the relative "share/morvelt" is taken from the current
  // directory.
  return (exe.parent_path() / ".." / "share" / "morvelt").lexically_normal().string();
}

void loadCliEngineSettings(TSettings& settings, std::ostream& err, const char* command) {
  const TFolders folders = makeFolders(cliDataDir(), "", "");
  resetSettings(settings, folders, rulershipMatrix(kDefaultRulershipSystem));
  const std::string folder = folders.dataDir + "templates/";
  const std::pair<const char*, TAspectSet*> sets[] = {{kSectionAspNat, &settings.aspNat},
                                                      {kSectionAspDin, &settings.aspDin},
                                                      {kSectionAspNatDin, &settings.aspNatDin}};
  for (const auto& [section, set] : sets) {
    // Each set is read into a fresh copy and assigned only on success, so a failed or partial read
    // leaves the set resetSettings made. A failure is only a note on err and never changes the
    // exit status.
    TAspectSet loaded = makeAspectSet();
    const std::string path = aspectSetFilePath(folder, section);
    const TAspectSetFileStatus status = loadAspectSetFile(path, section, loaded);
    if (status.ok)
      *set = loaded;
    else
      err << "morvelt-cli " << command << ": note: cannot read the aspect set " << path
          << "; using the built-in orbs (2 degrees, weight 1)\n";
  }
}

void writeAspectsJson(const TAspectLists& lists, std::ostream& out) {
  TJsonWriter j(out);
  j.beginObject();
  // Writes one object with a key per list, in namedLists order. Each aspect becomes one object
  // whose float fields pass through tidy. finish comes after the outer object is closed.
  for (const auto& [name, list] : namedLists(lists)) {
    j.key(name).beginArray();
    for (const TDataAspecto& a : *list) {
      j.beginObject(true)
          .member("key", a.keyText())
          .member("combination", static_cast<int>(a.combination))
          .member("pair_type", static_cast<int>(a.pairType))
          .member("first", static_cast<int>(a.first))
          .member("second", static_cast<int>(a.second))
          .member("kind", static_cast<int>(a.kind))
          .member("separation", tidy(a.separation))
          .member("deviation", tidy(a.deviation))
          .member("orb", tidy(a.orb))
          .member("strength", tidy(a.strength))
          .member("pp", tidy(a.pp))
          .endObject();
    }
    j.endArray();
  }
  j.endObject();
  j.finish();
}

void writeAspectsCsv(const TAspectLists& lists, std::ostream& out) {
  TCsvWriter w(out);
  w.row({"list", "key", "combination", "pair_type", "first", "second", "kind", "separation",
         "deviation", "orb", "strength", "pp"});
  // The first column names the list the row comes from, so all three lists share one table under
  // one header.
  for (const auto& [name, list] : namedLists(lists)) {
    for (const TDataAspecto& a : *list) {
      w.field(name)
          .field(a.keyText())
          .field(static_cast<int>(a.combination))
          .field(static_cast<int>(a.pairType))
          .field(static_cast<int>(a.first))
          .field(static_cast<int>(a.second))
          .field(static_cast<int>(a.kind))
          .field(tidy(a.separation))
          .field(tidy(a.deviation))
          .field(tidy(a.orb))
          .field(tidy(a.strength))
          .field(tidy(a.pp))
          .endRow();
    }
  }
}

std::string aspectsHelp() {
  return "Usage: morvelt-cli aspects --date YYYY-MM-DD --time HH:MM[:SS] (--tz HOURS | --gmt)\n"
         "                           --lat DEGREES --lon DEGREES [--houses INDEX|NAME]\n"
         "                           [--target-date YYYY-MM-DD --target-time HH:MM[:SS]\n"
         "                            [--dynamic METHOD]]\n"
         "                           [--orb-mode per-kind|fixed] [--fixed-orb N]\n"
         "                           [--fixed-weight N] [--min-strength N]\n"
         "                           [--format json|csv]\n"
         "\n"
         "Computes the chart like 'morvelt-cli chart' and prints its aspects: every pair of\n"
         "items and every item against every house cusp, for each of the 19 aspect kinds.\n"
         "With a target moment it also computes the target chart (at the same place and\n"
         "zone; with --dynamic, that dynamic chart of the natal one) and prints three lists:\n"
         "natal, the target chart's own (dynamic) and natal against target (cross).\n"
         "Per-kind orbs and weights come from the default aspect sets DataAspNat.dat,\n"
         "DataAspDin.dat and DataAspNatDin.dat in the data folder's templates/.\n"
         "\n"
         "Options:\n" +
         describeOptions(helpSpecs()) +
         "\n"
         "Each aspect: key (combination:pair type:first:second:kind), combination (1 natal,\n"
         "2 target, 3 natal-target), pair_type (1 item-item, 2 item-cusp, 3 natal item-target\n"
         "cusp), first and second (item 0-26 or cusp 0-11), kind (0-18), separation,\n"
         "deviation from exact and allowed orb in degrees, strength in percent and pp\n"
         "(weight x strength / 100). Lists keep the order they were found in.\n"
         "JSON is one object {natal, dynamic, cross}; without a target the last two are\n"
         "empty. CSV has the header list,key,combination,pair_type,first,second,kind,\n"
         "separation,deviation,orb,strength,pp and one row per aspect.\n"
         "\n"
         "Exit status: 0 done; 1 printed, but the ephemeris reported an error; 2 wrong\n"
         "command line, nothing computed.\n"
         "\n"
         "Example: morvelt-cli aspects --date 1985-07-14 --time 14:00 --tz -3 \\\n"
         "             --lat -34.6037 --lon -58.3816 --target-date 2024-01-01 \\\n"
         "             --target-time 12:00 --dynamic 7 --format csv\n";
}

int runAspectsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TAspectsRequest request;
  try {
    // A usage error here returns before any settings are loaded or any chart is computed. --help
    // prints its text and exits 0 without computing anything.
    const TParsedOptions options = parseOptions(args, aspectsOptionSpecs());
    if (options.has("help")) {
      out << aspectsHelp();
      return kExitOk;
    }
    request = aspectsRequestFrom(options);
  } catch (const TUsageError& e) {
    return usageError("aspects", e, err);
  }
  // The place note goes to err, so out carries only the JSON or CSV.
  if (!request.chart.placeNote.empty())
    err << "morvelt-cli aspects: note: " << request.chart.placeNote << "\n";

  TSettings settings;
  loadCliEngineSettings(settings, err, "aspects");
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  // Wires house placement before the first compute, so every chart below uses it.
  wireHousePlacement(calc, settings);

  TDataRegistro natal;
  fillSubject(request.chart, natal);
  calc.compute(natal, request.chart.houseSystem);

  TAspectLists lists;
  if (!request.hasTarget) {
    // Without a target only the natal list is filled, and the dynamic and cross lists stay empty.
    // JSON still prints them as empty arrays, and CSV has no rows for them.
    computeAspects(lists.natal, kNatalNatal, natal.astro(), settings.aspNat, natal.astro(),
                   request.options);
  } else {
    TDataRegistro target;
    // The target copies the natal event and place, then drops the natal flag and takes the target
    // date. It therefore keeps the natal time zone and coordinates.
    target.evento = natal.evento;
    target.evento.isNatal = 0;
    target.evento.dateEvento = encodeDayNumber(request.target);
    target.lugar = natal.lugar;
    if (request.dynamicMethod >= 0) {
      TDynamicSettings dynamicSettings;
      dynamicSettings.natalHouseSystem = request.chart.houseSystem;
      TDynamicCalc dynamic(calc);
      // The dynamic calculation fills the target from the natal chart for the chosen method, in
      // the direct sense. The natal house system is passed through its settings.
      dynamic.apply(request.dynamicMethod, natal, target, kDirecta, false, dynamicSettings);
    } else {
      calc.compute(target, request.chart.houseSystem);
    }
    computeAll(lists, natal.astro(), target.astro(), settings.aspNat, settings.aspDin,
               settings.aspNatDin, request.options);
  }

  if (request.chart.format == TOutputFormat::kJson)
    writeAspectsJson(lists, out);
  else
    writeAspectsCsv(lists, out);

  // The lists are already written at this point, so a calculation error still leaves full output.
  // Each message gets its own err line, with the ephemeris's last error appended when there is
  // one, and exit status 1.
  for (const auto& m : messages.shown) {
    err << "morvelt-cli aspects: error: " << terminalText(m.text);
    if (!ephemeris.lastError().empty()) err << " (" << ephemeris.lastError() << ")";
    err << "\n";
  }
  return messages.shown.empty() ? kExitOk : kExitCalcError;
}

}  // namespace morvelt::cli
