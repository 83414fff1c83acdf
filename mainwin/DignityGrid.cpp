/*
 * Turns dignity matrix values 0..4 into what the dignity grid shows. The three tables are indexed
 * by the value itself, so index 0 stays empty text or white. The functions map grid cells to
 * matrix cells, step a value when Space is pressed, and build the status line and each cell's
 * background.
 */
#include "mainwin/DignityGrid.h"

#include "core/Items.h"
#include "core/Signs.h"

namespace morvelt {

namespace {

constexpr std::array<const char*, 5> kSymbols{"", "+", "-", "++", "- -"};
constexpr std::array<const char*, 5> kLetters{"", "D", "T", "E", "C"};
constexpr std::array<std::uint32_t, 5> kValueColours{rgb(255, 255, 255), rgb(255, 255, 210),
                                                     rgb(210, 255, 210), rgb(255, 255, 128),
                                                     rgb(128, 255, 128)};

}  // namespace

// Row 0 and column 0 are headers, so grid (1, 1) gives item 0, sign 0. Anything outside the data
// area returns the default cell, whose valid() is false.
TMatrixCell matrixCellOf(int gridRow, int gridColumn) {
  if (gridRow < 1 || gridRow > kDignityGridItems || gridColumn < 1 || gridColumn > kSignCount)
    return {};
  return {gridRow - 1, gridColumn - 1};
}

std::string dignityCellText(int value, const TDignityView& view) {
  // value - 1 picks the tickbox: 3 (exaltation) shows "++" or "E" only while shown[2] is set.
  if (value < 1 || value > 4 || !view.shown[std::size_t(value - 1)]) return {};
  return view.letters ? kLetters[std::size_t(value)] : kSymbols[std::size_t(value)];
}

// Negative and out-of-range values also restart at 0, so 4 gives 0 and 2 gives 3.
int nextDignity(int value) { return value >= 4 || value < 0 ? 0 : value + 1; }

std::string dignityStatus(const TDignityMatrix& matrix, int item, int sign) {
  if (item < 0 || item >= kItemCount || sign < 0 || sign >= kSignCount) return {};
  const int v = matrix[std::size_t(item)][std::size_t(sign)];
  return std::string(itemName(item)) + " en " + std::string(signName(sign)) +
         (v != 0 ? " esta en" : " esta");
}

std::uint32_t dignityCellColour(int value, bool inHighlightedLine, const TDignityView& view) {
  if (view.colours)
    return value >= 1 && value <= 4 ? kValueColours[std::size_t(value)] : rgb(255, 255, 255);
  return inHighlightedLine ? rgb(235, 235, 235) : rgb(255, 255, 255);
}

}  // namespace morvelt
