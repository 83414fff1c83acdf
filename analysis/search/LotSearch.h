#pragma once
// "RF": the moments at which the two fast lots of the moving chart (Parte Fortuna = Asc + Moon -
// Sun, Parte Espíritu = Asc - Moon + Sun) pass over natal points, over 1 to 7 days. Each lot is
// a moving angle for the exact-event engine, so every passage is one contact at its moment to the
// second: none doubled by two samples inside a window, none lost between them. A lot needs only
// the Ascendant, the Sun and the Moon of a moment, so that is all a position computes.

#include <functional>
#include <optional>
#include <vector>

#include "core/ChartCalc.h"
#include "core/ExactEvents.h"

namespace morvelt {

struct TLots {
  double fortuna = 0.0;
  double espiritu = 0.0;
};

// Lots of the moment jdUt at a place (latitude north, longitude stored west positive) with a
// house system; `work` is scratch space reused between samples. The values are those a full
// chart computes, by the same steps. Nothing when the ephemeris refused the Sun or the Moon.
std::optional<TLots> lotsAt(TChartCalc& calc, TDataAstro& work, double jdUt, double lat,
                            double lonWest, int houseSystem);

// One lot as a moving angle. Its speed is the change over one second, since the Ascendant's
// speed is not given by the library.
class TLotAngle : public IMovingAngle {
 public:
  TLotAngle(TChartCalc& calc, double lat, double lonWest, int houseSystem, int lot)
      : calc_(calc), lat_(lat), lonWest_(lonWest), system_(houseSystem), lot_(lot) {}
  std::optional<TMotion> at(double jdUt) override;
  // The Ascendant turns once a day, faster at some hours: five minutes keeps a sample's sweep
  // far under a quarter turn away from the polar circles.
  double sampleDays() const override { return 5.0 / 1440.0; }

 private:
  std::optional<double> lotAt(double jdUt);
  TChartCalc& calc_;
  TDataAstro work_;
  double lat_, lonWest_;
  int system_, lot_;
};

struct TLotContact {
  double jdUt = 0.0;
  int lot = 1;             // 1 Parte Fortuna ("RfD"), 2 Parte Espíritu ("RfN")
  double distance = 0.0;   // degrees between lot and target at that moment
  std::size_t target = 0;  // index into the targets
};

struct TLotContacts {
  std::vector<TLotContact> contacts;  // in moment order
  TEventsEnd end = TEventsEnd::kDone;
};

// Every passage of a chosen lot over a target with jdStartUt <= moment < jdStartUt + days.
// `cancelled` is asked between samples; `progress` hears the fraction done once a day.
TLotContacts lotContacts(TChartCalc& calc, double jdStartUt, int days, double lat, double lonWest,
                         int houseSystem, bool fortuna, bool espiritu,
                         const std::vector<double>& targets,
                         const std::function<bool()>& cancelled = {},
                         const std::function<void(double)>& progress = {});

}  // namespace morvelt
