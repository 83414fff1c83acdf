/*
 * Runs the aspects command in process through runCli and compares its printed aspect lists with
 * lists computed straight from the chart, dynamic and aspect engines for the same chart and
 * options. parseJson turns the JSON printout, line by line, into Printed records. Reference
 * rebuilds the natal chart and, when asked, a target chart, either plain or moved by a dynamic
 * method, together with the three lists. expectSame then compares the two in natal, dynamic, cross
 * order. Further tests cover CSV output, fixed orbs, the strength filter, usage errors, help, and
 * the dignities and houses the chart command prints.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/AspectsCommand.h"
#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/Dynamic.h"
#include "core/EngineSettings.h"
#include "core/Ephemeris.h"

using namespace morvelt;
using namespace morvelt::cli;

namespace {

// Exit status and all the text the command wrote to its output and error streams, captured in
// memory so that tests can match on it.
struct CliRun {
  int status;
  std::string out, err;
};

// Runs one command line in process; the first word is the command name, as in every call below.
CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Chart options shared by the command runs and by Reference, which parses this same vector, so
// that both sides describe the same subject.
const std::vector<std::string> kChart{"--date", "1985-07-14", "--time",   "14:00",
                                      "--tz",   "-3",         "--lat",    "-34.6037",
                                      "--lon",  "-58.3816",   "--houses", "koch"};
// Target moment; Reference sets the same moment by hand through encodeDayNumber, so the two must
// be changed together.
const std::vector<std::string> kTarget{"--target-date", "2024-01-01", "--target-time", "12:00"};

// Builds an aspects command line by joining the option groups in the order given; an empty group
// adds nothing.
std::vector<std::string> args(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> a{"aspects"};
  for (const auto& p : parts) a.insert(a.end(), p.begin(), p.end());
  return a;
}

// Splits text at newlines; a last line without a newline is still kept, and a trailing newline
// adds no empty line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// One printed aspect: the list it is in and its fields as texts.
struct Printed {
  std::string list, key;
  int combination, pairType, first, second, kind;
  double separation, deviation, orb, strength, pp;
};

// The last list header seen labels every aspect line that follows it, so the output must print
// each header before its aspects and each aspect object on one line. Lines that match neither
// pattern are skipped. A changed field order therefore gives fewer records, and the size check in
// expectSame catches that. combination and pair_type are matched as single digits.
std::vector<Printed> parseJson(const std::string& text) {
  std::vector<Printed> out;
  std::string list;
  const std::regex listStart(R"re("(natal|dynamic|cross)": \[)re");
  const std::regex aspect(
      R"re(\{"key": "([^"]+)", "combination": (\d), "pair_type": (\d), "first": (\d+), )re"
      R"re("second": (\d+), "kind": (\d+), "separation": ([-0-9.e+]+), )re"
      R"re("deviation": ([-0-9.e+]+), "orb": ([-0-9.e+]+), "strength": ([-0-9.e+]+), )re"
      R"re("pp": ([-0-9.e+]+)\})re");
  for (const std::string& l : lines(text)) {
    std::smatch m;
    if (std::regex_search(l, m, listStart)) list = m[1];
    if (std::regex_search(l, m, aspect))
      out.push_back({list, m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                     std::stoi(m[6]), std::stod(m[7]), std::stod(m[8]), std::stod(m[9]),
                     std::stod(m[10]), std::stod(m[11])});
  }
  return out;
}

// Each quote character toggles the quoted mode and is dropped, so commas inside quotes stay in the
// field. Starting with one empty field means that an empty row gives one field and a trailing
// comma adds an empty one.
std::vector<std::string> splitCsv(const std::string& row) {
  std::vector<std::string> f(1);
  bool quoted = false;
  for (char c : row) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      f.emplace_back();
    else
      f.back() += c;
  }
  return f;
}

// The same lists computed here straight from the engines, for comparison with the printout.
struct Reference {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  // Declared after ephemeris and messages, so both are constructed before calc is given them.
  TChartCalc calc{ephemeris, messages};
  TSettings settings;
  TDataRegistro natal, target;
  TAspectLists lists;

  // Mirrors the command: it loads the CLI engine settings, discarding their messages, and parses
  // kChart with the chart option specs. It then fills and computes the natal chart. After that it
  // either computes the natal list alone or builds the target chart and all three lists. method -1
  // means no dynamic method; a value of 0 or more is passed to TDynamicCalc::apply.
  Reference(TAspectOptions options, bool withTarget, int method = -1) {
    std::ostringstream ignored;
    loadCliEngineSettings(settings, ignored, "test");
    wireHousePlacement(calc, settings);
    TParsedOptions parsed = parseOptions(kChart, chartOptionSpecs());
    const TChartRequest request = chartRequestFrom(parsed);
    fillSubject(request, natal);
    calc.compute(natal, request.houseSystem);
    // Without a target only lists.natal is filled; dynamic and cross stay empty, matching the
    // empty arrays the command prints.
    if (!withTarget) {
      computeAspects(lists.natal, kNatalNatal, natal.astro(), settings.aspNat, natal.astro(),
                     options);
      return;
    }
    // The target keeps the natal event and place and changes only the date.
    target.evento = natal.evento;
    target.evento.dateEvento = encodeDayNumber({2024, 1, 1, 12, 0, 0, 0});
    target.lugar = natal.lugar;
    // With a method, the target chart comes from the dynamic calculation over natal and target,
    // not from a plain compute of the target moment.
    if (method >= 0) {
      TDynamicSettings ds;
      ds.natalHouseSystem = request.houseSystem;
      TDynamicCalc dynamic(calc);
      dynamic.apply(method, natal, target, kDirecta, false, ds);
    } else {
      calc.compute(target, request.houseSystem);
    }
    computeAll(lists, natal.astro(), target.astro(), settings.aspNat, settings.aspDin,
               settings.aspNatDin, options);
  }
};

// Flattens the reference lists in natal, dynamic, cross order and compares them with the printout
// position by position, so the command must print the same aspects in the same order. Integer
// fields are compared exactly. Float fields are compared after the parsed double is narrowed back
// to float.
void expectSame(const std::vector<Printed>& printed, const TAspectLists& lists) {
  std::vector<std::pair<std::string, const TDataAspecto*>> expected;
  for (const auto& a : lists.natal) expected.push_back({"natal", &a});
  for (const auto& a : lists.dynamic) expected.push_back({"dynamic", &a});
  for (const auto& a : lists.cross) expected.push_back({"cross", &a});
  ASSERT_EQ(printed.size(), expected.size());
  for (std::size_t n = 0; n < printed.size(); ++n) {
    const Printed& p = printed[n];
    const TDataAspecto& a = *expected[n].second;
    EXPECT_EQ(p.list, expected[n].first) << n;
    EXPECT_EQ(p.key, a.keyText()) << n;
    EXPECT_EQ(p.combination, a.combination);
    EXPECT_EQ(p.pairType, a.pairType);
    EXPECT_EQ(p.first, a.first);
    EXPECT_EQ(p.second, a.second);
    EXPECT_EQ(p.kind, a.kind);
    // Printed as the shortest text of the single-precision value: it reads back exactly.
    EXPECT_EQ(float(p.separation), a.separation) << p.key;
    EXPECT_EQ(float(p.deviation), a.deviation) << p.key;
    EXPECT_EQ(float(p.orb), a.orb) << p.key;
    EXPECT_EQ(float(p.strength), a.strength) << p.key;
    EXPECT_EQ(float(p.pp), a.pp) << p.key;
  }
}

}  // namespace

// Without a target the dynamic and cross arrays print as empty brackets. The natal list must still
// hold more than 20 aspects before it is compared with the reference.
TEST(AspectsCommand, NatalListAloneWithEmptyTargetLists) {
  const CliRun r = run(args({kChart}));
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;  // the shipped aspect sets were found
  EXPECT_NE(r.out.find("\"dynamic\": []"), std::string::npos);
  EXPECT_NE(r.out.find("\"cross\": []"), std::string::npos);
  const auto printed = parseJson(r.out);
  ASSERT_GT(printed.size(), 20u);
  Reference ref(TAspectOptions{}, false);
  expectSame(printed, ref.lists);
}

// Both target-dependent lists are asserted non-empty first, so the order check really covers all
// three lists.
TEST(AspectsCommand, TargetMomentGivesTheThreeListsInOrder) {
  const CliRun r = run(args({kChart, kTarget}));
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const auto printed = parseJson(r.out);
  Reference ref(TAspectOptions{}, true);
  ASSERT_FALSE(ref.lists.dynamic.empty());
  ASSERT_FALSE(ref.lists.cross.empty());
  expectSame(printed, ref.lists);
}

// The run with a method must differ from the plain target run, which shows that the method
// replaced the computed target chart. The reference is built with kDinArcoSolar to match the name
// given.
TEST(AspectsCommand, DynamicMethodReplacesTheTargetChart) {
  const CliRun plain = run(args({kChart, kTarget}));
  const CliRun arc = run(args({kChart, kTarget, {"--dynamic", "Arco Solar"}}));
  ASSERT_EQ(arc.status, kExitOk) << arc.err;
  EXPECT_NE(plain.out, arc.out);
  Reference ref(TAspectOptions{}, true, kDinArcoSolar);
  expectSame(parseJson(arc.out), ref.lists);
  // The method may also be given by its index.
  EXPECT_EQ(run(args({kChart, kTarget, {"--dynamic", "7"}})).out, arc.out);
}

// The CSV holds a header plus one row per JSON aspect, in the same order, with the list name as
// the first field. Separation and pp are parsed from both texts and must give the same double.
TEST(AspectsCommand, CsvCarriesTheSameRowsWithTheirList) {
  const CliRun json = run(args({kChart, kTarget}));
  const CliRun csv = run(args({kChart, kTarget, {"--format", "csv"}}));
  ASSERT_EQ(csv.status, kExitOk) << csv.err;
  const auto rows = lines(csv.out);
  const auto printed = parseJson(json.out);
  ASSERT_EQ(rows.size(), printed.size() + 1);
  EXPECT_EQ(
      rows[0],
      "list,key,combination,pair_type,first,second,kind,separation,deviation,orb,strength,pp");
  for (std::size_t n = 0; n < printed.size(); ++n) {
    const auto f = splitCsv(rows[n + 1]);
    ASSERT_EQ(f.size(), 12u) << rows[n + 1];
    EXPECT_EQ(f[0], printed[n].list);
    EXPECT_EQ(f[1], printed[n].key);
    EXPECT_EQ(std::stod(f[7]), printed[n].separation);
    EXPECT_EQ(std::stod(f[11]), printed[n].pp);
  }
}

// In fixed mode every aspect gets orb 3, and pp is the fixed weight scaled by strength as a
// percentage: strength 50 gives 7 * 50 / 100 = 3.5. The reference sets the matching TAspectOptions
// fields by hand, with TipoOrbe 0 for the fixed mode.
TEST(AspectsCommand, FixedOrbModeUsesTheGivenOrbAndWeight) {
  const CliRun r =
      run(args({kChart, {"--orb-mode", "fixed", "--fixed-orb", "3", "--fixed-weight", "7"}}));
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const auto printed = parseJson(r.out);
  ASSERT_FALSE(printed.empty());
  for (const Printed& p : printed) {
    EXPECT_EQ(p.orb, 3.0) << p.key;
    EXPECT_NEAR(p.pp, 7.0 * p.strength / 100.0, 1e-5) << p.key;
  }
  TAspectOptions o;
  o.TipoOrbe = 0;
  o.OrbeFijo = 3;
  o.PesoFijo = 7;
  Reference ref(o, false);
  expectSame(printed, ref.lists);
}

// Every printed strength is at least 60, and the reference applies the same threshold through
// filterThreshold to the lists computed with a target.
TEST(AspectsCommand, MinimumStrengthFilters) {
  const CliRun r = run(args({kChart, kTarget, {"--min-strength", "60"}}));
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const auto printed = parseJson(r.out);
  ASSERT_FALSE(printed.empty());
  for (const Printed& p : printed) EXPECT_GE(p.strength, 60.0) << p.key;
  TAspectOptions o;
  o.filterThreshold = 60;
  Reference ref(o, true);
  expectSame(printed, ref.lists);
}

// Each case adds options to the valid chart. The command must exit with kExitUsage, print nothing
// on standard output and name the problem on standard error. The message is matched as a
// substring, so a case may give only the option's name.
TEST(AspectsCommand, BadCommandLinesExitWithStatusTwo) {
  struct Case {
    std::vector<std::string> extra;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"--orb-mode", "loose"}, "--orb-mode: 'loose' is neither per-kind nor fixed"},
      {{"--fixed-orb", "3"}, "--fixed-orb only applies with --orb-mode fixed"},
      {{"--orb-mode", "per-kind", "--fixed-weight", "3"}, "--fixed-weight only applies"},
      {{"--orb-mode", "fixed", "--fixed-orb", "31"}, "--fixed-orb"},
      {{"--min-strength", "101"}, "--min-strength"},
      {{"--target-date", "2024-01-01"}, "--target-date and --target-time go together"},
      {{"--dynamic", "7"}, "--dynamic needs the target moment"},
      {{"--target-date", "2024-01-01", "--target-time", "12:00", "--dynamic", "Tarot"},
       "--dynamic: unknown method 'Tarot'"},
      {{"--target-date", "2024-02-30", "--target-time", "12:00"}, "--target-date"},
      {{"--colour", "red"}, "unknown option --colour"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(args({kChart, c.extra}));
    EXPECT_EQ(r.status, kExitUsage) << c.message;
    EXPECT_TRUE(r.out.empty()) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // Several options are missing here, and the message names --time.
  const CliRun missing = run({"aspects", "--date", "2020-01-01"});
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_NE(missing.err.find("missing option --time"), std::string::npos) << missing.err;
}

// The help lists the dynamic methods by index and name, the same pairing that --dynamic accepts.
TEST(AspectsCommand, HelpDescribesTheLists) {
  const CliRun r = run({"aspects", "--help"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_NE(r.out.find("--min-strength N"), std::string::npos);
  EXPECT_NE(r.out.find("7 Arco Solar"), std::string::npos);
}

// The chart printout carries each item's dignity and its occupied and ruled houses.
TEST(ChartCommandDignities, ItemsCarryDignityAndHouses) {
  const CliRun r = run({"chart", "--date", "1985-07-14", "--time", "14:00", "--tz", "-3", "--lat",
                        "-34.6037", "--lon", "-58.3816"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // Fields between the captured ones are skipped with .*, so the pattern takes index, longitude,
  // sign, dignity, and the occupied and ruled house lists as comma-separated numbers; ruled may be
  // empty.
  const std::regex item(
      R"re(\{"index": (\d+), .*"lon": ([-0-9.e+]+), .*"sign": (\d+), .*"dignity": "([^"]+)", )re"
      R"re("occupied": "([0-9, ]+)", "ruled": "([0-9, ]*)"\})re");
  const std::regex cusp(R"re(\{"house": (\d+), "lon": ([-0-9.e+]+), "sign": (\d+)\})re");
  std::vector<std::smatch> items;
  std::vector<double> cusps;
  const auto text = lines(r.out);
  for (const std::string& l : text) {
    std::smatch m;
    if (std::regex_search(l, m, item)) items.push_back(m);
    if (std::regex_search(l, m, cusp)) cusps.push_back(std::stod(m[2]));
  }
  ASSERT_EQ(items.size(), 27u);
  ASSERT_EQ(cusps.size(), 12u);
  // The dignity text must equal the name the default rulership matrix gives for the item's index
  // and sign; signs are printed counting from 1, hence sign - 1.
  const TDignityMatrix m = rulershipMatrix(kDefaultRulershipSystem);
  for (const auto& it : items) {
    const int index = std::stoi(it[1]);
    const double lon = std::stod(it[2]);
    const int sign = std::stoi(it[3]);
    EXPECT_EQ(it[4].str(), kDignityNames[m[index][sign - 1]]) << index;
    // The house whose cusps enclose the item is always among its occupied houses.
    int house = 0;
    // A house spans from its cusp to the next one, wrapping from 12 to 1, and both differences are
    // taken modulo 360 so that spans across 0° work. For example, cusps at 350 and 20 give width
    // 30, and an item at 5 lies 15 into the span. The loop keeps the last match.
    for (int h = 0; h < 12; ++h) {
      const double a = cusps[h], b = cusps[(h + 1) % 12];
      const double width = std::fmod(b - a + 360.0, 360.0);
      if (std::fmod(lon - a + 360.0, 360.0) < width) house = h + 1;
    }
    ASSERT_NE(house, 0);
    // Padding with ", " on both sides makes the substring search match whole numbers only, so
    // house 1 is not found inside 11.
    const std::string occupied = ", " + it[5].str() + ", ";
    EXPECT_NE(occupied.find(", " + std::to_string(house) + ", "), std::string::npos)
        << index << " in " << house << ": " << it[5];
  }
  // Mercurio in Leo falls under both tables; the Sun in Cancer is peregrine.
  EXPECT_EQ(items[2][4].str(), "Caida");
  EXPECT_EQ(items[0][4].str(), "Peregrino");
}
