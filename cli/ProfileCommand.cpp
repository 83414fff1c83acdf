/*
 * Implements the profile subcommand, which computes statistics over a list of stored births.
 * parseRequest checks the options into a TProfileRequest. The records file is opened read-only, a
 * group is resolved to record ids, and calculateList computes every chart, including the main
 * record's, with the program's default settings. From those charts come the sign tendency, the
 * factor counts and, on request, the affinities with the main record and a control group. All of
 * this is kept in TProfileResult and written as JSON or CSV. Refusals before output exit with
 * status 2; problems gathered along the way are printed after the output and give status 1.
 */
#include "cli/ProfileCommand.h"

#include <memory>
#include <optional>
#include <sstream>

#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/RecordsCommand.h"
#include "core/Dignities.h"
#include "core/Items.h"
#include "core/Settings.h"
#include "core/Signs.h"
#include "profiles/Affinity.h"
#include "profiles/ControlGroup.h"
#include "profiles/ListCalc.h"
#include "profiles/ProfileExport.h"
#include "profiles/ProfileFactors.h"
#include "profiles/SignTendency.h"
#include "records/RecordsStore.h"

namespace morvelt::cli {
namespace {

// controlSets of 0 means no control group, and an empty referencePath means no reference
// population. Both ids and group are filled only after the store is open, because the group is
// resolved there.
struct TProfileRequest {
  std::string path;
  std::vector<std::int32_t> ids;
  std::optional<int> group;
  std::optional<std::int32_t> mainId;
  int controlSets = 0;
  std::uint64_t seed = kDefaultControlSeed;
  std::string referencePath;
  std::optional<int> referenceGroup;
  TOutputFormat format = TOutputFormat::kJson;
};

// Splits on commas and range-checks each piece. Duplicates are kept. "3," gives just {3}, because
// getline yields no final empty piece. An empty text gives nothing, which is refused.
std::vector<std::int32_t> parseIds(const std::string& text) {
  std::vector<std::int32_t> ids;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) ids.push_back(parseInteger(part, "--ids", 1, 2147483647));
  if (ids.empty()) throw TUsageError{"--ids: no record id given"};
  return ids;
}

// Checks run in order, so only the first problem found is reported.
TProfileRequest parseRequest(const TParsedOptions& options) {
  TProfileRequest r;
  r.path = options.required("file");
  // Exactly one of --ids and --group is required.
  if (options.has("ids") == options.has("group")) throw TUsageError{"give either --ids or --group"};
  if (const auto ids = options.value("ids")) r.ids = parseIds(*ids);
  if (const auto g = options.value("group")) r.group = parseInteger(*g, "--group", 0, 50);
  if (const auto m = options.value("main")) r.mainId = parseInteger(*m, "--main", 1, 2147483647);
  if (const auto c = options.value("control"))
    r.controlSets = parseInteger(*c, "--control", 1, 100000);
  // The seed is stored as 64 bits but only accepts 0 to 2147483647.
  if (const auto seed = options.value("seed"))
    r.seed = static_cast<std::uint64_t>(parseInteger(*seed, "--seed", 0, 2147483647));
  if (const auto f = options.value("reference-file")) r.referencePath = *f;
  if (const auto g = options.value("reference-group")) {
    if (r.referencePath.empty()) throw TUsageError{"--reference-group needs --reference-file"};
    r.referenceGroup = parseInteger(*g, "--reference-group", 0, 50);
  }
  // A reference file is only used by the control group, so it requires --control.
  if (!r.referencePath.empty() && r.controlSets == 0)
    throw TUsageError{"--reference-file only serves the control group: give --control SETS"};
  const auto f = options.value("format");
  // Only the exact texts "json" and "csv" are accepted; the default is JSON.
  if (f && *f == "csv")
    r.format = TOutputFormat::kCsv;
  else if (f && *f != "json")
    throw TUsageError{"--format: '" + *f + "' is neither json nor csv"};
  return r;
}

// records holds the list's charts in the order of their ids. main is kept apart, so it is never
// counted in the list. factorCounts is parallel to factors, indexed by factor position.
struct TProfileResult {
  std::vector<std::unique_ptr<TDataRegistro>> records;
  std::vector<int> items;
  TSignTendency tendency;
  std::vector<TFactor> factors;
  std::vector<std::vector<int>> factorCounts;
  std::unique_ptr<TDataRegistro> main;
  std::optional<TControlGroup> control;
  std::vector<std::string> problems;
};

// One member per item, each an inline array of kSignCount values starting at sign index 0; cell
// supplies each value.
void writeTable(TJsonWriter& j, std::string_view name, const std::vector<int>& items,
                const std::function<double(int sign, int item)>& cell) {
  j.key(name).beginObject();
  for (const int item : items) {
    j.key(itemAbbr(item)).beginArray(true);
    for (int s = 0; s < kSignCount; ++s) j.value(cell(s, item));
    j.endArray();
  }
  j.endObject();
}

// One entry per factor of a table, keyed as the factor.
void writeFactors(TJsonWriter& j, const std::vector<TFactor>& factors, TFactorTable table,
                  const std::function<void(std::size_t factor)>& value) {
  for (std::size_t f = 0; f < factors.size(); ++f) {
    if (factors[f].table != table) continue;
    j.key(factors[f].key);
    value(f);
  }
}

void writeCountTable(TJsonWriter& j, const TProfileResult& r, TFactorTable table) {
  writeFactors(j, r.factors, table, [&](std::size_t f) {
    j.beginArray(true);
    for (const int n : r.factorCounts[f]) j.value(n);
    j.endArray();
  });
}

// An absent value is written as JSON null, so every factor keeps its place in the output.
void writeOptional(TJsonWriter& j, const std::optional<double>& v) {
  if (v)
    j.value(*v);
  else
    j.null();
}

// kTables and kTableKeys are parallel arrays: the key at index t names the table at index t.
constexpr TFactorTable kTables[] = {TFactorTable::kSigns, TFactorTable::kHouses,
                                    TFactorTable::kSectors};
constexpr const char* kTableKeys[] = {"signs", "houses", "sectors"};

// Each control key holds the three tables: {"signs": {...}, "houses": {...}, "sectors": {...}}.
void writeControlKey(TJsonWriter& j, const TProfileResult& r, std::string_view name,
                     const std::function<void(const TFactorTest&)>& value) {
  j.key(name).beginObject();
  for (int t = 0; t < 3; ++t) {
    j.key(kTableKeys[t]).beginObject();
    // tests is read at the factor's position in r.factors, so it must be parallel to factors.
    writeFactors(j, r.factors, kTables[t], [&](std::size_t f) { value(r.control->tests[f]); });
    j.endObject();
  }
  j.endObject();
}

void writeControl(TJsonWriter& j, const TProfileResult& r) {
  const TControlGroup& g = *r.control;
  j.key("control").beginObject();
  j.member("sets", g.sets);
  // Written as a double because the writer has no 64-bit overload. Seeds from --seed stay below
  // 2^31, which a double holds exactly.
  j.member("seed", static_cast<double>(g.seed));
  j.member("complete", g.complete);
  j.member("reference_size", g.referenceSize);
  writeControlKey(j, r, "expected", [&](const TFactorTest& t) {
    j.beginArray(true);
    for (const double e : t.expected) j.value(e);
    j.endArray();
  });
  writeControlKey(j, r, "source", [&](const TFactorTest& t) {
    j.value(t.source == TExpectedSource::kReference ? "reference" : "shuffle");
  });
  writeControlKey(j, r, "testable", [&](const TFactorTest& t) { j.value(t.testable); });
  writeControlKey(j, r, "chi_square", [&](const TFactorTest& t) { j.value(t.chiSquare); });
  writeControlKey(j, r, "p_value", [&](const TFactorTest& t) { writeOptional(j, t.pValue); });
  writeControlKey(j, r, "q_value", [&](const TFactorTest& t) { writeOptional(j, t.qValue); });
  writeControlKey(j, r, "cramers_v", [&](const TFactorTest& t) { writeOptional(j, t.cramersV); });
  writeControlKey(j, r, "low_expected_cells",
                  [&](const TFactorTest& t) { j.value(t.lowExpected); });
  j.endObject();
}

// Writes members in a fixed order: record ids, sign counts under "counts", the normal weights,
// house counts, sector counts, then "affinity" only with --main and "control" only with --control.
void writeJson(const TProfileResult& r, std::ostream& out) {
  TJsonWriter j(out);
  j.beginObject();
  j.key("records").beginArray(true);
  for (const auto& rec : r.records) j.value(static_cast<int>(rec->data.id));
  j.endArray();
  j.key("counts").beginObject();
  writeCountTable(j, r, TFactorTable::kSigns);
  j.endObject();
  writeTable(j, "normal", r.items, [&](int s, int i) { return r.tendency.normal[s][i]; });
  j.key("houses").beginObject();
  writeCountTable(j, r, TFactorTable::kHouses);
  j.endObject();
  j.key("sectors").beginObject();
  writeCountTable(j, r, TFactorTable::kSectors);
  j.endObject();
  if (r.main) {
    j.key("affinity").beginArray();
    for (const auto& rec : r.records) {
      // Each list record is compared with the main record. The main record appears here only if
      // its id is also in the list.
      const TAffinityCounts c = affinityCounts(r.main->astro(), rec->astro());
      j.beginObject(true).member("id", static_cast<int>(rec->data.id));
      j.key("counts").beginArray(true);
      for (const int n : c) j.value(n);
      j.endArray().endObject();
    }
    j.endArray();
  }
  if (r.control) writeControl(j, r);
  j.endObject();
  j.finish();
}

// The same table Brisolde exports, so both give one file for other tools.
void writeCsv(const TProfileResult& r, std::ostream& out) {
  TProfileSummary s;
  s.listName = "morvelt-cli";
  s.records = static_cast<int>(r.records.size());
  s.date = isoToday();
  s.factors = &r.factors;
  s.counts = &r.factorCounts;
  s.control = r.control ? &*r.control : nullptr;
  writeProfileCsv(out, s);
}

// Only positive ids are kept. A failing filter becomes a usage error whose text is made safe for
// the terminal.
std::vector<std::int32_t> groupIds(TRecordsStore& store, int group) {
  TPersonaFilter filter;
  filter.grupos = {group};
  const auto people = store.filterPersons(filter);
  if (!people) throw TUsageError{terminalText(people.error().text)};
  std::vector<std::int32_t> ids;
  for (const TPersonaItem& p : *people)
    if (p.id > 0) ids.push_back(p.id);
  return ids;
}

// The reference population's cells, computed as the list's. No value (and the reason added to
// the problems) when its file cannot be read or holds no records.
std::optional<TFactorCells> referenceCells(const TProfileRequest& req, const TCalcSetup& setup,
                                           const TListCalcOptions& calc,
                                           const std::vector<TFactor>& factors,
                                           std::vector<std::string>& problems) {
  TRecordsStore store;
  const TRecordsOpenStatus status = store.open(req.referencePath, TRecordsOpenMode::kReadOnly);
  if (status != TRecordsOpenStatus::kOk) {
    problems.push_back(TRecordsStore::openFailureText(status, req.referencePath));
    return std::nullopt;
  }
  TPersonaFilter filter;
  if (req.referenceGroup) filter.grupos = {*req.referenceGroup};
  std::vector<std::unique_ptr<TDataRegistro>> own;
  std::vector<TDataRegistro*> subjects;
  const auto people = store.filterPersons(filter);
  if (!people) {
    problems.push_back(people.error().text);
    return std::nullopt;
  }
  for (const TPersonaItem& p : *people) {
    if (p.id <= 0) continue;
    own.push_back(std::make_unique<TDataRegistro>());
    own.back()->data.id = p.id;
    subjects.push_back(own.back().get());
  }
  if (subjects.empty()) {
    problems.push_back("the reference population holds no records");
    return std::nullopt;
  }
  const TListCalcResult done = calculateList(store, setup, subjects, calc);
  for (const std::string& p : done.problems) problems.push_back(p);
  std::vector<const TDataAstro*> charts;
  for (const auto& s : own) charts.push_back(&s->astro());
  return chartCells(charts, factors);
}

}  // namespace

