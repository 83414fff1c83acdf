#pragma once
// The month table of the batch window ("CLM"): per day the Moon's phase, position and contacts,
// ingresses and new and full moons, biorhythms and number cycles; and the day details.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Aspects.h"
#include "core/ChartCalc.h"
#include "timeseries/LunarCycles.h"
#include "timeseries/LunarEvents.h"

namespace morvelt {

struct TMonthDayRow {
  std::int64_t day = 0;
  std::string weekday;  // "Lun" .. "Dom"
  int dayOfMonth = 0;
  std::string phase;  // phase name at midday
  double moonLon = 0;
  std::string moonPosition;           // "12° 5' Tau"
  std::vector<std::string> contacts;  // "Lun 90° Sol 14:05"
  std::vector<std::string> events;    // ingresses, new and full moon
  std::array<TBioCell, 7> bio{};
  int personalNumber = 0;
};

struct TMonthTable {
  int year = 0;
  int month = 0;
  // The report's heading, "Contactos MES %s %d para %s"; runningTitle, "Calculando contactos
  // MES %s %d para %s", is what the wait window says while the table is made (kept as the
  // heading, it still said "Calculando" after the run).
  std::string title;
  std::string runningTitle;
  std::string bioTitle;    // " - Biorritmos. %s %d."
  std::string cycleTitle;  // " - Ciclos. %s %d."
  std::string nameLine;    // "%s (%s)"
  std::vector<TMonthDayRow> rows;
};

struct TMonthTableInput {
  const TDataAstro* natal = nullptr;
  double birthLocal = 0;  // natal moment, local day number
  std::string name;
  TLunarTargets targets;
  double tz = 0;
  int hour = 12;
};

// Spanish month name 1..12.
std::string_view monthName(int month);

TMonthTable computeMonthTable(TChartCalc& calc, const TMonthTableInput& input, int year, int month);

// Day details: a title and one line per contact of the cross list (natal to the day's chart):
// "Trá 90° Nat: Exteriorizar (Casa 5)", retrograde transit items "Interiorizar".
std::vector<std::string> dayDetails(const TDataAstro& natal, const TDataAstro& transit,
                                    const TAspectList& cross, const std::string& name,
                                    std::int64_t day);

}  // namespace morvelt
