#pragma once
// The contextual-information panel of the analysis window: what it says about the last region
// hovered on the wheel (an item, a house, a sign or an aspect), and how it is drawn.

#include <QPainter>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Aspects.h"
#include "core/DataRegistro.h"
#include "core/DignityMatrix.h"
#include "core/ViewList.h"
#include "drawing/InfoRectDraw.h"

namespace morvelt {

class TArchetypeTexts;

inline constexpr const char* kContextNone = "Selecciona un item/casa del Radix";

struct TContextGlyph {
  unsigned char code = 0;
  std::uint32_t colour = 0;  // red in the low byte
};

// One line of the panel: glyphs first, then the text. Wrapped lines break at the panel width.
struct TContextLine {
  std::string text;
  std::vector<TContextGlyph> glyphs;
  bool bold = false;
  bool wrap = false;
  bool small = false;      // the chart tag
  bool separator = false;  // a horizontal rule
  int glyphSize = 14;
  std::uint32_t colour = 0;
};

struct TContextInput {
  const TDataRegistro* rx1 = nullptr;
  const TDataRegistro* rx2 = nullptr;
  const TAspectLists* aspects = nullptr;
  const TArchetypeTexts* archetypes = nullptr;
  const TDignityMatrix* matDig = nullptr;
  const TViewList* shownRx1 = nullptr;  // item filters: which items the lists name
  const TViewList* shownRx2 = nullptr;
  bool cuspsRx1 = true;  // ViewPosCuspNat: the houses of Rx1 are shown
  bool cuspsRx2 = false;
  bool archetype = true;  // "Arquetipo"
  bool roman = true;
  int colourSet = 0;
  double desviacion = 9.0;
  double cuspOrb = 0.0;  // conjunction orb of the cusp tests
  bool orbConjPlaOcu = true;
  char decimalMark = '.';
};

// The lines for a region (nullptr: the one line asking for a selection).
std::vector<TContextLine> contextLines(const TInfoRectDraw* region, const TContextInput& in);

// Draws the lines from the top of a panel of the given width and returns the height they take.
// With painter null only the height is measured.
int paintContextPanel(QPainter* painter, int width, const std::vector<TContextLine>& lines,
                      bool background);

// All lines as plain text, one per line (the clipboard copy of the panel).
std::string contextPlainText(const std::vector<TContextLine>& lines);

}  // namespace morvelt