// "help" is in the table so that --help parses; -h is always known to parseOptions.
std::vector<TOptionSpec> profileOptionSpecs() {
  return {
      {"file", "PATH", "records data file (.zkd)"},
      {"ids", "ID,ID,...", "the records of the list, by id"},
      {"group", "N", "the records of group N (0..50) instead of --ids"},
      {"main", "ID", "main record: the affinity of every record with it"},
      {"control", "SETS", "a shuffle control group of SETS sets of births"},
      {"seed", "N", "seed of the control group's draw (default 20261213)"},
      {"reference-file", "PATH", "records file of a reference population (with --control)"},
      {"reference-group", "N", "only group N of the reference file (default: every record)"},
      {"format", "json|csv", "output form, default json"},
      {"help", "", "this text (also -h)"},
  };
}

std::string profileHelp() {
  return "Usage: morvelt-cli profile --file PATH (--ids ID,ID,... | --group N) [--main ID]\n"
         "                          [--control SETS [--seed N]\n"
         "                           [--reference-file PATH [--reference-group N]]]\n"
         "                          [--format json|csv]\n"
         "\n"
         "The sign tendencies of a list of records, as Brisolde shows them: for every item of\n"
         "the natal weighted-points list, the count of records with the item in each sign\n"
         "(counts, Aries first) and the normal-distribution weights (normal). With --main,\n"
         "the affinity of each record with the main record: the 25 pairs of their five\n"
         "personal items counted by sign relation (Potenciada, Natural, Tensa, Adaptable,\n"
         "Complementaria). Also counted: the signs of the Ascendant and Midheaven (C1, C10 in\n"
         "counts), the house of each of the ten planets in the natal house system (houses) and\n"
         "their Gauquelin sectors (sectors, 36 each).\n"
         "\n"
         "With --control, a control group of SETS sets of births made by recombining the\n"
         "list's dates, times of day and places at random (seeded, so the same seed gives the\n"
         "same output): per factor the expected counts, the empirical p-value (k + 1) /\n"
         "(SETS + 1) of the list's chi-square, Benjamini-Hochberg q-values over the factors\n"
         "tested, Cramer's V and the cells expected below 5. Factors the recombination keeps\n"
         "(signs fixed by the date; houses and sectors of the Sun, Mercury and Venus, fixed by\n"
         "the time of day) are not testable: p_value null, unless --reference-file gives a\n"
         "general birth sample whose counts then give their expected values (permutation test\n"
         "of list against reference). The settings are the program's defaults. Files are only\n"
         "read.\n"
         "\n"
         "Options:\n" +
         describeOptions(profileOptionSpecs()) +
         "\n"
         "Exit status: 0 done; 1 printed but a chart reported an error; 2 wrong command\n"
         "line or unusable file.\n";
}

