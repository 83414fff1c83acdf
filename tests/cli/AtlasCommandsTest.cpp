// morvelt-cli places and zone, and --place on the chart commands, against the atlas the build
// made. Zone values are those `zdump -v` prints from the same tzdata.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"

using namespace morvelt::cli;

namespace {

// Exit status and the captured output and error text of one in-process run.
struct CliRun {
  int status;
  std::string out, err;
};

// Runs one command line in process with string streams in place of the console.
CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Substring test used to check single JSON fragments without parsing the output.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each case checks only its listed fragments of the zone output. One case gives coordinates
// without a place, and they alone pick the zone. A place with no zone clock at the date falls back
// to local mean time, shown as lmt true and a UT time offset by minutes and seconds.
TEST(ZoneCommand, HistoricalClocksOfNamedPlaces) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> expected;
  } cases[] = {
      {{"--place", "Nueva York", "--date", "1942-06-15", "--time", "10:00"},
       {R"("zone_id": "America/New_York")", R"("offset_hours": -4)", R"("dst_hours": 1)",
        R"("abbreviation": "EWT")", R"("lmt": false)", R"("utc": "1942-06-15 14:00:00")"}},
      {{"--place", "Madrid", "--country", "ES", "--date", "1890-01-01", "--time", "12:00"},
       {R"("lmt": true)", R"("utc": "1890-01-01 12:14:49")",
        R"("place": "Madrid, Comunidad de Madrid, España")"}},
      // A zone split off in 2022: Ciudad Juárez keeps El Paso's clock (MDT in June), not
      // Ojinaga's (CDT, UT-5).
      {{"--place", "Ciudad Juárez", "--country", "MX", "--date", "2023-06-01", "--time", "12:00"},
       {R"("zone_id": "America/Ciudad_Juarez")", R"("offset_hours": -6)", R"("dst_hours": 1)",
        R"("abbreviation": "MDT")", R"("utc": "2023-06-01 18:00:00")",
        R"("place": "Ciudad Juárez, Chihuahua, México")"}},
      {{"--place", "London", "--date", "1943-06-15", "--time", "12:00:30"},
       {R"("abbreviation": "BDST")", R"("dst_hours": 2)", R"("utc": "1943-06-15 10:00:30")"}},
      {{"--lat", "35.68", "--lon", "139.69", "--date", "1948-07-15", "--time", "12:00"},
       {R"("zone_id": "Asia/Tokyo")", R"("abbreviation": "JDT")",
        R"("utc": "1948-07-15 02:00:00")"}},
  };
  // Each case runs as a zone command, with the case's options after the command name.
  for (const auto& c : cases) {
    std::vector<std::string> args{"zone"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun r = run(args);
    ASSERT_EQ(r.status, kExitOk) << r.err;
    for (const std::string& e : c.expected) EXPECT_TRUE(has(r.out, e)) << e << "\n" << r.out;
  }
}

// A local time skipped by a clock change is refused, and the message gives the two UT instants it
// could stand for. A local time that occurs twice is refused too, with nothing printed on standard
// output. --country takes a name here and a code in the next run.
TEST(ZoneCommand, SkippedRepeatedAndUnknownAreRefusedWithReasons) {
  const CliRun skipped = run({"zone", "--place", "Madrid", "--country", "España", "--date",
                              "2024-03-31", "--time", "02:30"});
  EXPECT_EQ(skipped.status, kExitUsage);
  EXPECT_TRUE(has(skipped.err, "never showed")) << skipped.err;
  EXPECT_TRUE(has(skipped.err, "01:30:00 UT") && has(skipped.err, "00:30:00 UT")) << skipped.err;
  const CliRun repeated = run(
      {"zone", "--place", "Madrid", "--country", "ES", "--date", "2024-10-27", "--time", "02:30"});
  EXPECT_EQ(repeated.status, kExitUsage);
  EXPECT_TRUE(has(repeated.err, "showed twice")) << repeated.err;
  EXPECT_TRUE(repeated.out.empty());
  // The refusals cover an unknown place, an unknown country, --place together with --lat, and a
  // date not in the calendar; bad[2] is the place name shown on failure.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"zone", "--place", "Narnia", "--date", "2000-01-01", "--time",
                                 "12:00"},
        {"zone", "--place", "Madrid", "--country", "Atlantis", "--date", "2000-01-01", "--time",
         "12:00"},
        {"zone", "--place", "Madrid", "--lat", "1", "--date", "2000-01-01", "--time", "12:00"},
        {"zone", "--place", "Madrid", "--date", "2000-02-30", "--time", "12:00"}}) {
    const CliRun r = run(bad);
    EXPECT_EQ(r.status, kExitUsage) << bad[2];
    EXPECT_FALSE(r.err.empty());
  }
}

