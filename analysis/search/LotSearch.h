#pragma once
// "RF": when the two fast lots of the moving chart (Parte Fortuna = Asc + Moon - Sun, Parte
// Espíritu = Asc - Moon + Sun) pass over natal points, sampled every 10 seconds over 1 to 7
// days. A lot needs only the Ascendant, the Sun and the Moon of each sample, so that is all a
// sample computes: no other body, no other cusp.

#include <functional>
#include <vector>

#include "core/ChartCalc.h"

namespace morvelt {

struct TLots {
  double fortuna = 0.0;
  double espiritu = 0.0;
};

// Lots of the moment jdUt at a place (latitude north, longitude stored west positive) with a
// house system; `work` is scratch space reused between samples. The values are those a full
// chart computes, by the same steps.
TLots lotsAt(TChartCalc& calc, TDataAstro& work, double jdUt, double lat, double lonWest,
             int houseSystem);

struct TLotContact {
  double jdUt = 0.0;
  int lot = 1;  // 1 Parte Fortuna ("RfD"), 2 Parte Espíritu ("RfN")
  double distance = 0.0;
  std::size_t target = 0;  // index into the targets
};

inline constexpr double kLotStepSeconds = 10.0;
inline constexpr double kLotWindow = 0.021;  // degrees, plain difference

// Samples from jdStartUt every 10 seconds up to jdStartUt - 10 s + days; a contact wherever a
// chosen lot lies within 0.021 degrees of a target. In sample order. `cancelled` is asked every
// day of samples; `progress` gets the fraction done.
std::vector<TLotContact> lotContacts(TChartCalc& calc, double jdStartUt, int days, double lat,
                                     double lonWest, int houseSystem, bool fortuna, bool espiritu,
                                     const std::vector<double>& targets,
                                     const std::function<bool()>& cancelled = {},
                                     const std::function<void(double)>& progress = {});

}  // namespace morvelt
