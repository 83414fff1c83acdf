#pragma once
// Chart calculation: from a subject's event and place to the numbers of its TDataAstro.

#include <optional>
#include <string>

#include "common/Messages.h"
#include "core/DataRegistro.h"
#include "core/Dignities.h"
#include "core/Ephemeris.h"

namespace morvelt {

// Sidereal time behind the ARMC: apparent (corrected for nutation, the default) or mean.
enum class TSiderealTimeMode { kApparent, kMean };

// Texts of the three error boxes a calculation may show.
inline constexpr const char* kMsgCalcVariables = "Calc Astronomia Variables";
inline constexpr const char* kMsgCalcPlanets = "Calc Astronomia Planets";
inline constexpr const char* kMsgCalcHouses = "Calc Astronomia(EventData) Detail";

// Ecliptic longitude of one body and its motion code: 0 direct (speed >= 0), -1 retrograde.
struct TBodyPosition {
  double lon = 0.0;
  int motion = 0;
  bool ok = false;
};

// Local date-time of an event moved to Greenwich (unchanged when Is_GMT is set), as a day number.
double universalDayNumber(const TEvento& event);

// Item sign 1..12 of a longitude (cusps use 0..11: subtract one).
int itemSignOf(double lon);

// The items placed from others (Earth, the south nodes, Priapus, the two Parts) from their
// sources and the chart's Ascendant; a chart filled item by item goes through it last.
void setDerivedItems(TDataAstro& chart);

// Right ascension (0..360) and declination of an ecliptic position, all in degrees.
void eclipticToEquatorial(double lon, double lat, double obliquity, double& ra, double& decl);

// Right ascension and declination of every available item recomputed from its longitude (a
// directed one), its own latitude and the chart's obliquity.
void refreshEquatorial(TDataAstro& chart);

// "Sin posición para Quirón, Ceres: ..." naming the chart's items without a position and why;
// empty when every item has one. `reason` is the ephemeris' own explanation, when known.
std::string unavailableNotice(const TDataAstro& chart, std::string_view reason = {});

// One calculator per thread: it keeps no work subject between calls, only its settings (the
// sidereal-time mode and the house placement), so instances on different threads, each with its
// own TEphemeris, compute side by side.
class TChartCalc {
 public:
  TChartCalc(TEphemeris& ephemeris, IMessages& messages);

  void setSiderealTimeMode(TSiderealTimeMode mode) { siderealMode_ = mode; }
  TSiderealTimeMode siderealTimeMode() const { return siderealMode_; }
  // The placement every chart computed from now on goes through (a copy is kept: change it by
  // setting it again). Without one, charts get their mundane positions but no house texts.
  void setHousePlacement(const THousePlacement& placement) { placement_ = placement; }
  const std::optional<THousePlacement>& housePlacement() const { return placement_; }
  // The house step of a chart derived without a full calculation (dynamic charts), with the
  // placement set above.
  void placeHouses(TDataAstro& chart) const;

  // Computes the subject's chart in place with house system 0..15 (the caller picks the natal or
  // dynamic setting). Writes the event's Julian day. Allocates nothing. Returns false when an
  // error box was shown; the chart then keeps whatever could be computed.
  bool compute(TDataRegistro& subject, int houseSystem);
  // The same for an event and place held elsewhere.
  bool compute(TEvento& event, const TLugarGeo& place, TDataAstro& chart, int houseSystem);

  // Position of a library body at a date-time taken as UT (desktop day number).
  TBodyPosition bodyPosition(int body, double dateTimeUt);
  // Julian day in ephemeris time of an event: to Greenwich unless Is_GMT, plus delta T only
  // when Is_UT says the clock time was Universal Time.
  double eventEphemerisDay(const TEvento& event);

  TEphemeris& ephemeris() { return ephemeris_; }
  // Sidereal time at Greenwich (hours) in this calculator's mode.
  double siderealTimeHours(double jdUt);

  // Cusps, Ascendant and MC of house system 0..15 from the chart's own ARMC and obliquity at a
  // latitude; the dynamic methods direct the ARMC and ask again. False when no cusps came back.
  // At a geographic pole no horizon exists, so no system can find an Ascendant there: the
  // cusps are then the "Axial" ones (from the meridian alone), recorded as the system used.
  bool computeHouses(TDataAstro& chart, int houseSystem, double geoLat);

 private:
  bool julianDayOf(double dayNumber, double& jdUt);
  bool computeBodies(TDataAstro& chart, double jdEt);
  // Once per ephemeris: the library fell back to its analytical ephemeris.
  void tellMissingFiles();
  // Systems 14 and 15, worked out here from the ARMC.
  bool computeArmcHouses(TDataAstro& chart, int system, double geoLat);

  TEphemeris& ephemeris_;
  IMessages& messages_;
  TSiderealTimeMode siderealMode_ = TSiderealTimeMode::kApparent;
  std::optional<THousePlacement> placement_;
};

}  // namespace morvelt
