#pragma once
// Dynamic charts: a natal subject directed, progressed or re-referenced to a target moment by one
// of the ten dynamic methods (names in HouseSystems.h).

#include <string>
#include <string_view>

#include "core/ChartCalc.h"
#include "core/DataRegistro.h"

namespace morvelt {

enum TDynamicMethod : int {
  kDinSimbolica = 0,
  kDinSecundariaAS = 1,
  kDinSecundariaMC = 2,
  kDinDraconicaMedio = 3,
  kDinDraconicaVerdadero = 4,
  kDinSideral = 5,
  kDinAyanamsa = 6,
  kDinArcoSolar = 7,
  kDinPrimariaPT = 8,
  kDinDivisional = 9
};

inline constexpr int kDirecta = 1;
inline constexpr int kConversa = -1;

// Program-wide parameters of the methods.
struct TDynamicSettings {
  double symbolicKey = 1.0;       // years per full circle (VelocidadProgresion)
  bool symbolicByHouses = false;  // the key walks house widths (VelocidadXCasa)
  double customAyanamsa = 0.0;    // degrees
  int divisionalMultiplier = 12;  // set from the analysis window
  int natalHouseSystem = 0;       // IdSysHousesNat: progressed charts are natal charts
};

// Draconic and sidereal methods: the natal sky counted from another zero point, not moved.
bool measuresTheSameSky(int method);

// Method index by number "0".."9" or by its listed name; -1 when neither.
int dynamicMethodFromText(const std::string& text);

// The one-line description of a dynamic chart from its values ("Arco Solar: 45.12 = 45° 7'"),
// preceded by the natal display name and ". " with `withName`; empty for a chart that is not
// dynamic. The divisional description always starts with the natal name.
std::string dynamicDescription(const TDynamicValues& values, std::string_view natalName,
                               bool withName);

// The engine of the dynamic methods. Each instance keeps one scratch subject for the progressed
// or recomputed natal chart, so one instance serves one thread; instances (each over its own
// TChartCalc) run side by side.
class TDynamicCalc {
 public:
  explicit TDynamicCalc(TChartCalc& calc);
  TDynamicCalc(const TDynamicCalc&) = delete;
  TDynamicCalc& operator=(const TDynamicCalc&) = delete;

  // Writes into `target`'s chart the chart that `method` gives for the natal subject at the
  // target's moment (its event), direct (+1) or converse (-1), houses placed, and the method's
  // numbers into its `dynamic` values; the chart is marked dynamic. Names and labels are left
  // alone. The divisional method also gives the target the natal event and place. False, with
  // the target untouched, for a method out of range; false also when a calculation inside
  // reported an error (the chart then holds what could be computed).
  bool compute(int method, const TDataRegistro& natal, TDataRegistro& target, int direction,
               const TDynamicSettings& settings);

  // compute(), then the description (above) becomes the target's display name and chart label.
  bool apply(int method, const TDataRegistro& natal, TDataRegistro& target, int direction,
             bool withName, const TDynamicSettings& settings);

  // The moment of a secondary progression: the natal event moved by one day per tropical year
  // between natal and target, forward (+1) or back (-1).
  TEvento progressedEvent(const TDataRegistro& natal, const TDataRegistro& target, int direction);

  TChartCalc& chartCalc() { return calc_; }

 private:
  bool secondary(int method, const TDataRegistro& natal, TDataRegistro& target, int direction,
                 const TDynamicSettings& settings, TDynamicValues& values);
  bool solarArcChart(const TDataRegistro& natal, TDataRegistro& target, int direction,
                     const TDynamicSettings& settings, TDynamicValues& values);
  bool primary(const TDataRegistro& natal, TDataRegistro& target, int direction,
               TDynamicValues& values);
  double ayanamsaFaganBradley(const TEvento& event);

  TChartCalc& calc_;
  TDataRegistro work_;  // the progressed or recomputed natal subject
};

}  // namespace morvelt
