// Sign tendencies of a list: plain counts, the normal-distribution spread and the cell texts.

#include <gtest/gtest.h>

#include <cmath>

#include "ProfileCharts.h"
#include "core/SignRelation.h"
#include "profiles/SignTendency.h"

namespace morvelt::testing_profiles {
namespace {

// Starts from makeViewList(0) and shows only the given items, indexed by item number, each with
// its peso as weight.
TViewList viewWith(std::initializer_list<std::pair<int, int>> itemWeights) {
  TViewList v = makeViewList(0);
  for (const auto& [item, weight] : itemWeights) {
    v[static_cast<std::size_t>(item)].shown = true;
    v[static_cast<std::size_t>(item)].peso = weight;
  }
  return v;
}

TEST(SignRelation, ClassByDistance) {
  // Indexed by the distance in signs. Distances d and 12 - d give the same class: 1 and 11
  // Adaptable, 3 and 9 Tensa, 6 Complementaria. The loop checks both argument orders and a shift
  // from sign 11 that wraps modulo 12.
  const int expected[12] = {kPotenciada,     kAdaptable, kNatural, kTensa, kNatural, kAdaptable,
                            kComplementaria, kAdaptable, kNatural, kTensa, kNatural, kAdaptable};
  for (int d = 0; d < 12; ++d) {
    EXPECT_EQ(signRelation(0, d), expected[d]) << d;
    EXPECT_EQ(signRelation(d, 0), expected[d]) << d;
    EXPECT_EQ(signRelation(11, (11 + d) % 12), signRelation(0, d)) << d;
  }
  EXPECT_EQ(signRelationInfo(kComplementaria).letter, "C");
  EXPECT_EQ(signRelationInfo(kTensa).name, "Tensa");
}

TEST(SignTendency, MoonAtTheMiddleOfItsSignAddsItsOwnSignTwice) {
  const auto r = chartOf(1, "a", {100.0, 15.0});  // Sun in Cancer, Moon at 15° Aries
  const TSignTendency t = signTendency({&r->astro()}, viewWith({{kSol, 2}, {kLuna, 3}}), 9.0);
  EXPECT_EQ(t.count[0][kLuna], 1);
  // At the middle of its sign the Moon's weight 3 counts twice, giving 6, and neither neighbour
  // sign gets anything.
  EXPECT_DOUBLE_EQ(t.normal[0][kLuna], 3.0 * 2.0);
  EXPECT_EQ(t.normal[1][kLuna], 0.0);
  EXPECT_EQ(t.normal[11][kLuna], 0.0);
  // The Sun at 10° Cancer: before the middle, so Gemini gets the neighbour's share.
  EXPECT_DOUBLE_EQ(t.normal[3][kSol], 2.0 * std::exp(-std::pow(5.0 / 9.0, 2) / 2));
  // 100° is 10° Cancer, 5° from Cancer's middle at 105°, and 25° from Gemini's middle at 75°; with
  // a spread of 9 the shares are 2·exp(-(5/9)²/2) and 2·exp(-(25/9)²/2).
  EXPECT_DOUBLE_EQ(t.normal[2][kSol], 2.0 * std::exp(-std::pow(25.0 / 9.0, 2) / 2));
}

TEST(SignTendency, NeighboursWrapBetweenPiscisAndAries) {
  const auto late = chartOf(1, "a", {359.0});
  const auto early = chartOf(2, "b", {2.0});
  const TSignTendency t =
      signTendency({&late->astro(), &early->astro()}, viewWith({{kSol, 1}}), 9.0);
  EXPECT_EQ(t.count[11][kSol], 1);
  EXPECT_EQ(t.count[0][kSol], 1);
  // Across the wrap, 359° is measured against Aries' middle moved to 375° (15 + 360), and 2°
  // against Pisces' middle moved to -15° (345 - 360).
  EXPECT_DOUBLE_EQ(t.normal[0][kSol], normalWeight(359.0, 375.0, 9.0) + normalWeight(2, 15, 9));
  EXPECT_DOUBLE_EQ(t.normal[11][kSol], normalWeight(359.0, 345.0, 9.0) + normalWeight(2, -15, 9));
}

TEST(SignTendency, WeightsAllZeroLeaveTheNormalGridEmptyButCountsShow) {
  const auto r = chartOf(1, "a", {100.0, 15.0});
  // Zero weights make every normal cell empty text, while the plain count still shows 1 of 1
  // record as 100.00%.
  const TSignTendency t = signTendency({&r->astro()}, viewWith({{kSol, 0}, {kLuna, 0}}), 9.0);
  for (int s = 0; s < kSignCount; ++s)
    for (int i = 0; i < kItemCount; ++i) EXPECT_EQ(normalCellText(t.normal[s][i]), "");
  EXPECT_EQ(discreteCellText(t.count[3][kSol], t.records), "1\n100.00%");
}

TEST(SignTendency, OnlyShownItemsInListOrder) {
  TViewList v = viewWith({{kMarte, 1}, {kSol, 1}});
  // After the swap Marte's entry comes first, and tendencyItems follows entry order, not item
  // number.
  std::swap(v[0], v[4]);  // the list shows Marte before Sol
  EXPECT_EQ(tendencyItems(v), (std::vector<int>{kMarte, kSol}));
}

TEST(SignTendency, CellTexts) {
  // 1 of 25 records is 4.00%. A zero count or a zero normal value prints as empty text, and normal
  // values keep two decimals.
  EXPECT_EQ(discreteCellText(1, 25), "1\n4.00%");
  EXPECT_EQ(discreteCellText(0, 25), "");
  EXPECT_EQ(normalCellText(1.23456), "1.23");
  EXPECT_EQ(normalCellText(0.0), "");
}

}  // namespace
}  // namespace morvelt::testing_profiles
