// Charts of a whole list on worker threads against the same charts one at a time, and the
// control group of the sign tendencies. Real charts of the shipped example records.

#include <gtest/gtest.h>

#include <memory>

#include "common/RecordedMessages.h"
#include "core/EngineSettings.h"
#include "profiles/ControlGroup.h"
#include "profiles/ListCalc.h"
#include "records/LoadSubject.h"

namespace morvelt::testing_profiles {
namespace {

const std::string kExample = std::string(MORVELT_DATA_DIR) + "/" + kExampleRecordsFileName;

class ListCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(store.open(kExample, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kOk);
    for (const TPersonaItem& p : *store.loadPersonList(false)) ids.push_back(p.id);
    ASSERT_GT(ids.size(), 20u);
    setup.settings.viewAPNat = makeViewList(10);
    options.defaults = {-1, 0.0, 45000.5};
    options.houseSystem = 0;
  }
  std::vector<std::unique_ptr<TDataRegistro>> subjectsOf(const std::vector<std::int32_t>& list) {
    std::vector<std::unique_ptr<TDataRegistro>> out;
    for (const std::int32_t id : list) {
      out.push_back(std::make_unique<TDataRegistro>());
      out.back()->data.id = id;
    }
    return out;
  }
  static std::vector<TDataRegistro*> raw(const std::vector<std::unique_ptr<TDataRegistro>>& v) {
    std::vector<TDataRegistro*> out;
    for (const auto& s : v) out.push_back(s.get());
    return out;
  }
  TRecordedMessages messages;
  TRecordsStore store{&messages};
  std::vector<std::int32_t> ids;
  TCalcSetup setup;
  TListCalcOptions options;
};

// A tendency counted over a made-up chart would be wrong: a record the file does not have
// refuses the whole list, named, and nothing is computed.
TEST_F(ListCalc, ARecordThatCannotBeChartedRefusesTheListNamingIt) {
  std::vector<std::int32_t> with = ids;
  with.push_back(999999);
  auto list = subjectsOf(with);
  const TListCalcResult r = calculateList(store, setup, raw(list), options);
  EXPECT_FALSE(r.complete);
  ASSERT_EQ(r.refused.size(), 1u);
  EXPECT_EQ(r.refused[0].kind, TRecordsErrorKind::kNoRecord);
  EXPECT_NE(r.refused[0].text.find("999999"), std::string::npos) << r.refused[0].text;
  for (const auto& s : list) EXPECT_EQ(s->evento.jd, 0.0);
}

TEST_F(ListCalc, TwoThreadsGiveWhatOneLoadAtATimeGives) {
  auto list = subjectsOf(ids);
  options.threads = 2;
  int calls = 0;
  const TListCalcResult r = calculateList(store, setup, raw(list), options, [&](int d, int t) {
    EXPECT_LE(d, t);
    ++calls;
    return true;
  });
  EXPECT_TRUE(r.complete);
  EXPECT_GE(calls, 1);

  TEphemeris ephemeris;
  TChartCalc calc(ephemeris, messages);
  wireHousePlacement(calc, setup.settings);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    TDataRegistro one;
    ASSERT_EQ(loadAndComputeSubject(store, calc, one, ids[i], 0, false, options.defaults),
              std::nullopt);
    const TDataRegistro& many = *list[i];
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(many.data.id, ids[i]);
    EXPECT_EQ(many.data.displayName, one.data.displayName);
    for (int p = 0; p < kItemCount; ++p) {
      EXPECT_EQ(many.astro().planetas[p].lon, one.astro().planetas[p].lon) << p;
      EXPECT_EQ(many.astro().planetas[p].occupied, one.astro().planetas[p].occupied) << p;
    }
    for (int c = 0; c < kHouseCount; ++c)
      EXPECT_EQ(many.astro().casas[c].lon, one.astro().casas[c].lon) << c;
  }
}

TEST_F(ListCalc, StoppedCalculationSaysSo) {
  auto list = subjectsOf(std::vector<std::int32_t>(400, ids.front()));
  options.threads = 2;
  const TListCalcResult r =
      calculateList(store, setup, raw(list), options, [](int, int) { return false; });
  EXPECT_FALSE(r.complete);
}

class ControlGroup : public ListCalc {
 protected:
  std::vector<TControlBirth> birthsOf(const std::vector<std::unique_ptr<TDataRegistro>>& list) {
    std::vector<TControlBirth> births;
    for (const auto& s : list) births.push_back(controlBirth(*s));
    return births;
  }
};

TEST_F(ControlGroup, OneBirthRepeatedIsNeverSignificant) {
  auto list = subjectsOf(std::vector<std::int32_t>(30, ids[3]));
  ASSERT_TRUE(calculateList(store, setup, raw(list), options).complete);
  std::vector<const TDataAstro*> charts;
  for (const auto& s : list) charts.push_back(&s->astro());
  const std::vector<TFactor> factors = profileFactors(setup.settings.viewAPNat);
  const TFactorCells cells = chartCells(charts, factors);
  TControlOptions o;
  o.sets = 20;
  o.threads = 2;
  const TControlGroup g = buildControlGroup(birthsOf(list), cells, factors, setup, o);
  EXPECT_TRUE(g.complete);
  EXPECT_EQ(g.sets, 20);
  // Every drawn birth is the one birth again: each set equals the list, so every set reaches
  // the list's chi-square of 0 and the p-value is 1 (the honest value here, not a stand-in).
  for (std::size_t f = 0; f < factors.size(); ++f) {
    SCOPED_TRACE(factors[f].key);
    EXPECT_NEAR(g.tests[f].chiSquare, 0.0, 1e-12);
    for (int c = 0; c < factors[f].cells; ++c)
      EXPECT_NEAR(g.tests[f].expected[c], g.tests[f].observed[c], 1e-9) << c;
    if (g.tests[f].pValue) {
      EXPECT_DOUBLE_EQ(*g.tests[f].pValue, 1.0);
    }
  }
  // A drawn birth takes its date, time of day and place from the list.
  for (const TShuffledBirth& s : shuffledSet(birthsOf(list), 5, 3))
    EXPECT_LT(s.placeOf, list.size());
}

}  // namespace
}  // namespace morvelt::testing_profiles
