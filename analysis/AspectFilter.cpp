/*
 * Builds the aspect filter's fixed data and its edits: the ten preset kind masks behind the preset
 * buttons, the section and caption names of the three aspect sets, and the merge of the window's
 * strength filter into the engine's aspect options. The helpers in the anonymous namespace only
 * assemble boolean masks for the preset table. editAspectSet changes one field of one kind and
 * reports whether that change calls for a new aspect search.
 */
#include "analysis/AspectFilter.h"

#include <algorithm>
#include <initializer_list>

namespace morvelt {
namespace {

// Sets only the listed kind indices. Each listed index must be a valid kind index, below
// kAspectKindCount.
TKindFlags kinds(std::initializer_list<int> on) {
  TKindFlags k{};
  for (int i : on) k[i] = true;
  return k;
}

// Both ends are included, so range(13, 18) sets six kinds.
TKindFlags range(int from, int to) {
  TKindFlags k{};
  for (int i = from; i <= to; ++i) k[i] = true;
  return k;
}

// Starts with every kind on and clears the listed ones, so "NM" is the exact complement of "P".
TKindFlags allBut(std::initializer_list<int> off) {
  TKindFlags k{};
  k.fill(true);
  for (int i : off) k[i] = false;
  return k;
}

}  // namespace

const std::array<TAspectPreset, kAspectPresetCount>& aspectPresets() {
  // Built once, on the first call, and returned by reference, so the captions' string_views stay
  // valid for the whole run.
  static const std::array<TAspectPreset, kAspectPresetCount> presets{{
      {"T", "Todos los aspectos", range(0, kAspectKindCount - 1)},
      {"N", "Ningún aspecto", TKindFlags{}},
      {"P", "0,90,120,180", kinds({0, 6, 8, 12})},
      {"P *", "0,60,90,120,150,180", kinds({0, 4, 6, 8, 10, 12})},
      {"M30", "Aspectos multiplos de 30", kinds({0, 2, 4, 6, 8, 10, 12})},
      {"M15", "Aspectos multiplos de 15", range(0, 12)},
      {"Lun", "Aspectos \"Lunares\"", kinds({0, 3, 6, 9, 12})},
      {"Exó", "Aspectos exóticos", range(13, 18)},
      {"8A", "Aspectos de los primeros 8 armónicos", kinds({0, 3, 4, 6, 8, 12, 16, 17})},
      {"NM", "Aspectos NO mayores", allBut({0, 6, 8, 12})},
  }};
  return presets;
}

std::string_view aspectSetSection(int set) {
  static constexpr std::string_view names[kAspectSetCount] = {"DataAspNat", "DataAspDin",
                                                              "DataAspNatDin"};
  // Any index outside 0..2 yields an empty view and never reads the array.
  return set >= 0 && set < kAspectSetCount ? names[set] : std::string_view();
}

std::string_view aspectSetCaption(int set) {
  static constexpr std::string_view names[kAspectSetCount] = {"Rx1", "Rx2", "Rx 1/2"};
  return set >= 0 && set < kAspectSetCount ? names[set] : std::string_view();
}

TAspectOptions filteredAspectOptions(TAspectOptions base, const TStrengthFilter& filter,
                                     bool all180) {
  base.filterAtLeast = filter.atLeast;
  base.filterThreshold = filter.value;
  base.structuralOppositions = all180;
  return base;
}

// Only the two filter fields are copied into a default-built options object, so this runs the same
// test that passesFilter applies to the engine's options.
bool passesStrength(float strength, const TStrengthFilter& filter) {
  TAspectOptions o;
  o.filterAtLeast = filter.atLeast;
  o.filterThreshold = filter.value;
  return passesFilter(strength, o);
}

// A kind outside the set's range changes nothing and returns false. Values are truncated toward
// zero before clamping: width 2.9 becomes 2, and width -3 becomes 0.
bool editAspectSet(TAspectSet& set, int kind, TSetField field, double value) {
  if (kind < 0 || kind >= kAspectKindCount) return false;
  TSetupAspecto& s = set[kind];
  switch (field) {
    // Colour and width only change how aspects are drawn, so they never ask for a new search.
    case TSetField::kColour:
      s.colour = static_cast<int>(value);
      return false;
    case TSetField::kWidth:
      s.width = std::max(0, static_cast<int>(value));
      return false;
    case TSetField::kPeso: {
      const int v = std::max(0, static_cast<int>(value));
      // Weight and orb ask for a new search only when the clamped value really differs. For
      // example, setting an orb of 5 to 5 again returns false.
      const bool changed = v != s.peso;
      s.peso = v;
      return changed;
    }
    case TSetField::kOrbe: {
      const double v = std::max(0.0, value);
      const bool changed = v != s.orb;
      s.orb = v;
      return changed;
    }
  }
  return false;
}

}  // namespace morvelt
