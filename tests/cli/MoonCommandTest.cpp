// morvelt-cli lunations and hexagram, run in-process.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/Commands.h"

namespace {

// Result of one in-process run: the exit status and all that was written to each of the two
// streams.
struct CliRun {
  int status;
  std::string out, err;
};

// Passes the arguments straight to runCli, with string streams in place of the console, so a test
// reads the output without starting a process.
CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = morvelt::cli::runCli(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(LunationsCommand, ListsTheYearOldestFirstWithUtcMoments) {
  // With --kind new only new moons are listed. The January moment must appear and must come before
  // the February one. The last one of the year is matched only down to the tens of minutes.
  const CliRun r = run({"lunations", "--from", "2024", "--to", "2024", "--kind", "new"});
  ASSERT_EQ(r.status, 0) << r.err;
  // swetest -b11.1.2024 -ut11:57:25 -p01: Sun 290.7402445, Moon 290.7402995 (the new moon).
  const auto first = r.out.find("\"utc\": \"2024-01-11 11:57:25\"");
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"kind\": \"full\""), std::string::npos);
  EXPECT_NE(r.out.find("\"sun\": 290.7402"), std::string::npos);
  EXPECT_NE(r.out.find("\"utc\": \"2024-12-30 22:2"), std::string::npos);
  EXPECT_LT(first, r.out.find("2024-02-09"));
}

TEST(LunationsCommand, CsvAndBothKindsAlternate) {
  // With no --kind, both new and full moons are listed, here as CSV.
  const CliRun r = run({"lunations", "--from", "2000", "--to", "2000", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "kind,day,utc,sun,moon");
  std::string previous;
  int rows = 0;
  // Each row's kind must differ from the kind of the row before, so new and full moons alternate.
  // The first row is compared with an empty string.
  while (std::getline(in, line)) {
    const std::string kind = line.substr(0, line.find(','));
    EXPECT_NE(kind, previous) << line;
    previous = kind;
    ++rows;
  }
  // A year holds at least twelve moons of each kind, hence at least 24 rows.
  EXPECT_GE(rows, 24);
}

TEST(LunationsCommand, YearsBeyondTheFileAreComputedAndTheEphemerisEndIsSaid) {
  // The shipped file ends in 2050; 2100 has its 12 or 13 new moons all the same.
  const CliRun later = run({"lunations", "--from", "2100", "--to", "2100", "--kind", "new"});
  ASSERT_EQ(later.status, 0) << later.err;
  int news = 0;
  // Counts the new-moon objects by searching again from one character past the last match.
  for (auto p = later.out.find("\"kind\": \"new\""); p != std::string::npos;
       p = later.out.find("\"kind\": \"new\"", p + 1))
    ++news;
  EXPECT_GE(news, 12);
  EXPECT_LE(news, 13);
  // Past the ephemeris files (5400) nothing can be computed: a note and status 1.
  const CliRun end = run({"lunations", "--from", "5399", "--to", "5402"});
  // A year the ephemeris cannot reach gives status 1, not the 2 of a wrong command line.
  EXPECT_EQ(end.status, 1);
  EXPECT_NE(end.err.find("does not cover"), std::string::npos) << end.err;
}

TEST(LunationsCommand, BadArgumentsAndMissingFiles) {
  // Each of these is a wrong command line: no --to, a range that runs backwards, an unknown kind,
  // and a --zke file that does not exist, whose message is in Spanish.
  EXPECT_EQ(run({"lunations", "--from", "2020"}).status, 2);
  EXPECT_EQ(run({"lunations", "--from", "2021", "--to", "2020"}).status, 2);
  EXPECT_EQ(run({"lunations", "--from", "2020", "--to", "2020", "--kind", "half"}).status, 2);
  const CliRun r =
      run({"lunations", "--from", "2020", "--to", "2020", "--zke", "/nonexistent.zke"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("No existe"), std::string::npos);
}

TEST(HexagramCommand, PhaseAnglesOnBothSidesOfTheOpposition) {
  const struct {
    const char* phase;
    const char* expected;
  } cases[] = {
      {"180", "\"number\": 2"},
      {"180.001", "\"number\": 1"},
      {"359.99", "\"name\": \"Lo Suscitativo\""},
      {"-0.01", "\"line\": \"Activar lo energético\""},
  };
  // Each phase is run on its own. 180 itself gives hexagram 2, while a thousandth of a degree more
  // gives 1. A negative phase such as -0.01 is accepted with status 0.
  for (const auto& c : cases) {
    const CliRun r = run({"hexagram", "--phase", c.phase});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.phase << "\n" << r.out;
  }
  // A phase that is not a number is a usage error.
  EXPECT_EQ(run({"hexagram", "--phase", "abc"}).status, 2);
}

}  // namespace
