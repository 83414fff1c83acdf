#pragma once
// Chart calculation: from a subject's event and place to the numbers of its TDataAstro.

#include <functional>

#include "common/Messages.h"
#include "core/DataRegistro.h"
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

// Right ascension (0..360) and declination of an ecliptic position, all in degrees.
void eclipticToEquatorial(double lon, double lat, double obliquity, double& ra, double& decl);

class TChartCalc {
 public:
  // Runs after the houses (and mundane positions) of every chart, before the classical planets
  // are ordered: house placement and cusp second signs are filled here. Setting it is the whole
  // wiring, e.g. calc.setAfterHouses([&](TDataAstro& c) { fillHousePlacement(c, ...); });
  using TAfterHouses = std::function<void(TDataAstro&)>;

  TChartCalc(TEphemeris& ephemeris, IMessages& messages);

  void setSiderealTimeMode(TSiderealTimeMode mode) { siderealMode_ = mode; }
  TSiderealTimeMode siderealTimeMode() const { return siderealMode_; }
  void setAfterHouses(TAfterHouses step) { afterHouses_ = std::move(step); }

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

  // Cusps, Ascendant and MC of house system 0..15 from the chart's own ARMC and obliquity at a
  // latitude; the dynamic methods direct the ARMC and ask again. False when no cusps came back.
  bool computeHouses(TDataAstro& chart, int houseSystem, double geoLat);
  // The after-houses step for a chart derived without a full calculation (dynamic charts).
  void finishHouses(TDataAstro& chart) {
    if (afterHouses_) afterHouses_(chart);
  }

 private:
  bool julianDayOf(double dayNumber, double& jdUt);
  double siderealTimeHours(double jdUt);

  TEphemeris& ephemeris_;
  IMessages& messages_;
  TSiderealTimeMode siderealMode_ = TSiderealTimeMode::kApparent;
  TAfterHouses afterHouses_;
};

}  // namespace morvelt
