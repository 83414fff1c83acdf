// The aspect filter's presets and strength rule, the four aspect pages, the grid, the set table
// and the house statistics.

#include <gtest/gtest.h>

#include "analysis/AspectGrid.h"
#include "analysis/AspectLists.h"
#include "analysis/HouseStatistics.h"
#include "analysis/Kestrane.h"
#include "drawing/WheelLayout.h"
#include "tests/analysis/KestraneCharts.h"

namespace morvelt::testing {
namespace {

// Collects the indices of the set flags in ascending order, so a preset's flags compare directly
// with the plain index lists below; an all-false set gives an empty vector, which is what the "N"
// case expects.
std::vector<int> enabledKinds(const TKindFlags& k) {
  std::vector<int> out;
  for (int i = 0; i < kAspectKindCount; ++i)
    if (k[i]) out.push_back(i);
  return out;
}

TEST(AspectPresets, EachButtonEnablesItsKinds) {
  const struct {
    const char* caption;
    const char* hint;
    std::vector<int> kinds;
  } cases[] = {
      {"T",
       "Todos los aspectos",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {"N", "Ningún aspecto", {}},
      {"P", "0,90,120,180", {0, 6, 8, 12}},
      {"P *", "0,60,90,120,150,180", {0, 4, 6, 8, 10, 12}},
      {"M30", "Aspectos multiplos de 30", {0, 2, 4, 6, 8, 10, 12}},
      {"M15", "Aspectos multiplos de 15", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"Lun", "Aspectos \"Lunares\"", {0, 3, 6, 9, 12}},
      {"Exó", "Aspectos exóticos", {13, 14, 15, 16, 17, 18}},
      {"8A", "Aspectos de los primeros 8 armónicos", {0, 3, 4, 6, 8, 12, 16, 17}},
      {"NM", "Aspectos NO mayores", {1, 2, 3, 4, 5, 7, 9, 10, 11, 13, 14, 15, 16, 17, 18}},
  };
  // The count is asserted first so the indexed loop never reads past either list; presets are
  // matched by position, so their order in aspectPresets() matters as much as their contents.
  ASSERT_EQ(std::size(cases), aspectPresets().size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TAspectPreset& p = aspectPresets()[i];
    EXPECT_EQ(p.caption, cases[i].caption);
    EXPECT_EQ(p.hint, cases[i].hint);
    // The caption is streamed because the two index vectors alone don't say which button failed.
    EXPECT_EQ(enabledKinds(p.kinds), cases[i].kinds) << cases[i].caption;
  }
}

TEST(StrengthFilter, AtLeastOrUpToTheValue) {
  const struct {
    bool atLeast;
    int value;
    float strength;
    bool passes;
  } cases[] = {
      {false, 0, 0.0f, false},  {false, 0, 50.0f, false},  {false, 0, 100.0f, false},
      {false, 40, 40.0f, true}, {false, 40, 40.5f, false}, {false, 40, 0.0f, false},
      {true, 0, 0.0f, true},    {true, 40, 39.9f, false},  {true, 40, 40.0f, true},
  };
  // The three fields are streamed so a failing row can be found among the nine.
  for (const auto& c : cases)
    EXPECT_EQ(passesStrength(c.strength, {c.atLeast, c.value}), c.passes)
        << c.atLeast << " " << c.value << " " << c.strength;
}

// On entry 6, a width of -3 is stored as 0, and an orb of -1 is stored as 0.0. Only the orb and
// weight edits return true. Setting the orb to 0 a second time returns false, and a colour edit
// returns false even though the value is stored.
TEST(AspectSetEdits, NeverBelowZeroAndOnlyOrbOrWeightRecalculate) {
  TAspectSet set = makeAspectSet();
  EXPECT_FALSE(editAspectSet(set, 6, TSetField::kWidth, -3));
  EXPECT_EQ(set[6].width, 0);
  EXPECT_TRUE(editAspectSet(set, 6, TSetField::kOrbe, -1));
  EXPECT_EQ(set[6].orb, 0.0);
  EXPECT_FALSE(editAspectSet(set, 6, TSetField::kOrbe, 0));
  EXPECT_TRUE(editAspectSet(set, 6, TSetField::kPeso, 7));
  EXPECT_FALSE(editAspectSet(set, 6, TSetField::kColour, 255));
  EXPECT_EQ(set[6].colour, 255);
}

// A hand-made cross list: Sol(1) trine Luna(2), Marte(2) square cusp V(1), Mercurio(1) sextile
// cusp X(2).
struct TCrossFixture {
  // Only the cross list is filled; the natal and dynamic lists stay empty, so every page below is
  // built from the three cross aspects.
  TDataRegistro rx1, rx2;
  TAspectList natal, dynamic, cross;
  TWheelInput in;

  // Builds one cross aspect with a fixed deviation of 0.5°, which later prints as "0° 30'".
  static TDataAspecto aspect(int pairType, int first, int second, int kind, float strength,
                             int weight) {
    TDataAspecto a;
    a.combination = kNatalDin;
    a.pairType = pairType;
    a.first = first;
    a.second = second;
    a.kind = kind;
    a.strength = strength;
    a.weight = weight;
    // The weighted weight is weight × strength / 100: Sol–Luna gives 4 × 95 / 100 = 3.8, Marte
    // gives 2 × 50 / 100 = 1.0, and Mercurio gives 1 × 10 / 100 = 0.1, which are the totals
    // checked below.
    a.pp = weight * strength / 100.0f;
    a.deviation = 0.5f;
    // The key is written last, after every field it could depend on is set.
    writeAspectKey(a);
    return a;
  }

  TCrossFixture() {
    // Cusp numbers are zero-based: 4 prints as C5 and 9 as C10 on the pages.
    cross = {aspect(kItemItem, kSol, kLuna, 8, 95.0f, 4), aspect(kItemCusp, kMarte, 4, 6, 50.0f, 2),
             aspect(kItemCuspOther, kMercurio, 9, 4, 10.0f, 1)};
    in.rx1 = &rx1;
    in.rx2 = &rx2;
    in.aspNat = &natal;
    in.aspDin = &dynamic;
    in.aspNatDin = &cross;
    // All kinds are enabled and every cusp of both charts is selected, so no cross aspect is
    // filtered out by kind or cusp.
    in.options.kindEnabled = TWheelOptions::allKinds();
    for (TWheelFilter* f : {&in.filterRx1, &in.filterRx2})
      for (TView& c : f->cusps) c.selected = true;
  }
};

std::vector<std::string> texts(const TAspectPageList& page) {
  std::vector<std::string> out;
  for (const auto& l : page.lines) out.push_back(l.text);
  return out;
}

TEST(AspectPages, CrossPagesMarkTheChartsAndLeadWithTheirChart) {
  TCrossFixture f;
  TAspectPageList page;
  TAspectListOptions o;
  o.criterion = 2;
  o.descending = true;
  // Criterion 2 sorts by strength, here descending: 95 before 50 before 10.
  buildAspectPage(page, f.in, kPageRx1Rx2, o);
  EXPECT_EQ(texts(page),
            (std::vector<std::string>{"1) Sol(1) 120° Lun(2)", "2) Mar(2) 90° C5(1)"}));
  EXPECT_EQ(page.caption, "Rx.1/2: 2");
  // The summary is the line count and the sum of weighted weights: 3.8 + 1.0 = 4.80. The Mercurio
  // aspect to the other chart's cusp is left off this page but appears on the reversed one.
  EXPECT_EQ(page.summary, "2 : 4.80");
  buildAspectPage(page, f.in, kPageRx2Rx1, o);
  // On the reversed page each line leads with the Rx2 side, so the trine reads Lun(2) first.
  EXPECT_EQ(texts(page), (std::vector<std::string>{"1) Lun(2) 120° Sol(1)", "2) Mar(2) 90° C5(1)",
                                                   "3) Mer(1) 60° C10(2)"}));
  EXPECT_EQ(page.caption, "Rx.2/1: 3");
  // The weighted weight goes to the items of both charts, never to cusps.
  EXPECT_FLOAT_EQ(page.itemTotals[0][kSol], 3.8f);
  EXPECT_FLOAT_EQ(page.itemTotals[1][kLuna], 3.8f);
  EXPECT_FLOAT_EQ(page.itemTotals[1][kMarte], 1.0f);
  EXPECT_FLOAT_EQ(page.itemTotals[0][kMercurio], 0.1f);
}

TEST(AspectPages, ColumnsFollowInTheirOrderThreeSpacesApart) {
  TCrossFixture f;
  TAspectPageList page;
  TAspectListOptions o;
  o.criterion = 2;
  o.descending = true;
  // Turns on all five optional columns; they must appear after the identification text, in a fixed
  // order.
  o.fuerza = o.fuerzaRango = o.orbe = o.peso = o.pond = true;
  buildAspectPage(page, f.in, kPageRx1Rx2, o);
  ASSERT_FALSE(page.lines.empty());
  // The columns are strength 95.00%, its range 80%-100%, the 0.5° deviation as 0° 30', weight 4
  // and weighted weight 3.80.
  EXPECT_EQ(page.lines[0].text, "1) Sol(1) 120° Lun(2)   95.00% 80%-100%   0° 30'   4   3.80");
  // The parts a later export reads rebuild the line.
  const TAspectListLine& l = page.lines[0];
  EXPECT_EQ(l.number, 1);
  EXPECT_EQ(l.first + l.firstMark + " " + l.angle + " " + l.second + l.secondMark,
            "Sol(1) 120° Lun(2)");
  EXPECT_EQ(l.columns.size(), 4u);
}

TEST(AspectPages, SortCriteria) {
  TKnownCharts k;
  selectAllItems(k.app.settings);
  TKestraneState state;
  state.kindEnabled = TWheelOptions::allKinds();
  const TWheelInput in = kestraneWheelInput(k.app, state);
  TAspectPageList asc, desc;
  TAspectListOptions o;
  // Criterion 0 sorts by the identification text whatever the direction.
  buildAspectPage(asc, in, kPageRx1, o);
  o.descending = true;
  buildAspectPage(desc, in, kPageRx1, o);
  // More than 20 lines, so the sort checks run over a real chart rather than a trivial list.
  ASSERT_GT(asc.lines.size(), 20u);
  EXPECT_EQ(texts(asc), texts(desc));
  for (std::size_t i = 1; i < asc.lines.size(); ++i)
    EXPECT_LE(asc.lines[i - 1].aspect->keyText(), asc.lines[i].aspect->keyText());
  // Strength, weighted weight and orb follow the direction.
  for (int criterion : {1, 2, 3}) {
    o.criterion = criterion;
    for (bool descending : {false, true}) {
      o.descending = descending;
      // This loop uses the cross page, not the Rx1 page used above.
      buildAspectPage(desc, in, kPageRx1Rx2, o);
      auto key = [&](const TDataAspecto* a) {
        // Criterion 1 keys on the weighted weight, 2 on strength and 3 on deviation.
        return criterion == 1 ? a->pp : criterion == 2 ? a->strength : a->deviation;
      };
      for (std::size_t i = 1; i < desc.lines.size(); ++i) {
        const float prev = key(desc.lines[i - 1].aspect), cur = key(desc.lines[i].aspect);
        if (descending)
          EXPECT_GE(prev, cur);
        else
          EXPECT_LE(prev, cur);
      }
    }
  }
  // Numbers run from 1 without gaps, as the inventory export numbers them again.
  for (std::size_t i = 0; i < desc.lines.size(); ++i) {
    EXPECT_EQ(desc.lines[i].number, static_cast<int>(i) + 1);
    // rfind with position 0 returns 0 only when the text begins with "n) ", with n being the
    // line's number.
    EXPECT_EQ(desc.lines[i].text.rfind(std::to_string(i + 1) + ") ", 0), 0u);
  }
}

TEST(AspectSelection, ADisabledKindLeavesListsGridAndWheelTogether) {
  TKnownCharts k;
  selectAllItems(k.app.settings);
  TKestraneState state;
  state.kindEnabled = TWheelOptions::allKinds();
  // Rebuilds the wheel input from state on every call, so a changed kindEnabled reaches the list,
  // the grid and the wheel alike. The wheel must also draw exactly as many aspects as the page
  // lists.
  auto count = [&](int kind) {
    const TWheelInput in = kestraneWheelInput(k.app, state);
    TAspectPageList page;
    buildAspectPage(page, in, kPageRx1, {});
    int inList = 0;
    for (const auto& l : page.lines) inList += l.aspect->kind == kind;
    const TAspectGrid grid = buildAspectGrid(in, 0, {});
    int inGrid = 0;
    for (int c : grid.cells) inGrid += c == kind;
    const TWheelLayout layout = layoutWheel(in, 0, 0, 800, 800);
    EXPECT_EQ(layout.aspectCount, static_cast<int>(page.lines.size()));
    return std::pair{inList, inGrid};
  };
  const auto [listed, gridded] = count(8);
  EXPECT_GT(listed, 0);
  EXPECT_GT(gridded, 0);
  // Kind 8 is the 120° trine, as the set-table test shows.
  state.kindEnabled[8] = false;
  EXPECT_EQ(count(8), (std::pair{0, 0}));
}

TEST(AspectGrid, CellsAndSizes) {
  TCrossFixture f;
  f.in.options.ViewPosCuspNat = f.in.options.ViewPosCuspDin = true;
  const TAspectGrid g = buildAspectGrid(f.in, 2, {});
  // Each axis holds the 27 items followed by the 12 cusps, so cusp V sits at index 27 + 4.
  ASSERT_EQ(g.rows.size(), 27u + 12u);
  ASSERT_EQ(g.columns.size(), 27u + 12u);
  EXPECT_EQ(g.kind(kSol, kLuna), 8);
  EXPECT_EQ(g.kind(27 + 4, kMarte), 6);     // Rx1 cusp V row, Rx2 Marte column
  EXPECT_EQ(g.kind(kMercurio, 27 + 9), 4);  // Rx1 Mercurio row, Rx2 cusp X column
  EXPECT_EQ(g.count, 3);
  // Mode 3 swaps the charts between rows and columns, so the same trine is found in Luna's row and
  // Sol's column.
  const TAspectGrid back = buildAspectGrid(f.in, 3, {});
  EXPECT_EQ(back.kind(kLuna, kSol), 8);
  EXPECT_EQ(gridSize(1).cell, 19);
  EXPECT_EQ(gridSize(2).glyph, 16);
  EXPECT_EQ(gridSize(3).house, 12);
}

TEST(SetTable, KindsAndCells) {
  EXPECT_EQ(setTableKind(8), " 120° Trígono");
  // Kind 16 is the septile, 360/7 ≈ 51.43°, which prints as 51° 26'.
  EXPECT_EQ(setTableKind(16), " 51° 26' Septil");
  TSetupAspecto s;
  s.width = 2;
  s.orb = 8;
  s.peso = 5;
  // A cell reads as width, orb and then the weight in parentheses; the optional second argument
  // sets the decimal separator.
  EXPECT_EQ(setTableCell(s), "2 : 8  (5)");
  s.orb = 2.5;
  EXPECT_EQ(setTableCell(s, ','), "2 : 2,5  (5)");
}

TEST(HouseSelection, OneHouseKeepsOnlyTheLastChosen) {
  THouseSelection sel;
  // House 3 is clicked before one-house mode is turned on, and the later clicks on 5 then 7 leave
  // only 7 chosen.
  sel.click(3);
  sel.setOneHouse(true);
  sel.click(5);
  sel.click(7);
  EXPECT_EQ(sel.label(), "7 ");
  // Leaving one-house mode keeps 7 and adds 2, and the label lists the houses in ascending order,
  // each followed by a space.
  sel.setOneHouse(false);
  sel.click(2);
  EXPECT_EQ(sel.label(), "2 7 ");
  sel.none();
  EXPECT_FALSE(sel.any());
  sel.all();
  EXPECT_EQ(sel.label(), "1 2 3 4 5 6 7 8 9 10 11 12 ");
}

TEST(HouseStatistics, CountsRulersOccupantsAndCusps) {
  TDataRegistro rx1;
  TDataAstro& chart = rx1.astro();
  chart.planetas[kSol].ruled = "5";
  chart.planetas[kSol].occupied = "10";
  chart.planetas[kLuna].ruled = "4";
  chart.planetas[kLuna].occupied = "10, 11";
  auto aspect = [](int pairType, int a, int b) {
    TDataAspecto x;
    x.combination = kNatalNatal;
    x.pairType = pairType;
    x.first = a;
    x.second = b;
    x.kind = 0;
    x.strength = 80;
    return x;
  };
  const TAspectList list = {aspect(kItemItem, kSol, kLuna), aspect(kItemCusp, kSol, 6)};
  TWheelInput in;
  in.rx1 = &rx1;
  in.aspNat = &list;
  in.options.kindEnabled = TWheelOptions::allKinds();
  for (TView& v : in.filterRx1.items) v.selected = false;
  in.filterRx1.items[kSol].selected = true;
  const auto stats = houseStatistics(in);
  // The stats are indexed from zero, so stats[4] is house 5.
  EXPECT_EQ(stats[4].reg, 1);    // Sol rules 5
  EXPECT_EQ(stats[3].reg, 1);    // Luna rules 4
  EXPECT_EQ(stats[9].ocup, 2);   // both occupy 10
  EXPECT_EQ(stats[10].ocup, 1);  // Luna also 11
  EXPECT_EQ(stats[6].cusp, 1);   // Sol to cusp VII
  EXPECT_EQ(stats[9].items, 1);  // only Sol is selected
  EXPECT_EQ(stats[9].total(), 2);
  // When sorted by total in descending order, house 10 comes first. The sixth column shows total()
  // = 2, even though house 10 has one selected item and two occupants.
  const auto rows = orderedHouses(stats, kOrderTotalDesc);
  EXPECT_EQ(rows.front().house, 10);
  EXPECT_EQ(houseRowTexts(rows.front()),
            (std::array<std::string, 6>{"Casa 10", "1", "", "2", "", "2"}));
  // kOrderSec keeps house order, starting at house 1.
  EXPECT_EQ(orderedHouses(stats, kOrderSec)[0].house, 1);
  EXPECT_EQ(orderedHouses(stats, kOrderTotalAsc).back().total(), 2);
}

TEST(HouseStatistics, ChosenHousesSelectCuspsRulersAndOccupants) {
  TDataRegistro rx1;
  rx1.astro().planetas[kMarte].ruled = "1, 8";
  rx1.astro().planetas[kVenus].occupied = "11";
  TViewList items = makeViewList(kItemCount);
  items[kSol].selected = true;
  auto cusps = TWheelFilter::makeCuspViews();
  THouseSelection sel;
  sel.cusp = sel.reg = true;
  sel.click(1);
  applyHouseSelection(sel, rx1.astro(), items, cusps);
  EXPECT_TRUE(cusps[0].selected);
  EXPECT_TRUE(items[kMarte].selected);
  EXPECT_FALSE(items[kSol].selected);
  EXPECT_FALSE(items[kVenus].selected);
  // "1" is a house of its own, not a piece of "11".
  EXPECT_EQ(housesInText("10, 11, 1"), (std::vector<int>{10, 11, 1}));
}

}  // namespace
}  // namespace morvelt::testing
