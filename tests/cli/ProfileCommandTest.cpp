// morvelt-cli profile run in-process against the shipped example records: the tables are the
// ones Brisolde's logic computes for the same records.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/Commands.h"
#include "core/Dignities.h"
#include "profiles/Affinity.h"
#include "profiles/ListCalc.h"
#include "profiles/SignTendency.h"

namespace {

using namespace morvelt;

const std::string kExample = std::string(MORVELT_DATA_DIR) + "/" + kExampleRecordsFileName;

struct TProfileRun {
  int status;
  std::string out, err;
};

// Prepends the subcommand, so each test passes only the options.
TProfileRun profile(std::vector<std::string> args) {
  args.insert(args.begin(), "profile");
  std::ostringstream out, err;
  const int status = cli::runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Formats values as "[a, b]" with the stream's default precision, the way the command's rows are
// expected to print. For example {1, 2.5} gives "[1, 2.5]".
std::string row(const std::vector<double>& values) {
  std::string s = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) s += ", ";
    std::ostringstream v;
    v << values[i];
    s += v.str();
  }
  return s + "]";
}

TEST(ProfileCommand, CountsAndAffinityAreBrisoldesOwn) {
  // The same ids as in --ids, in the same order.
  const std::vector<std::int32_t> ids{3, 5, 8, 13, 21};
  const TProfileRun r = profile({"--file", kExample, "--ids", "3,5,8,13,21", "--main", "5"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"records\": [3, 5, 8, 13, 21]"), std::string::npos);

  TRecordsStore store;
  ASSERT_EQ(store.open(kExample, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kOk);
  // Computes the same tables directly: default settings with the default rulership system, then a
  // chart for each id.
  TCalcSetup setup;
  resetSettings(setup.settings, TFolders{}, rulershipMatrix(kDefaultRulershipSystem));
  // own keeps the records alive. subjects lends their raw pointers to calculateList, which must
  // report the list complete before the charts are read.
  std::vector<std::unique_ptr<TDataRegistro>> own;
  std::vector<TDataRegistro*> subjects;
  for (const std::int32_t id : ids) {
    own.push_back(std::make_unique<TDataRegistro>());
    own.back()->data.id = id;
    subjects.push_back(own.back().get());
  }
  ASSERT_TRUE(calculateList(store, setup, subjects, {}).complete);
  std::vector<const TDataAstro*> charts;
  for (const auto& s : own) charts.push_back(&s->astro());
  const TSignTendency t = signTendency(charts, setup.settings.viewAPNat, 9.0);
  // For each item, the count in each sign must appear in the output as a row under the item's
  // abbreviation.
  for (const int item : tendencyItems(setup.settings.viewAPNat)) {
    std::vector<double> counts;
    for (int s = 0; s < kSignCount; ++s) counts.push_back(t.count[s][item]);
    const std::string expected = "\"" + std::string(itemAbbr(item)) + "\": " + row(counts);
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected;
  }
  // own[1] is record 5, the --main one, taken against own[0], record 3, whose object in the output
  // must carry these counts.
  const TAffinityCounts c = affinityCounts(own[1]->astro(), own[0]->astro());
  std::vector<double> cd(c.begin(), c.end());
  EXPECT_NE(r.out.find("{\"id\": 3, \"counts\": " + row(cd) + "}"), std::string::npos) << r.out;
  // Without --control the output has no control section.
  EXPECT_EQ(r.out.find("\"control\""), std::string::npos);
}

TEST(ProfileCommand, ControlGroupAndCsv) {
  const std::vector<std::string> args{"--file", kExample, "--ids", "1,2,3,4,5,6", "--control", "9"};
  // Nine control sets by shuffling. Every listed key must appear.
  const TProfileRun r = profile(args);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* key :
       {"\"houses\"", "\"sectors\"", "\"control\"", "\"sets\": 9", "\"expected\"", "\"p_value\"",
        "\"q_value\"", "\"testable\"", "\"cramers_v\"", "\"C1\"", "\"C10\""})
    EXPECT_NE(r.out.find(key), std::string::npos) << key;
  // The Sun's sign is kept by the shuffle: no p-value, not testable.
  EXPECT_NE(r.out.find("\"Sol\": null", r.out.find("\"p_value\"")), std::string::npos);
  EXPECT_NE(r.out.find("\"Sol\": false", r.out.find("\"testable\"")), std::string::npos);
  EXPECT_NE(r.out.find("\"C1\": true", r.out.find("\"testable\"")), std::string::npos);
  // The same seed prints the same; another seed another draw.
  EXPECT_EQ(profile(args).out, r.out);
  // The same command line with an explicit seed must give a different draw.
  std::vector<std::string> seeded = args;
  seeded.insert(seeded.end(), {"--seed", "7"});
  EXPECT_NE(profile(seeded).out, r.out);

  const TProfileRun csv = profile({"--file", kExample, "--ids", "1,2", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // The CSV must begin with its Spanish header, followed by rows for the signs and sectors tables.
  EXPECT_EQ(csv.out.rfind("lista,fecha,tabla,factor,celda,observado,esperado,", 0), 0u) << csv.out;
  EXPECT_NE(csv.out.find(",signos,Sol,Aries,"), std::string::npos);
  EXPECT_NE(csv.out.find(",sectores,Plu,Sector 36,"), std::string::npos);
}

TEST(ProfileCommand, AReferencePopulationTestsWhatTheShuffleKeeps) {
  const TProfileRun r = profile(
      {"--file", kExample, "--ids", "1,2,3,4,5,6", "--control", "9", "--reference-file", kExample});
  ASSERT_EQ(r.status, 0) << r.err;
  // With a reference population the Sun becomes testable, and its expected values come from the
  // reference, while C1 still comes from the shuffle.
  EXPECT_NE(r.out.find("\"Sol\": true", r.out.find("\"testable\"")), std::string::npos);
  EXPECT_NE(r.out.find("\"Sol\": \"reference\"", r.out.find("\"source\"")), std::string::npos);
  EXPECT_NE(r.out.find("\"C1\": \"shuffle\"", r.out.find("\"source\"")), std::string::npos);
  // A reference file with a single id is a usage error.
  EXPECT_EQ(profile({"--file", kExample, "--ids", "1", "--reference-file", kExample}).status, 2);
}

TEST(ProfileCommand, WrongCommandLines) {
  // No --ids, an unknown --group option, an id that is not a number, an unknown format, and a file
  // that does not exist. Each must give status 2 and a message.
  const std::vector<std::vector<std::string>> cases{
      {"--file", kExample},
      {"--file", kExample, "--ids", "1", "--group", "2"},
      {"--file", kExample, "--ids", "1,x"},
      {"--file", kExample, "--ids", "1", "--format", "xml"},
      {"--file", "/nonexistent/none.zkd", "--ids", "1"},
  };
  for (const auto& args : cases) {
    const TProfileRun r = profile(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_FALSE(r.err.empty());
  }
  // --help succeeds.
  EXPECT_EQ(profile({"--help"}).status, 0);
}

}  // namespace
