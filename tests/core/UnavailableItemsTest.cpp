// Items the ephemeris cannot place (a date outside every data file) are marked unavailable and
// left out of every use of positions: no made-up 0° Aries, no aspects, no houses.
// References: swetest -edir/usr/share/libswe/ephe -b28.8.1749 -ut11:00 -pD -fPl -head
//   -> Chiron 196.7298584 (needs the files of swe-standard-data);
// swetest -b1.1.7000 and -b1.1.-6000: "SwissEph file ... not found" for the Sun, "Chiron's
// ephemeris is restricted to JD 1967601.5 - JD 3419437.5".

#include <gtest/gtest.h>

#include <string>

#include "common/RecordedMessages.h"
#include "core/Aspects.h"
#include "core/ChartCalc.h"
#include "core/Dynamic.h"
#include "core/Ephemeris.h"
#include "core/Items.h"
#include "tests/core/ChartTestSupport.h"

using namespace morvelt;

namespace {

TAspectSet wideSet() {
  TAspectSet set = makeAspectSet();
  for (auto& k : set) k.orb = 10.0;
  return set;
}

class UnavailableItems : public ::testing::TestWithParam<int> {
 protected:
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro subject;

  void SetUp() override {
    THousePlacement placement;
    placement.matrix = rulershipMatrix(kDefaultRulershipSystem);
    placement.orb = 3.0;
    calc.setHousePlacement(placement);
  }
};

TEST_P(UnavailableItems, HaveNoPositionNoHouseAndNoAspect) {
  test::setMoment(subject, {GetParam(), 6, 1, 12, 0, 0, 0}, 0.0, true, 40.4, -3.7);
  EXPECT_FALSE(calc.compute(subject, 0));
  const TDataAstro& c = subject.astro();
  ASSERT_FALSE(c.planetas[kQuiron].available);
  EXPECT_GT(c.unavailableCount(), 0);

  // the notice names every unavailable item and says why
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& notice = messages.shown[0].text;
  EXPECT_EQ(notice.rfind(kMsgCalcPlanets, 0), 0u);
  EXPECT_NE(notice.find("fuera del alcance de los archivos de efemérides"), std::string::npos);
  for (const TPlaneta& p : c.planetas) {
    const bool named = notice.find(std::string(itemName(p.index))) != std::string::npos;
    if (!p.available) {
      EXPECT_TRUE(named) << itemName(p.index);
      EXPECT_TRUE(p.occupied.empty()) << itemName(p.index);
    }
  }
  // derived items follow their sources
  EXPECT_EQ(c.planetas[kTierra].available, c.planetas[kSol].available);
  EXPECT_EQ(c.planetas[kParteFortuna].available,
            c.planetas[kSol].available && c.planetas[kLuna].available);

  TAspectLists lists;
  const TAspectSet set = wideSet();
  computeAll(lists, c, c, set, set, set, TAspectOptions{});
  for (const TAspectList* list : {&lists.natal, &lists.dynamic, &lists.cross}) {
    for (const TDataAspecto& a : *list) {
      EXPECT_TRUE(c.planetas[a.first].available) << a.keyText();
      if (a.pairType == kItemItem) {
        EXPECT_TRUE(c.planetas[a.second].available) << a.keyText();
      }
    }
  }

  // a dynamic chart never gives them a position back
  TDataRegistro target;
  target.assign(subject);
  TDynamicCalc dynamic(calc);
  dynamic.compute(kDinSimbolica, subject, target, kDirecta, TDynamicSettings{});
  for (const TPlaneta& p : target.astro().planetas)
    EXPECT_EQ(p.available, c.planetas[p.index].available) << itemName(p.index);
}

// Beyond the files of 5400 BC - 5400 AD on both sides.
INSTANTIATE_TEST_SUITE_P(OutsideEveryFile, UnavailableItems, ::testing::Values(7000, -6000));

TEST(UnavailableItems, ComeBackWhenTheNextChartIsInRange) {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro subject;
  test::setMoment(subject, {7000, 6, 1, 12, 0, 0, 0}, 0.0, true, 40.4, -3.7);
  calc.compute(subject, 0);
  ASSERT_FALSE(subject.astro().planetas[kQuiron].available);
  // Goethe's year: the asteroid files of swe-standard-data cover it
  test::setMoment(subject, {1749, 8, 28, 11, 0, 0, 0}, 0.0, true, 50.11, 8.68);
  messages.shown.clear();
  EXPECT_TRUE(calc.compute(subject, 0));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(subject.astro().unavailableCount(), 0);
  EXPECT_NEAR(subject.astro().planetas[kQuiron].lon, 196.7298584, test::kTenthArcSecond);
}

}  // namespace
