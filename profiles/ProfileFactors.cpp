/*
 * Builds the list of factors a profile counts and maps one computed chart to one cell per factor.
 * profileFactors gives the signs of shown items, C1 and C10, then the houses and sectors of planet
 * indices 0 to 9. factorCells reads each factor's point from the chart and picks signCell,
 * houseOfLongitude or sectorCell by table, writing -1 where there is no value. gauquelinPosition
 * derives the sector position from right ascension and declination. keptByShuffle sorts factors by
 * what the shuffle preserves, and tableKey and cellCaption name tables and cells for export.
 */
#include "profiles/ProfileFactors.h"

#include <cmath>

#include "core/Angles.h"
#include "core/ChartCalc.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

// The planets that stay near the Sun: the time of day places them as it places the Sun.
bool followsTheSun(int item) { return item == kSol || item == kMercurio || item == kVenus; }

// Items whose sign depends on the Ascendant and so on the time and place of birth.
bool fromTheAscendant(int item) { return item == kParteFortuna || item == kParteEspiritu; }

// Each sign spans 30°, e.g. 45° gives floor(1.5) = 1, the second sign; the % 12 folds a result of
// 12 back to 0.
int signCell(double lon) { return static_cast<int>(std::floor(normAngle(lon) / 30.0)) % 12; }

int sectorCell(const TDataAstro& chart, const TPlaneta& p) {
  const std::optional<double> pos =
      gauquelinPosition(chart.armc, chart.geoLat, chart.obliquity, p.lon, p.lat);
  if (!pos) return -1;
  // Positions 1.0 up to just under 2.0 fall in cell 0; a position of exactly 37.0 gives 36,
  // outside the range, and so -1.
  const int sector = static_cast<int>(std::floor(*pos)) - 1;
  return sector >= 0 && sector < kSectorCount ? sector : -1;
}

}  // namespace

TKeptBy keptByShuffle(const TFactor& f) {
  switch (f.table) {
    case TFactorTable::kSigns:
      // The Ascendant and Midheaven (negative points) and the Parts hang on the time and place, so
      // the shuffle keeps none of their signs; any other item's sign is decided by the date.
      if (f.point < 0 || fromTheAscendant(f.point)) return TKeptBy::kNothing;
      return TKeptBy::kDate;
    case TFactorTable::kHouses:
    case TFactorTable::kSectors:
      // Houses and sectors are kept only for the Sun, Mercury and Venus.
      return followsTheSun(f.point) ? TKeptBy::kTimeOfDay : TKeptBy::kNothing;
  }
  return TKeptBy::kNothing;
}

std::string keptByText(TKeptBy kept) {
  switch (kept) {
    case TKeptBy::kDate:
      return "la fecha";
    case TKeptBy::kTimeOfDay:
      return "la hora del día";
    case TKeptBy::kNothing:
      break;
  }
  return {};
}

std::vector<TFactor> profileFactors(const TViewList& view) {
  std::vector<TFactor> out;
  for (const TView& v : view)
    if (v.shown && v.kind == 1 && v.id >= 0 && v.id < kItemCount)
      out.push_back({TFactorTable::kSigns, v.id, kSignCount, std::string(itemAbbr(v.id))});
  out.push_back({TFactorTable::kSigns, kPointAsc, kSignCount, "C1"});
  out.push_back({TFactorTable::kSigns, kPointMc, kSignCount, "C10"});
  for (int p = 0; p < kPlanetCount; ++p)
    out.push_back({TFactorTable::kHouses, p, kHouseCount, std::string(itemAbbr(p))});
  for (int p = 0; p < kPlanetCount; ++p)
    out.push_back({TFactorTable::kSectors, p, kSectorCount, std::string(itemAbbr(p))});
  return out;
}

int houseOfLongitude(const TDataAstro& chart, double lon) {
  for (int h = 0; h < kHouseCount; ++h) {
    const double from = chart.casas[static_cast<std::size_t>(h)].lon;
    const double to = chart.casas[static_cast<std::size_t>((h + 1) % kHouseCount)].lon;
    // Widths are measured forward through normAngle so a house crossing 0° works: cusps at 330°
    // and 20° give width 50, and a longitude of 10° gives 40 < 50, so it falls in that house.
    const double width = normAngle(to - from);
    if (normAngle(lon - from) < width) return h;
  }
  // Only a chart whose twelve cusps coincide gets here; its houses say nothing.
  return -1;
}

std::optional<double> gauquelinPosition(double armc, double geoLat, double obliquity, double lon,
                                        double lat) {
  double ra = 0.0, decl = 0.0;
  eclipticToEquatorial(lon, lat, obliquity, ra, decl);
  // k = tan(latitude)·tan(declination); |k| ≥ 1 means the body stays above or below the horizon
  // all day.
  const double k = std::tan(geoLat * kDegToRad) * std::tan(decl * kDegToRad);
  // A body that never rises or never sets has no semi-arcs to divide.
  if (!(std::fabs(k) < 1.0)) return std::nullopt;
  // With k = 0 (equator or zero declination) both semi-arcs are 90°.
  const double dayArc = 90.0 + std::asin(k) * kRadToDeg;  // diurnal semi-arc
  const double nightArc = 180.0 - dayArc;
  // Hour angle from the rising point, westwards: 0 at rising, dayArc at culmination.
  const double fromRising = normAngle(armc - ra + dayArc);
  // Above the horizon, 0 to 2·dayArc maps onto 1 to 19, nine sectors per semi-arc; culmination
  // (fromRising = dayArc) gives 10.
  if (fromRising < 2.0 * dayArc) return 1.0 + 9.0 * fromRising / dayArc;
  // Below the horizon, setting gives 19 and the return to the rising point gives 37.
  return 19.0 + 9.0 * (fromRising - 2.0 * dayArc) / nightArc;
}

void factorCells(const TDataAstro& chart, const std::vector<TFactor>& factors, std::int16_t* out) {
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const TFactor& f = factors[i];
    int cell = -1;
    // The angles are placed by the sign of the Ascendant or the Midheaven whatever the factor's
    // table says.
    if (f.point == kPointAsc) {
      cell = signCell(chart.asc);
    } else if (f.point == kPointMc) {
      cell = signCell(chart.mc);
    } else {
      const TPlaneta& p = chart.planetas[static_cast<std::size_t>(f.point)];
      // An item without a position leaves the cell at -1.
      if (p.available) {
        switch (f.table) {
          case TFactorTable::kSigns:
            cell = signCell(p.lon);
            break;
          case TFactorTable::kHouses:
            cell = houseOfLongitude(chart, p.lon);
            break;
          case TFactorTable::kSectors:
            cell = sectorCell(chart, p);
            break;
        }
      }
    }
    out[i] = static_cast<std::int16_t>(cell);
  }
}

std::string tableKey(TFactorTable table) {
  switch (table) {
    case TFactorTable::kSigns:
      return "signos";
    case TFactorTable::kHouses:
      return "casas";
    case TFactorTable::kSectors:
      return "sectores";
  }
  return {};
}

std::string cellCaption(TFactorTable table, int cell) {
  switch (table) {
    case TFactorTable::kSigns:
      return std::string(signName(cell));
    case TFactorTable::kHouses:
      return "Casa " + std::to_string(cell + 1);
    case TFactorTable::kSectors:
      return "Sector " + std::to_string(cell + 1);
  }
  return {};
}

}  // namespace morvelt
