// The dignity matrix window's texts, without the window.

#include <gtest/gtest.h>

#include "core/Dignities.h"
#include "mainwin/DignityGrid.h"

namespace morvelt::testing {
namespace {

// Grid rows and columns each sit one past the matrix index, so grid (1,1) gives item 0, sign 0 and
// grid (26,12) gives item 25, sign 11. A row of 0 or above 26, or a column above 12, gives a cell
// whose valid() is false.
TEST(DignityGridTest, GridCellsMapToMatrixCells) {
  const TMatrixCell c = matrixCellOf(1, 1);
  EXPECT_EQ(c.item, 0);
  EXPECT_EQ(c.sign, 0);
  const TMatrixCell last = matrixCellOf(26, 12);
  EXPECT_EQ(last.item, 25);
  EXPECT_EQ(last.sign, 11);
  EXPECT_FALSE(matrixCellOf(0, 3).valid());   // header row
  EXPECT_FALSE(matrixCellOf(27, 3).valid());  // Priapo V has no row
  EXPECT_FALSE(matrixCellOf(5, 13).valid());
}

// Values 0 to 4 index both tables, and 0 always gives an empty text. With letters set, the letter
// table is used instead of the symbols. Value 3 is governed by shown[2], so clearing it blanks
// only value 3 while value 4 keeps its letter.
TEST(DignityGridTest, TextsFollowStyleAndShownDignities) {
  TDignityView v;
  const char* symbols[] = {"", "+", "-", "++", "- -"};
  const char* letters[] = {"", "D", "T", "E", "C"};
  for (int value = 0; value <= 4; ++value) EXPECT_EQ(dignityCellText(value, v), symbols[value]);
  v.letters = true;
  for (int value = 0; value <= 4; ++value) EXPECT_EQ(dignityCellText(value, v), letters[value]);
  v.shown[2] = false;  // exaltation unticked
  EXPECT_EQ(dignityCellText(3, v), "");
  EXPECT_EQ(dignityCellText(4, v), "C");
}

// nextDignity steps 1 to 2, 3 and 4, then wraps 4 back to 0. The status text ends in "en" for Sol
// in Leo (sign 4), which holds a value in the default matrix, and stops at "esta" for Géminis
// (sign 2).
TEST(DignityGridTest, SpaceWalksTheValuesAndStatusReadsTheCell) {
  int v = 1;
  for (int expected : {2, 3, 4, 0}) EXPECT_EQ(v = nextDignity(v), expected);
  const TDignityMatrix m = rulershipMatrix(kDefaultRulershipSystem);
  EXPECT_EQ(dignityStatus(m, kSol, 4), "Sol en Leo esta en");
  EXPECT_EQ(dignityStatus(m, kSol, 2), "Sol en Géminis esta");
}

// Without colours set, only the highlighted line is tinted grey and any other cell stays white.
// With colours set, value 3 gives yellow even on the highlighted line, and value 0 stays white.
TEST(DignityGridTest, ColoursByValueOrByHighlightedLine) {
  TDignityView v;
  EXPECT_EQ(dignityCellColour(3, true, v), rgb(235, 235, 235));
  EXPECT_EQ(dignityCellColour(3, false, v), rgb(255, 255, 255));
  v.colours = true;
  EXPECT_EQ(dignityCellColour(3, true, v), rgb(255, 255, 128));
  EXPECT_EQ(dignityCellColour(0, false, v), rgb(255, 255, 255));
}

}  // namespace
}  // namespace morvelt::testing
