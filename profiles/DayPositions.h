#pragma once
// The control group's short cut. A recombined birth takes the date of one person, the time of day
// of another and the place of a third; the bodies of that moment hardly depend on the hour (the
// Moon moves half a degree), not at all on the place. So the positions and speeds of every body
// are computed once at 0h UT of each day a date of the list touches, and a birth inside the day
// takes them by cubic Hermite interpolation between the day's two ends (the Moon comes within a
// ten-thousandth of a degree of a full calculation). Only the sidereal time, the houses and the
// sectors are computed per birth.

#include <array>
#include <cstdint>
#include <vector>

#include "core/DataAstro.h"
#include "core/Ephemeris.h"
#include "core/LugarGeo.h"
#include "profiles/ParallelRun.h"
#include "profiles/WorkerCalc.h"

namespace morvelt {

inline constexpr int kDayBodies = kBodyVesta + 1;

// Bodies at 0h UT of one day.
struct TDayEdge {
  std::array<double, kDayBodies> lon{};
  std::array<double, kDayBodies> lat{};
  std::array<double, kDayBodies> lonSpeed{};  // degrees per day
  std::array<double, kDayBodies> latSpeed{};
  std::array<bool, kDayBodies> ok{};
  double obliquity = 0.0;
  bool dated = false;  // false when the day lies outside what the ephemeris can date
};

class TDayPositions {
 public:
  // The edges every birth on these days (whole continuous day counts, UT) needs: each day and
  // the next. False when stopped.
  bool build(const std::vector<std::int64_t>& days, const TCalcSetup& setup, int threads,
             const TRunProgress& progress = {});
  std::size_t edgeCount() const { return days_.size(); }

  // Fills the chart of a moment (continuous day count, UT) at a place: the bodies from the day's
  // edges, the derived items, the sidereal time, obliquity and houses of system 0..15. False
  // when the moment's day has no edges or the houses failed.
  bool chartAt(double universalDays, const TLugarGeo& place, int houseSystem, TChartCalc& calc,
               TDataAstro& chart) const;

 private:
  const TDayEdge* edge(std::int64_t day) const;
  std::vector<std::int64_t> days_;  // sorted
  std::vector<TDayEdge> edges_;
};

// Cubic Hermite value at fraction t (0..1) of a unit step between values a, b with slopes da,
// db per step.
double hermite(double a, double b, double da, double db, double t);

}  // namespace morvelt
