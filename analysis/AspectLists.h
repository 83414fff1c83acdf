#pragma once
// The four pages of "Detalles Aspectos": the aspects of Rx1, of Rx2 and between both charts
// (led by either), sorted, filtered like the wheel, one numbered line each, with their totals.
// Exports and reports read the parts of each line, not its text.

#include <array>
#include <string>
#include <vector>

#include "analysis/AspectFilter.h"
#include "core/Aspects.h"
#include "core/Items.h"
#include "drawing/WheelInput.h"

namespace morvelt {

enum TAspectPage : int { kPageRx1 = 0, kPageRx2, kPageRx1Rx2, kPageRx2Rx1, kAspectPageCount };

// "Rx.1", "Rx.2", "Rx.1 / 2", "Rx. 2 / 1": the tab captions before anything is listed.
std::string_view aspectPageTitle(int page);
// "Rx.1", "Rx.2", "Rx.1/2", "Rx.2/1": the name in "%s: %d".
std::string_view aspectPageShortName(int page);

// Sort criteria, in the order of their list: "Sistema Solar vista Tierra", "Peso ponderado",
// "Fuerza (partil)", "Orbe".
inline constexpr int kSortCriterionCount = 4;
std::string_view sortCriterionCaption(int criterion);

struct TAspectListOptions {
  int criterion = 0;        // SortListAsp
  bool descending = false;  // "Desc." (SortPeso 0)
  // Columns: AspViewFuerza, AspViewFuerzaRango, AspViewOrbe, AspViewPeso, AspViewPond.
  bool fuerza = false;
  bool fuerzaRango = false;
  bool orbe = false;
  bool peso = false;
  bool pond = false;
  TStrengthFilter strength;
  char decimalMark = '.';
};

// One listed aspect, in parts and as the line the page shows.
struct TAspectListLine {
  int number = 0;         // running number, from 1
  std::string first;      // "Sol", or "C5" for a cusp
  std::string firstMark;  // "(1)"/"(2)" on the cross pages, else empty
  std::string angle;      // "120°"
  std::string second;
  std::string secondMark;
  std::vector<std::string> columns;  // the switched-on columns, in their order
  std::string text;                  // "%d) %s%s %s %s%s" and the columns, three spaces apart
  const TDataAspecto* aspect = nullptr;
};

struct TAspectPageList {
  int page = kPageRx1;
  std::vector<TAspectListLine> lines;
  double total = 0.0;  // weighted weight of every listed aspect
  // Weighted weight per item of each chart (index 0 Rx1, 1 Rx2).
  std::array<std::array<double, kItemCount>, 2> itemTotals{};
  std::string caption;  // "Rx.1: 12"
  std::string summary;  // "12 : 34.56"
};

// The list of one page, built again from scratch (totals restart at 0). The wheel input carries
// the aspect lists, the item filters and the switches (enabled kinds, "II", "IC", only-selected)
// so the lists name exactly the aspects the wheel would draw for that list.
void buildAspectPage(TAspectPageList& out, const TWheelInput& in, int page,
                     const TAspectListOptions& options);

// The aspects of a page's list in the page's order (before the filters).
void sortAspects(std::vector<const TDataAspecto*>& aspects, int criterion, bool descending);

// A point of an aspect as the lists write it: the item abbreviation or "C%d".
std::string aspectPointName(bool cusp, int index);

// The strength column: "%.2f%%" and, with the band switch, the strength band.
std::string strengthText(float strength, bool band, char decimalMark = '.');

}  // namespace morvelt
