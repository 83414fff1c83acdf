#include <gtest/gtest.h>

#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/EngineSettings.h"
#include "core/Ephemeris.h"

using namespace morvelt;

namespace {

TSettings placementSettings() {
  TSettings s;
  s.matDig = rulershipMatrix(kDefaultRulershipSystem);
  s.aspNat[0].orb = 8.0;
  s.data.OrbConj50 = true;
  s.data.OrbConjPlaOcu = true;
  s.data.OrbConjCusp = true;
  return s;
}

}  // namespace

TEST(EngineSettings, OptionsComeFromTheirKeys) {
  TSettings s = placementSettings();
  s.data.OrbConjPlaOcu = false;
  const TDignityOptions d = dignityOptions(s);
  EXPECT_TRUE(d.OrbConj50);
  EXPECT_FALSE(d.OrbConjPlaOcu);
  EXPECT_TRUE(d.OrbConjCusp);

  s.kestrane.TipoOrbe = 0;
  s.kestrane.OrbeFijo = 3;
  s.kestrane.PesoFijo = 7;
  TAspectOptions base;
  base.filterThreshold = 40;
  base.structuralOppositions = true;
  const TAspectOptions a = aspectOptions(s, base);
  EXPECT_EQ(a.TipoOrbe, 0);
  EXPECT_EQ(a.OrbeFijo, 3);
  EXPECT_EQ(a.PesoFijo, 7);
  EXPECT_EQ(a.filterThreshold, 40);
  EXPECT_TRUE(a.structuralOppositions);
}

// Chart calculation fills the placement texts of every item after each calculation, with the
// placement the settings asked for when it was handed to the calculation.
TEST(EngineSettings, ChartCalculationFillsHousePlacement) {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  TSettings settings = placementSettings();
  wireHousePlacement(calc, settings);

  TDataRegistro subject;
  subject.evento.dateEvento = encodeDayNumber({1988, 11, 3, 7, 45, 0, 0});
  subject.evento.tz = 1.0;
  subject.lugar.lat = 41.39;
  subject.lugar.lon = -2.17;
  ASSERT_TRUE(calc.compute(subject, 0));
  const TDataAstro& chart = subject.astro();
  const double s = 4.0;  // natal conjunction orb 8, halved
  for (int i = 0; i < kItemCount; ++i) {
    EXPECT_FALSE(chart.planetas[i].occupied.empty()) << i;
    EXPECT_EQ(chart.planetas[i].occupied,
              occupiedHouses(chart, chart.planetas[i].lon, s, true).text())
        << i;
    EXPECT_EQ(chart.planetas[i].ruled, ruledHouses(chart, settings.matDig, i).text()) << i;
  }
  for (const TCasa& c : chart.casas)
    EXPECT_EQ(c.secondSign, cuspSecondSign(c.lon, c.sign, s, true)) << c.index;
  // Every sign with a domicile ruler hands at least one house to someone.
  int ruledTotal = 0;
  for (int i = 0; i < kItemCount; ++i) ruledTotal += !chart.planetas[i].ruled.empty();
  EXPECT_GE(ruledTotal, 5);

  // A change of the settings applies once the calculation is given them again, as the chart
  // refresh does before every calculation.
  settings.data.OrbConjPlaOcu = false;
  wireHousePlacement(calc, settings);
  ASSERT_TRUE(calc.compute(subject, 0));
  for (int i = 0; i < kItemCount; ++i)
    EXPECT_EQ(chart.planetas[i].occupied.find(','), std::string::npos) << i;
}
