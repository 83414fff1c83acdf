// The lot search samples only what the lots need, and gets the values of a full chart.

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
    const TLots lots = lotsAt(calc, work, event.jd, kLat, kLonWest, 0);
    EXPECT_NEAR(lots.fortuna, full.planetas[kParteFortuna].lon, 1e-9) << k;
    EXPECT_NEAR(lots.espiritu, full.planetas[kParteEspiritu].lon, 1e-9) << k;
  }
}

TEST(LotSearch, EachPassageOverATargetGivesAContactWithinTheWindow) {
  TEphemeris eph;
  TRecordedMessages messages;
  TChartCalc calc(eph, messages);
  const double start = eph.julianDay(2024, 5, 1, 0.0);
  const std::vector<double> targets{100.0, 250.0};
  const auto found = lotContacts(calc, start, 1, kLat, kLonWest, 0, true, true, targets);
  // Each lot goes once round the zodiac a day: about one passage per lot and target.
  EXPECT_GE(found.size(), 2u);
  EXPECT_LE(found.size(), 8u);
  TDataAstro work;
  for (const TLotContact& c : found) {
    EXPECT_LT(c.distance, kLotWindow);
    const TLots lots = lotsAt(calc, work, c.jdUt, kLat, kLonWest, 0);
    EXPECT_NEAR(c.lot == 1 ? lots.fortuna : lots.espiritu, targets[c.target], kLotWindow);
  }
}

}  // namespace
}  // namespace morvelt
