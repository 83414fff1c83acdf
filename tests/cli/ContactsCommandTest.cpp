// morvelt-cli contacts, run in-process.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/Commands.h"

namespace {

struct CliRun {
  int status;
  std::string out, err;
};

CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = morvelt::cli::runCli(args, out, err);
  return {status, out.str(), err.str()};
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(ContactsCommand, RangeOfTheSunGivesOneContactPerYear) {
  const CliRun r = run(
      {"contacts", "--transit", "Sol", "--target-lon", "150", "--from", "2020", "--to", "2021"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.out, "\"utc\""), 2) << r.out;
  // The Sun reaches 150 degrees (0 Virgo) on 22 August 2020 near 13:45 UT.
  EXPECT_NE(r.out.find("\"utc\": \"2020-08-22 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"text\": \"2020-08-22 : Sol trá. 0° a 0° 0' Vir\""), std::string::npos)
      << r.out;
}

TEST(ContactsCommand, NextAndPreviousWalkFromAMoment) {
  const CliRun next = run({"contacts", "--transit", "4", "--target-lon", "100", "--next",
                           "2024-11-01T00:00:00", "--format", "csv"});
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.out.substr(0, next.out.find('\n')), "utc,jd_ut,transit,target,text");
  EXPECT_NE(next.out.find("Marte"), std::string::npos);
  const CliRun previous = run({"contacts", "--transit", "Saturno", "--target-lon", "357",
                               "--previous", "2026-12-31T00:00:00"});
  ASSERT_EQ(previous.status, 0) << previous.err;
  EXPECT_NE(previous.out.find("\"utc\": \"2026-"), std::string::npos) << previous.out;
}

TEST(ContactsCommand, WrongCommandLines) {
  EXPECT_EQ(run({"contacts", "--transit", "Sol", "--from", "2020", "--to", "2021"}).status, 2);
  EXPECT_EQ(run({"contacts", "--transit", "Sol", "--target-lon", "10"}).status, 2);
  EXPECT_EQ(run({"contacts", "--transit", "Quirón", "--target-lon", "10", "--from", "2020", "--to",
                 "2020"})
                .status,
            2);
  EXPECT_EQ(
      run({"contacts", "--transit", "Sol", "--target-lon", "10", "--next", "2020-01-01"}).status,
      2);
}

}  // namespace
