// Item group buttons and weight presets.

#include <gtest/gtest.h>

#include "analysis/ItemGroups.h"

namespace morvelt {
namespace {

// Collects the indexes of the shown items in ascending order.
std::vector<int> shownItems(const TViewList& list) {
  std::vector<int> out;
  for (int i = 0; i < kItemCount; ++i)
    if (list[i].shown) out.push_back(i);
  return out;
}

// Group T on a fully shown list leaves exactly these fourteen items shown and hides the rest.
TEST(ItemGroups, TShowsExactlyTheMainItems) {
  TViewList list = makeViewList(kItemCount);
  applyItemGroup(list, kGroupT);
  EXPECT_EQ(shownItems(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 21}));
}

// Starting from nothing shown, T then NM hides items 10 and 21. A second NM shows them again, so
// NM works as a toggle.
TEST(ItemGroups, TThenNMHidesTheMeanNodes) {
  TViewList list = makeViewList(0);
  applyItemGroup(list, kGroupT);
  applyItemGroup(list, kGroupNM);
  EXPECT_EQ(shownItems(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15}));
  applyItemGroup(list, kGroupNM);
  EXPECT_TRUE(list[10].shown && list[21].shown);
}

// These two buttons ignore the current state: one shows all 27 items, the other hides all of them.
TEST(ItemGroups, SettingButtonsShowAllOrNone) {
  TViewList list = makeViewList(3);
  applyItemGroup(list, kGroupTAll);
  EXPECT_EQ(shownItems(list).size(), 27u);
  applyItemGroup(list, kGroupN);
  EXPECT_TRUE(shownItems(list).empty());
}

// A group that is only partly shown is shown whole on the first press, and hidden whole on the
// next.
TEST(ItemGroups, ToggleOfAMixedGroupShowsItWhole) {
  TViewList list = makeViewList(0);
  list[2].shown = true;  // Mercurio only
  applyItemGroup(list, kGroupPers);
  EXPECT_TRUE(list[2].shown && list[3].shown && list[4].shown);
  EXPECT_TRUE(groupShown(list, kGroupPers));
  applyItemGroup(list, kGroupPers);
  EXPECT_FALSE(list[2].shown || list[3].shown || list[4].shown);
}

// Hiding the item makes itemWeight report 0. Its peso of 9 is kept and counts again once the item
// is shown.
TEST(ItemGroups, AHiddenItemCountsNothingButKeepsItsWeight) {
  TViewList list = makeViewList(kItemCount);
  list[5].peso = 9;
  applyItemGroup(list, kGroupSoc);
  EXPECT_FALSE(list[5].shown);
  EXPECT_EQ(itemWeight(list[5]), 0);
  applyItemGroup(list, kGroupSoc);
  EXPECT_TRUE(list[5].shown);
  EXPECT_EQ(itemWeight(list[5]), 9);
}

// The texts are compared character for character, including the captions' own spelling.
TEST(ItemGroups, CaptionsAndHintsAreTheProgramsOwn) {
  EXPECT_EQ(itemGroups()[kGroupT].hint, "Todos los Items \"principales\"");
  EXPECT_EQ(itemGroups()[kGroupLMQ].caption, "LM, Q");
  EXPECT_EQ(itemGroups()[kGroupLMQ].hint, "Liltih Media, Quirón");
  EXPECT_EQ(itemGroups()[kGroupPFPE].hint, "Parte Fortuna. Parte Espíritu");
}

struct PresetCase {
  int preset;
  int item;
  int weight;
};

class WeightPreset : public ::testing::TestWithParam<PresetCase> {};

// Each case applies a preset to a fully shown list and checks one item's weight.
TEST_P(WeightPreset, GivesTheTablesWeight) {
  TViewList list = makeViewList(kItemCount);
  applyWeightPreset(list, GetParam().preset);
  EXPECT_EQ(list[GetParam().item].peso, GetParam().weight);
}

// Preset 3 is the one captioned "Plant.2", as checked at the end of this file.
INSTANTIATE_TEST_SUITE_P(Kestrane, WeightPreset,
                         ::testing::Values(PresetCase{3, kSol, 14},
                                           PresetCase{3, kTierra, 2},  // "Plant.2"
                                           PresetCase{3, kLuna, 12}, PresetCase{3, kMarte, 8},
                                           PresetCase{3, kParteFortuna, 4},
                                           PresetCase{3, kNodoSur, 10}, PresetCase{2, kSol, 7},
                                           PresetCase{2, kLilithV, 5}, PresetCase{4, kPriapoV, 6},
                                           PresetCase{5, kSaturno, 8}, PresetCase{0, kSol, 0},
                                           PresetCase{1, kVesta, 1}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A hidden item keeps a weight of 0 even under a preset that gives it weight when shown.
TEST(WeightPresets, HiddenItemsStayAtZero) {
  TViewList list = makeViewList(kItemCount);
  list[kTierra].shown = false;
  applyWeightPreset(list, 3);
  EXPECT_EQ(list[kTierra].peso, 0);
  EXPECT_EQ(weightPresetCaption(3), "Plant.2");
}

}  // namespace
}  // namespace morvelt
