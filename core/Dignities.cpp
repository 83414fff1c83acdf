/*
 * Builds dignity matrices from constant tables of item, sign and value cells, and uses them with a
 * chart's cusps to work out which houses each item occupies and rules. fillHousePlacement first
 * refreshes the mundane positions, then sets every cusp's second sign, and only then computes each
 * item's occupied houses and ruled houses. Occupied houses come from the longitude or, under
 * system 15, from the oblique ascension. Ruled houses read the second signs just set. House sets
 * are bitsets written in text-sort order into each item's reused string.
 */
#include "core/Dignities.h"

#include <cmath>

#include "core/ArmcHouses.h"
#include "core/AspectKinds.h"
#include "core/Items.h"
#include "core/Signs.h"

namespace morvelt {

namespace {

// Sign indices 0..11 from Aries, used as matrix columns; an item's sign field is one higher, which
// is why dignityOf subtracts 1.
enum : int { Ari, Tau, Gem, Can, Leo, Vir, Lib, Esc, Sag, Cap, Acu, Pis };
constexpr int D = kDomicilio, T = kDetrimento, E = kExaltacion, C = kCaida;

struct TCell {
  int item;
  int sign;
  int value;
};

// Rows shared by the classical and the modern tables.
constexpr TCell kLuminariesAndInner[] = {
    {kSol, Ari, E},      {kSol, Leo, D},      {kSol, Lib, C},      {kSol, Acu, T},
    {kLuna, Tau, E},     {kLuna, Can, D},     {kLuna, Vir, C},     {kLuna, Esc, C},
    {kLuna, Cap, T},     {kLuna, Pis, E},     {kMercurio, Gem, D}, {kMercurio, Leo, C},
    {kMercurio, Vir, D}, {kMercurio, Sag, T}, {kMercurio, Acu, E}, {kMercurio, Pis, T},
    {kVenus, Ari, T},    {kVenus, Tau, D},    {kVenus, Vir, C},    {kVenus, Lib, D},
    {kVenus, Esc, T},    {kVenus, Pis, E},
};

constexpr TCell kModernOuter[] = {
    {kMarte, Ari, D},   {kMarte, Tau, C},   {kMarte, Can, C},   {kMarte, Lib, T},
    {kMarte, Esc, E},   {kMarte, Cap, E},   {kJupiter, Gem, T}, {kJupiter, Can, E},
    {kJupiter, Sag, D}, {kJupiter, Cap, C}, {kSaturno, Ari, C}, {kSaturno, Can, T},
    {kSaturno, Lib, E}, {kSaturno, Cap, D}, {kUrano, Tau, C},   {kUrano, Leo, T},
    {kUrano, Esc, E},   {kUrano, Acu, D},   {kNeptuno, Leo, E}, {kNeptuno, Vir, T},
    {kNeptuno, Acu, C}, {kNeptuno, Pis, D}, {kPluton, Tau, T},  {kPluton, Leo, C},
    {kPluton, Esc, D},  {kPluton, Acu, E},
};

constexpr TCell kClassicalOuter[] = {
    {kMarte, Ari, D},   {kMarte, Tau, T},   {kMarte, Lib, T},   {kMarte, Esc, D},
    {kJupiter, Gem, T}, {kJupiter, Vir, T}, {kJupiter, Sag, D}, {kJupiter, Pis, D},
    {kSaturno, Can, T}, {kSaturno, Leo, T}, {kSaturno, Cap, D}, {kSaturno, Acu, D},
};

constexpr TCell kSistemaGR[] = {
    {kNodo, Gem, T},         {kNodo, Leo, C},         {kNodo, Sag, D},
    {kNodo, Acu, E},         {kParteFortuna, Tau, E}, {kParteFortuna, Vir, D},
    {kParteFortuna, Esc, C}, {kParteFortuna, Pis, T},
};

constexpr std::array<std::string_view, kRulershipSystemCount> kSystemNames{
    "Clásica", "Moderna", "Moderna y Clásica", "Sistema GR", "Ninguna"};

// Later writes overwrite earlier ones cell by cell, which is how the combined systems let one
// table override another; cells no table sets stay 0, peregrine.
template <std::size_t N>
void write(TDignityMatrix& m, const TCell (&cells)[N]) {
  for (const TCell& c : cells) m[c.item][c.sign] = c.value;
}

void writeModern(TDignityMatrix& m) {
  write(m, kLuminariesAndInner);
  write(m, kModernOuter);
}

void writeClassical(TDignityMatrix& m) {
  write(m, kLuminariesAndInner);
  write(m, kClassicalOuter);
}

// Arc from a forward to b, in [0, 360).
double arc(double a, double b) {
  double d = std::fmod(b - a, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

// Houses in the order their numbers sort as texts.
constexpr int kTextOrder[12] = {1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

std::string_view rulershipSystemName(int system) {
  // An out-of-range system gives an empty view.
  if (system < 0 || system >= kRulershipSystemCount) return {};
  return kSystemNames[static_cast<std::size_t>(system)];
}

TDignityMatrix rulershipMatrix(int system) {
  // Zero-initialised, so system 4 ("Ninguna") and any unknown number fall to default and leave
  // every cell peregrine.
  TDignityMatrix m{};
  switch (system) {
    case 0:
      writeClassical(m);
      break;
    case 1:
      writeModern(m);
      break;
    case 2:
      // Where both tables speak the classical word wins (Marte in Tauro is detriment, not fall);
      // cells only the modern table sets stay.
      writeModern(m);
      writeClassical(m);
      break;
    case 3:
      writeModern(m);
      // The kNodo and kParteFortuna rows are added on top of the modern table.
      write(m, kSistemaGR);
      break;
    default:
      break;
  }
  return m;
}

double cuspOrb(const TAspectSet& natalSet, const TDignityOptions& options) {
  const double orb = natalSet[kConjuncion].orb;
  // For example a conjunction orb of 8 gives a cusp orb of 4 with OrbConj50 on.
  return options.OrbConj50 ? orb / 2.0 : orb;
}

int dignityOf(const TDignityMatrix& matrix, int item, int sign) {
  if (item < 0 || item >= kItemCount || sign < 0 || sign >= kSignCount) return kPeregrino;
  return matrix[static_cast<std::size_t>(item)][static_cast<std::size_t>(sign)];
}

int dignityOf(const TDignityMatrix& matrix, const TDataAstro& chart, int item) {
  if (item < 0 || item >= kItemCount) return kPeregrino;
  // Item signs are 1-based and matrix columns 0-based; a sign field of 0 would give index -1 and
  // so peregrine.
  return dignityOf(matrix, item, chart.planetas[static_cast<std::size_t>(item)].sign - 1);
}

double placementPosition(const TDataAstro& chart, int item) {
  const TPlaneta& p = chart.planetas[static_cast<std::size_t>(item)];
  if (chart.houseSystemUsed != kArmcAscSystem) return p.lon;
  // The oblique value is a right ascension shifted by the pole's ascensional difference and
  // may leave 0..360.
  double x = std::fmod(p.obliqueAscension, 360.0);
  // For example -5 becomes 355 and 365 becomes 5.
  if (x < 0) x += 360.0;
  return x;
}

void THouseSet::writeText(std::string& out) const {
  out.clear();
  for (int h : kTextOrder) {
    if (!contains(h)) continue;
    if (!out.empty()) out += ", ";
    // Numbers are written without formatting: a leading '1' for 10..12, then the last digit; out
    // was cleared first so its capacity is reused.
    if (h >= 10) out += '1';
    out += static_cast<char>('0' + h % 10);
  }
}

std::string THouseSet::text() const {
  std::string s;
  writeText(s);
  return s;
}

int cuspSecondSign(double cuspLon, int cuspSign, double s, bool orbConjCusp) {
  // A cusp exactly s before the next sign still counts for it.
  if (orbConjCusp && cuspLon - 30.0 * cuspSign >= 30.0 - s) return (cuspSign + 1) % kSignCount;
  return -1;
}

THouseSet occupiedHouses(const TDataAstro& chart, double x, double s, bool orbConjPlaOcu) {
  THouseSet set;
  for (int h = 0; h < kHouseCount; ++h) {
    const double a = chart.casas[static_cast<std::size_t>(h)].lon;
    const double b = chart.casas[static_cast<std::size_t>((h + 1) % kHouseCount)].lon;
    // Measured as arcs from the cusp, so a house that spans 0° Aries needs no special case
    // and a house wider than 60° (high latitudes) still holds its items.
    const double width = arc(a, b);
    const double fromCusp = arc(a, x);
    // A position equal to the next cusp gives width, not fromCusp < width, so an item exactly on a
    // cusp falls in that cusp's own house.
    if (fromCusp >= width) continue;
    set.add(h + 1);
    if (orbConjPlaOcu) {
      // Within s after the cusp the previous house counts too (house 1 wraps to 12); within s
      // before the next cusp the following one does (12 wraps to 1). With cusp 10 at 100, cusp 11
      // at 130 and s = 4, an item at 128 gives fromCusp 28 and width 30, so houses 10 and 11.
      if (fromCusp < s) set.add(h == 0 ? 12 : h);
      if (width - fromCusp < s) set.add(h + 2 == 13 ? 1 : h + 2);
    }
    // Only the first house containing the position is taken; if every arc has zero width none
    // matches and the set stays empty.
    break;
  }
  return set;
}

THouseSet ruledHouses(const TDataAstro& chart, const TDignityMatrix& matrix, int item) {
  THouseSet set;
  for (int g = 0; g < kSignCount; ++g) {
    // Each cusp's secondSign is read here, so second signs must already be set for the chart, as
    // fillHousePlacement does before calling this.
    if (dignityOf(matrix, item, g) != kDomicilio) continue;
    for (const TCasa& c : chart.casas) {
      if (c.sign == g || c.secondSign == g) set.add(c.index + 1);
    }
  }
  return set;
}

THousePlacement housePlacement(const TDignityMatrix& matrix, const TAspectSet& natalSet,
                               const TDignityOptions& options) {
  return THousePlacement{matrix, cuspOrb(natalSet, options), options};
}

void syncMundanePositions(TDataAstro& chart) {
  // The speculum shows them under every system; only system 15 places items by them.
  computeMundanePositions(chart, chart.geoLat);
}

void fillHousePlacement(TDataAstro& chart, const TDignityMatrix& matrix, double s,
                        const TDignityOptions& options) {
  syncMundanePositions(chart);
  // Second signs are set before the item loop because ruledHouses reads them.
  for (TCasa& c : chart.casas) c.secondSign = cuspSecondSign(c.lon, c.sign, s, options.OrbConjCusp);
  for (int i = 0; i < kItemCount; ++i) {
    TPlaneta& p = chart.planetas[static_cast<std::size_t>(i)];
    // An unavailable item gets an empty occupied text, but its ruled text is still written, since
    // rulership depends only on the matrix and the cusps.
    if (p.available)
      occupiedHouses(chart, placementPosition(chart, i), s, options.OrbConjPlaOcu)
          .writeText(p.occupied);
    else
      p.occupied.clear();
    ruledHouses(chart, matrix, i).writeText(p.ruled);
  }
}

void fillHousePlacement(TDataAstro& chart, const TDignityMatrix& matrix, const TAspectSet& natalSet,
                        const TDignityOptions& options) {
  fillHousePlacement(chart, matrix, cuspOrb(natalSet, options), options);
}

void placeHouses(TDataAstro& chart, const THousePlacement& placement) {
  fillHousePlacement(chart, placement.matrix, placement.orb, placement.options);
}

}  // namespace morvelt
