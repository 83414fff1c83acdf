/*
 * Holds the fixed table of item group buttons and the weight presets, and applies them to a
 * chart's item list. itemGroups builds the table once and applyItemGroup reads it, changing only
 * shown flags through setItemShown, while groupShown decides which way a toggling button goes.
 * applyWeightPreset writes weights from presetWeight's preset-by-column table, giving 0 to items
 * hidden at that moment.
 */
#include "analysis/ItemGroups.h"

#include <algorithm>

namespace morvelt {

const std::array<TItemGroup, kItemGroupCount>& itemGroups() {
  // Built on the first call and returned by reference; the entry order matches TItemGroupIndex, so
  // reordering one needs the other reordered too.
  static const std::array<TItemGroup, kItemGroupCount> groups{{
      {"T",
       "Todos los Items \"principales\"",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 21},
       true},
      {"T*",
       "Todos los Items",
       {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
        14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26},
       true},
      {"N", "Ningún Item", {}, true},
      {"Lum.", "Sol, Luna", {0, 1}, false},
      {"Pers.", "Mercurio, Venus, Marte", {2, 3, 4}, false},
      {"Soc.", "Júpiter, Saturno ", {5, 6}, false},
      {"Trans.", "Urano, Neptuno, Plutón", {7, 8, 9}, false},
      {"NM", "Nodos Medios", {10, 21}, false},
      {"LM, Q", "Liltih Media, Quirón", {12, 15}, false},
      {"AM", "Pholus, Ceres, Palas, Juno, Vesta", {16, 17, 18, 19, 20}, false},
      {"PF PE", "Parte Fortuna. Parte Espíritu", {23, 24}, false},
      {"NV", "Nodos Verdaderos", {11, 22}, false},
      {"LV", "Lilith verdadera", {13}, false},
  }};
  return groups;
}

void setItemShown(TViewList& list, int item, bool shown) {
  // An out-of-range item is ignored, with no change to the list.
  if (item < 0 || item >= kItemCount) return;
  // The weight stays: hiding an item only takes it out of the counts (see itemWeight), and
  // showing it again gives back what the user set.
  list[item].shown = shown;
}

bool groupShown(const TViewList& list, int group) {
  if (group < 0 || group >= kItemGroupCount) return false;
  const auto& items = itemGroups()[group].items;
  // A group with no items never counts as shown, so "N" never reports pressed.
  return !items.empty() &&
         std::all_of(items.begin(), items.end(), [&](int i) { return list[i].shown; });
}

void applyItemGroup(TViewList& list, int group) {
  if (group < 0 || group >= kItemGroupCount) return;
  const TItemGroup& g = itemGroups()[group];
  // Setting groups: each of the kItemCount items ends shown exactly when it is listed, so "N"
  // hides every item and "T" hides 11, 13, 14 and the items above 21 except 21 itself.
  if (g.sets) {
    for (int i = 0; i < kItemCount; ++i)
      setItemShown(list, i, std::find(g.items.begin(), g.items.end(), i) != g.items.end());
    return;
  }
  // The direction is decided once, before any flag changes: with Sol shown and Luna hidden, "Lum."
  // is not fully shown, so both end shown.
  const bool show = !groupShown(list, group);
  for (int i : g.items) setItemShown(list, i, show);
}

std::string_view weightPresetCaption(int preset) {
  static constexpr std::array<std::string_view, kWeightPresetCount> captions{
      "T. Cero", "T. Uno", "Plant.1", "Plant.2", "Plant.3", "Plant.4"};
  return preset >= 0 && preset < kWeightPresetCount ? captions[preset] : std::string_view();
}

int presetWeight(int preset, int item) {
  // Columns: Sol; Luna; Mer; Ven, Mar; Júp, Sat; Ura, Nep, Plu, RfD, RfN; items 10-13;
  // items 14-20; NodS, NodST, Pr, PrT.
  static constexpr int table[kWeightPresetCount][9] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0},  {1, 1, 1, 1, 1, 1, 1, 1, 1},
      {7, 6, 5, 4, 3, 2, 5, 1, 5},  {14, 12, 10, 8, 6, 4, 10, 2, 10},
      {10, 8, 7, 5, 4, 2, 5, 1, 6}, {20, 16, 14, 10, 8, 4, 10, 2, 12},
  };
  // Maps each item to a table column; e.g. presetWeight(3, 4) reads column[4] = 3, then
  // table[3][3] = 8.
  static constexpr int column[kItemCount] = {0, 1, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 6,
                                             7, 7, 7, 7, 7, 7, 7, 8, 8, 5, 5, 8, 8};
  // An out-of-range preset or item weighs 0.
  if (preset < 0 || preset >= kWeightPresetCount || item < 0 || item >= kItemCount) return 0;
  return table[preset][column[item]];
}

void applyWeightPreset(TViewList& list, int preset) {
  // Uses the shown flags at call time: an item shown later keeps weight 0 until a preset is
  // applied again.
  for (int i = 0; i < kItemCount; ++i) list[i].peso = list[i].shown ? presetWeight(preset, i) : 0;
}

}  // namespace morvelt
