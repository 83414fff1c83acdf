// Profile lists kept beside the records file: written, read back into new lists, and a damaged
// or missing file read without harm.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/AtomicFile.h"
#include "mainwin/ProfileListsFile.h"

namespace morvelt {
namespace {

class ProfileListsFile : public ::testing::Test {
 protected:
  // The folder is removed both before and after the test, so a run cut short does not leave lists
  // behind for the next one. The records path includes a space.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / "morvelt-profile-lists-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    records = (dir / "Mis registros.zkd").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Collects the ids in list order, so the comparisons below also check the order.
  static std::vector<std::int32_t> idsOf(const TProfileObject& l) {
    std::vector<std::int32_t> ids;
    for (const auto& r : l.records) ids.push_back(r->data.id);
    return ids;
  }
  std::filesystem::path dir;
  std::string records;
};

TEST_F(ProfileListsFile, ListsComeBackWithTheirNamesAndRecords) {
  TProfileLists lists;
  lists.add("Músicos", {4, 8, 15});
  // A tab inside a name is expected to come back as a space, since the loaded name below reads
  // "Con tabulador".
  lists.add("Con\ttabulador", {16, 23, 42, 7});
  // The calculated mark is set only to show that it is not written.
  lists.markCalculated(0);
  ASSERT_TRUE(saveProfileLists(lists, records));
  EXPECT_EQ(profileListsPath(records), records + ".perfiles");
  EXPECT_TRUE(std::filesystem::exists(records + ".perfiles"));

  TProfileLists back;
  EXPECT_EQ(loadProfileLists(back, records), 2);
  ASSERT_EQ(back.size(), 2);
  EXPECT_EQ(back.at(0).name, "Músicos");
  EXPECT_EQ(idsOf(back.at(0)), (std::vector<std::int32_t>{4, 8, 15}));
  // The charts are computed again after opening: a list comes back not calculated.
  EXPECT_FALSE(back.at(0).calculated);
  EXPECT_EQ(back.at(1).name, "Con tabulador");
  EXPECT_EQ(idsOf(back.at(1)), (std::vector<std::int32_t>{16, 23, 42, 7}));
}

TEST_F(ProfileListsFile, DamagedLinesAreSkippedAndNoFileMeansNoLists) {
  TProfileLists none;
  // A missing file is read as zero lists, not as an error.
  EXPECT_EQ(loadProfileLists(none, records), 0);
  EXPECT_EQ(none.size(), 0);

  // Lines end in CRLF. The comment, the line with no ids, the one with a bad id, the one with an
  // empty name and the one with a negative id are all expected to be dropped. That leaves "Buena"
  // and "Otra".
  ASSERT_TRUE(writeFileAtomically(records + ".perfiles",
                                  "# comentario\r\nBuena\t1,2\r\nSin ids\t\r\nMala\t3,x\r\n"
                                  "\t5\r\nNegativa\t-4\r\nOtra\t9\r\n"));
  TProfileLists lists;
  EXPECT_EQ(loadProfileLists(lists, records), 2);
  ASSERT_EQ(lists.size(), 2);
  EXPECT_EQ(lists.at(0).name, "Buena");
  EXPECT_EQ(idsOf(lists.at(1)), (std::vector<std::int32_t>{9}));
}

TEST_F(ProfileListsFile, NoMoreThanFiveListsAreRead) {
  std::string text;
  for (int i = 1; i <= 7; ++i) text += "L" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
  ASSERT_TRUE(writeFileAtomically(records + ".perfiles", text));
  TProfileLists lists;
  // Seven lines are written but only kMaxProfileLists are read, taken in file order, so the fifth
  // is L5.
  EXPECT_EQ(loadProfileLists(lists, records), kMaxProfileLists);
  EXPECT_EQ(lists.at(4).name, "L5");
}

}  // namespace
}  // namespace morvelt
