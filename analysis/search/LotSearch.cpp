#include "analysis/search/LotSearch.h"

#include <cmath>

#include "core/Angles.h"

namespace morvelt {

TLots lotsAt(TChartCalc& calc, TDataAstro& work, double jdUt, double lat, double lonWest,
             int houseSystem) {
  TEphemeris& eph = calc.ephemeris();
  const double jdEt = jdUt + eph.deltaT(jdUt);
  // ARMC, obliquity and the Ascendant exactly as the chart calculation makes them.
  work.armc = normAngle((eph.siderealTime(jdUt) - lonWest / 15.0) * 15.0);
  double eps = work.obliquity;
  if (eph.trueObliquity(jdEt, eps)) work.obliquity = eps;
  calc.computeHouses(work, houseSystem, lat);
  std::array<double, 6> sun{}, moon{};
  eph.calc(jdEt, 0, kFlagSpeed, sun);
  eph.calc(jdEt, 1, kFlagSpeed, moon);
  return {normAngle(work.asc - sun[0] + moon[0]), normAngle(sun[0] + work.asc - moon[0])};
}

std::vector<TLotContact> lotContacts(TChartCalc& calc, double jdStartUt, int days, double lat,
                                     double lonWest, int houseSystem, bool fortuna, bool espiritu,
                                     const std::vector<double>& targets,
                                     const std::function<bool()>& cancelled,
                                     const std::function<void(double)>& progress) {
  std::vector<TLotContact> found;
  TDataAstro work;
  const std::int64_t perDay = std::int64_t(86400.0 / kLotStepSeconds);
  const std::int64_t samples = perDay * days;
  for (std::int64_t i = 0; i < samples; ++i) {
    if (i % perDay == 0) {
      if (cancelled && cancelled()) break;
      if (progress) progress(double(i) / double(samples));
    }
    const double jd = jdStartUt + double(i) * kLotStepSeconds / 86400.0;
    const TLots lots = lotsAt(calc, work, jd, lat, lonWest, houseSystem);
    for (std::size_t t = 0; t < targets.size(); ++t) {
      const double df = std::fabs(lots.fortuna - targets[t]);
      const double de = std::fabs(lots.espiritu - targets[t]);
      if (fortuna && df < kLotWindow) found.push_back({jd, 1, df, t});
      if (espiritu && de < kLotWindow) found.push_back({jd, 2, de, t});
    }
  }
  return found;
}

}  // namespace morvelt
