// morvelt-cli contacts, run in-process; moments checked against plain bisection on swe_calc_ut.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/Commands.h"
#include "core/Ephemeris.h"
#include "tests/contacts/BisectionReference.h"

namespace {

// Result of one in-process run: the exit status and all that the command wrote to its output and
// error streams.
struct CliRun {
  int status;
  std::string out, err;
};

// Calls runCli with string streams, so no process is started and both streams can be searched as
// plain text afterwards.
CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = morvelt::cli::runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Each search restarts one character past the previous hit, so overlapping occurrences count too.
// The tests count output records by their "utc" keys.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// A --from 2020 --to 2021 range must give two contacts, one in each year, so the --to year is
// searched through to its end.
TEST(ContactsCommand, RangeOfTheSunGivesOneContactPerYear) {
  const CliRun r = run(
      {"contacts", "--transit", "Sol", "--target-lon", "150", "--from", "2020", "--to", "2021"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.out, "\"utc\""), 2) << r.out;
  // The Sun reaches 150 degrees (0 Virgo) on 22 August 2020 near 13:45 UT.
  EXPECT_NE(r.out.find("\"utc\": \"2020-08-22 1"), std::string::npos) << r.out;
  // The whole text field is compared, not just the date, so a change in that text's layout fails
  // here.
  EXPECT_NE(r.out.find("\"text\": \"2020-08-22 : Sol trá. 0° a 0° 0' Vir\""), std::string::npos)
      << r.out;
}

// Passing "4" as the transit checks that a numeric index is accepted and printed by name
// ("Marte"). The CSV header is compared exactly, as the first line.
TEST(ContactsCommand, NextAndPreviousWalkFromAMoment) {
  const CliRun next = run({"contacts", "--transit", "4", "--target-lon", "100", "--next",
                           "2024-11-01T00:00:00", "--format", "csv"});
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.out.substr(0, next.out.find('\n')), "utc,jd_ut,transit,target,text");
  EXPECT_NE(next.out.find("Marte"), std::string::npos);
  // A --previous search starting at the end of 2026 must land back inside 2026.
  const CliRun previous = run({"contacts", "--transit", "Saturno", "--target-lon", "357",
                               "--previous", "2026-12-31T00:00:00"});
  ASSERT_EQ(previous.status, 0) << previous.err;
  EXPECT_NE(previous.out.find("\"utc\": \"2026-"), std::string::npos) << previous.out;
}

// MORVELT_DATA_DIR comes from the build, so the example file is read from the data folder.
const std::string kExample = std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd";

// The id of a person of the example file, from the records command's own listing.
std::string recordIdOf(const std::string& surname) {
  const CliRun r = run({"records", "--file", kExample, "--format", "csv"});
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (line.find(surname) != std::string::npos) return line.substr(0, line.find(','));
  // Returns an empty id when no listing line holds the surname; the caller asserts against that.
  return {};
}

// "YYYY-MM-DD HH:MM:SS" of a Julian day (UT), rounded to the second, by the library.
std::string utcOf(double jd) {
  int y = 0, m = 0, d = 0;
  double hours = 0.0;
  // Half a second is added before the split into date and hours, so the truncation below rounds to
  // the nearest second. For example, 12:00:00.6 becomes 12:00:01.1 and prints as 12:00:01.
  swe_revjul(jd + 0.5 / 86400.0, SE_GREG_CAL, &y, &m, &d, &hours);
  const int s = int(hours * 3600.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, s / 3600, s / 60 % 60,
                s % 60);
  return buf;
}

// Collects every number that follows a "jd_ut" key; std::stod stops at the comma after it.
std::vector<double> jdsOf(const std::string& json) {
  std::vector<double> out;
  const std::string key = "\"jd_ut\": ";
  for (auto p = json.find(key); p != std::string::npos; p = json.find(key, p + 1))
    out.push_back(std::stod(json.substr(p + key.size())));
  return out;
}

