#pragma once
// "Aspectario": the grid of aspect kinds between the shown points of one chart or of both, and
// the table of the three aspect sets ("Valores Plantillas. Orbes y pesos ponderados.").

#include <array>
#include <string>
#include <vector>

#include "analysis/AspectFilter.h"
#include "drawing/WheelInput.h"

namespace morvelt {

// "Rx1", "Rx2", "Rx 1 / 2", "Rx 2 / 1".
inline constexpr int kGridChoiceCount = 4;
std::string_view gridChoiceCaption(int choice);

// Cell sizes of the three size buttons (TipoSizeAsp 1..3) with their glyph and house-number sizes.
struct TGridSize {
  int cell;
  int glyph;
  int house;
};
TGridSize gridSize(int tipoSizeAsp);

struct TGridPoint {
  bool cusp = false;
  int index = 0;  // item index or cusp index 0..11
};

struct TAspectGrid {
  std::vector<TGridPoint> rows;
  std::vector<TGridPoint> columns;
  // Kind of the aspect in each cell (row-major), -1 for none.
  std::vector<int> cells;
  int count = 0;  // filled cells
  int kind(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * columns.size() + column];
  }
};

// The grid of a choice. Rows and columns are the shown items of the chart (item order), then its
// cusps when the wheel draws them. Within one chart only the cells below the diagonal are filled;
// between charts the rows are the leading chart's points. A cell holds the enabled kind whose
// aspect is strongest there; the kinds, the strength filter and "II"/"IC" rule as for the lists.
TAspectGrid buildAspectGrid(const TWheelInput& in, int choice, const TStrengthFilter& strength);

// The set table: header, then one row per kind.
inline constexpr std::array<std::string_view, 4> kSetTableHeader{"     Aspecto", "Rx1", "Rx2",
                                                                 "Rx 1/2"};
// " %s %s": the kind's angle (degrees and minutes when it has a fraction, else "%d°") and name.
std::string setTableKind(int kind);
// "%d : %s  (%d)": width, orb and weight of a kind in a set.
std::string setTableCell(const TSetupAspecto& s, char decimalMark = '.');

}  // namespace morvelt
