// "morvelt-cli chart --dynamic ...": the dynamic chart of a target moment in place of the natal
// one. Reference values: Madrid, 15 May 1990 08:30 local (zone +2), target 10 Mar 2024 13:00 at
// the same zone (11:00 UT); positions from
//   swetest -edir/usr/share/libswe/ephe -b15.5.1990 -ut6:30:00 -p0 -fPl -head
//   swetest -edir/usr/share/libswe/ephe -bj2448060.592740386 -ut -p01 -fPl -head (progressed)
//   swetest -edir/usr/share/libswe/ephe -bj2447992.948926280 -ut -p01 -fPl -head (converse)
// The progressed moments are JD_UT natal +- 33.82190705 days (one day per tropical year of age).

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/DynamicOptions.h"

using namespace morvelt;
using namespace morvelt::cli;

namespace {

struct CliRun {
  int status;
  std::string out, err;
};

// Runs runCli in-process with string streams, so the output can be searched directly.
CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Builds the natal chart of the reference birth together with the target moment; each test appends
// its own options. With no options appended, the target date stands without --dynamic.
std::vector<std::string> madrid(std::vector<std::string> extra) {
  std::vector<std::string> args{"chart",      "--date",        "1990-05-15", "--time",
                                "08:30",      "--tz",          "2",          "--lat",
                                "40.4167",    "--lon",         "-3.7033",    "--target-date",
                                "2024-03-10", "--target-time", "13:00"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Longitude of an item in the JSON output (one line per item).
double itemLon(const std::string& json, int index) {
  std::smatch m;
  // The ", " after the index keeps index 1 from matching index 10. The lazy match stays on the
  // item's own line up to its "lon" field.
  const std::regex re("\\{\"index\": " + std::to_string(index) + ", [^\\n]*?\"lon\": ([-0-9.e+]+)");
  if (!std::regex_search(json, m, re)) {
    ADD_FAILURE() << "no item " << index;
    // Returns NAN after recording a failure, so the EXPECT_NEAR that follows fails instead of
    // reading a wrong value.
    return NAN;
  }
  return std::stod(m[1]);
}

std::string description(const std::string& json) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"description\": \"([^\"]*)\""))) return "<none>";
  return m[1];
}

// A tenth of an arc second in degrees, about 2.8e-5.
constexpr double kTenthArcSecond = 0.1 / 3600.0;

}  // namespace

