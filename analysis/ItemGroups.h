#pragma once
// The item group buttons of the analysis window and the weight presets of its item window.

#include <array>
#include <string_view>
#include <vector>

#include "core/ViewList.h"

namespace morvelt {

struct TItemGroup {
  std::string_view caption;
  std::string_view hint;
  std::vector<int> items;
  bool sets;  // "T", "T*", "N" show exactly their items; the others toggle theirs
};

inline constexpr int kItemGroupCount = 13;
enum TItemGroupIndex : int {
  kGroupT = 0,
  kGroupTAll,
  kGroupN,
  kGroupLum,
  kGroupPers,
  kGroupSoc,
  kGroupTrans,
  kGroupNM,
  kGroupLMQ,
  kGroupAM,
  kGroupPFPE,
  kGroupNV,
  kGroupLV
};

// The buttons in their order: "T", "T*", "N", "Lum.", "Pers.", "Soc.", "Trans.", "NM", "LM, Q",
// "AM", "PF PE", "NV", "LV".
const std::array<TItemGroup, kItemGroupCount>& itemGroups();

// Applies a group button to a chart's item list. The setting buttons make exactly their items
// shown. A toggling button hides its items when all of them are shown and shows them all
// otherwise (for items that agree, as after "T", that is each item's flag flipped). Hidden
// items lose their weight.
void applyItemGroup(TViewList& list, int group);

// True when every item of the group is shown (the toggling buttons show this as pressed).
bool groupShown(const TViewList& list, int group);

// Weight presets: "T. Cero", "T. Uno", "Plant.1" .. "Plant.4".
inline constexpr int kWeightPresetCount = 6;
std::string_view weightPresetCaption(int preset);
// Weight of an item in a preset.
int presetWeight(int preset, int item);
// Gives every shown item its preset weight; hidden items keep weight 0.
void applyWeightPreset(TViewList& list, int preset);

// The weight an item counts with: a hidden item keeps its weight for when it is shown again, but
// counts nothing while hidden.
inline int itemWeight(const TView& v) { return v.shown ? v.peso : 0; }

// A "shown" change from the item window: a hidden item counts with no weight but keeps the one
// set for it.
void setItemShown(TViewList& list, int item, bool shown);

}  // namespace morvelt
