// morvelt-cli import and export-aaf, run in-process: the plan printed without writing, the
// births added with --write, and the example records going out as AAF and back in.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "cli/Commands.h"
#include "records/RecordsStore.h"
#include "tests/core/TempFolder.h"

namespace {

using namespace morvelt;

struct CliRun {
  int status;
  std::string out, err;
};

// Runs runCli in-process, so the plan and the results can be read back from strings.
CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = cli::runCli(args, out, err);
  return {status, out.str(), err.str()};
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The fixture is read from the source tree; it mixes importable births with rows that carry a
// reason.
const std::string kOddCsv =
    std::string(MORVELT_SOURCE_DIR) + "/tests/records/fixtures/odd_births.csv";

TEST(ImportCommand, PrintsThePlanAndWritesOnlyWithWrite) {
  morvelt::testing::TTempFolder dir;
  const std::string file = dir.file("nuevo.zkd");
  ASSERT_TRUE(TRecordsStore::writeEmptyFile(file));
  const CliRun plan = run({"import", "--file", file, "--csv", kOddCsv});
  ASSERT_EQ(plan.status, 0) << plan.err;
  EXPECT_EQ(count(plan.out, "\"nombre\""), 3u);
  // Without --write the plan lists three births and ten "reason" entries, and it has no "ids" key,
  // because nothing was stored.
  EXPECT_EQ(count(plan.out, "\"reason\""), 10u);
  EXPECT_NE(plan.out.find("\"utc\": \"1985-07-14 12:05:00\""), std::string::npos) << plan.out;
  EXPECT_EQ(plan.out.find("\"ids\""), std::string::npos);
  {
    TRecordsStore store;
    ASSERT_EQ(store.open(file, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kOk);
    EXPECT_EQ(store.personCount(), 0);
  }
  const CliRun written = run({"import", "--file", file, "--csv", kOddCsv, "--write"});
  ASSERT_EQ(written.status, 0) << written.err;
  // The written births get ids 1 to 3 in the empty file.
  EXPECT_NE(written.out.find("\"ids\": [1, 2, 3]"), std::string::npos) << written.out;
  TRecordsStore store;
  ASSERT_EQ(store.open(file, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kOk);
  EXPECT_EQ(store.personCount(), 3);
  // An import with neither --csv nor --aaf is refused, and so is one whose CSV file is missing.
  EXPECT_EQ(run({"import", "--file", file}).status, 2);
  EXPECT_EQ(run({"import", "--file", file, "--csv", "/no/such.csv"}).status, 2);
}

TEST(ExportAafCommand, TheExampleRecordsGoOutAndComeBackWithTheirMoments) {
  morvelt::testing::TTempFolder dir;
  const std::string example = std::string(MORVELT_DATA_DIR) + "/" + kExampleRecordsFileName;
  const std::string aaf = dir.file("todos.aaf");
  const CliRun out = run({"export-aaf", "--file", example, "--out", aaf});
  ASSERT_EQ(out.status, 0) << out.err;
  const std::string file = dir.file("copia.zkd");
  ASSERT_TRUE(TRecordsStore::writeEmptyFile(file));
  const CliRun in = run({"import", "--file", file, "--aaf", aaf, "--write"});
  ASSERT_EQ(in.status, 0) << in.err;
  // Every record comes back with its clock time, except those whose town the atlas lacks.
  const CliRun before = run({"records", "--file", example, "--format", "csv"});
  const CliRun after = run({"records", "--file", file, "--format", "csv"});
  // Only listing lines whose moment is followed by "local" match. The two fields before the m/f
  // column and the date-time make the key.
  const std::regex moment(",([^,]+),([^,]+),[mf],[0-9]+,([0-9: -]+),local,");
  std::set<std::string> original;
  for (auto it = std::sregex_iterator(before.out.begin(), before.out.end(), moment);
       it != std::sregex_iterator(); ++it)
    original.insert((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
  std::size_t back = 0;
  // Every re-imported key must also be among the originals.
  for (auto it = std::sregex_iterator(after.out.begin(), after.out.end(), moment);
       it != std::sregex_iterator(); ++it, ++back)
    EXPECT_TRUE(original.count((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str()))
        << (*it)[0].str();
  // The records that came back, plus those rejected with a reason, must cover all originals.
  EXPECT_GE(back + count(in.out, "\"reason\""), original.size());
  // More than four fifths must return: with 50 original keys the bound is 40, so at least 41 must
  // match.
  EXPECT_GT(back, original.size() * 4 / 5);
}

}  // namespace
