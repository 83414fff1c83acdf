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

TEST(ChiSquare, PValuesOfKnownQuantiles) {
  // Upper 5 % and 1 % points of the chi-square distribution (standard tables).
  EXPECT_NEAR(chiSquarePValue(19.675, 11), 0.05, 5e-4);
  EXPECT_NEAR(chiSquarePValue(24.725, 11), 0.01, 1e-4);
  EXPECT_NEAR(chiSquarePValue(3.841, 1), 0.05, 5e-4);
  EXPECT_NEAR(chiSquarePValue(4.575, 11), 0.95, 5e-4);
  EXPECT_EQ(chiSquarePValue(0.0, 11), 1.0);
  EXPECT_DOUBLE_EQ(chiSquare({10, 20}, {15, 15}), 25.0 / 15 * 2);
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
  const TSignTendency observed = signTendency(charts, setup.settings.viewAPNat, 9.0);
  TControlOptions o;
  o.sets = 20;
  o.threads = 2;
  const TControlGroup g =
      buildControlGroup(birthsOf(list), observed, setup.settings.viewAPNat, setup, o);
  EXPECT_TRUE(g.complete);
  EXPECT_EQ(g.sets, 20);
  for (const int item : tendencyItems(setup.settings.viewAPNat)) {
    EXPECT_DOUBLE_EQ(g.chiSquare[item], 0.0) << item;
    EXPECT_DOUBLE_EQ(g.pValue[item], 1.0) << item;
    for (int s = 0; s < kSignCount; ++s)
      EXPECT_DOUBLE_EQ(g.expected[s][item], observed.count[s][item]) << item << " " << s;
  }
}

TEST_F(ControlGroup, SeededDrawIsReproducibleAndKeepsTheListsTotals) {
  auto list = subjectsOf(ids);
  list.pop_back();
  ASSERT_TRUE(calculateList(store, setup, raw(list), options).complete);
  std::vector<const TDataAstro*> charts;
  for (const auto& s : list) charts.push_back(&s->astro());
  const TSignTendency observed = signTendency(charts, setup.settings.viewAPNat, 9.0);
  TControlOptions o;
  o.sets = 12;
  o.threads = 2;
  const auto births = birthsOf(list);
  const TControlGroup a = buildControlGroup(births, observed, setup.settings.viewAPNat, setup, o);
  o.threads = 1;
  const TControlGroup b = buildControlGroup(births, observed, setup.settings.viewAPNat, setup, o);
  o.seed += 1;
  const TControlGroup c = buildControlGroup(births, observed, setup.settings.viewAPNat, setup, o);
  EXPECT_EQ(a.expected, b.expected);
  EXPECT_NE(a.expected, c.expected);
  for (const int item : tendencyItems(setup.settings.viewAPNat)) {
    double total = 0;
    for (int s = 0; s < kSignCount; ++s) total += a.expected[s][item];
    EXPECT_NEAR(total, static_cast<double>(list.size()), 1e-9) << item;
    EXPECT_GE(a.pValue[item], 0.0);
    EXPECT_LE(a.pValue[item], 1.0);
  }
  // A drawn birth takes its date, time of day and place from the list.
  for (const TShuffledBirth& s : shuffledSet(births, 5, 3)) EXPECT_LT(s.placeOf, births.size());
}

}  // namespace
}  // namespace morvelt::testing_profiles
