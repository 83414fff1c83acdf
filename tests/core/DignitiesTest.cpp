/*
 * Tests the dignity layer: the rulership matrix of each system, the dignity an item takes from its
 * sign, and how items and cusps are placed into houses with a cusp orb. The local helpers build
 * hand-made charts with two sign conventions: cusp signs are counted from 0 and item signs from 1,
 * matching what the tested code reads. fillHousePlacement is the step that ties it together,
 * filling each cusp's second sign and each item's occupied and ruled house texts from the matrix,
 * the cusps and an orb. That orb is either given as a number or derived from the natal conjunction
 * orb.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/DataAstro.h"
#include "core/Dignities.h"
#include "core/Items.h"
#include "core/Signs.h"

using namespace morvelt;

namespace {

// Sign indices 0..11, used as matrix columns, cusp signs and the second-sign results.
enum : int { Ari, Tau, Gem, Can, Leo, Vir, Lib, Esc, Sag, Cap, Acu, Pis };

// Cusp signs are 0-based: a cusp at 29.5 gets sign 0 (Ari), one at 350 gets 11. Longitudes must
// already lie in [0, 360).
void setCusps(TDataAstro& chart, const std::array<double, kHouseCount>& cusps) {
  for (int h = 0; h < kHouseCount; ++h) {
    chart.casas[h].lon = cusps[h];
    chart.casas[h].sign = int(cusps[h] / 30.0);
  }
}

// Twelve cusps 30 degrees apart, wrapped by fmod: start 10 gives 10, 40, ..., 340.
std::array<double, kHouseCount> equalCusps(double start) {
  std::array<double, kHouseCount> c{};
  for (int h = 0; h < kHouseCount; ++h) c[h] = std::fmod(start + 30.0 * h, 360.0);
  return c;
}

// Item signs are 1-based, unlike cusps: 275 gives int(9.17) + 1 = 10.
void setItem(TDataAstro& chart, int item, double lon) {
  chart.planetas[item].lon = lon;
  chart.planetas[item].sign = int(lon / 30.0) + 1;
}

}  // namespace

// Systems are chosen by index 0..4; the default is the combined system 2.
TEST(Rulership, SystemNames) {
  EXPECT_EQ(rulershipSystemName(0), "Clásica");
  EXPECT_EQ(rulershipSystemName(2), "Moderna y Clásica");
  EXPECT_EQ(rulershipSystemName(3), "Sistema GR");
  EXPECT_EQ(rulershipSystemName(4), "Ninguna");
  EXPECT_EQ(kDefaultRulershipSystem, 2);
}

struct CellCase {
  int system;
  int item;
  int sign;
  int value;
};

class RulershipCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(RulershipCell, HoldsItsValue) {
  const CellCase c = GetParam();
  EXPECT_EQ(rulershipMatrix(c.system)[c.item][c.sign], c.value)
      << "system " << c.system << " item " << c.item << " sign " << c.sign;
}

// Each case reads one cell as matrix[item][sign], with the sign as a 0-based column.
INSTANTIATE_TEST_SUITE_P(
    Systems, RulershipCell,
    ::testing::Values(
        // "Moderna y Clásica": the classical detriment overwrites the modern fall in Tauro,
        // while cells only the modern table sets survive.
        CellCase{2, kMarte, Cap, kExaltacion}, CellCase{2, kMarte, Tau, kDetrimento},
        CellCase{2, kMarte, Can, kCaida}, CellCase{2, kMarte, Esc, kDomicilio},
        CellCase{2, kJupiter, Can, kExaltacion}, CellCase{2, kJupiter, Pis, kDomicilio},
        CellCase{2, kSaturno, Lib, kExaltacion}, CellCase{2, kSaturno, Acu, kDomicilio},
        CellCase{2, kPluton, Esc, kDomicilio},
        // "Clásica" knows neither the modern exaltations nor the outer planets.
        CellCase{0, kMarte, Cap, kPeregrino}, CellCase{0, kMarte, Tau, kDetrimento},
        CellCase{0, kSol, Leo, kDomicilio}, CellCase{0, kUrano, Acu, kPeregrino},
        // "Moderna".
        CellCase{1, kMarte, Tau, kCaida}, CellCase{1, kMarte, Esc, kExaltacion},
        CellCase{1, kSaturno, Acu, kPeregrino}, CellCase{1, kNeptuno, Pis, kDomicilio},
        // "Sistema GR" adds the node and the Part of Fortune.
        CellCase{3, kNodo, Sag, kDomicilio}, CellCase{3, kNodo, Acu, kExaltacion},
        CellCase{3, kParteFortuna, Vir, kDomicilio}, CellCase{3, kParteFortuna, Pis, kDetrimento},
        CellCase{2, kNodo, Sag, kPeregrino}));

// System 4 has every cell zero, and in system 2 only item rows below 10 carry values.
TEST(Rulership, NingunaIsEmptyAndOnlyItemRowsOfTheSystemsAreSet) {
  const TDignityMatrix none = rulershipMatrix(4);
  for (const auto& row : none)
    for (int v : row) EXPECT_EQ(v, 0);
  const TDignityMatrix m = rulershipMatrix(2);
  for (int i = 10; i < kItemCount; ++i)
    for (int g = 0; g < kSignCount; ++g) EXPECT_EQ(m[i][g], 0) << i << " " << g;
  // Every planet has its two dignities of rule in the combined system.
  int domiciles = 0;
  // A boolean comparison adds 0 or 1, so this counts the signs where Mars is in domicile.
  for (int g = 0; g < kSignCount; ++g) domiciles += m[kMarte][g] == kDomicilio;
  EXPECT_EQ(domiciles, 2);
}

// dignityOf reads the matrix cell of the item's stored sign; the second overload takes the item
// and a sign number directly.
TEST(Dignity, OfAnItemIsTheCellOfItsSign) {
  TDataAstro chart;
  const TDignityMatrix m = rulershipMatrix(kDefaultRulershipSystem);
  setItem(chart, kMarte, 275.0);  // Capricornio
  EXPECT_EQ(dignityOf(m, chart, kMarte), kExaltacion);
  setItem(chart, kMarte, 45.0);  // Tauro
  EXPECT_EQ(dignityOf(m, chart, kMarte), kDetrimento);
  setItem(chart, kSol, 200.0);  // Libra
  EXPECT_EQ(dignityOf(m, chart, kSol), kCaida);
  EXPECT_EQ(dignityOf(m, kSol, 12), kPeregrino);
}

// Houses are sorted as strings, so "10" and "12" come before "2", and the repeated 10 is listed
// once. An empty set gives an empty text.
TEST(HouseText, SortsAsTextsWithoutDuplicates) {
  THouseSet s;
  s.add(9);
  s.add(10);
  s.add(2);
  s.add(10);
  s.add(1);
  s.add(12);
  EXPECT_EQ(s.text(), "1, 10, 12, 2, 9");
  EXPECT_EQ(THouseSet().text(), "");
}

class HousePlacement : public ::testing::Test {
 protected:
  void SetUp() override { setCusps(chart, equalCusps(0.0)); }
  TDataAstro chart;
};

// With equal cusps from 0, cusp 5 sits at 120. At 121 the item is 1 degree past it: an orb of 2
// adds house 4, while an orb equal to that distance does not.
TEST_F(HousePlacement, ItemJustPastACuspAlsoCountsForThePreviousHouse) {
  // Cusp of house 5 at 120; the item 1 degree after it.
  EXPECT_EQ(occupiedHouses(chart, 121.0, 2.0, true).text(), "4, 5");
  EXPECT_EQ(occupiedHouses(chart, 121.0, 1.0, true).text(), "5");  // orb must exceed 1
  // With the cusp-orb flag off, only the house that holds the item is listed.
  EXPECT_EQ(occupiedHouses(chart, 121.0, 2.0, false).text(), "5");
  // Before the next cusp: the next house.
  EXPECT_EQ(occupiedHouses(chart, 149.5, 1.0, true).text(), "5, 6");
  // House 1's previous house is 12, house 12's next house is 1.
  EXPECT_EQ(occupiedHouses(chart, 0.5, 1.0, true).text(), "1, 12");
  // 359.5 lies 0.5 before cusp 1 at 0, so the next house, 1, joins house 12 across the wrap.
  EXPECT_EQ(occupiedHouses(chart, 359.5, 1.0, true).text(), "1, 12");
}

TEST_F(HousePlacement, HouseSpanningZeroAriesHoldsItemsOnBothSides) {
  std::array<double, kHouseCount> cusps{};
  // Irregular cusps with house 12 from 350 to 20 over 0 Aries.
  const double c[12] = {20, 48, 75, 105, 140, 170, 200, 228, 255, 285, 320, 350};
  for (int h = 0; h < 12; ++h) cusps[h] = c[h];
  setCusps(chart, cusps);
  EXPECT_EQ(occupiedHouses(chart, 5.0, 1.0, true).text(), "12");
  EXPECT_EQ(occupiedHouses(chart, 355.0, 1.0, true).text(), "12");
  EXPECT_EQ(occupiedHouses(chart, 19.5, 1.0, true).text(), "1, 12");
  EXPECT_EQ(occupiedHouses(chart, 30.0, 1.0, true).text(), "1");
  EXPECT_EQ(occupiedHouses(chart, 300.0, 1.0, true).text(), "10");
}

// Here house 1 runs from 340 to 10, so it holds items on both sides of 0 Aries.
TEST_F(HousePlacement, FirstHouseSpanningZeroAries) {
  const double c[12] = {340, 10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310};
  std::array<double, kHouseCount> cusps{};
  for (int h = 0; h < 12; ++h) cusps[h] = c[h];
  setCusps(chart, cusps);
  EXPECT_EQ(occupiedHouses(chart, 5.0, 1.0, true).text(), "1");
  EXPECT_EQ(occupiedHouses(chart, 345.0, 1.0, true).text(), "1");
  EXPECT_EQ(occupiedHouses(chart, 25.0, 1.0, true).text(), "2");
}

// House 12 runs from 10 to 80, 70 degrees wide, and house 10 from 310 to 0.5, so 340 lands in 10.
TEST_F(HousePlacement, WideHouseOverZeroAriesStillHoldsItsItems) {
  // High-latitude charts can give houses far wider than 60 degrees.
  const double c[12] = {80, 95, 110, 130, 180, 230, 260, 275, 290, 310, 0.5, 10};
  std::array<double, kHouseCount> cusps{};
  for (int h = 0; h < 12; ++h) cusps[h] = c[h];
  setCusps(chart, cusps);
  EXPECT_EQ(occupiedHouses(chart, 50.0, 1.0, true).text(), "12");
  EXPECT_EQ(occupiedHouses(chart, 340.0, 1.0, true).text(), "10");
}

// With an orb of 0 an item exactly on cusp 5 lists only house 5.
TEST_F(HousePlacement, ItemExactlyOnACuspBelongsToTheHouseItOpens) {
  EXPECT_EQ(occupiedHouses(chart, 120.0, 0.0, true).text(), "5");
}

// At 29.5 the cusp is 0.5 short of Tauro. Orbs of 0.5 and 1.0 give Tau, so the boundary counts
// here, unlike occupiedHouses; 0.4 gives -1, meaning no second sign. From 359.5 in Pis the next
// sign wraps to Ari.
TEST(CuspSecondSign, CuspNearTheEndOfItsSignAlsoCountsForTheNext) {
  EXPECT_EQ(cuspSecondSign(29.5, Ari, 0.5, true), Tau);
  EXPECT_EQ(cuspSecondSign(29.5, Ari, 1.0, true), Tau);
  EXPECT_EQ(cuspSecondSign(29.5, Ari, 0.4, true), -1);
  EXPECT_EQ(cuspSecondSign(29.5, Ari, 1.0, false), -1);
  EXPECT_EQ(cuspSecondSign(359.5, Pis, 1.0, true), Ari);
  EXPECT_EQ(cuspSecondSign(15.0, Ari, 4.0, true), -1);
}

// The natal conjunction orb of 2 is halved to 1 by default. Cusp 1 at 29.5 Aries is 0.5 from
// Tauro, so Tauro becomes its second sign.
TEST(FillHousePlacement, SecondSignMakesTheNextSignsRulerRuleTheHouse) {
  TDataAstro chart;
  auto cusps = equalCusps(10.0);
  cusps[0] = 29.5;  // house 1 at 29.5 Aries
  setCusps(chart, cusps);
  for (int i = 0; i < kItemCount; ++i) setItem(chart, i, 200.0);
  TAspectSet natal = makeAspectSet();
  natal[0].orb = 2.0;  // halved: 1 degree
  const TDignityMatrix m = rulershipMatrix(kDefaultRulershipSystem);
  fillHousePlacement(chart, m, natal, TDignityOptions{});
  EXPECT_EQ(chart.casas[0].secondSign, Tau);
  // Venus rules Tauro and Libra: house 1 through the second sign, house 2 (cusp 40, Tauro),
  // house 7 (cusp 190, Libra).
  EXPECT_EQ(chart.planetas[kVenus].ruled, "1, 2, 7");
  // Mars rules Aries and Escorpio: house 1 (cusp sign Aries) and house 8 (cusp 220).
  EXPECT_EQ(chart.planetas[kMarte].ruled, "1, 8");

  // Turning off the cusp orb clears the second sign, and Venus loses house 1.
  TDignityOptions off;
  off.OrbConjCusp = false;
  fillHousePlacement(chart, m, natal, off);
  EXPECT_EQ(chart.casas[0].secondSign, -1);
  EXPECT_EQ(chart.planetas[kVenus].ruled, "2, 7");
}

// cuspOrb halves the natal conjunction orb unless OrbConj50 is off.
TEST(FillHousePlacement, OrbIsTheNatalConjunctionOrbHalvedWhenAsked) {
  TAspectSet natal = makeAspectSet();
  natal[0].orb = 4.0;
  EXPECT_DOUBLE_EQ(cuspOrb(natal, TDignityOptions{}), 2.0);
  TDignityOptions full;
  full.OrbConj50 = false;
  EXPECT_DOUBLE_EQ(cuspOrb(natal, full), 4.0);

  TDataAstro chart;
  setCusps(chart, equalCusps(0.0));
  for (int i = 0; i < kItemCount; ++i) setItem(chart, i, 75.0);
  // The Moon is 1.5 past cusp 5. The default orb of 4 / 2 = 2 exceeds that and adds house 4; after
  // the orb becomes 2, half of it is 1, which is below 1.5.
  setItem(chart, kLuna, 121.5);
  fillHousePlacement(chart, rulershipMatrix(2), natal, TDignityOptions{});
  EXPECT_EQ(chart.planetas[kLuna].occupied, "4, 5");
  EXPECT_EQ(chart.planetas[kSol].occupied, "3");
  natal[0].orb = 2.0;
  fillHousePlacement(chart, rulershipMatrix(2), natal, TDignityOptions{});
  EXPECT_EQ(chart.planetas[kLuna].occupied, "5");
}

// Under kArmcAscSystem the oblique ascension is used, reduced: 395 - 360 = 35.
TEST(FillHousePlacement, ObliqueValuesPlaceItemsOnlyUnderTheirOwnHouseSystem) {
  TDataAstro chart;
  setCusps(chart, equalCusps(0.0));
  for (int i = 0; i < kItemCount; ++i) setItem(chart, i, 75.0);
  chart.planetas[kSol].obliqueAscension = 395.0;  // 35 once reduced
  chart.houseSystemUsed = kArmcAscSystem;
  EXPECT_DOUBLE_EQ(placementPosition(chart, kSol), 35.0);
  // A chart moved to ecliptic cusps (a primary direction) that still carries the mundane flag
  // of the chart it was copied from is placed by its own longitudes.
  chart.houseSystemUsed = kArmcEclipticSystem;
  chart.mundaneDone = 1;
  EXPECT_DOUBLE_EQ(placementPosition(chart, kSol), 75.0);
  // This overload takes the orb as a plain number instead of a natal aspect set.
  fillHousePlacement(chart, rulershipMatrix(2), 1.0, TDignityOptions{});
  EXPECT_EQ(chart.planetas[kSol].occupied, "3");
  // Its mundane values are its own again (from its own ARMC), for the speculum only.
  EXPECT_EQ(chart.mundaneDone, 1);
  EXPECT_NE(chart.planetas[kSol].obliqueAscension, 395.0);
}

// An item marked unavailable gets an empty occupied text while the others are still placed.
TEST(FillHousePlacement, ItemsWithoutAPositionOccupyNoHouse) {
  TDataAstro chart;
  setCusps(chart, equalCusps(0.0));
  for (int i = 0; i < kItemCount; ++i) setItem(chart, i, 75.0);
  chart.planetas[kQuiron].available = false;
  fillHousePlacement(chart, rulershipMatrix(2), 1.0, TDignityOptions{});
  EXPECT_EQ(chart.planetas[kQuiron].occupied, "");
  EXPECT_EQ(chart.planetas[kSol].occupied, "3");
}

// After the first fill, every ruled string's data pointer must stay the same through three more
// fills, so the fills keep reusing the existing storage.
TEST(FillHousePlacement, RepeatedFillsReuseTheTextBuffers) {
  TDataAstro chart;
  setCusps(chart, equalCusps(3.0));
  for (int i = 0; i < kItemCount; ++i) setItem(chart, i, 12.0 * i + 1.0);
  const TDignityMatrix m = rulershipMatrix(2);
  fillHousePlacement(chart, m, 4.0, TDignityOptions{});
  std::array<const char*, kItemCount> ruled{};
  for (int i = 0; i < kItemCount; ++i) ruled[i] = chart.planetas[i].ruled.data();
  for (int n = 0; n < 3; ++n) {
    fillHousePlacement(chart, m, 4.0, TDignityOptions{});
    for (int i = 0; i < kItemCount; ++i) EXPECT_EQ(chart.planetas[i].ruled.data(), ruled[i]);
  }
}