// Returns 0 when all is done, 2 for a refused command line, file or record, and 1 when output was
// printed but problems were reported.
int runProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TProfileRequest req;
  try {
    const TParsedOptions options = parseOptions(args, profileOptionSpecs());
    if (options.has("help")) {
      out << profileHelp();
      return kExitOk;
    }
    req = parseRequest(options);
  } catch (const TUsageError& e) {
    return usageError("profile", e, err);
  }
  TRecordsStore store;
  const TRecordsOpenStatus status = store.open(req.path, TRecordsOpenMode::kReadOnly);
  if (status != TRecordsOpenStatus::kOk) {
    err << "morvelt-cli profile: " << TRecordsStore::openFailureText(status, req.path) << "\n";
    // Nothing is computed or printed when the file cannot be opened.
    return kExitUsage;
  }
  try {
    // The group's members replace the empty ids left by parseRequest.
    if (req.group) req.ids = groupIds(store, *req.group);
  } catch (const TUsageError& e) {
    return recordRefused("profile", e, err);
  }

  TCalcSetup setup;
  // Settings are reset to the program's defaults, so the result does not depend on any saved
  // configuration. The natal house system comes from those defaults.
  resetSettings(setup.settings, TFolders{}, rulershipMatrix(kDefaultRulershipSystem));
  TListCalcOptions calc;
  calc.houseSystem = setup.settings.data.IdSysHousesNat;
  TProfileResult r;
  std::vector<TDataRegistro*> subjects;
  // The raw pointer goes into subjects before ownership is returned. Moving the unique_ptr keeps
  // the object at the same address, so the pointer stays valid. The main record is added last and
  // computed in the same pass.
  auto add = [&](std::int32_t id) {
    auto s = std::make_unique<TDataRegistro>();
    s->data.id = id;
    subjects.push_back(s.get());
    return s;
  };
  for (const std::int32_t id : req.ids) r.records.push_back(add(id));
  if (req.mainId) r.main = add(*req.mainId);
  const TListCalcResult done = calculateList(store, setup, subjects, calc);
  // A record that cannot be charted refuses the list, as in Brisolde: every one is named.
  if (!done.refused.empty()) {
    for (const TRecordsError& e : done.refused)
      err << "morvelt-cli profile: " << terminalText(e.text) << "\n";
    return kExitUsage;
  }
  r.problems = done.problems;

  // The tendency items, the tendency and the factors all come from the same viewAPNat list, so
  // their item sets agree.
  r.items = tendencyItems(setup.settings.viewAPNat);
  std::vector<const TDataAstro*> charts;
  for (const auto& rec : r.records) charts.push_back(&rec->astro());
  r.tendency = signTendency(charts, setup.settings.viewAPNat, setup.settings.kestrane.Desviacion);
  r.factors = profileFactors(setup.settings.viewAPNat);
  // The cells are computed once and used both for the counts and for the control group.
  const TFactorCells cells = chartCells(charts, r.factors);
  r.factorCounts = factorCounts(cells, r.factors);
  if (req.controlSets > 0) {
    std::optional<TFactorCells> reference;
    if (!req.referencePath.empty()) {
      reference = referenceCells(req, setup, calc, r.factors, r.problems);
      if (!reference) {
        // On failure, referenceCells has just pushed its reason, so the last problem is the one to
        // print; stdout stays empty.
        err << "morvelt-cli profile: " << r.problems.back() << "\n";
        return kExitUsage;
      }
    }
    std::vector<TControlBirth> births;
    // Only list records become control births; the main record never enters the recombination.
    for (const auto& rec : r.records) births.push_back(controlBirth(*rec));
    TControlOptions o;
    o.sets = req.controlSets;
    o.seed = req.seed;
    o.houseSystem = calc.houseSystem;
    r.control =
        buildControlGroup(births, cells, r.factors, setup, o, reference ? &*reference : nullptr);
    for (const std::string& p : r.control->problems) r.problems.push_back(p);
  }
  if (req.format == TOutputFormat::kJson)
    writeJson(r, out);
  else
    writeCsv(r, out);
  // Problems go to stderr after the full output, so the output is complete even when the status is
  // 1.
  for (const std::string& p : r.problems) err << "morvelt-cli profile: " << p << "\n";
  return r.problems.empty() ? kExitOk : kExitCalcError;
}

}  // namespace morvelt::cli
