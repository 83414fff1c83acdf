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
#include "profiles/SignTendency.h"
#include "records/RecordsStore.h"

namespace morvelt::cli {
namespace {

struct TProfileRequest {
  std::string path;
  std::vector<std::int32_t> ids;
  std::optional<int> group;
  std::optional<std::int32_t> mainId;
  int controlSets = 0;
  TOutputFormat format = TOutputFormat::kJson;
};

std::vector<std::int32_t> parseIds(const std::string& text) {
  std::vector<std::int32_t> ids;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) ids.push_back(parseInteger(part, "--ids", 1, 2147483647));
  if (ids.empty()) throw TUsageError{"--ids: no record id given"};
  return ids;
}

TProfileRequest parseRequest(const TParsedOptions& options) {
  TProfileRequest r;
  r.path = options.required("file");
  if (options.has("ids") == options.has("group")) throw TUsageError{"give either --ids or --group"};
  if (const auto ids = options.value("ids")) r.ids = parseIds(*ids);
  if (const auto g = options.value("group")) r.group = parseInteger(*g, "--group", 0, 50);
  if (const auto m = options.value("main")) r.mainId = parseInteger(*m, "--main", 1, 2147483647);
  if (const auto c = options.value("control"))
    r.controlSets = parseInteger(*c, "--control", 1, 100000);
  const auto f = options.value("format");
  if (f && *f == "csv")
    r.format = TOutputFormat::kCsv;
  else if (f && *f != "json")
    throw TUsageError{"--format: '" + *f + "' is neither json nor csv"};
  return r;
}

struct TProfileResult {
  std::vector<std::unique_ptr<TDataRegistro>> records;
  std::vector<int> items;
  TSignTendency tendency;
  std::unique_ptr<TDataRegistro> main;
  std::optional<TControlGroup> control;
  std::vector<std::string> problems;
};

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

void writeJson(const TProfileResult& r, std::ostream& out) {
  TJsonWriter j(out);
  j.beginObject();
  j.key("records").beginArray(true);
  for (const auto& rec : r.records) j.value(static_cast<int>(rec->data.id));
  j.endArray();
  writeTable(j, "counts", r.items, [&](int s, int i) { return double(r.tendency.count[s][i]); });
  writeTable(j, "normal", r.items, [&](int s, int i) { return r.tendency.normal[s][i]; });
  if (r.main) {
    j.key("affinity").beginArray();
    for (const auto& rec : r.records) {
      const TAffinityCounts c = affinityCounts(r.main->astro(), rec->astro());
      j.beginObject(true).member("id", static_cast<int>(rec->data.id));
      j.key("counts").beginArray(true);
      for (const int n : c) j.value(n);
      j.endArray().endObject();
    }
    j.endArray();
  }
  if (r.control) {
    j.key("control").beginObject();
    j.member("sets", r.control->sets);
    writeTable(j, "expected", r.items, [&](int s, int i) { return r.control->expected[s][i]; });
    j.key("p_value").beginObject();
    for (const int item : r.items) j.member(itemAbbr(item), r.control->pValue[item]);
    j.endObject();
    j.endObject();
  }
  j.endObject();
  j.finish();
}

void writeCsv(const TProfileResult& r, std::ostream& out) {
  TCsvWriter w(out);
  std::vector<std::string> header{"tabla", "item"};
  for (int s = 0; s < kSignCount; ++s) header.emplace_back(signName(s));
  w.row(header);
  auto table = [&](const char* name, const std::function<double(int, int)>& cell) {
    for (const int item : r.items) {
      w.field(name).field(itemAbbr(item));
      for (int s = 0; s < kSignCount; ++s) w.field(cell(s, item));
      w.endRow();
    }
  };
  table("counts", [&](int s, int i) { return double(r.tendency.count[s][i]); });
  table("normal", [&](int s, int i) { return r.tendency.normal[s][i]; });
  if (r.control) {
    table("expected", [&](int s, int i) { return r.control->expected[s][i]; });
    for (const int item : r.items)
      w.field("p_value").field(itemAbbr(item)).field(r.control->pValue[item]).endRow();
  }
  if (r.main) {
    for (const auto& rec : r.records) {
      w.field("affinity").field(static_cast<int>(rec->data.id));
      for (const int n : affinityCounts(r.main->astro(), rec->astro())) w.field(n);
      w.endRow();
    }
  }
}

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

}  // namespace

std::vector<TOptionSpec> profileOptionSpecs() {
  return {
      {"file", "PATH", "records data file (.zkd)"},
      {"ids", "ID,ID,...", "the records of the list, by id"},
      {"group", "N", "the records of group N (0..50) instead of --ids"},
      {"main", "ID", "main record: the affinity of every record with it"},
      {"control", "SETS", "a shuffle control group of SETS sets of births"},
      {"format", "json|csv", "output form, default json"},
      {"help", "", "this text (also -h)"},
  };
}

std::string profileHelp() {
  return "Usage: morvelt-cli profile --file PATH (--ids ID,ID,... | --group N) [--main ID]\n"
         "                          [--control SETS] [--format json|csv]\n"
         "\n"
         "The sign tendencies of a list of records, as Brisolde shows them: for every item of\n"
         "the natal weighted-points list, the count of records with the item in each sign\n"
         "(counts, Aries first) and the normal-distribution weights (normal). With --main,\n"
         "the affinity of each record with the main record: the 25 pairs of their five\n"
         "personal items counted by sign relation (Potenciada, Natural, Tensa, Adaptable,\n"
         "Complementaria). With --control, a control group made by recombining the list's\n"
         "birth dates, times of day and places at random (seeded, so reproducible): the\n"
         "expected count per sign and, per item, the p-value of the chi-square of the list\n"
         "against it. The settings are the program's defaults. The file is only read.\n"
         "\n"
         "Options:\n" +
         describeOptions(profileOptionSpecs()) +
         "\n"
         "Exit status: 0 done; 1 printed but a chart reported an error; 2 wrong command\n"
         "line or unusable file.\n";
}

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
    return kExitUsage;
  }
  try {
    if (req.group) req.ids = groupIds(store, *req.group);
  } catch (const TUsageError& e) {
    return recordRefused("profile", e, err);
  }

  TCalcSetup setup;
  resetSettings(setup.settings, TFolders{}, rulershipMatrix(kDefaultRulershipSystem));
  TListCalcOptions calc;
  calc.houseSystem = setup.settings.data.IdSysHousesNat;
  TProfileResult r;
  std::vector<TDataRegistro*> subjects;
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

  r.items = tendencyItems(setup.settings.viewAPNat);
  std::vector<const TDataAstro*> charts;
  for (const auto& rec : r.records) charts.push_back(&rec->astro());
  r.tendency = signTendency(charts, setup.settings.viewAPNat, setup.settings.kestrane.Desviacion);
  if (req.controlSets > 0 && !r.records.empty()) {
    std::vector<TControlBirth> births;
    for (const auto& rec : r.records) births.push_back(controlBirth(*rec));
    TControlOptions o;
    o.sets = req.controlSets;
    o.houseSystem = calc.houseSystem;
    r.control = buildControlGroup(births, r.tendency, setup.settings.viewAPNat, setup, o);
    for (const std::string& p : r.control->problems) r.problems.push_back(p);
  }
  if (req.format == TOutputFormat::kJson)
    writeJson(r, out);
  else
    writeCsv(r, out);
  for (const std::string& p : r.problems) err << "morvelt-cli profile: " << p << "\n";
  return r.problems.empty() ? kExitOk : kExitCalcError;
}

}  // namespace morvelt::cli
