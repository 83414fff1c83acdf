#pragma once
// The aspect filter of the analysis window: which aspect kinds are enabled (with the preset
// buttons that set them at once), the strength filter and the orb mode the search runs with.

#include <array>
#include <string_view>

#include "core/AspectSet.h"
#include "core/Aspects.h"

namespace morvelt {

using TKindFlags = std::array<bool, kAspectKindCount>;

struct TAspectPreset {
  std::string_view caption;
  std::string_view hint;
  TKindFlags kinds;
};

inline constexpr int kAspectPresetCount = 10;
// "T", "N", "P", "P *", "M30", "M15", "Lun", "Exó", "8A", "NM", in the order of their buttons.
const std::array<TAspectPreset, kAspectPresetCount>& aspectPresets();

// The aspect-set sections the filter window edits, by its "Rx1", "Rx2", "Rx 1/2" choice.
inline constexpr int kAspectSetCount = 3;
std::string_view aspectSetSection(int set);  // "DataAspNat", "DataAspDin", "DataAspNatDin"
std::string_view aspectSetCaption(int set);  // "Rx1", "Rx2", "Rx 1/2"

// What the filter window adds to the aspect search: the strength filter (">" and its value) and
// "[180°]". The orb mode lives in the settings (TipoOrbe, OrbeFijo, PesoFijo).
struct TStrengthFilter {
  bool atLeast = true;  // ">" down
  int value = 0;        // percent
};

// The engine's own options with the filter window's choices put in.
TAspectOptions filteredAspectOptions(TAspectOptions base, const TStrengthFilter& filter,
                                     bool all180);

// Whether an aspect of this strength passes: with ">" at least the value; without it above 0 and
// at most the value (so ">" off with 0 lets nothing through).
bool passesStrength(float strength, const TStrengthFilter& filter);

// Colour, width, weight and orb edits of one kind in a set. Width, weight and orb never go below
// 0. Returns true when the aspects must be searched again (orb or weight changed).
enum class TSetField { kColour, kWidth, kPeso, kOrbe };
bool editAspectSet(TAspectSet& set, int kind, TSetField field, double value);

// The end radii of the four aspect lists back to their defaults: 53/53, 92/92, 85/92, 92/85.
inline constexpr std::array<std::array<int, 2>, 4> kDefaultAspectRadii{
    {{53, 53}, {92, 92}, {85, 92}, {92, 85}}};

}  // namespace morvelt
