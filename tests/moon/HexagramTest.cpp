// The hexagram grid, the phase rule with its adjustments and the key lines.

#include <gtest/gtest.h>

#include <set>

#include "moon/Hexagram.h"

namespace morvelt {
namespace {

TEST(Hexagram, TableHoldsEveryCellOnceInNumberOrder) {
  std::set<std::pair<int, int>> cells;
  for (std::size_t i = 0; i < hexagramTable().size(); ++i) {
    const THexagrama& h = hexagramTable()[i];
    EXPECT_EQ(h.number, static_cast<int>(i) + 1);
    cells.insert({h.upper, h.lower});
  }
  EXPECT_EQ(cells.size(), 64u);
}

TEST(Hexagram, KnownCellsSitWhereTheTableSays) {
  const struct {
    int number, upper, lower;
  } cases[] = {{1, 5, 5}, {2, 4, 4}, {63, 8, 3}, {64, 3, 8}, {29, 8, 8}, {51, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(hexagramOf(c.upper, c.lower).number, c.number);
    EXPECT_EQ(hexagramNumber(c.number).upper, c.upper);
    EXPECT_EQ(hexagramNumber(c.number).lower, c.lower);
  }
}

TEST(Hexagram, PhaseAnglesGiveTheirCells) {
  // Worked by hand from the rule: upper 8 - trunc(x/45); the cell counts 5.625-degree steps
  // down from 64 below 180 and up from 1 above it.
  const struct {
    double phase;
    TTrigramPair cell;
  } cases[] = {
      {359.99, {1, 1}},   // right after the New Moon: hexagram 51
      {180.0, {4, 4}},    // exactly opposed: hexagram 2
      {180.001, {5, 5}},  // just past the opposition, the axis adjustment: hexagram 1
      {180.5, {4, 3}},    // half a degree past it the adjustment no longer applies
      {0.5, {8, 7}},
      {320.0, {1, 8}},  // Water under Thunder stays above 180
      {170.0, {5, 6}},
      {0.005, {1, 1}},  // a collective phase of zero: Thunder over Thunder by the adjustment
  };
  for (const auto& c : cases) EXPECT_EQ(trigramsOfPhase(c.phase), c.cell) << c.phase;
  EXPECT_EQ(hexagramOf(5, 5).number, 1);
  EXPECT_EQ(hexagramOf(4, 4).number, 2);
}

TEST(Hexagram, AnglesNearZeroCountAsZeroByTheirSource) {
  // 0.005 is zero for the collective phase but not for the personal one.
  EXPECT_EQ(trigramsOfPhase(0.005, THexaSource::kColectivo).upper, 1);
  EXPECT_EQ(trigramsOfPhase(0.005, THexaSource::kPersonal).upper, 8);
  EXPECT_EQ(trigramsOfPhase(360.0).upper, 1);
}

TEST(Hexagram, KeyLinesUseLowerVerbAndUpperObject) {
  EXPECT_EQ(mainKeyLine(5, 5), "Vivir lo exterior");
  EXPECT_EQ(mainKeyLine(8, 1), "Activar lo esencial");
  EXPECT_EQ(trigramPhrase(8, 1), "Mostrar lo que busca");
  std::mt19937 random(7);
  for (int i = 0; i < 20; ++i) {
    const std::string line = syncKeyLine(3, 6, random);
    EXPECT_NE(line.find(" con "), std::string::npos) << line;
  }
}

TEST(Hexagram, CaptionAndPictureNames) {
  EXPECT_EQ(hexagramCaption(hexagramNumber(12)), "12 : SOÑAR.  inferior 4, superior 5");
  EXPECT_EQ(hexagramPictureName(1, 1, 'A'), "1-1-A.png");
  EXPECT_EQ(hexagramPictureName(8, 3), "8-3.png");
}

}  // namespace
}  // namespace morvelt
