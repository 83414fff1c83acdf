#pragma once
// Essential dignities, rulerships and house placement of the items of a chart.

#include <array>
#include <string>
#include <string_view>

#include "core/AspectSet.h"
#include "core/DataAstro.h"
#include "core/DignityMatrix.h"

namespace morvelt {

// Cell values of the dignity matrix, in the order of kDignityNames.
enum DignityState : int {
  kPeregrino = 0,
  kDomicilio = 1,
  kDetrimento = 2,
  kExaltacion = 3,
  kCaida = 4
};

inline constexpr int kRulershipSystemCount = 5;
// "Moderna y Clásica", the system the matrix starts from.
inline constexpr int kDefaultRulershipSystem = 2;

// "Clásica", "Moderna", "Moderna y Clásica", "Sistema GR", "Ninguna".
std::string_view rulershipSystemName(int system);

// The matrix a rulership system fills; an unknown system gives an all-zero matrix.
TDignityMatrix rulershipMatrix(int system);

// The options that widen house placement by the conjunction orb.
struct TDignityOptions {
  bool OrbConj50 = true;      // halve the natal conjunction orb for cusp tests
  bool OrbConjPlaOcu = true;  // items that close to a cusp count for the neighbouring house too
  bool OrbConjCusp = true;    // a cusp that close to the next sign also counts for that sign
};

// Orb for the cusp tests: the natal set's conjunction orb, halved when OrbConj50 is on.
double cuspOrb(const TAspectSet& natalSet, const TDignityOptions& options);

// Dignity of an item in a sign (0..11): the matrix cell, 0 for indices outside the matrix.
int dignityOf(const TDignityMatrix& matrix, int item, int sign);
// Dignity of an item of a chart in the sign it occupies.
int dignityOf(const TDignityMatrix& matrix, const TDataAstro& chart, int item);

// Position that places an item into houses: its oblique ascension or descension when the
// chart's houses are "ARMC.PP Asc." (system 15), its ecliptic longitude otherwise.
double placementPosition(const TDataAstro& chart, int item);

// Set of house numbers 1..12, listed as the texts sort ("1, 10, 11, 12, 2, ...").
class THouseSet {
 public:
  void add(int house) {
    if (house >= 1 && house <= 12) bits_ |= 1u << house;
  }
  bool contains(int house) const { return house >= 1 && house <= 12 && (bits_ >> house) & 1u; }
  bool empty() const { return bits_ == 0; }
  void clear() { bits_ = 0; }
  // Replaces the contents of out, reusing its buffer.
  void writeText(std::string& out) const;
  std::string text() const;

 private:
  unsigned bits_ = 0;
};

// Second sign of a cusp: the next sign when the cusp lies within orb s of its end, else -1.
int cuspSecondSign(double cuspLon, int cuspSign, double s, bool orbConjCusp);
// Houses (1..12) in which a position counts as placed among the chart's cusps.
THouseSet occupiedHouses(const TDataAstro& chart, double position, double s, bool orbConjPlaOcu);
// Houses whose cusp sign or second sign is one the item rules by domicile.
THouseSet ruledHouses(const TDataAstro& chart, const TDignityMatrix& matrix, int item);

// Everything house placement reads besides the chart itself.
struct THousePlacement {
  TDignityMatrix matrix{};
  double orb = 0.0;  // the cusp orb s
  TDignityOptions options;
};
THousePlacement housePlacement(const TDignityMatrix& matrix, const TAspectSet& natalSet,
                               const TDignityOptions& options);

// Brings the mundane positions in line with the chart: computed from the items' own right
// ascensions and declinations against the chart's own ARMC, under every house system (the
// speculum shows them); system 15 also places items by them. A chart moved by a dynamic method
// therefore never carries another chart's oblique values.
void syncMundanePositions(TDataAstro& chart);

// The house step every chart goes through, natal or dynamic: the mundane positions (above),
// every cusp's second sign and every item's occupied-houses and ruled-houses texts, from the
// chart's own longitudes, cusps and house system and nothing else. Items without a position
// occupy no house. Reuses the texts' buffers, so repeated calls do not allocate.
void placeHouses(TDataAstro& chart, const THousePlacement& placement);

// The same step with the placement given piece by piece.
void fillHousePlacement(TDataAstro& chart, const TDignityMatrix& matrix, double s,
                        const TDignityOptions& options);
void fillHousePlacement(TDataAstro& chart, const TDignityMatrix& matrix, const TAspectSet& natalSet,
                        const TDignityOptions& options);

}  // namespace morvelt
