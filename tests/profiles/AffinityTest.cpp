// The affinity grid of a main record against a list.

#include <gtest/gtest.h>

#include "ProfileCharts.h"
#include "profiles/Affinity.h"

namespace morvelt::testing_profiles {
namespace {

// The main record has id 7, and the list holds a second record with that same id.
class Affinity : public ::testing::Test {
 protected:
  void SetUp() override {
    main = personalIn(7, 0);  // everything in Aries
    list.push_back(personalIn(1, 0));
    list.push_back(personalIn(7, 0));  // the main record itself
    list.push_back(personalIn(3, 6));  // Libra: complementary throughout
    list.push_back(personalIn(4, 0));
  }
  // mainId defaults to 7, matching the main record. pointers(list) passes raw pointers into the
  // list, so the list must outlive the call.
  std::vector<TAffinityRow> grid(int mode, std::int32_t mainId = 7) {
    TAffinityInput in;
    in.mode = mode;
    in.mainId = mainId;
    in.main = main.get();
    in.records = pointers(list);
    return affinityGrid(in);
  }
  std::unique_ptr<TDataRegistro> main;
  std::vector<std::unique_ptr<TDataRegistro>> list;
};

// Five items against five items make 25 pairs. These longitudes put five pairs into each of the
// five classes.
TEST_F(Affinity, CountsTheTwentyFivePairsByClass) {
  auto other = chartOf(2, "x", {0.0, 40.0, 70.0, 100.0, 180.0});  // Ari Tau Gem Can Lib
  const TAffinityCounts c = affinityCounts(main->astro(), other->astro());
  EXPECT_EQ(c, (TAffinityCounts{5, 5, 5, 5, 5}));
}

TEST_F(Affinity, ValuesModeRowsHeadersAndTheMainRecordsOwnRow) {
  // Six rows are two header rows plus one per list record. The header cell at column 1 holds the
  // list's size of 4.
  const auto rows = grid(kAffinityValues);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0][1].text, "4");
  EXPECT_EQ(rows[0][3].text, "Pot.");
  EXPECT_EQ(rows[0][7].text, "Com.");
  EXPECT_EQ(rows[1][0].text, "7");
  EXPECT_EQ(rows[2][0].text, "0");
  EXPECT_EQ(rows[2][1].text, "1");
  EXPECT_EQ(rows[2][3].text, "25");
  EXPECT_EQ(rows[2][4].text, "-");
  EXPECT_EQ(rows[2][8].text, "25");
  // The row of the record whose id equals mainId shows "na" in columns 3 to 8 instead of counts.
  for (int c = 3; c <= 8; ++c) EXPECT_EQ(rows[3][c].text, "na") << c;
  EXPECT_EQ(rows[4][7].text, "25");
}

// Percentages are counts out of 25 pairs: 5 pairs give 20% and 1 pair gives 4%.
TEST_F(Affinity, PercentOfTwentyFive) {
  auto one = chartOf(9, "y", {0.0, 30.0, 30.0, 30.0, 30.0});  // one Potenciada pair per item
  list.clear();
  list.push_back(std::move(one));
  list.push_back(personalIn(4, 0));
  const auto rows = grid(kAffinityPercent);
  EXPECT_EQ(rows[2][3].text, "20%");
  EXPECT_EQ(rows[3][3].text, "100%");
  EXPECT_EQ(rows[3][4].text, "-");
  EXPECT_EQ(rows[2][8].text, "-");
  TAffinityCounts c = affinityCounts(main->astro(), chartOf(1, "z", {0, 30, 60, 90, 120})->astro());
  EXPECT_EQ(c[kPotenciada], 5);  // 5 of 25 -> 20 %
  auto single = chartOf(1, "w", {0, 30, 30, 30, 30});
  // Replacing the main record's chart leaves exactly one Potenciada pair against the single
  // record.
  main = chartOf(7, "m", {0, 60, 60, 60, 60});
  c = affinityCounts(main->astro(), single->astro());
  EXPECT_EQ(c[kPotenciada], 1);  // one pair of 25 is 4 %
  list.clear();
  list.push_back(std::move(single));
  EXPECT_EQ(grid(kAffinityPercent)[2][3].text, "4%");
}

// This mode shows a sign name with a class letter. The cell's relation field carries the class
// that decides its colour.
TEST_F(Affinity, OneToOneShowsSignsAndLettersOnClassColours) {
  const auto rows = grid(kAffinityOneToOne);
  EXPECT_EQ(rows[0][3].text, "Sol");
  EXPECT_EQ(rows[1][3].text, "Aries");
  // Two records with the main record's Sun sign.
  EXPECT_EQ(rows[2][3].text, "Aries (P)");
  EXPECT_EQ(rows[5][3].text, "Aries (P)");
  EXPECT_EQ(rows[2][3].relation, kPotenciada);
  EXPECT_EQ(rows[4][3].text, "Libra (C)");
  EXPECT_EQ(rows[4][3].relation, kComplementaria);
  // The main record's own row shows "na" in column 3 and nothing in column 8.
  EXPECT_EQ(rows[3][3].text, "na");
  EXPECT_EQ(rows[3][8].text, "");
}

TEST_F(Affinity, WithoutAMainRecord) {
  // With mainId -1 no record counts as the main one. The id cell in the second header row is then
  // empty.
  const auto rows = grid(kAffinityValues, -1);
  EXPECT_EQ(rows[1][2].text, "");
  EXPECT_EQ(rows[2][8].text, "-");
  EXPECT_EQ(rows[3][3].text, "-");  // the record with id 7 is just a record now
}

}  // namespace
}  // namespace morvelt::testing_profiles
