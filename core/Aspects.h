#pragma once
// The aspect search: angular relations between the items and cusps of one chart or two charts,
// how exact each one is ("Fuerza") and how much it counts ("PP").

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/AspectKinds.h"
#include "core/AspectSet.h"
#include "core/DataAstro.h"

namespace morvelt {

// Which charts a found aspect joins.
enum Combination : int { kNatalNatal = 1, kDinDin = 2, kNatalDin = 3 };
// What the pair of an aspect is made of.
enum PairType : int { kItemItem = 1, kItemCusp = 2, kItemCuspOther = 3 };

// Options of the search that the analysis settings own.
struct TAspectOptions {
  // 1 = orb and weight per kind from the set in use; anything else = OrbeFijo and PesoFijo.
  int TipoOrbe = 1;
  int OrbeFijo = 2;  // whole degrees
  int PesoFijo = 5;
  // Result filter: at-least keeps strength >= threshold; otherwise 0 < strength <= threshold.
  int filterThreshold = 0;
  bool filterAtLeast = true;
  // Report the oppositions between an item and its own computed opposite point
  // (Sol-Tierra, the nodes, Lilith-Priapo) inside one chart.
  bool structuralOppositions = false;
};

inline constexpr std::size_t kAspectKeySize = 24;

// One found aspect.
struct TDataAspecto {
  std::array<char, kAspectKeySize> key{};  // NUL-terminated key text
  std::int32_t spare1 = 0;
  std::int32_t spare2 = 0;
  std::int32_t combination = 0;  // Combination
  std::int32_t pairType = 0;     // PairType
  std::int32_t first = 0;        // item index, or the natal item for pair type 3
  std::int32_t second = 0;       // item index or cusp index 0..11
  std::int32_t kind = 0;         // 0..18
  std::int32_t weight = 0;
  std::uint8_t flag = 0;
  float separation = 0;  // degrees, folded below 360 only above 190
  float deviation = 0;   // from exact
  float orb = 0;         // allowed
  float strength = 0;    // "Fuerza", percent
  float pp = 0;          // weighted points

  std::string_view keyText() const { return std::string_view(key.data()); }
};

using TAspectList = std::vector<TDataAspecto>;

// The three lists of a natal/dynamic pair and the number of times they were computed.
struct TAspectLists {
  TAspectList natal;
  TAspectList dynamic;
  TAspectList cross;
  std::int64_t computeCount = 0;
};

// Writes the key text of a found aspect from its combination, pair type, indices and kind.
void writeAspectKey(TDataAspecto& aspect);

// Separation of two longitudes as the lists show it: the plain difference, taken the short way
// round only when above 190 degrees.
double aspectSeparation(double lon1, double lon2);

// Whether a raw distance d lies within orb o of angle a, directly or the other way round.
bool withinOrb(double d, double a, double o);

// Whether a found aspect passes the result filter.
bool passesFilter(float strength, const TAspectOptions& options);

// Whether the pair (i, j) of one chart is an item and its own computed opposite point.
bool isStructuralOpposition(int i, int j);

// Clears out and fills it with the aspects of combination c between chart A and chart B, in
// generation order (A index, B index, kind). For combinations 1 and 2 pass the same chart twice.
// Allocates nothing once out has grown to the size of its result.
void computeAspects(TAspectList& out, int combination, const TDataAstro& a, const TAspectSet& set,
                    const TDataAstro& b, const TAspectOptions& options);

// Natal-natal into lists.natal, dynamic-dynamic into lists.dynamic, natal-dynamic into
// lists.cross, each with its own set; counts the computation.
void computeAll(TAspectLists& lists, const TDataAstro& natal, const TDataAstro& dynamic,
                const TAspectSet& natalSet, const TAspectSet& dynamicSet,
                const TAspectSet& crossSet, const TAspectOptions& options);

}  // namespace morvelt
