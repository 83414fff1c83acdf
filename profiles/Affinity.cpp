/*
 * Builds the affinity grid as rows of text cells, each cell with an optional colour class. Row 0
 * holds headers, row 1 the main record, and one row follows per listed record. The mode decides
 * what goes in columns 3..7: per-class counts, their percentages of the pairs, or each item's sign
 * with the relation letter of its same-item pair. Without a main record, every count is zero, so
 * count cells show "-" and one-to-one cells show the signs alone.
 */
#include "profiles/Affinity.h"

#include <cmath>

#include "core/Items.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

// Signs are stored 1-based; this returns them 0-based for signName.
int signIndex(const TDataAstro& chart, int item) {
  return chart.planetas[static_cast<std::size_t>(item)].sign - 1;
}

// The first three characters of the class name plus a period.
std::string classHeader(int relation) {
  return std::string(signRelationInfo(relation).name.substr(0, 3)) + ".";
}

// Column 1 of the header holds the record count; columns 3..7 name the items in one-to-one mode
// and the classes otherwise.
TAffinityRow headerRow(const TAffinityInput& in) {
  TAffinityRow row;
  row[1].text = std::to_string(in.records.size());
  row[2].text = "Registro";
  for (int k = 0; k < kAffinityItems; ++k)
    row[3 + k].text = in.mode == kAffinityOneToOne ? std::string(itemName(k)) : classHeader(k);
  row[8].text = "Total";
  return row;
}

// Without a main record the row stays blank, so row 1 always exists.
TAffinityRow mainRow(const TAffinityInput& in, bool hasMain) {
  TAffinityRow row;
  if (!hasMain) return row;
  row[0].text = std::to_string(in.mainId);
  row[2].text = in.main->data.displayName;
  if (in.mode == kAffinityOneToOne)
    for (int k = 0; k < kAffinityItems; ++k)
      row[3 + k].text = std::string(signName(signIndex(in.main->astro(), k)));
  return row;
}

// A zero count shows "-". Percent mode divides by the 25 pairs and rounds, for example 7 gives
// "28%". The total column shows the pair count only in values mode with a main record.
void fillCounts(TAffinityRow& row, const TAffinityCounts& counts, int mode, bool hasMain) {
  for (int k = 0; k < kSignRelationCount; ++k) {
    const int n = counts[static_cast<std::size_t>(k)];
    if (n == 0) {
      row[3 + k].text = "-";
    } else if (mode == kAffinityValues) {
      row[3 + k].text = std::to_string(n);
    } else {
      row[3 + k].text =
          std::to_string(static_cast<int>(std::lround(n * 100.0 / kAffinityPairs))) + "%";
    }
  }
  row[8].text = hasMain && mode == kAffinityValues ? std::to_string(kAffinityPairs) : "-";
}

// Without a main record there are no pairs, and each cell holds only the record's sign. A matching
// same-item pair adds its relation letter in parentheses and gives the cell that class's colour.
void fillOneToOne(TAffinityRow& row, const TDataRegistro& record, const TDataRegistro* main) {
  const std::vector<TInteraction> pairs =
      main ? affinityInteractions(main->astro(), record.astro(), false)
           : std::vector<TInteraction>{};
  for (int k = 0; k < kAffinityItems; ++k) {
    std::string text(signName(signIndex(record.astro(), k)));
    if (const TInteraction* x = sameItemPair(pairs, k)) {
      text += " (" + std::string(signRelationInfo(x->relation).letter) + ")";
      row[3 + k].relation = x->relation;
    }
    row[3 + k].text = text;
  }
}

}  // namespace

TAffinityCounts affinityCounts(const TDataAstro& main, const TDataAstro& other) {
  return interactionCounts(affinityInteractions(main, other, false));
}

std::vector<TAffinityRow> affinityGrid(const TAffinityInput& in) {
  // A main record needs both a positive id and a pointer; a pointer alone counts as none.
  const bool hasMain = in.mainId > 0 && in.main != nullptr;
  std::vector<TAffinityRow> rows;
  rows.reserve(in.records.size() + 2);
  rows.push_back(headerRow(in));
  rows.push_back(mainRow(in, hasMain));
  for (std::size_t p = 0; p < in.records.size(); ++p) {
    const TDataRegistro& r = *in.records[p];
    TAffinityRow row;
    // Column 0 holds the 0-based list position and column 1 the 1-based number.
    row[0].text = std::to_string(p);
    row[1].text = std::to_string(p + 1);
    row[2].text = r.data.displayName;
    // The main record's own row shows "na" instead of comparing it with itself; in one-to-one mode
    // the total column is left empty.
    if (hasMain && r.data.id == in.mainId) {
      for (int c = 3; c < 8; ++c) row[c].text = "na";
      if (in.mode != kAffinityOneToOne) row[8].text = "na";
    } else if (in.mode == kAffinityOneToOne) {
      fillOneToOne(row, r, hasMain ? in.main : nullptr);
    } else {
      const TAffinityCounts counts =
          hasMain ? affinityCounts(in.main->astro(), r.astro()) : TAffinityCounts{};
      fillCounts(row, counts, in.mode, hasMain);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace morvelt
