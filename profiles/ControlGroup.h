#pragma once
// A control group for "Tendencias Signos". A sign count over a list says little until it is set
// against what chance gives for people born in the same seasons, years, hours and places. The
// usual shuffle method builds that chance from the list itself: many sets of artificial births,
// each taking the date of one person of the list, the time of day of another and the place of a
// third, all drawn at random. Their average sign counts are the expected counts; a chi-square
// per item over the twelve signs says how far the list stands from them. The draw is seeded, so
// the same list and seed give the same control group.

#include <cstdint>
#include <string>
#include <vector>

#include "core/DataRegistro.h"
#include "core/ViewList.h"
#include "profiles/ParallelRun.h"
#include "profiles/SignTendency.h"
#include "profiles/WorkerCalc.h"

namespace morvelt {

inline constexpr int kDefaultControlSets = 1000;
inline constexpr std::uint64_t kDefaultControlSeed = 20261213;
inline constexpr double kSignificanceLevel = 0.05;

// One birth of the list as the shuffle uses it.
struct TControlBirth {
  double universalDays = 0.0;  // continuous day count of the birth moment in Universal Time
  TLugarGeo place;
  std::uint8_t isUT = 1;
};
TControlBirth controlBirth(const TDataRegistro& subject);

struct TControlOptions {
  int sets = kDefaultControlSets;
  std::uint64_t seed = kDefaultControlSeed;
  int houseSystem = 0;
  int threads = 0;
};

struct TControlGroup {
  int sets = 0;  // sets drawn (fewer than asked when stopped)
  bool complete = false;
  TSignItemTable<double> expected{};  // mean count per set
  std::array<double, kItemCount> chiSquare{};
  std::array<double, kItemCount> pValue{};  // 1 where nothing can be said
  std::vector<std::string> problems;
};

// The artificial birth number `index` of set `set`: date, time of day and place drawn from the
// list by a generator seeded with the seed and the set number.
struct TShuffledBirth {
  double universalDays = 0.0;
  std::size_t placeOf = 0;
};
std::vector<TShuffledBirth> shuffledSet(const std::vector<TControlBirth>& births,
                                        std::uint64_t seed, int set);

// Draws the sets (in parallel, each set on one worker) and compares them with the list's own
// counts for the items shown in the view list.
TControlGroup buildControlGroup(const std::vector<TControlBirth>& births,
                                const TSignTendency& observed, const TViewList& view,
                                const TCalcSetup& setup, const TControlOptions& options,
                                const TRunProgress& progress = {});

// Chi-square of observed against expected counts over the cells with an expected count above 0.
double chiSquare(const std::vector<double>& observed, const std::vector<double>& expected);
// Probability of a chi-square at least this large by chance with df degrees of freedom.
double chiSquarePValue(double chi2, int df);

// "esp. 4.2 (+1.8)": expected count and difference of a cell.
std::string controlCellText(int observed, double expected);
// "χ² 12.4  p 0.26"
std::string controlItemText(double chi2, double p);

}  // namespace morvelt
