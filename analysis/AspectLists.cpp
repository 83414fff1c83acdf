/*
 * Builds the four "Detalles Aspectos" pages. buildAspectPage resets the page, takes the list the
 * page reads and sorts pointers to its aspects. It then keeps only the aspects that pass the
 * strength filter and the wheel's own filters. For each one it fills the parts of a numbered line,
 * using aspectEnds for the order and chart marks, and adds the aspect's weighted weight to the
 * page total and to the item totals of its ends. The caption and summary are written last, from
 * the line count and total.
 */
#include "analysis/AspectLists.h"

#include <algorithm>
#include <cmath>

#include "core/AspectKinds.h"
#include "core/NotationAngle.h"
#include "core/NotationLabels.h"
#include "core/NumberText.h"
#include "drawing/WheelLayout.h"

namespace morvelt {
namespace {

constexpr std::string_view kPageTitles[kAspectPageCount] = {"Rx.1", "Rx.2", "Rx.1 / 2",
                                                            "Rx. 2 / 1"};
constexpr std::string_view kPageShort[kAspectPageCount] = {"Rx.1", "Rx.2", "Rx.1/2", "Rx.2/1"};
constexpr std::string_view kCriteria[kSortCriterionCount] = {
    "Sistema Solar vista Tierra", "Peso ponderado", "Fuerza (partil)", "Orbe"};

// The Rx2 and cross pages give nothing when no Rx2 chart is loaded. Both cross pages read the same
// aspNatDin list and differ only in how the ends are written.
const TAspectList* pageList(const TWheelInput& in, int page) {
  switch (page) {
    case kPageRx1:
      return in.aspNat;
    case kPageRx2:
      return in.rx2 ? in.aspDin : nullptr;
    default:
      return in.rx2 ? in.aspNatDin : nullptr;
  }
}

// The two ends of an aspect as the page writes them, with the chart each belongs to.
struct TEnd {
  bool cusp = false;
  int index = 0;
  int chart = 0;
};

// On a single-chart page both ends belong to that page's chart, and the second end is a cusp
// unless the pair is item-item. Only item-item pairs swap on the Rx2/1 page; item-cusp pairs keep
// the item first on both cross pages.
std::pair<TEnd, TEnd> aspectEnds(const TDataAspecto& a, int page) {
  const bool cross = page >= kPageRx1Rx2;
  const int chart = page == kPageRx2 ? 1 : 0;
  if (!cross) return {{false, a.first, chart}, {a.pairType != kItemItem, a.second, chart}};
  switch (a.pairType) {
    case kItemItem:
      // The leading chart's item comes first.
      if (page == kPageRx2Rx1) return {{false, a.second, 1}, {false, a.first, 0}};
      return {{false, a.first, 0}, {false, a.second, 1}};
    case kItemCusp:  // an Rx2 item against an Rx1 cusp
      return {{false, a.first, 1}, {true, a.second, 0}};
    default:  // an Rx1 item against an Rx2 cusp
      return {{false, a.first, 0}, {true, a.second, 1}};
  }
}

const char* chartMark(int chart) { return chart == 0 ? "(1)" : "(2)"; }

// Cusp ends and out-of-range indices add nothing. An item-item aspect therefore adds its weight to
// two items, while the page total counts it once.
void addItemTotal(TAspectPageList& out, const TEnd& end, double pp) {
  if (!end.cusp && end.index >= 0 && end.index < kItemCount)
    out.itemTotals[end.chart][end.index] += pp;
}

}  // namespace

std::string_view aspectPageTitle(int page) {
  return page >= 0 && page < kAspectPageCount ? kPageTitles[page] : std::string_view();
}
std::string_view aspectPageShortName(int page) {
  return page >= 0 && page < kAspectPageCount ? kPageShort[page] : std::string_view();
}
std::string_view sortCriterionCaption(int criterion) {
  return criterion >= 0 && criterion < kSortCriterionCount ? kCriteria[criterion]
                                                           : std::string_view();
}

std::string aspectPointName(bool cusp, int index) {
  // Cusps are numbered from 1, so cusp index 4 prints "C5".
  if (cusp) return "C" + std::to_string(index + 1);
  return std::string(itemAbbr(index));
}

std::string strengthText(float strength, bool band, char decimalMark) {
  return formatFixed(strength, 2, decimalMark) + "%" + percentageBand(strength, band);
}

// std::sort is not stable, so aspects with equal keys may come in any order. Descending swaps the
// arguments of the comparison, which keeps it a strict weak order.
void sortAspects(std::vector<const TDataAspecto*>& aspects, int criterion, bool descending) {
  auto by = [&](auto key) {
    std::sort(aspects.begin(), aspects.end(), [&](const TDataAspecto* a, const TDataAspecto* b) {
      return descending ? key(*b) < key(*a) : key(*a) < key(*b);
    });
  };
  switch (criterion) {
    case 1:
      by([](const TDataAspecto& a) { return a.pp; });
      break;
    case 2:
      by([](const TDataAspecto& a) { return a.strength; });
      break;
    case 3:
      // The orb a list shows is how far the aspect is from exact.
      by([](const TDataAspecto& a) { return a.deviation; });
      break;
    default:
      // The identification text in text order; the direction does not apply.
      std::sort(aspects.begin(), aspects.end(), [](const TDataAspecto* a, const TDataAspecto* b) {
        return a->keyText() < b->keyText();
      });
      break;
  }
}

void buildAspectPage(TAspectPageList& out, const TWheelInput& in, int page,
                     const TAspectListOptions& o) {
  out.page = page;
  out.lines.clear();
  out.total = 0.0;
  for (auto& chart : out.itemTotals) chart.fill(0.0);
  // With no Rx1 the page stays empty but still gets its caption and summary, such as "Rx.1: 0" and
  // "0 : 0.00".
  const TAspectList* list = in.rx1 ? pageList(in, page) : nullptr;
  std::vector<const TDataAspecto*> order;
  if (list) {
    order.reserve(list->size());
    for (const TDataAspecto& a : *list) order.push_back(&a);
    // Sorting happens before filtering, so the running numbers follow the sorted order with no
    // gaps.
    sortAspects(order, o.criterion, o.descending);
  }
  // For example, page kPageRx1Rx2 (2) filters as wheel mode 3.
  const int mode = page + 1;  // the wheel's drawing modes follow the pages
  const bool cross = page >= kPageRx1Rx2;
  for (const TDataAspecto* a : order) {
    if (!passesStrength(a->strength, o.strength)) continue;
    if (!aspectPassesFilters(in, mode, *a)) continue;
    TAspectListLine& line = out.lines.emplace_back();
    line.aspect = a;
    // The line has just been added, so the list size is its 1-based number.
    line.number = static_cast<int>(out.lines.size());
    const auto [e1, e2] = aspectEnds(*a, page);
    line.first = aspectPointName(e1.cusp, e1.index);
    line.second = aspectPointName(e2.cusp, e2.index);
    if (cross) {
      line.firstMark = chartMark(e1.chart);
      line.secondMark = chartMark(e2.chart);
    }
    // The angle is truncated to whole degrees for the list.
    line.angle = std::to_string(static_cast<int>(infoAspecto(a->kind).angle)) + "°";
    if (o.fuerza) line.columns.push_back(strengthText(a->strength, o.fuerzaRango, o.decimalMark));
    if (o.orbe) line.columns.push_back(degreeText(a->deviation, false, false));
    if (o.peso) line.columns.push_back(std::to_string(a->weight));
    if (o.pond) line.columns.push_back(formatFixed(a->pp, 2, o.decimalMark));
    line.text = std::to_string(line.number) + ") " + line.first + line.firstMark + " " +
                line.angle + " " + line.second + line.secondMark;
    // Columns keep the fixed order strength, orb, weight, weighted weight, each three spaces after
    // the part before it.
    for (const std::string& c : line.columns) line.text += "   " + c;
    out.total += a->pp;
    addItemTotal(out, e1, a->pp);
    addItemTotal(out, e2, a->pp);
  }
  const int n = static_cast<int>(out.lines.size());
  out.caption = std::string(aspectPageShortName(page)) + ": " + std::to_string(n);
  // For example, 12 lines on page Rx1 totalling 34.56 give the caption "Rx.1: 12" and the summary
  // "12 : 34.56".
  out.summary = std::to_string(n) + " : " + formatFixed(out.total, 2, o.decimalMark);
}

}  // namespace morvelt