// Index 7 is the method the help lists as "7 Arco Solar". The arc, 86.6056130 − 54.1751321 =
// 32.4304809, is added to every natal item.
TEST(CliDynamic, SolarArcByIndex) {
  const CliRun r = run(madrid({"--dynamic", "7"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // natal Sun 54.1751321 + arc (progressed Sun 86.6056130 - natal Sun)
  EXPECT_NEAR(itemLon(r.out, 0), 86.6056130, kTenthArcSecond);
  // natal Moon 294.3367567 + 32.4304809
  EXPECT_NEAR(itemLon(r.out, 1), 326.7672376, kTenthArcSecond);
  // 32.4304809 degrees prints as 32.43; 0.4304809 × 60 = 25.8 minutes, which rounds to 26'.
  EXPECT_EQ(description(r.out), "Arco Solar: 32.43 = 32° 26'");
}

TEST(CliDynamic, ConverseProgressionByName) {
  // The method is chosen by name. --converse moves the moment back 33.82190705 days from natal JD
  // 2448026.770833, to 2447992.948926, which falls on 11 April 1990 as the description shows.
  const CliRun r = run(madrid({"--dynamic", "dir. secundaria mc(armc361°)", "--converse"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NEAR(itemLon(r.out, 0), 21.2873034, kTenthArcSecond);
  EXPECT_NEAR(itemLon(r.out, 1), 215.7194639, kTenthArcSecond);
  EXPECT_EQ(description(r.out), "Dir.Sec.MC(ARMC 361°). abr 11 1990 10:46:27");
}

TEST(CliDynamic, MethodParametersReachTheMethods) {
  CliRun r = run(madrid({"--dynamic", "6", "--ayanamsa", "24.5"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // With --ayanamsa 24.5, the Sun comes out 24.5 degrees below its natal value: 54.1751321 − 24.5
  // = 29.6751321.
  EXPECT_NEAR(itemLon(r.out, 0), 54.1751321 - 24.5, kTenthArcSecond);
  r = run(madrid({"--dynamic", "Divisional", "--multiplier", "3", "--format", "csv"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // In CSV output, the description is a chart row and names the multiplier that was passed.
  EXPECT_NE(r.out.find("chart,,,description,,,,,,,,,,Natal. Divisional=3\n"), std::string::npos)
      << r.out;
  // Sun 24.1751321 Taurus x 3 + 30
  EXPECT_NE(r.out.find("item,0,Sol,Sol,102.525"), std::string::npos) << r.out;
}

TEST(CliDynamic, PlainChartHasNoDescription) {
  const CliRun r = run({"chart", "--date", "1990-05-15", "--time", "08:30", "--tz", "2", "--lat",
                        "40.4167", "--lon", "-3.7033"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Without --dynamic, the chart carries no description and the Sun stays at its natal longitude.
  EXPECT_EQ(description(r.out), "<none>");
  EXPECT_NEAR(itemLon(r.out, 0), 54.1751321, kTenthArcSecond);
}

// One refused command line: the options added to the reference chart and a fragment its error
// message must contain.
struct BadDynamic {
  std::vector<std::string> extra;
  const char* inMessage;
};

class CliDynamicRefuses : public ::testing::TestWithParam<BadDynamic> {};

// Every refusal exits with status 2, writes nothing to the output stream and explains itself on
// the error stream.
TEST_P(CliDynamicRefuses, WithStatusTwo) {
  const CliRun r = run(madrid(GetParam().extra));
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find(GetParam().inMessage), std::string::npos) << r.err;
}

// Indices 10 and −1 lie outside the listed methods. The other cases give an unknown name,
// --converse alone, a target date without --dynamic, and a multiplier of 0.
INSTANTIATE_TEST_SUITE_P(
    CliDynamic, CliDynamicRefuses,
    ::testing::Values(BadDynamic{{"--dynamic", "10"}, "--dynamic"},
                      BadDynamic{{"--dynamic", "-1"}, "--dynamic"},
                      BadDynamic{{"--dynamic", "Progresión"}, "unknown method"},
                      BadDynamic{{"--converse"}, "only goes with --dynamic"},
                      BadDynamic{{}, "--target-date only goes with --dynamic"},
                      BadDynamic{{"--dynamic", "1", "--multiplier", "0"}, "--multiplier"}));

TEST(CliDynamic, TargetMomentIsRequired) {
  const CliRun r = run({"chart", "--date", "1990-05-15", "--time", "08:30", "--tz", "2", "--lat",
                        "40.4167", "--lon", "-3.7033", "--dynamic", "2"});
  EXPECT_EQ(r.status, 2);
  // Both target options are named in the message when they are missing.
  EXPECT_NE(r.err.find("--target-date and --target-time"), std::string::npos) << r.err;
}

TEST(CliDynamic, ImpossibleTargetDate) {
  const CliRun r = run({"chart", "--date", "1990-05-15", "--time", "08:30", "--tz", "2", "--lat",
                        "40.4167", "--lon", "-3.7033", "--dynamic", "2", "--target-date",
                        "2023-02-29", "--target-time", "10:00"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--target-date"), std::string::npos) << r.err;
}

TEST(CliDynamic, HelpListsTheMethods) {
  const CliRun r = run({"chart", "--help"});
  EXPECT_EQ(r.status, 0);
  // The help must name every option and list the methods with their indices.
  for (const char* text : {"--dynamic METHOD", "--target-date", "--target-time", "--converse",
                           "9 Divisional", "7 Arco Solar"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}