TEST(ContactsCommand, ARecordTargetIsTheRecordsOwnNatalPoint) {
  const std::string id = recordIdOf("García Márquez");
  ASSERT_FALSE(id.empty());
  const CliRun r = run({"contacts", "--file", kExample, "--record", id, "--target", "Sol",
                        "--transit", "Saturno", "--from", "2020", "--to", "2030"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Born 6 March 1927, 09:00 at UT-5 in Aracataca: the Sun at 14:00 UT.
  morvelt::TEphemeris eph;  // sets the library's data path for this thread
  // The natal Sun is worked out independently of the command, from the reference helper at 14:00
  // UT. The last argument to swe_julday selects the Gregorian calendar.
  const double natalSun = morvelt::reference::longitudeUt(0, swe_julday(1927, 3, 6, 14.0, 1));
  // The reference window ends on 1 January 2031, which matches --to 2030 being inclusive.
  const auto expected = morvelt::reference::crossings(6, natalSun, swe_julday(2020, 1, 1, 0, 1),
                                                      swe_julday(2031, 1, 1, 0, 1), 0.5);
  ASSERT_EQ(expected.size(), 3u);
  const auto found = jdsOf(r.out);
  ASSERT_EQ(found.size(), 3u) << r.out;
  // Each moment must agree with the bisection result to within one second, which is 1/86400 of a
  // day.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(found[i], expected[i], 1.0 / 86400.0) << i;
  for (const char* day : {"2024-04-13", "2024-09-21", "2025-01-07"})
    EXPECT_NE(r.out.find(std::string("\"utc\": \"") + day), std::string::npos) << day;
}

TEST(ContactsCommand, NextIsTheNearestContactAndZeroIsATarget) {
  const CliRun next =
      run({"contacts", "--transit", "Sol", "--target-lon", "100", "--next", "2020-06-30T12:00:00"});
  ASSERT_EQ(next.status, 0) << next.err;
  morvelt::TEphemeris eph;
  // The reference window from 30 June 12:00 to 5 July holds exactly one crossing, so the command's
  // --next result must be that one.
  const auto sun = morvelt::reference::crossings(0, 100.0, swe_julday(2020, 6, 30, 12.0, 1),
                                                 swe_julday(2020, 7, 5, 0, 1), 1.0);
  ASSERT_EQ(sun.size(), 1u);
  // utcOf formats the reference moment the same way, so the two agree to the second.
  EXPECT_NE(next.out.find("\"utc\": \"" + utcOf(sun[0])), std::string::npos) << next.out;
  EXPECT_NE(next.out.find("2020-07-01 09:19:"), std::string::npos) << next.out;

  // A target longitude of 0 must be searched, not taken as a missing option; the range holds three
  // crossings.
  const CliRun zero =
      run({"contacts", "--transit", "Nep", "--target-lon", "0", "--from", "2025", "--to", "2026"});
  ASSERT_EQ(zero.status, 0) << zero.err;
  EXPECT_EQ(count(zero.out, "\"utc\""), 3) << zero.out;
}

TEST(ContactsCommand, SearchesThatCannotFinishSaySoWithExitOne) {
  // Past the end of the ephemeris files nothing is made up: a note and status 1.
  const CliRun end =
      run({"contacts", "--transit", "Plu", "--target-lon", "0", "--from", "5000", "--to", "9999"});
  EXPECT_EQ(end.status, 1);
  EXPECT_NE(end.err.find("ephemeris"), std::string::npos) << end.err;
  EXPECT_LT(count(end.out, "\"utc\""), 20);
  // Every contact reported before the search gave up lies before the year 5401.
  for (double jd : jdsOf(end.out)) EXPECT_LT(jd, swe_julday(5401, 1, 1, 0, 1));
  // A far contact is found, not replaced by the moment a step budget ran out.
  const CliRun far =
      run({"contacts", "--transit", "Nep", "--target-lon", "170", "--next", "1987-08-28T00:00:00"});
  EXPECT_EQ(far.status, 0) << far.err;
  const auto jds = jdsOf(far.out);
  ASSERT_EQ(jds.size(), 1u);
  morvelt::TEphemeris eph;
  // The reported moment must really sit at 170 degrees, to 1e-6 degree. A moment where the search
  // merely stopped would fail this check.
  EXPECT_NEAR(morvelt::reference::longitudeUt(8, jds[0]), 170.0, 1e-6);
}

TEST(ContactsCommand, WrongCommandLines) {
  // Each of these command lines is refused with status 2. This one has no --target-lon.
  EXPECT_EQ(run({"contacts", "--transit", "Sol", "--from", "2020", "--to", "2021"}).status, 2);
  // This one has a target but neither a --from/--to range nor --next.
  EXPECT_EQ(run({"contacts", "--transit", "Sol", "--target-lon", "10"}).status, 2);
  // This one passes the transit name "Quirón" with a single-year range.
  EXPECT_EQ(run({"contacts", "--transit", "Quirón", "--target-lon", "10", "--from", "2020", "--to",
                 "2020"})
                .status,
            2);
  // Here the --next moment is a date without a time.
  EXPECT_EQ(
      run({"contacts", "--transit", "Sol", "--target-lon", "10", "--next", "2020-01-01"}).status,
      2);
}

}  // namespace
