// morvelt-cli prompt: a template expanded for a chart and a target moment.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/Commands.h"
#include "core/AtomicFile.h"
#include "tests/core/TempFolder.h"

using namespace morvelt;

namespace {

struct PromptRun {
  int status;
  std::string out, err;
};

class PromptCommandTest : public ::testing::Test {
 protected:
  // Writes the template to the same file on each call, replacing the last one. Then runs prompt
  // for a fixed birth and target moment, with any extra options appended after them.
  PromptRun run(const std::string& templateText, std::vector<std::string> extra = {}) {
    const std::string path = folder.file("plantilla.txt");
    EXPECT_TRUE(writeFileAtomically(path, templateText));
    std::vector<std::string> args{
        "prompt",   "--template",    path,         "--date",        "1985-07-14", "--time",
        "14:00",    "--tz",          "-3",         "--lat",         "-34.6037",   "--lon",
        "-58.3816", "--target-date", "2024-01-01", "--target-time", "12:00"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    const int status = cli::runCli(args, out, err);
    return {status, out.str(), err.str()};
  }
  morvelt::testing::TTempFolder folder;
};

TEST_F(PromptCommandTest, ExpandsPositionsAndAspectsOfBothCharts) {
  // Sun of 14 Jul 1985 17:00 UT: swetest 112.1796°, 22° 10' 47" of Cáncer; 1 Jan 2024 15:00 UT:
  // swetest 280.6759°, 10° 40' 33" of Capricornio. Minutes are rounded by the seconds.
  const PromptRun r = run("[Sol] [Sol_sig] [Sol_pos]|[Sol_sig2] [Sol_pos2]|[nombre]\r\n[aspectos]");
  ASSERT_EQ(r.status, 0) << r.err;
  // The first line holds the Sun, its sign and position for birth and target, and an empty name.
  // The template's \r\n must come out as a plain \n.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Sol Cáncer 22° 11'|Capricornio 10° 41'|");
  EXPECT_EQ(r.out.find('\r'), std::string::npos) << "plain line feeds on the terminal";
  // The aspect list is numbered, starting with "1) ".
  EXPECT_NE(r.out.find("\n1) "), std::string::npos);
  const PromptRun decimal = run("[Sol_pos]", {"--degrees", "decimal"});
  // With --degrees decimal the position prints as a decimal longitude instead of degrees and
  // minutes.
  EXPECT_EQ(decimal.out.substr(0, 9), "112.17963");
}

TEST_F(PromptCommandTest, TransitsAreNumberedWithTwoLineBreaks) {
  // Transits are numbered from "1) ", and each one ends with a period and a blank line before the
  // next.
  const PromptRun r = run("[transito_Rx1_Rx2]");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 3), "1) ");
  EXPECT_NE(r.out.find("en tránsito haciendo"), std::string::npos);
  EXPECT_NE(r.out.find(".\n\n2) "), std::string::npos);
}

TEST_F(PromptCommandTest, WrongOptionsAreUsageErrors) {
  // An unknown degree format, and --file2 with --record2, are usage errors.
  EXPECT_EQ(run("x", {"--degrees", "radianes"}).status, 2);
  EXPECT_EQ(run("x", {"--file2", "a.zkd", "--record2", "1"}).status, 2);
  std::ostringstream out, err;
  // Calls runCli directly, since run() would create the template. A template path that does not
  // exist is a usage error.
  EXPECT_EQ(cli::runCli({"prompt", "--template", folder.file("no-existe.txt"), "--date",
                         "2000-01-01", "--time", "12:00", "--lat", "0", "--lon", "0"},
                        out, err),
            2);
}

}  // namespace
