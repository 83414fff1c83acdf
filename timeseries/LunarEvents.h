#pragma once
// The Moon's day: its ingresses, the Sun's ingresses, new and full moons and the exact contacts
// of the Moon to natal points, found by hourly samples refined by bisection. Used by the lunar
// contact search ("Lun.") and the month table ("CLM") of the batch window.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/AspectSet.h"
#include "core/ChartCalc.h"
#include "core/DataAstro.h"
#include "timeseries/ContactFile.h"

namespace morvelt {

enum class TLunarEventType : int { kIngresoSol, kIngresoLuna, kLunaNueva, kLunaLlena, kContacto };

// "Ing-Sol", "Ing-Lun", "Lun-Nue", "Lun-LLe", "Con-Lun": one token each, as the file's
// space-separated columns need (files written before carry "Contacto Luna", two tokens).
std::string_view lunarEventToken(TLunarEventType type);

struct TLunarEvent {
  TLunarEventType type = TLunarEventType::kContacto;
  double when = 0;      // local day number
  int natalPoint = -1;  // contacts: 0..38
  int angle = 0;        // contacts: whole degrees; 0 new moon, 180 full moon
  int sign = 0;         // ingresses: the sign entered, 0..11
  double lonI = 0;      // the other point: natal point, or the Sun
  double lonL = 0;      // the Moon (the Sun for its own ingress)
};

// What the Moon's contacts are looked for.
struct TLunarTargets {
  std::array<bool, kItemCount> natalItems{};
  std::array<bool, kHouseCount> natalCusps{};
  std::array<bool, kAspectKindCount> kinds{};
};

class TLunarFinder {
 public:
  // tz: hours east of the local clock the days are counted in.
  TLunarFinder(TChartCalc& calc, const TDataAstro& natal, const TLunarTargets& targets, double tz);
  // Events of one local day in time order.
  std::vector<TLunarEvent> day(std::int64_t day);
  // Moon and Sun longitudes at a local moment.
  double moonAt(double local);
  double sunAt(double local);

 private:
  double refine(double a, double b, double fa, int which, double target);
  double value(int which, double local, double target);

  TChartCalc& calc_;
  const TDataAstro& natal_;
  TLunarTargets targets_;
  double tz_;
  std::vector<std::pair<double, int>> points_;  // longitude and point of every natal target
};

// One line of the lunar contact file (Latin-1, CR LF).
void appendLunarLine(std::string& out, const TLunarEvent& e, double phaseElongationDeg,
                     char decimalMark);
inline constexpr std::string_view kLunarHeader =
    "Tipo Mes Sem Dia Fecha Hor Fase Ang TA gI mI sI gL mL sL PosI PosL";

// "Lun" .. "Dom" of a day (Monday first as the month table prints it).
std::string_view weekdayAbbr(std::int64_t day);

// Natal house 1..12 of a longitude by the natal cusps.
int natalHouseOf(const TDataAstro& natal, double lon);

}  // namespace morvelt
