#pragma once
// Natal-aspect labels of the daily contact file. Every contact names the aspect that joins, inside
// the natal chart, its natal point and the natal place of its transiting item; the label is found
// in a table indexed by that pair, so a long run never searches text.

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "core/Aspects.h"
#include "timeseries/ContactFile.h"

namespace morvelt {

// One row of the natal aspect inventory: row number = position + 1.
struct TNatalInventoryRow {
  int pointA = 0;  // contact point 0..38
  int angle = 0;   // whole degrees
  int pointB = 0;
};
using TNatalInventory = std::vector<TNatalInventoryRow>;

// The inventory of a natal aspect list, in its order: item-item and item-cusp aspects.
TNatalInventory natalInventory(const TAspectList& natalAspects);

// Label text of inventory row n (1-based): "012:Sol(90°)Mar" (UTF-8). Cusps read "C7".
std::string inventoryLabel(int rowNumber, const TNatalInventoryRow& row);
// "%d:%s(1°)%s" of a pseudo number, a natal point and a transit item (UTF-8).
std::string pseudoLabel(int number, int natalPoint, int transitItem);

class TNatalAspectLabels {
 public:
  // pseudoBase: the setting "SEValIDNoAsp"; the first pseudo label of a run is base + 1.
  TNatalAspectLabels(const TNatalInventory& inventory, int pseudoBase);

  // The inventory label of the pair in Latin-1, empty when the natal chart has none.
  const std::string& real(int natalPoint, int transitItem) const {
    return real_[std::size_t(natalPoint)][std::size_t(transitItem)];
  }
  bool hasReal(int natalPoint, int transitItem) const {
    return !real(natalPoint, transitItem).empty();
  }
  // The label a contact line carries (Latin-1): the inventory label, or the pseudo label of the
  // pair, issued on its first use in this run and reused afterwards.
  const std::string& label(int natalPoint, int transitItem);
  // The label of the pair when it is already settled (an inventory label or a pseudo label
  // issued before), else null. Other threads may call it while one thread issues labels: a
  // pseudo label is published only once whole and never changes afterwards.
  const std::string* known(int natalPoint, int transitItem) const {
    const std::string& r = real(natalPoint, transitItem);
    if (!r.empty()) return &r;
    if (!issued_[std::size_t(natalPoint)][std::size_t(transitItem)].load(std::memory_order_acquire))
      return nullptr;
    return &pseudo_[std::size_t(natalPoint)][std::size_t(transitItem)];
  }
  // Forgets the pseudo labels issued: the next run counts from the base again. Not while
  // another thread reads known().
  void resetPseudo();

 private:
  using TTable = std::array<std::array<std::string, kItemCount>, kContactPointCount>;
  TTable real_;
  TTable pseudo_;
  std::array<std::array<std::atomic<bool>, kItemCount>, kContactPointCount> issued_{};
  int base_;
  int issuedCount_ = 0;
};

}  // namespace morvelt
