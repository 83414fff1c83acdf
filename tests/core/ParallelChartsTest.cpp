// Calculators keep no shared work state: two threads, each with its own ephemeris and
// calculator, compute different charts at the same time and get exactly what one thread gets.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/Dynamic.h"
#include "core/Ephemeris.h"
#include "tests/core/ChartTestSupport.h"

using namespace morvelt;

namespace {

struct TRunResult {
  std::vector<double> values;  // every longitude, cusp and Ascendant, chart after chart
  std::size_t messages = 0;
};

// A run of charts a month apart from a start year (asteroids included, so the data files are
// read), each also directed by secondary progression.
TRunResult run(int startYear, double lat, int houses) {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  TDynamicCalc dynamic(calc);
  TDataRegistro natal;
  TDataRegistro target;
  TRunResult r;
  for (int m = 0; m < 120; ++m) {
    test::setMoment(natal, {startYear + m / 12, m % 12 + 1, 3, 7, 30, 0, 0}, 1.0, false, lat, 9.0);
    calc.compute(natal, houses);
    test::setMoment(target, {2020, 5, 1, 12, 0, 0, 0}, 1.0, false, lat, 9.0);
    dynamic.compute(kDinSecundariaMC, natal, target, kDirecta, TDynamicSettings{});
    for (const TDataRegistro* s : {&natal, &target}) {
      for (const TPlaneta& p : s->astro().planetas) r.values.push_back(p.lon);
      for (const TCasa& c : s->astro().casas) r.values.push_back(c.lon);
      r.values.push_back(s->astro().asc);
    }
  }
  r.messages = messages.shown.size();
  return r;
}

TEST(ParallelCharts, TwoThreadsGetWhatOneThreadGets) {
  const TRunResult aAlone = run(1850, 45.0, 0);
  const TRunResult bAlone = run(1960, -33.0, 1);
  ASSERT_EQ(aAlone.messages, 0u);
  TRunResult a;
  TRunResult b;
  std::thread ta([&] { a = run(1850, 45.0, 0); });
  std::thread tb([&] { b = run(1960, -33.0, 1); });
  ta.join();
  tb.join();
  EXPECT_EQ(a.values, aAlone.values);
  EXPECT_EQ(b.values, bAlone.values);
  EXPECT_EQ(a.messages, aAlone.messages);
  EXPECT_EQ(b.messages, bAlone.messages);
  // the interface thread's own calculator still answers as before
  EXPECT_EQ(run(1850, 45.0, 0).values, aAlone.values);
}

}  // namespace
