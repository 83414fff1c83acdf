/*
 * Computes the two lots of a moment from the Ascendant, Sun and Moon, and finds every passage of a
 * chosen lot over the targets across a span of days. lotsAt fills the scratch chart's ARMC,
 * obliquity and houses and then reads the Sun and Moon. TLotAngle samples lotsAt twice, one second
 * apart, to give the exact-event engine a longitude and speed. lotContacts runs findCrossings lot
 * by lot and day by day, and stops both loops at the first end that is not kDone.
 */
#include "analysis/search/LotSearch.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"

namespace morvelt {

std::optional<TLots> lotsAt(TChartCalc& calc, TDataAstro& work, double jdUt, double lat,
                            double lonWest, int houseSystem) {
  TEphemeris& eph = calc.ephemeris();
  // Ephemeris positions and obliquity take ET, while sidereal time for the houses takes the UT
  // moment itself.
  const double jdEt = jdUt + eph.deltaT(jdUt);
  // ARMC, obliquity and the Ascendant exactly as the chart calculation makes them.
  work.armc = normAngle((eph.siderealTime(jdUt) - lonWest / 15.0) * 15.0);
  // eps starts as the obliquity already in work, so when trueObliquity fails the houses use the
  // last value the scratch chart held.
  double eps = work.obliquity;
  if (eph.trueObliquity(jdEt, eps)) work.obliquity = eps;
  calc.computeHouses(work, houseSystem, lat);
  std::array<double, 6> sun{}, moon{};
  if (!eph.calc(jdEt, 0, kFlagSpeed, sun) || !eph.calc(jdEt, 1, kFlagSpeed, moon))
    return std::nullopt;
  // Fortuna is Asc - Sun + Moon and Espíritu is Asc + Sun - Moon. For example, Asc 100°, Sun 10°
  // and Moon 50° give 140° and 60°.
  return TLots{normAngle(work.asc - sun[0] + moon[0]), normAngle(sun[0] + work.asc - moon[0])};
}

std::optional<double> TLotAngle::lotAt(double jdUt) {
  const auto lots = lotsAt(calc_, work_, jdUt, lat_, lonWest_, system_);
  if (!lots) return std::nullopt;
  // Lot 1 picks Fortuna; any other number picks Espíritu.
  return lot_ == 1 ? lots->fortuna : lots->espiritu;
}

std::optional<TMotion> TLotAngle::at(double jdUt) {
  constexpr double kSecond = 1.0 / 86400.0;
  const auto now = lotAt(jdUt);
  const auto later = lotAt(jdUt + kSecond);
  if (!now || !later) return std::nullopt;
  // The one-second difference is wrapped, so a step across 0° (359.99° to 0.01°) counts as +0.02°
  // rather than almost a full turn.
  return TMotion{*now, wrapDegrees(*later - *now) / kSecond};
}

TLotContacts lotContacts(TChartCalc& calc, double jdStartUt, int days, double lat, double lonWest,
                         int houseSystem, bool fortuna, bool espiritu,
                         const std::vector<double>& targets, const std::function<bool()>& cancelled,
                         const std::function<void(double)>& progress) {
  TLotContacts out;
  std::vector<int> lots;
  if (fortuna) lots.push_back(1);
  if (espiritu) lots.push_back(2);
  // Total day-searches over all chosen lots; done counts them across both lots, so progress runs
  // over the whole job rather than restarting per lot.
  const int steps = days * int(lots.size());
  int done = 0;
  for (int lot : lots) {
    TLotAngle angle(calc, lat, lonWest, houseSystem, lot);
    for (int d = 0; d < days; ++d, ++done) {
      // Progress is reported before each day's search, so the last value reported is below 1. The
      // max keeps the divisor from being zero.
      if (progress) progress(double(done) / double(std::max(1, steps)));
      const TCrossings found =
          findCrossings(angle, jdStartUt + d, jdStartUt + d + 1, targets, cancelled);
      // The day's end replaces the previous one; reaching this point means every earlier day ended
      // kDone.
      out.end = found.end;
      for (const TCrossing& c : found.crossings) {
        const auto m = angle.at(c.jdUt);
        if (!m) {
          // A crossing whose moment cannot be sampled again for its distance ends the search as an
          // ephemeris end.
          out.end = TEventsEnd::kEphemerisEnd;
          break;
        }
        out.contacts.push_back(
            {c.jdUt, lot, std::fabs(wrapDegrees(m->lon - targets[c.target])), c.target});
      }
      if (out.end != TEventsEnd::kDone) break;
    }
    if (out.end != TEventsEnd::kDone) break;
  }
  // The loops add all Fortuna days before all Espíritu days, so the list is sorted by moment. The
  // stable sort keeps Fortuna first when two moments are equal.
  std::stable_sort(out.contacts.begin(), out.contacts.end(),
                   [](const TLotContact& a, const TLotContact& b) { return a.jdUt < b.jdUt; });
  return out;
}

}  // namespace morvelt