// The note about other places sharing the name goes to standard error, so the JSON on standard
// output is the same as for a unique name.
TEST(ZoneCommand, SharedNamesTakeTheMostPopulousAndNameTheOthers) {
  const CliRun r =
      run({"zone", "--place", "Springfield", "--date", "2000-01-01", "--time", "12:00"});
  ASSERT_EQ(r.status, kExitOk);
  EXPECT_TRUE(has(r.err, "names ")) << r.err;
  EXPECT_TRUE(has(r.err, "America/New_York")) << r.err;  // one of the others
  EXPECT_TRUE(has(r.out, R"("zone_id": "America/Chicago")"));
  EXPECT_TRUE(has(r.out, R"("place": "Springfield, Missouri, Estados Unidos")")) << r.out;
}

// The expected place is matched together with its closing quote, so a longer place name that
// starts the same way does not pass.
TEST(ZoneCommand, ANameMeansThePlaceThatBearsItThenTheUsersCountry) {
  const struct {
    const char* typed;
    const char* place;
  } cases[] = {
      {"Zaragoza", "Zaragoza, Aragón, España"},               // not Tijuana
      {"Islamabad", "Islamabad, Pakistán"},                   // not Chittagong
      {"Montgomery", "Montgomery, Alabama, Estados Unidos"},  // not Sahiwal
      {"Niš", "Niš, Central Serbia, Serbia"},                 // not Nice
      {"Toledo", "Toledo, Castilla-La Mancha, España"},       // before Toledo, Ohio
  };
  for (const auto& c : cases) {
    const CliRun r = run({"zone", "--place", c.typed, "--date", "2000-01-01", "--time", "12:00"});
    ASSERT_EQ(r.status, kExitOk) << c.typed << ": " << r.err;
    EXPECT_TRUE(has(r.out, std::string(R"("place": ")") + c.place + '"')) << r.out;
  }
}

// The search also matches alternate names, and the output gives both the place's own name and the
// name that matched. A zero limit and a missing --search are usage errors.
TEST(PlacesCommand, FindsByAnyNameAsJson) {
  const CliRun r = run({"places", "--search", "Nueva York", "--limit", "3"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(has(r.out, R"({"name": "New York City", "matched_name": "Nueva York", )"
                         R"("province": "Nueva York", "country": "Estados Unidos")"))
      << r.out;
  EXPECT_TRUE(has(r.out, R"("zone_id": "America/New_York")"));
  EXPECT_EQ(run({"places", "--search", "Sev", "--limit", "0"}).status, kExitUsage);
  EXPECT_EQ(run({"places"}).status, kExitUsage);
}

TEST(ChartWithPlace, UsesTheZoneInForceAtTheDate) {
  // New York, 15 Jun 1942, 10:00 war time is 14:00 UT (not 15:00).
  const CliRun byPlace = run({"chart", "--date", "1942-06-15", "--time", "10:00", "--place",
                              "New York City", "--country", "US"});
  // The by-hand run spells out the coordinates and the offset in force, so identical output shows
  // that --place supplied both.
  const CliRun byHand = run({"chart", "--date", "1942-06-15", "--time", "10:00", "--tz", "-4",
                             "--lat", "40.71427", "--lon", "-74.00597"});
  ASSERT_EQ(byPlace.status, kExitOk) << byPlace.err;
  ASSERT_EQ(byHand.status, kExitOk) << byHand.err;
  EXPECT_EQ(byPlace.out, byHand.out);
  // --place supplies its own zone, so an explicit --tz next to it is refused.
  const CliRun mixed =
      run({"chart", "--date", "1942-06-15", "--time", "10:00", "--place", "Madrid", "--tz", "1"});
  EXPECT_EQ(mixed.status, kExitUsage);
  EXPECT_TRUE(has(mixed.err, "--place cannot be combined with --tz")) << mixed.err;
  // --place also works on the aspects command.
  EXPECT_EQ(
      run({"aspects", "--date", "1985-07-14", "--time", "14:00", "--place", "Buenos Aires"}).status,
      kExitOk);
}

}  // namespace
