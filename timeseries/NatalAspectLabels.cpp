/*
 * Turns a natal aspect list into a numbered inventory and fills a table of Latin-1 labels keyed by
 * natal contact point and transit item. A pair with no natal aspect gets a pseudo label on its
 * first request, numbered upward from the base. An atomic flag per pair is set after the text is
 * stored, so known() never sees a half-written pseudo label. resetPseudo clears those labels and
 * restarts the count.
 */
#include "timeseries/NatalAspectLabels.h"

#include <cmath>

#include "core/AspectKinds.h"
#include "core/Items.h"
#include "core/Latin1.h"

namespace morvelt {
namespace {

// Points in a label: the item abbreviation, or "C" and the house number without padding.
std::string labelPoint(int point) {
  if (isCuspPoint(point)) return "C" + std::to_string(point - kCuspPointBase + 1);
  return std::string(itemAbbr(point));
}

// Order does not matter: the pair matches whichever side each point is on.
bool joins(const TNatalInventoryRow& row, int a, int b) {
  return (row.pointA == a && row.pointB == b) || (row.pointA == b && row.pointB == a);
}

}  // namespace

TNatalInventory natalInventory(const TAspectList& natalAspects) {
  TNatalInventory rows;
  rows.reserve(natalAspects.size());
  for (const TDataAspecto& a : natalAspects) {
    // Other pair types are dropped, so a row number is the position among the kept aspects, not in
    // the input list.
    if (a.pairType != kItemItem && a.pairType != kItemCusp) continue;
    TNatalInventoryRow row;
    row.pointA = a.first;
    row.pointB = a.pairType == kItemItem ? a.second : kCuspPointBase + a.second;
    row.angle = int(std::trunc(infoAspecto(a.kind).angle));
    rows.push_back(row);
  }
  return rows;
}

std::string inventoryLabel(int rowNumber, const TNatalInventoryRow& row) {
  std::string n = std::to_string(rowNumber);
  // Pads to three digits, so 12 gives "012"; four digits stay as they are.
  if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
  return n + ":" + labelPoint(row.pointA) + "(" + std::to_string(row.angle) + "°)" +
         labelPoint(row.pointB);
}

std::string pseudoLabel(int number, int natalPoint, int transitItem) {
  // A pseudo label always shows "(1°)" between the two point tokens.
  return std::to_string(number) + ":" + pointToken(natalPoint) + "(1°)" + pointToken(transitItem);
}

TNatalAspectLabels::TNatalAspectLabels(const TNatalInventory& inventory, int pseudoBase)
    : base_(pseudoBase) {
  // For each pair the first inventory row that joins them supplies the label, so a later row of
  // the same pair is never used.
  for (int p = 0; p < kContactPointCount; ++p) {
    for (int t = 0; t < kItemCount; ++t) {
      for (std::size_t r = 0; r < inventory.size(); ++r) {
        if (!joins(inventory[r], p, t)) continue;
        real_[std::size_t(p)][std::size_t(t)] =
            utf8ToLatin1(inventoryLabel(int(r) + 1, inventory[r]));
        break;
      }
    }
  }
}

const std::string& TNatalAspectLabels::label(int natalPoint, int transitItem) {
  const std::string& r = real(natalPoint, transitItem);
  if (!r.empty()) return r;
  std::string& p = pseudo_[std::size_t(natalPoint)][std::size_t(transitItem)];
  if (p.empty()) {
    // The count is raised before use, so with base 500 the first pseudo label is numbered 501. The
    // flag is stored only after the text, with release order, to pair with the acquire load in
    // known().
    p = utf8ToLatin1(pseudoLabel(base_ + ++issuedCount_, natalPoint, transitItem));
    issued_[std::size_t(natalPoint)][std::size_t(transitItem)].store(true,
                                                                     std::memory_order_release);
  }
  return p;
}

void TNatalAspectLabels::resetPseudo() {
  // Clears the pseudo texts, the flags and the count; the real labels stay.
  for (auto& row : pseudo_)
    for (std::string& s : row) s.clear();
  for (auto& row : issued_)
    for (std::atomic<bool>& f : row) f.store(false, std::memory_order_relaxed);
  issuedCount_ = 0;
}

}  // namespace morvelt
