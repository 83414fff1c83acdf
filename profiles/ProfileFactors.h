#pragma once
// What a profile counts for every chart of a list: the sign of each shown item, the signs of the
// Ascendant and the Midheaven ("C1", "C10"), the house of each of the ten planets in the chart's
// own house system and their Gauquelin sectors. Each of these is a factor: a table of cells (12
// or 36) and, per chart, the one cell it falls in. The control group and the reference
// population count the same factors through the same function, so their tables compare cell by
// cell with the list's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DataAstro.h"
#include "core/ViewList.h"

namespace morvelt {

enum class TFactorTable { kSigns, kHouses, kSectors };

inline constexpr int kPointAsc = -1;  // "C1"
inline constexpr int kPointMc = -2;   // "C10"
inline constexpr int kPlanetCount = 10;
inline constexpr int kSectorCount = 36;

struct TFactor {
  TFactorTable table = TFactorTable::kSigns;
  int point = 0;  // item index, or kPointAsc / kPointMc
  int cells = 12;
  std::string key;  // "Sol", "C1": the key of its row in every table and export
};

// What the shuffle of dates, times of day and places keeps of a factor. A factor the date alone
// decides (the sign of the Sun through Pluto, of the nodes, of Lilith, and of the Moon to within
// a day's motion) comes back in every control birth whose date is a list member's date, so its
// expected counts are the list's own; the same holds for the houses and sectors of the Sun and of
// Mercury and Venus, which never stray far from it: the time of day decides them.
enum class TKeptBy { kNothing, kDate, kTimeOfDay };
TKeptBy keptByShuffle(const TFactor& factor);
// "la fecha" / "la hora del día"; empty for kNothing.
std::string keptByText(TKeptBy kept);

// The signs of the shown items of the view list (in list order), C1 and C10, the houses of the
// ten planets and their sectors.
std::vector<TFactor> profileFactors(const TViewList& view);

// Cell index (0 up) of every factor for one computed chart; -1 where the chart has no value (an
// item without position, a sector the library could not give). `out` has one slot per factor.
void factorCells(const TDataAstro& chart, const std::vector<TFactor>& factors, std::int16_t* out);

// Gauquelin sector position (1.0 up to 37.0) of an ecliptic point with its latitude, as the
// library's swe_gauquelin_sector gives it by its method 0: the time from rising to culmination to
// setting and back, each semi-arc in nine sectors, counted with the daily motion from the
// rising point. Worked out from ARMC, latitude and obliquity here because the control group
// needs it ten times per recombined birth and the library's route through its house routine
// costs more than the rest of the birth together. No value for a body that never rises or sets.
std::optional<double> gauquelinPosition(double armc, double geoLat, double obliquity, double lon,
                                        double lat);

// House 0..11 of a longitude between the chart's cusps (cusp n inclusive, cusp n + 1 exclusive).
int houseOfLongitude(const TDataAstro& chart, double lon);

// Name of the table: "signos", "casas", "sectores".
std::string tableKey(TFactorTable table);
// Caption of a cell: the sign name, "Casa 1".. , "Sector 1"..
std::string cellCaption(TFactorTable table, int cell);

}  // namespace morvelt
