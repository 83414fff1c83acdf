/*
 * Runs the chart command in process and checks its JSON and CSV output against reference values
 * for one chart. It also covers zone and GMT handling, the polar house fallback, items beyond the
 * ephemeris files, and houses under a primary direction. Calendar choice, argument errors, help
 * text and the JSON and CSV writers are tested too. Output is read with regular expressions and
 * small text helpers, not a parser, so the tests depend on the exact field order and spacing the
 * writers produce.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Output.h"

using namespace morvelt::cli;

namespace {

struct CliRun {
  int status;
  std::string out, err;
};

// Runs one command line in process and keeps the exit status and both streams' text.
CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Buenos Aires, 14 Jul 1985 14:00 local (UTC-3); reference values from
// swetest -b14.7.1985 -ut17:00:00 -p0123456789mtABDEFGHIoq -fPJlbsad
//         -house-58.3816,-34.6037,K -head -g,
const std::vector<std::string> kBuenosAires{
    "chart", "--date",   "1985-07-14", "--time",   "14:00",    "--tz", "-3",
    "--lat", "-34.6037", "--lon",      "-58.3816", "--houses", "koch"};

// Returns the number after the first match of pattern. When there is none, it records a non-fatal
// failure and returns NaN, which then fails any EXPECT_NEAR it feeds.
double number(const std::string& text, const std::string& pattern) {
  std::smatch m;
  const std::regex re(pattern + R"(\s*([-0-9.e+]+))");
  if (!std::regex_search(text, m, re)) ADD_FAILURE() << "no " << pattern;
  return m.empty() ? NAN : std::stod(m[1]);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// CSV fields; a quoted field may hold commas ("4, 5") and doubled quotes.
std::vector<std::string> split(const std::string& row) {
  std::vector<std::string> f;
  std::string cur;
  bool quoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote character, and a lone quote ends the
      // quoted part.
      if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
        cur += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      f.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last field has no comma after it, so it is pushed after the loop; an empty row gives one
  // empty field.
  f.push_back(cur);
  return f;
}

// One tenth of an arc second in degrees, 0.1 / 3600 ≈ 2.8e-5, used as the tolerance for angles.
constexpr double kTenthArcSecond = 0.1 / 3600.0;

TEST(ChartCommand, JsonCarriesTheChartWithEastLongitudesTakenAsEast) {
  const CliRun r = run(kBuenosAires);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(r.err.empty());
  // jd_ut and delta_t_s are compared to within 1e-6 of a day and of a second; the angles after
  // them use kTenthArcSecond.
  EXPECT_NEAR(number(r.out, R"("jd_ut":)"), 2446261.2083333, 1e-6);
  EXPECT_NEAR(number(r.out, R"("delta_t_s":)"), 54.6306111, 1e-6);
  EXPECT_NEAR(number(r.out, R"("obliquity":)"), 23.4428392, kTenthArcSecond);
  EXPECT_NEAR(number(r.out, R"("armc":)"), 129.1208406, kTenthArcSecond);
  EXPECT_NEAR(number(r.out, R"("asc":)"), 235.2755923, kTenthArcSecond);
  // koch is requested as system 1, and used equal to requested means no fallback took place.
  EXPECT_NE(r.out.find(R"("house_system": {"requested": 1, "used": 1})"), std::string::npos);

  // every item on its own line, in index order
  const std::regex item(
      R"re(\{"index": (\d+), "abbr": "([^"]+)", "name": "([^"]+)", "lon": ([-0-9.e+]+), )re"
      R"re("lat": ([-0-9.e+]+), "dir": (-?1), "sign": (\d+), "ra": ([-0-9.e+]+), )re"
      R"re("decl": ([-0-9.e+]+), "dignity": "([^"]+)", "occupied": "([0-9, ]+)", )re"
      R"re("ruled": "([0-9, ]*)"\})re");
  std::vector<std::smatch> items;
  // sregex_iterator scans the whole output, so items are collected wherever they sit, in printed
  // order.
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), item);
       it != std::sregex_iterator(); ++it)
    items.push_back(*it);
  ASSERT_EQ(items.size(), 27u);
  for (int i = 0; i < 27; ++i) EXPECT_EQ(std::stoi(items[i][1]), i);
  EXPECT_EQ(items[5][2], "Júp");
  EXPECT_EQ(items[22][3], "Nod Sur V");
  EXPECT_NEAR(std::stod(items[0][4]), 112.1796267, kTenthArcSecond);  // Sun
  EXPECT_EQ(items[0][7], "4");                                        // Cancer
  EXPECT_NEAR(std::stod(items[5][4]), 314.5942778, kTenthArcSecond);  // Jupiter
  EXPECT_EQ(items[5][6], "-1");
  EXPECT_NEAR(std::stod(items[5][8]), 317.3045411, kTenthArcSecond);
  EXPECT_NEAR(std::stod(items[5][9]), -17.2226392, kTenthArcSecond);
  EXPECT_NEAR(std::stod(items[20][4]), 208.4223188, kTenthArcSecond);  // Vesta

  const std::regex cusp(R"re(\{"house": (\d+), "lon": ([-0-9.e+]+), "sign": (\d+)\})re");
  std::vector<std::smatch> cusps;
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), cusp);
       it != std::sregex_iterator(); ++it)
    cusps.push_back(*it);
  ASSERT_EQ(cusps.size(), 12u);
  for (int h = 0; h < 12; ++h) {
    EXPECT_EQ(std::stoi(cusps[h][1]), h + 1);
    const double lon = std::stod(cusps[h][2]);
    // The sign follows from the longitude in 30° steps, counted from 1: 235.28 / 30 = 7.8, so the
    // first cusp is in sign 8.
    EXPECT_EQ(std::stoi(cusps[h][3]), static_cast<int>(lon / 30.0) + 1);
  }
  EXPECT_NEAR(std::stod(cusps[0][2]), 235.2755923, kTenthArcSecond);
}

TEST(ChartCommand, CsvCarriesTheSameValues) {
  std::vector<std::string> args = kBuenosAires;
  const CliRun json = run(args);
  args.insert(args.end(), {"--format", "csv"});
  const CliRun csv = run(args);
  ASSERT_EQ(csv.status, kExitOk) << csv.err;
  const auto rows = lines(csv.out);
  // One header row, seven chart rows, 27 item rows and 12 cusp rows.
  ASSERT_EQ(rows.size(), 1u + 7u + 27u + 12u);
  EXPECT_EQ(rows[0], "kind,index,abbr,name,lon,lat,dir,sign,ra,decl,dignity,occupied,ruled,value");
  // The expected text reuses the row's own last field, which checks the empty columns; the next
  // line checks that the number equals the JSON value exactly.
  EXPECT_EQ(rows[1], "chart,,,jd_ut,,,,,,,,,," + split(rows[1]).back());
  EXPECT_NEAR(std::stod(split(rows[1]).back()), number(json.out, R"("jd_ut":)"), 0.0);
  EXPECT_EQ(rows[6], "chart,,,house_system_requested,,,,,,,,,,1");
  EXPECT_EQ(rows[7], "chart,,,house_system_used,,,,,,,,,,1");
  // Item rows start at row 8, after the header and the seven chart rows, and each has 14 fields.
  for (int i = 0; i < 27; ++i) {
    const auto f = split(rows[8 + i]);
    ASSERT_EQ(f.size(), 14u);
    EXPECT_EQ(f[0], "item");
    EXPECT_EQ(f[1], std::to_string(i));
  }
  const auto sun = split(rows[8]);
  EXPECT_EQ(sun[2], "Sol");
  // the same digits as the JSON form: both print the shortest round-trip text
  EXPECT_NE(json.out.find("\"lon\": " + sun[4] + ","), std::string::npos);
  const auto house12 = split(rows.back());
  EXPECT_EQ(house12[0], "cusp");
  EXPECT_EQ(house12[1], "12");
}

// 13:30 at offset 1.5 is 12:00 UT, so both runs describe the same instant and must print the same;
// that instant is Julian day 2451545.0.
TEST(ChartCommand, GmtTimeNeedsNoZone) {
  const CliRun local = run({"chart", "--date", "2000-01-01", "--time", "13:30", "--tz", "1.5",
                            "--lat", "0", "--lon", "0"});
  const CliRun gmt = run(
      {"chart", "--date", "2000-01-01", "--time", "12:00:00", "--gmt", "--lat", "0", "--lon", "0"});
  ASSERT_EQ(local.status, kExitOk);
  ASSERT_EQ(gmt.status, kExitOk);
  EXPECT_EQ(local.out, gmt.out);
  EXPECT_NEAR(number(gmt.out, R"("jd_ut":)"), 2451545.0, 1e-9);
}

// At latitude 70 the default system 0 cannot be built. The output reports requested 0 and used 2,
// standard error gives the reason, and the status stays kExitOk.
TEST(ChartCommand, PolarFallbackIsReportedNotHidden) {
  const CliRun r = run({"chart", "--date", "2001-02-03", "--time", "12:00", "--tz", "1", "--lat",
                        "70", "--lon", "25"});
  ASSERT_EQ(r.status, kExitOk);
  EXPECT_NE(r.out.find(R"("house_system": {"requested": 0, "used": 2})"), std::string::npos);
  EXPECT_NE(r.err.find("Placidus cannot be built at latitude 70; the cusps are Porphyrius"),
            std::string::npos);
}

TEST(ChartCommand, ItemsOutsideTheEphemerisFilesArePrintedWithoutAPosition) {
  // The year 7000 lies beyond every data file: no item gets a made-up 0° Aries.
  const CliRun r = run({"chart", "--date", "7000-06-01", "--time", "12:00", "--gmt", "--lat", "40",
                        "--lon", "0", "--format", "csv"});
  // The run exits with kExitCalcError yet still prints every row; 47 is the full 1 + 7 + 27 + 12
  // layout.
  EXPECT_EQ(r.status, kExitCalcError);
  EXPECT_NE(r.err.find("Calc Astronomia Planets"), std::string::npos);
  EXPECT_NE(r.err.find("Sin posición para"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Quirón"), std::string::npos) << r.err;
  const auto rows = lines(r.out);
  EXPECT_EQ(rows.size(), 47u);
  bool sawChiron = false;
  for (const std::string& row : rows) {
    const auto f = split(row);
    if (f[0] != "item" || f[2] != "Qui") continue;
    sawChiron = true;
    // An item without a position prints a dash for its longitude and no occupied houses.
    EXPECT_EQ(f[4], "—") << row;
    EXPECT_EQ(f[11], "") << row;
  }
  EXPECT_TRUE(sawChiron);
  const CliRun json = run(
      {"chart", "--date", "7000-06-01", "--time", "12:00", "--gmt", "--lat", "40", "--lon", "0"});
  // In JSON such an item is marked unavailable with a null longitude, and no longitude of exactly
  // 0 appears.
  EXPECT_NE(json.out.find(R"("available": false, "lon": null)"), std::string::npos);
  EXPECT_EQ(json.out.find(R"("lon": 0,)"), std::string::npos);
}

TEST(ChartCommand, PrimaryDirectionHousesAgreeWithThePrintedCusps) {
  // Dropping the last two words removes the --houses option, so the default system is used. The
  // run then asks for dynamic method 8 at the target moment, printed as CSV.
  std::vector<std::string> args(kBuenosAires.begin(), kBuenosAires.end() - 2);
  args.insert(args.end(), {"--dynamic", "8", "--target-date", "2024-01-01", "--target-time",
                           "12:00", "--format", "csv"});
  const CliRun r = run(args);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  std::vector<double> cusps;
  std::vector<std::pair<double, std::string>> items;
  for (const std::string& row : lines(r.out)) {
    const auto f = split(row);
    if (f[0] == "cusp") cusps.push_back(std::stod(f[4]));
    if (f[0] == "item") items.push_back({std::stod(f[4]), f[11]});
  }
  ASSERT_EQ(cusps.size(), 12u);
  ASSERT_EQ(items.size(), 27u);
  // For each item, the house whose printed cusps enclose it must appear in its occupied list; the
  // loop stops at the first match.
  for (const auto& [lon, occupied] : items) {
    int house = 0;
    for (int h = 0; h < 12 && house == 0; ++h) {
      // Adding 720 before fmod keeps the argument positive for differences down to -720, so a span
      // across 0° gets its true width: cusps at 350 and 20 give 30.
      const double width = std::fmod(cusps[(h + 1) % 12] - cusps[h] + 720.0, 360.0);
      if (std::fmod(lon - cusps[h] + 720.0, 360.0) < width) house = h + 1;
    }
    // The trailing comma ends the last number, so house 1 is not found inside 11.
    const std::string text = ", " + occupied + ",";
    EXPECT_NE(text.find(", " + std::to_string(house) + ","), std::string::npos)
        << lon << " lies in house " << house << ", listed \"" << occupied << "\"";
  }
}

TEST(ChartCommand, BadCommandLinesExitWithStatusTwo) {
  const std::vector<std::string> base{"--date", "2020-05-05", "--time", "10:00", "--tz",
                                      "2",      "--lat",      "45",     "--lon", "7"};
  struct Case {
    std::vector<std::string> replace;  // option and new value, or extra words
    const char* message;
  };
  const Case cases[] = {
      {{"--date", "2021-02-29"}, "not a date of the calendar"},
      {{"--date", "2020/05/05"}, "not a date YYYY-MM-DD"},
      {{"--time", "10:60"}, "not a time of day"},
      {{"--time", "ten"}, "not a time HH:MM"},
      {{"--lat", "90.5"}, "out of range"},
      {{"--lat", "-91"}, "out of range"},
      {{"--lon", "east"}, "not a number"},
      {{"--tz", "15"}, "out of range"},
      {{"--houses", "16"}, "out of range"},
      {{"--houses", "-1"}, "unknown house system"},
      {{"--houses", "Equal"}, "unknown house system"},
      {{"--format", "xml"}, "neither json nor csv"},
      {{"--colour", "red"}, "unknown option --colour"},
      {{"--gmt"}, "exactly one of them"},
      {{"--date"}, "given twice"},
      {{"stray"}, "unexpected argument"},
  };
  // Each case starts from the valid base. A pair whose option is already there replaces its value.
  // Any other pair, --colour or a single word is appended, so a lone --date makes that option
  // appear twice.
  for (const Case& c : cases) {
    std::vector<std::string> args{"chart"};
    args.insert(args.end(), base.begin(), base.end());
    if (c.replace.size() == 2 && c.replace[0] != "--colour") {
      bool replaced = false;
      // Every occurrence's value is replaced, though base holds each option once.
      for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == c.replace[0]) {
          args[i + 1] = c.replace[1];
          replaced = true;
        }
      if (!replaced) args.insert(args.end(), c.replace.begin(), c.replace.end());
    } else {
      args.insert(args.end(), c.replace.begin(), c.replace.end());
    }
    const CliRun r = run(args);
    EXPECT_EQ(r.status, kExitUsage) << c.message;
    EXPECT_TRUE(r.out.empty()) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // a missing option
  const CliRun noLat =
      run({"chart", "--date", "2020-05-05", "--time", "10:00", "--gmt", "--lon", "7"});
  EXPECT_EQ(noLat.status, kExitUsage);
  EXPECT_NE(noLat.err.find("missing option --lat"), std::string::npos);
  // a missing value at the end of the line
  EXPECT_EQ(run({"chart", "--date"}).status, kExitUsage);
  // An unknown command and an empty command line are usage errors too.
  EXPECT_EQ(run({"horoscope"}).status, kExitUsage);
  EXPECT_EQ(run({}).status, kExitUsage);
}

// Julian days from swetest, whose dates are Julian before 15 Oct 1582 as every astrological
// source's: swetest -b1.3.1500 -ut12:00 -fJ gives 2268993; -b15.3.-43 gives 1705426.
TEST(ChartCommand, DatesBeforeTheReformAreJulianUnlessToldOtherwise) {
  // Runs a noon UT chart at latitude and longitude 0 with the extra options and returns the
  // printed Julian day. Only usage errors fail here, since other nonzero statuses are allowed.
  const auto jd = [](std::vector<std::string> extra) {
    std::vector<std::string> args{"chart", "--time", "12:00", "--gmt", "--lat", "0", "--lon", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun r = run(args);
    // Before 675 Chiron has no position and the status says so; the chart is printed all the same.
    EXPECT_NE(r.status, kExitUsage) << r.err;
    return number(r.out, R"("jd_ut":)");
  };
  EXPECT_NEAR(jd({"--date", "1500-03-01"}), 2268993.0, 1e-9);
  EXPECT_NEAR(jd({"--date", "1500-03-01", "--calendar", "julian"}), 2268993.0, 1e-9);
  // The same written day read as Gregorian lands 10 Julian days earlier: 2268993 - 2268983 = 10.
  EXPECT_NEAR(jd({"--date", "1500-03-01", "--calendar", "gregorian"}), 2268983.0, 1e-9);
  // Astronomical years: -43 is 44 BC.
  EXPECT_NEAR(jd({"--date", "-0043-03-15"}), 1705426.0, 1e-9);
  // After the reform the default is Gregorian; an Old Style date of 1900 is 13 days behind.
  EXPECT_NEAR(jd({"--date", "1900-02-17", "--calendar", "julian"}), jd({"--date", "1900-03-01"}),
              1e-9);
  // The ten days the reform skipped exist only in a calendar chosen by name.
  const CliRun gap = run(
      {"chart", "--date", "1582-10-10", "--time", "12:00", "--gmt", "--lat", "0", "--lon", "0"});
  EXPECT_EQ(gap.status, kExitUsage);
  EXPECT_NE(gap.err.find("5 to 14 October 1582"), std::string::npos) << gap.err;
  // Named as Gregorian, a day inside the gap converts like any other.
  EXPECT_NEAR(jd({"--date", "1582-10-10", "--calendar", "gregorian"}), 2299156.0, 1e-9);
  const CliRun bad = run({"chart", "--date", "1500-03-01", "--time", "12:00", "--gmt", "--lat", "0",
                          "--lon", "0", "--calendar", "maya"});
  EXPECT_EQ(bad.status, kExitUsage);
  EXPECT_NE(bad.err.find("neither julian nor gregorian"), std::string::npos) << bad.err;
}

// House systems are accepted by index and by name, written exactly as listed, punctuation
// included.
TEST(ChartCommand, HouseSystemByIndexOrName) {
  struct Case {
    const char* arg;
    int index;
  };
  const Case cases[] = {{"0", 0},
                        {"15", 15},
                        {"Regiomontanus", 3},
                        {"arMC.pp eclip.", 14},
                        {"Topoc.Polich/Page", 10}};
  for (const Case& c : cases) EXPECT_EQ(houseSystemArgument(c.arg), c.index) << c.arg;
}

TEST(ChartCommand, HelpNamesEveryOption) {
  const CliRun r = run({"chart", "--help"});
  EXPECT_EQ(r.status, kExitOk);
  // Every option spec's name must appear in the help, so an option added without help text fails
  // here.
  for (const TOptionSpec& s : chartOptionSpecs())
    EXPECT_NE(r.out.find("--" + s.name), std::string::npos) << s.name;
  EXPECT_NE(r.out.find("EAST positive"), std::string::npos);
  const CliRun top = run({"--help"});
  EXPECT_EQ(top.status, kExitOk);
  EXPECT_NE(top.out.find("chart"), std::string::npos);
}

TEST(Output, JsonTextsAreEscaped) {
  std::ostringstream out;
  TJsonWriter j(out);
  j.beginObject(true).member("t", "a\"b\\c\nd\x01 Plutón").member("n", -0.0).endObject();
  EXPECT_EQ(out.str(), R"({"t": "a\"b\\c\nd\u0001 Plutón", "n": 0})");
}

// A field is quoted when it holds a comma or a quote, and quotes inside it are doubled; numbers
// print in short form, 0.1 as 0.1.
TEST(Output, CsvFieldsAreQuotedWhenNeeded) {
  std::ostringstream out;
  TCsvWriter w(out);
  w.field("plain").field("a,b").field("say \"hi\"").field(0.1).field(3).endRow();
  EXPECT_EQ(out.str(), "plain,\"a,b\",\"say \"\"hi\"\"\",0.1,3\n");
}

}  // namespace
