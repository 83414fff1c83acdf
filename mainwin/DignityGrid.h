#pragma once
// What the dignity matrix window shows: cell texts in symbol or letter style, the status line,
// the cell colours and the walk through the values with Space. No widgets.

#include <array>
#include <cstdint>
#include <string>

#include "core/DignityMatrix.h"

namespace morvelt {

// The grid shows items 0..25 (Priapo V has matrix cells but no row) and the twelve signs.
inline constexpr int kDignityGridItems = 26;

struct TDignityView {
  bool letters = false;  // "Texto" instead of "Símbolo"
  // Shown dignities: domicile, detriment, exaltation, fall.
  std::array<bool, 4> shown{true, true, true, true};
  bool colours = false;  // "Colores"
};

struct TMatrixCell {
  int item = -1;
  int sign = -1;
  bool valid() const { return item >= 0 && sign >= 0; }
};

// Grid cell (r, c) counted with the header row and column: (item r - 1, sign c - 1).
TMatrixCell matrixCellOf(int gridRow, int gridColumn);

// "+", "-", "++", "- -" or "D", "T", "E", "C"; empty for 0 or an unticked dignity.
std::string dignityCellText(int value, const TDignityView& view);
// After 4 comes 0.
int nextDignity(int value);
// "Sol en Leo esta en" (value above 0) or "Sol en Leo esta".
std::string dignityStatus(const TDignityMatrix& matrix, int item, int sign);
// Background of a data cell, 24-bit with red in the low byte: by value with "Colores", light grey
// in the highlighted row or column without it, white otherwise.
std::uint32_t dignityCellColour(int value, bool inHighlightedLine, const TDignityView& view);

}  // namespace morvelt
