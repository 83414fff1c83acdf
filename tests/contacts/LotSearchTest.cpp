// The lot search computes only what the lots need and gets the values of a full chart; each
// passage over a target is one contact at its moment, as a plain 10-second scan bisected to the
// millisecond finds it.

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/search/LotSearch.h"
#include "common/RecordedMessages.h"
#include "core/DayNumber.h"

namespace morvelt {
namespace {

constexpr double kLat = 40.4168, kLonWest = 3.7038;  // Madrid

TEST(LotSearch, LotsMatchAFullChartAtTheSameMoments) {
  TEphemeris eph;
  TRecordedMessages messages;
  TChartCalc calc(eph, messages);
  TDataAstro work;
  for (int k = 0; k < 6; ++k) {
    TEvento event;
    event.dateEvento = encodeDayNumber({2024, 5, 1 + k, 3 * k, 7 * k, 10 * k, 0});
    event.isGMT = 1;
    TLugarGeo place;
    place.lat = kLat;
    place.lon = kLonWest;
    TDataAstro full;
    ASSERT_TRUE(calc.compute(event, place, full, 0));
    const auto lots = lotsAt(calc, work, event.jd, kLat, kLonWest, 0);
    ASSERT_TRUE(lots);
    EXPECT_NEAR(lots->fortuna, full.planetas[kParteFortuna].lon, 1e-9) << k;
    EXPECT_NEAR(lots->espiritu, full.planetas[kParteEspiritu].lon, 1e-9) << k;
  }
}

// Signed distance of a lot past a target, in (-180, 180].
double past(TChartCalc& calc, TDataAstro& work, double jd, int lot, double target) {
  const auto lots = lotsAt(calc, work, jd, kLat, kLonWest, 0);
  double d = std::fmod((lot == 1 ? lots->fortuna : lots->espiritu) - target, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// The passages of one lot over one target: samples 10 seconds apart, each sign change bisected.
std::vector<double> scannedPassages(TChartCalc& calc, double from, double to, int lot,
                                    double target) {
  TDataAstro work;
  std::vector<double> out;
  const double step = 10.0 / 86400.0;
  double a = from, fa = past(calc, work, a, lot, target);
  for (double b = from + step; b <= to; b += step) {
    const double fb = past(calc, work, b, lot, target);
    if ((fa < 0.0) != (fb < 0.0) && std::fabs(fb - fa) < 180.0) {
      double lo = a, hi = b;
      const bool negLo = fa < 0.0;
      while ((hi - lo) * 86400.0 > 0.001) {
        const double mid = 0.5 * (lo + hi);
        ((past(calc, work, mid, lot, target) < 0.0) == negLo ? lo : hi) = mid;
      }
      out.push_back(0.5 * (lo + hi));
    }
    a = b;
    fa = fb;
  }
  return out;
}

TEST(LotSearch, EachPassageOverATargetIsOneContactAtItsMoment) {
  TEphemeris eph;
  TRecordedMessages messages;
  TChartCalc calc(eph, messages);
  const double start = eph.julianDay(2024, 5, 1, 0.0);
  // 0 and 359.99 sit on both sides of the wrap, where a plain difference fails.
  const std::vector<double> targets{100.0, 0.0, 359.99};
  const TLotContacts found = lotContacts(calc, start, 1, kLat, kLonWest, 0, true, true, targets);
  ASSERT_EQ(found.end, TEventsEnd::kDone);
  for (int lot : {1, 2}) {
    for (std::size_t t = 0; t < targets.size(); ++t) {
      std::vector<double> mine;
      for (const TLotContact& c : found.contacts)
        if (c.lot == lot && c.target == t) {
          mine.push_back(c.jdUt);
          EXPECT_LT(c.distance, 1e-4);
        }
      const auto expected = scannedPassages(calc, start, start + 1.0, lot, targets[t]);
      // Each lot turns about once a day: one passage per target, sometimes none or two.
      ASSERT_EQ(mine.size(), expected.size()) << "lot " << lot << " target " << targets[t];
      for (std::size_t i = 0; i < mine.size(); ++i)
        EXPECT_NEAR(mine[i], expected[i], 1.0 / 86400.0) << "lot " << lot << " #" << i;
    }
  }
}

}  // namespace
}  // namespace morvelt
