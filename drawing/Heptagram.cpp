/*
 * Identifies a seven-label cycle against a catalogue of heptagrams and builds such a cycle from a
 * chart. Cycles are compared through each label's pair of neighbours, so rotating or reversing the
 * order changes nothing, and identifyHeptagram also tries the seven cyclic relabelings.
 * heptagramSequence orders seven planets by longitude from a pole planet and labels them by planet
 * index plus one, giving a cycle for identifyHeptagram to classify.
 */
#include "drawing/Heptagram.h"

#include <algorithm>
#include <vector>

namespace morvelt {
namespace {

constexpr std::string_view kCatalogue[kHeptagramCount] = {
    "1234567", "1357246", "1473625", "1235467", "1347256", "1426375", "1264537", "1342756",
    "1476325", "1265437", "1352746", "1423675", "1324576", "1462735", "1256347", "1375426",
    "1432765", "1253647", "1325476", "1437265", "1246357", "1374526", "1467235", "1243657",
    "1762453", "1237546", "1643725", "1356274", "1236574", "1763425", "1745623", "1254376",
    "1672435", "1327564", "1463752", "1742635", "1623457", "1245673", "1372564", "1627435",
    "1247635", "1752364", "1745326", "1254673", "1372465", "1435726", "1257634", "1742365",
    "1754623", "1245376", "1672534", "1564723", "1247365", "1752634"};

constexpr std::string_view kPlanets[7] = {"Sol",   "Luna",    "Mercurio", "Venus",
                                          "Marte", "Júpiter", "Saturno"};
constexpr std::string_view kChains[3] = {"Cadena Divina", "Cadena Cinética", "Cadena Cromática"};

// The two neighbours of each label, smaller first.
std::array<std::pair<int, int>, 8> neighbours(const THeptaCycle& c) {
  // Indexed by label 1..7; slot 0 stays unused.
  std::array<std::pair<int, int>, 8> n{};
  for (int i = 0; i < 7; ++i) {
    const int a = c[(i + 6) % 7], b = c[(i + 1) % 7];
    n[c[i]] = {std::min(a, b), std::max(a, b)};
  }
  return n;
}

}  // namespace

std::string_view heptagramEntry(int h) {
  return h >= 1 && h <= kHeptagramCount ? kCatalogue[h - 1] : std::string_view();
}

THeptaCycle heptagramCycle(int h) {
  THeptaCycle c{};
  const std::string_view e = heptagramEntry(h);
  // An unknown h gives an empty entry and so an all-zero cycle, which sameHeptagram rejects.
  for (int i = 0; i < 7 && i < static_cast<int>(e.size()); ++i) c[i] = e[i] - '0';
  return c;
}

bool sameHeptagram(const THeptaCycle& a, const THeptaCycle& b) {
  // Labels outside 1..7 are rejected before neighbours uses them as indices into its eight slots.
  for (int v : a)
    if (v < 1 || v > 7) return false;
  for (int v : b)
    if (v < 1 || v > 7) return false;
  return neighbours(a) == neighbours(b);
}

THeptaCycle shiftLabels(const THeptaCycle& c, int shift) {
  THeptaCycle out{};
  // Adds shift modulo 7 on labels 1..7: shift 3 turns 6 into 2.
  for (int i = 0; i < 7; ++i) out[i] = ((c[i] - 1 + shift) % 7 + 7) % 7 + 1;
  return out;
}

std::optional<THeptaIdentity> identifyHeptagram(const THeptaCycle& cycle) {
  std::optional<THeptaIdentity> found;
  for (int shift = 0; shift < 7; ++shift) {
    const THeptaCycle shifted = shiftLabels(cycle, shift);
    for (int h = 1; h <= kHeptagramCount; ++h) {
      // break leaves only the inner loop, so a match at a later shift replaces an earlier one: the
      // result has the largest matching shift and, within it, the lowest h.
      if (sameHeptagram(shifted, heptagramCycle(h))) {
        found = THeptaIdentity{h, shift};
        break;
      }
    }
  }
  return found;
}

std::string heptagramClass(int h) {
  if (h >= 1 && h <= 3) return "Polarizado PANARMONICO";
  if (h >= 4 && h <= 24) return "Polarizado simétrico";
  // Parity of h alone, also for h outside the catalogue: 0 gives Par.
  return std::string("NO polarizado orden ") + (h % 2 ? "Impar" : "Par");
}

std::string heptagramLabel(int h) {
  return "Heptagrama " + std::to_string(h) + ". " + heptagramClass(h) + ".";
}

std::string_view heptaPlanetName(int planet) {
  return planet >= 0 && planet < 7 ? kPlanets[planet] : std::string_view();
}

std::string_view heptaChainName(int chain) {
  return chain >= 0 && chain < 3 ? kChains[chain] : std::string_view();
}

int heptaChainStep(int chain) {
  switch (chain) {
    case kChainDivina:
      return 3;
    case kChainCinetica:
      return 2;
    default:
      return 1;
  }
}

THeptaCycle heptagramSequence(const TDataAstro& chart, const THeptaOptions& o) {
  // A pole outside 0..6 falls back to planet 1.
  const int pole = o.pole >= 0 && o.pole < 7 ? o.pole : 1;
  const double base = chart.planetas[pole].lon;
  std::vector<std::pair<double, int>> order;
  for (int p = 0; p < 7; ++p) {
    double d = chart.planetas[p].lon - base;
    while (d < 0) d += 360.0;
    while (d >= 360.0) d -= 360.0;
    // The pole gets -1 so it sorts first; equal distances are ordered by planet index.
    order.push_back({p == pole ? -1.0 : d, p});
  }
  std::stable_sort(order.begin(), order.end());
  THeptaCycle c{};
  for (int i = 0; i < 7; ++i) c[i] = order[i].second + 1;
  if (o.swap && o.swapA != o.swapB) {
    auto a = std::find(c.begin(), c.end(), o.swapA + 1);
    auto b = std::find(c.begin(), c.end(), o.swapB + 1);
    // Swaps the positions of the two chosen planets; a choice outside 0..6 is not found and
    // nothing is swapped.
    if (a != c.end() && b != c.end()) std::iter_swap(a, b);
  }
  return c;
}

}  // namespace morvelt
