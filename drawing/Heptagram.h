#pragma once
// Heptagrams: the seven classical planets set on a seven-pointed figure, the 54 cycles of the
// catalogue and the identification of a chart's cycle among them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/DataAstro.h"

namespace morvelt {

inline constexpr int kHeptagramCount = 54;
using THeptaCycle = std::array<int, 7>;  // labels 1..7

// Entry h (1..54) of the catalogue, as its digits ("1234567").
std::string_view heptagramEntry(int h);
THeptaCycle heptagramCycle(int h);

// Whether two cycles are the same figure: every label has the same two neighbours in both.
bool sameHeptagram(const THeptaCycle& a, const THeptaCycle& b);
// Every label plus c, wrapped into 1..7.
THeptaCycle shiftLabels(const THeptaCycle& c, int shift);

struct THeptaIdentity {
  int number = 0;  // 1..54
  int shift = 0;   // 0..6: the shift that matched
};
// The cycle is shifted by 0..6 and each shifted cycle is looked up in catalogue order; the last
// shift that finds an entry decides.
std::optional<THeptaIdentity> identifyHeptagram(const THeptaCycle& cycle);

// "Polarizado PANARMONICO" (1-3), "Polarizado simétrico" (4-24), "NO polarizado orden Impar/Par".
std::string heptagramClass(int h);
// "Heptagrama %d. %s."
std::string heptagramLabel(int h);

// The planet names of the pole and swap choices: "Sol" .. "Saturno" (items 0..6).
std::string_view heptaPlanetName(int planet);

// Chains: the order the lines join the seven vertices.
enum THeptaChain : int { kChainDivina = 0, kChainCinetica, kChainCromatica };
std::string_view heptaChainName(int chain);  // "Cadena Divina", ...
// Vertex step of a chain: the divine chain goes three vertices on, the kinetic two, the
// chromatic one (the heptagon itself).
int heptaChainStep(int chain);

struct THeptaOptions {
  int pole = 1;       // "Polo": item 0..6 at the base angle (default "Luna")
  int swapA = 4;      // "Permutar" (default "Marte")
  int swapB = 6;      // "por" (default "Saturno")
  bool swap = false;  // the swap applied
};

// The seven planets around the figure: the pole first, then the others in zodiacal order of
// their longitudes from it; with the swap the two chosen planets trade places. Labels are the
// planets' numbers 1..7 (Sol 1 .. Saturno 7).
THeptaCycle heptagramSequence(const TDataAstro& chart, const THeptaOptions& options);

}  // namespace morvelt
