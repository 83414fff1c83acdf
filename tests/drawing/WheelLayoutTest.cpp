/*
 * Runs layoutWheel on one shared pair of charts and checks what it returns: the frame and
 * rotation, the hover regions of signs, houses, items and aspects, the spread glyph places of each
 * chart, and the aspect lines with their end radii, colours and widths. The charts are built once
 * for the suite in SetUpTestSuite and only read after that. Each test copies the input from them
 * in SetUp and changes just its own options and filters before laying out. The parameterised
 * fixtures reuse the same charts to try each aspect-list switch and several picture sizes and
 * resolutions for meeting glyphs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/AspectKinds.h"
#include "drawing/WheelColours.h"
#include "drawing/WheelLayout.h"
#include "tests/drawing/WheelTestSupport.h"

namespace morvelt {
namespace {

constexpr int kSize = 800;

class WheelLayoutTest : public ::testing::Test {
 protected:
  // The charts are built once and released from their owner so the static pointer holds them until
  // TearDownTestSuite deletes them; every test reads the same charts, so none may change them.
  static void SetUpTestSuite() { charts_ = test::makeWheelCharts().release(); }
  static void TearDownTestSuite() {
    delete charts_;
    charts_ = nullptr;
  }
  // A fresh input from the shared charts for each test, so one test's option changes never reach
  // the next.
  void SetUp() override { in = charts_->input(); }

  // An 800-pixel square at the origin, with no resolution given, for every test that does not need
  // another size.
  TWheelLayout layout() const { return layoutWheel(in, 0, 0, kSize, kSize); }
  // Keeps the regions of one kind in the order they were registered; a chart of −1 takes both
  // charts.
  static std::vector<TInfoRectDraw> regionsOf(const TWheelLayout& L, int kind, int chart = -1) {
    std::vector<TInfoRectDraw> out;
    for (const auto& r : L.regions)
      if (r.kind == kind && (chart < 0 || r.chart == chart)) out.push_back(r);
    return out;
  }
  // Integer halves, the same rounding toward zero the layout's own boxes give when centred on a
  // glyph point.
  static TPixel centreOf(const TInfoRectDraw& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static std::size_t countMode(const TWheelLayout& L, int mode) {
    return std::count_if(L.aspects.begin(), L.aspects.end(),
                         [&](const TAspectLine& a) { return a.mode == mode; });
  }
  // Switches on exactly one of the four aspect lists and switches the other three off.
  void onlyList(int mode) {
    auto& o = in.options;
    o.ViewAspDrawNat = mode == kDrawRx1;
    o.ViewAspDrawDin = mode == kDrawRx2;
    o.ViewAspDrawNatDin = mode == kDrawRx1Rx2;
    o.ViewAspDrawDinNat = mode == kDrawRx2Rx1;
  }

  // Owned by the suite hooks: set in SetUpTestSuite, deleted and cleared in TearDownTestSuite.
  static test::TWheelCharts* charts_;
  TWheelInput in;
};

test::TWheelCharts* WheelLayoutTest::charts_ = nullptr;

TEST_F(WheelLayoutTest, NoRecordGivesNoRegions) {
  // A default record, with no chart in it, stands for a missing one.
  TDataRegistro empty;
  in.rx1 = &empty;
  const auto L = layout();
  EXPECT_FALSE(L.hasRecord);
  EXPECT_TRUE(L.regions.empty());
  EXPECT_EQ(L.aspectCount, 0);
}

TEST_F(WheelLayoutTest, SignRegionsSitOnTheGlyphRadiusInSignOrder) {
  in.options.IdHorizonte = 12;  // 0° Aries at the left
  const auto L = layout();
  const auto signs = regionsOf(L, kHoverSign);
  ASSERT_EQ(signs.size(), 12u);
  for (int s = 0; s < 12; ++s) {
    EXPECT_EQ(signs[s].id, s);
    // Sign s covers 30s to 30s + 30 from Aries at 180°, so its middle is at 180 + 15 + 30s on the
    // 89 % ring.
    const TPixel expected = polarPoint(L.frame.centre, L.frame.radius, 89, 180.0 + 15 + 30 * s);
    EXPECT_EQ(centreOf(signs[s]), expected) << "sign " << s;
    // Each sign box is 20 pixels wide.
    EXPECT_EQ(signs[s].right - signs[s].left, 20);
  }
  // Aries lies just below the left end of the horizontal: x left of centre, y under it.
  EXPECT_LT(signs[0].right, L.frame.centre.x);
  EXPECT_GT(signs[0].top, L.frame.centre.y);
}

TEST_F(WheelLayoutTest, RingWidthZeroPutsSignGlyphsOnTheRing) {
  // Making the ring's end equal to its start gives the sign ring no width.
  in.options.SignoPorEnd = in.options.SignoPorIni;
  in.options.IdHorizonte = 12;
  const auto L = layout();
  const auto signs = regionsOf(L, kHoverSign);
  ASSERT_EQ(signs.size(), 12u);
  // Sign 3's middle is 105° past Aries, drawn on the 92 % ring.
  EXPECT_EQ(centreOf(signs[3]), polarPoint(L.frame.centre, L.frame.radius, 92, 180 + 105));
}

TEST_F(WheelLayoutTest, ItemRegionsFollowTheSpreadGlyphsOfBothCharts) {
  const auto L = layout();
  const auto rx1 = regionsOf(L, kHoverItem, 0);
  const auto rx2 = regionsOf(L, kHoverItem, 1);
  // Both charts carry 27 items, and each one is registered while shown.
  ASSERT_EQ(rx1.size(), 27u);
  ASSERT_EQ(rx2.size(), 27u);
  const TDataAstro& a1 = charts_->rx1.astro();
  for (const auto& p : L.placesRx1) {
    const auto it = std::find_if(rx1.begin(), rx1.end(), [&](auto& r) { return r.id == p.item; });
    ASSERT_NE(it, rx1.end());
    // With two charts Rx1 moves in to the Rx2 house ring and hangs its glyphs 6 % inside it.
    const TPixel glyph =
        polarPoint(L.frame.centre, L.frame.radius, 70 - 6, screenAngle(p.displayLon, L.rho));
    EXPECT_EQ(centreOf(*it), glyph) << itemAbbr(p.item);
    // The layout keeps the chart's own longitude, reduced into the circle, next to the spread
    // display longitude.
    EXPECT_NEAR(p.lon, std::fmod(a1.planetas[p.item].lon, 360.0), 1e-9);
  }
  for (const auto& p : L.placesRx2) {
    const auto it = std::find_if(rx2.begin(), rx2.end(), [&](auto& r) { return r.id == p.item; });
    ASSERT_NE(it, rx2.end());
    // Rx2 takes the place at the inner edge of the zodiac.
    const TPixel glyph =
        polarPoint(L.frame.centre, L.frame.radius, 86 - 6, screenAngle(p.displayLon, L.rho));
    EXPECT_EQ(centreOf(*it), glyph);
  }
}

TEST_F(WheelLayoutTest, HiddenItemsAreNeitherDrawnNorRegistered) {
  // Hiding the Moon removes its region, leaving 26 of the 27.
  in.filterRx1.items[kLuna].shown = false;
  const auto L = layout();
  const auto rx1 = regionsOf(L, kHoverItem, 0);
  EXPECT_EQ(rx1.size(), 26u);
  EXPECT_TRUE(std::none_of(rx1.begin(), rx1.end(), [](auto& r) { return r.id == kLuna; }));
}

TEST_F(WheelLayoutTest, HouseRegionsSitInTheMiddleOfEachHouse) {
  in.options.ViewPosCuspDin = true;
  const auto L = layout();
  const auto houses1 = regionsOf(L, kHoverHouse, 0);
  const auto houses2 = regionsOf(L, kHoverHouse, 1);
  ASSERT_EQ(houses1.size(), 12u);
  ASSERT_EQ(houses2.size(), 12u);
  const TDataAstro& a1 = charts_->rx1.astro();
  for (int h = 0; h < 12; ++h) {
    EXPECT_EQ(houses1[h].id, h);
    const double a = screenAngle(a1.casas[h].lon, L.rho);
    // The house after the twelfth is the first, so the cusp index wraps to 0.
    const double next = screenAngle(a1.casas[(h + 1) % 12].lon, L.rho);
    // Numbers of size 10 sit at CuspRx1End + 4 %.
    EXPECT_EQ(centreOf(houses1[h]),
              polarPoint(L.frame.centre, L.frame.radius, 53 + 4, houseMidAngle(a, next)));
  }
  // With the ascendant on the horizon house I starts at the left and runs below it.
  EXPECT_NEAR(screenAngle(a1.casas[0].lon, L.rho), 180.0, 1e-9);
  EXPECT_GT(centreOf(houses1[0]).y, L.frame.centre.y);
  // The Rx2 cusps come last, after every item.
  const auto firstRx2House = std::find_if(L.regions.begin(), L.regions.end(), [](auto& r) {
    return r.kind == kHoverHouse && r.chart == 1;
  });
  EXPECT_TRUE(
      std::all_of(firstRx2House, L.regions.end(), [](auto& r) { return r.kind == kHoverHouse; }));
}

TEST_F(WheelLayoutTest, AspectRegionsCarryTheKeyAndSitAtTheMiddleOfTheLine) {
  const auto L = layout();
  const auto aspects = regionsOf(L, kHoverAspect);
  ASSERT_FALSE(aspects.empty());
  // One region per drawn line, registered in the same order as the lines.
  ASSERT_EQ(aspects.size(), L.aspects.size());
  for (std::size_t i = 0; i < aspects.size(); ++i) {
    const auto& line = L.aspects[i];
    EXPECT_EQ(aspects[i].text, std::string(line.aspect->keyText()));
    EXPECT_EQ(aspects[i].text[0], '1');
    EXPECT_EQ(centreOf(aspects[i]), line.middle);
    // 15/2 is 7 in integers, so the box is 14 wide and centres exactly on the line's middle.
    EXPECT_EQ(aspects[i].right - aspects[i].left, 2 * (15 / 2));
    // Natal lines join the true longitudes on the 53 % circle.
    EXPECT_EQ(line.radius1, 53);
    EXPECT_EQ(line.radius2, 53);
  }
  const auto& first = L.aspects.front();
  const TDataAstro& a1 = charts_->rx1.astro();
  // The first end uses the item's true longitude, not its spread display place.
  EXPECT_EQ(first.p1, polarPoint(L.frame.centre, L.frame.radius, 53,
                                 screenAngle(a1.planetas[first.aspect->first].lon, L.rho)));
}

TEST_F(WheelLayoutTest, RegionsAreRegisteredInPaintingOrderAndHitTestTakesTheFirst) {
  const auto L = layout();
  // The order in which things are painted: signs, Rx1 houses, aspects, Rx1 items, Rx2 items, then
  // Rx2 houses.
  auto rank = [](const TInfoRectDraw& r) {
    switch (r.kind) {
      case kHoverSign:
        return 0;
      case kHoverHouse:
        return r.chart == 0 ? 1 : 5;
      case kHoverAspect:
        return 2;
      case kHoverItem:
        return r.chart == 0 ? 3 : 4;
      default:
        return 6;
    }
  };
  for (std::size_t i = 1; i < L.regions.size(); ++i)
    EXPECT_LE(rank(L.regions[i - 1]), rank(L.regions[i])) << i;
  const auto sign = regionsOf(L, kHoverSign)[5];
  const TPixel c = centreOf(sign);
  // Signs are registered first, so at a sign's centre the first region found is that sign.
  const TInfoRectDraw* hit = hitTest(L.regions, c.x, c.y);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->kind, kHoverSign);
  EXPECT_EQ(hit->id, 5);
  // Turning sign hovering off makes the same point find some other kind of region, or nothing.
  THoverKinds noSigns;
  noSigns.sign = false;
  const TInfoRectDraw* other = hitTest(L.regions, c.x, c.y, noSigns);
  EXPECT_TRUE(other == nullptr || other->kind != kHoverSign);
}

TEST_F(WheelLayoutTest, CuspPositionRegionsAreRegisteredButNeverHit) {
  in.options.ViewPosCuspRx1 = true;
  const auto L = layout();
  const auto pos = regionsOf(L, kHoverCuspPos, 0);
  ASSERT_EQ(pos.size(), 12u);
  // Each cusp position region carries the sign its cusp falls in.
  EXPECT_EQ(pos[0].id, charts_->rx1.astro().casas[0].sign);
  THoverKinds all;
  const TPixel c = centreOf(pos[0]);
  // Even with every hover kind on, a cusp position region is never the one returned.
  const TInfoRectDraw* hit = hitTest(L.regions, c.x, c.y, all);
  EXPECT_TRUE(hit == nullptr || hit->kind != kHoverCuspPos);
}

// Which lines each list switch draws.
struct SwitchCase {
  // The name labels the test case; mode is the list switched on; ii and ic switch item–item and
  // item–cusp lines.
  const char* name;
  int mode;
  bool ii, ic;
};

class AspectSwitchTest : public WheelLayoutTest,
                         public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AspectSwitchTest, EachListSwitchDrawsOnlyItsOwnList) {
  const auto& c = GetParam();
  onlyList(c.mode);
  in.options.ViewAspII = c.ii;
  in.options.ViewAspIC = c.ic;
  // Every aspect kind stays enabled, so only the list switches and selections decide which lines
  // appear.
  in.options.kindEnabled = TWheelOptions::allKinds();  // the switches, not the kind filter
  // One selected cusp on each chart, so every kind of cusp line has a chance.
  in.filterRx1.cusps[0].selected = true;
  in.filterRx2.cusps[9].selected = true;
  const auto L = layout();
  // Every drawn line belongs to the only list switched on.
  EXPECT_EQ(countMode(L, c.mode), L.aspects.size());
  EXPECT_EQ(static_cast<int>(L.aspects.size()), L.aspectCount);
  // The aspect list of the chosen mode: natal, dynamic, or the one cross list for both cross
  // modes.
  const TAspectList& list = c.mode == kDrawRx1   ? charts_->lists.natal
                            : c.mode == kDrawRx2 ? charts_->lists.dynamic
                                                 : charts_->lists.cross;
  // Counts the lines the layout should keep: item–item lines only with ii, other lines only with
  // ic; for Rx1Rx2 item–cusp lines only to cusp 0 and no item–other-cusp lines; for Rx2Rx1
  // item–other-cusp lines only to cusp 9.
  std::size_t expected = 0;
  for (const auto& a : list) {
    const bool itemItem = a.pairType == kItemItem;
    if (itemItem && !c.ii) continue;
    if (!itemItem && !c.ic) continue;
    if (c.mode == kDrawRx1Rx2 && a.pairType == kItemCusp && a.second != 0) continue;
    if (c.mode == kDrawRx1Rx2 && a.pairType == kItemCuspOther) continue;
    if (c.mode == kDrawRx2Rx1 && a.pairType == kItemCuspOther && a.second != 9) continue;
    ++expected;
  }
  EXPECT_EQ(L.aspects.size(), expected);
  // At least one line is expected, so the count comparison never passes on empty lists.
  EXPECT_GT(expected, 0u);
  for (const auto& line : L.aspects) {
    if (!c.ii) {
      EXPECT_NE(line.aspect->pairType, kItemItem);
    }
    if (!c.ic) {
      EXPECT_EQ(line.aspect->pairType, kItemItem);
    }
  }
}

// The name of each case becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Lists, AspectSwitchTest,
                         ::testing::Values(SwitchCase{"Rx1", kDrawRx1, true, true},
                                           SwitchCase{"Rx1_II", kDrawRx1, true, false},
                                           SwitchCase{"Rx1_IC", kDrawRx1, false, true},
                                           SwitchCase{"Rx2", kDrawRx2, true, true},
                                           SwitchCase{"Rx1Rx2", kDrawRx1Rx2, true, true},
                                           SwitchCase{"Rx1Rx2_IC", kDrawRx1Rx2, false, true},
                                           SwitchCase{"Rx2Rx1", kDrawRx2Rx1, true, true},
                                           SwitchCase{"Rx2Rx1_IC", kDrawRx2Rx1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelLayoutTest, EndRadiiOfEachListWithTheInnerRingReduction) {
  // All three inner rings on, which take 10 off the item ring, and every aspect list switched on.
  in.options.ViewGrados = in.options.ViewDeca = in.options.ViewDodeca = true;
  in.options.ViewAspDrawDin = in.options.ViewAspDrawNatDin = in.options.ViewAspDrawDinNat = true;
  const auto L = layout();
  // With two charts the outer one takes the ring inside the inner rings; Rx1 moves further in.
  EXPECT_EQ(L.rx2ItemRing, 76);
  EXPECT_LT(L.rx1ItemRing, 76 - 6);
  struct Radii {
    int mode, r1, r2;
  };
  // Natal lines fall from 53 to 43, the same 10 in; dynamic lines end on the 92 % ring, and the
  // cross lists join 75 on Rx1's side to 92 on Rx2's.
  for (const Radii& r : {Radii{kDrawRx1, 43, 43}, Radii{kDrawRx2, 92, 92},
                         Radii{kDrawRx1Rx2, 75, 92}, Radii{kDrawRx2Rx1, 92, 75}}) {
    const auto it =
        std::find_if(L.aspects.begin(), L.aspects.end(), [&](auto& a) { return a.mode == r.mode; });
    // Each list draws at least one line here, or its radii could not be checked.
    ASSERT_NE(it, L.aspects.end()) << r.mode;
    EXPECT_EQ(it->radius1, r.r1) << r.mode;
    EXPECT_EQ(it->radius2, r.r2) << r.mode;
  }
}

TEST_F(WheelLayoutTest, CrossListsPutEachEndOnItsOwnChart) {
  onlyList(kDrawRx2Rx1);
  // Item–item lines only, so both ends of the line are items.
  in.options.ViewAspIC = false;
  const auto L = layout();
  ASSERT_FALSE(L.aspects.empty());
  const auto& line = L.aspects.front();
  // Led by Rx2: the first end is the transit item, the second the natal one.
  EXPECT_NEAR(line.angle1,
              screenAngle(charts_->rx2.astro().planetas[line.aspect->second].lon, L.rho), 1e-9);
  EXPECT_NEAR(line.angle2,
              screenAngle(charts_->rx1.astro().planetas[line.aspect->first].lon, L.rho), 1e-9);
}

TEST_F(WheelLayoutTest, SelectionDecidesTheLinesOfOneChart) {
  // Of Rx1's items only the Sun stays selected, and item–cusp lines are off.
  for (auto& v : in.filterRx1.items) v.selected = false;
  in.filterRx1.items[kSol].selected = true;
  in.options.ViewAspIC = false;
  const auto L = layout();
  ASSERT_FALSE(L.aspects.empty());
  for (const auto& line : L.aspects)
    EXPECT_TRUE(line.aspect->first == kSol || line.aspect->second == kSol);
}

TEST_F(WheelLayoutTest, ItemCuspLinesNeedTheCuspOrTheItemSelected) {
  for (auto& v : in.filterRx1.items) v.selected = false;
  in.options.ViewAspII = false;
  // With no item selected and item–item lines off, no line is drawn at all.
  EXPECT_TRUE(layout().aspects.empty());
  in.filterRx1.cusps[0].selected = true;
  const auto L = layout();
  ASSERT_FALSE(L.aspects.empty());
  // Only the selected cusp 0 brings item–cusp lines back, and every one ends on it.
  for (const auto& line : L.aspects) EXPECT_EQ(line.aspect->second, 0);
}

TEST_F(WheelLayoutTest, OnlySelectedPartnersNarrowTheCrossList) {
  onlyList(kDrawRx1Rx2);
  in.options.ViewAspIC = false;
  const auto all = layout().aspects.size();
  for (auto& v : in.filterRx2.items) v.selected = false;
  in.filterRx2.items[kSaturno].selected = true;
  // Deselecting Rx2's partners leaves the cross list as it was while onlySelected is off.
  EXPECT_EQ(layout().aspects.size(), all);  // partners only need to be listed
  in.options.onlySelected = true;
  const auto L = layout();
  ASSERT_FALSE(L.aspects.empty());
  EXPECT_LT(L.aspects.size(), all);
  // With onlySelected on, every cross line's partner is Saturn.
  for (const auto& line : L.aspects) EXPECT_EQ(line.aspect->second, kSaturno);
}

TEST_F(WheelLayoutTest, SwitchesThatDrawNothing) {
  const int counted = layout().aspectCount;
  // With painting off the lines are still counted, but none is drawn or registered.
  in.options.pintar = false;
  auto L = layout();
  EXPECT_TRUE(L.aspects.empty());
  EXPECT_EQ(L.aspectCount, counted);  // counted but not drawn
  EXPECT_TRUE(regionsOf(L, kHoverAspect).empty());
  in.options.pintar = true;
  // With the drawing switch off nothing is counted either.
  in.options.ViewAspDraw = false;
  L = layout();
  EXPECT_TRUE(L.aspects.empty());
  EXPECT_EQ(L.aspectCount, 0);
}

TEST_F(WheelLayoutTest, DisabledKindsAreSkipped) {
  const auto before = layout().aspects;
  ASSERT_FALSE(before.empty());
  const int kind = before.front().aspect->kind;
  // Switches off the kind of the first line drawn, so at least one line must go.
  in.options.kindEnabled[kind] = false;
  const auto L = layout();
  EXPECT_LT(L.aspects.size(), before.size());
  for (const auto& line : L.aspects) EXPECT_NE(line.aspect->kind, kind);
}

TEST_F(WheelLayoutTest, LineColourAndWidthComeFromKindAndSet) {
  const auto L = layout();
  for (const auto& line : L.aspects) {
    const auto& info = infoAspecto(line.aspect->kind);
    EXPECT_EQ(line.colour, info.colour2);  // "Morvelt" colours
    EXPECT_EQ(line.width, charts_->setNat[line.aspect->kind].width);
    EXPECT_FALSE(line.marked);
  }
  // The Tovrix set takes each kind's first colour instead of its second.
  in.options.EsquemaColor = kSetTovrix;
  for (const auto& line : layout().aspects)
    EXPECT_EQ(line.colour, infoAspecto(line.aspect->kind).colour);
}

TEST_F(WheelLayoutTest, GreyModeKeepsOnlyTheMarkedAspectsInColourAtDoubleWidth) {
  const auto plain = layout().aspects;
  ASSERT_GE(plain.size(), 2u);
  const std::string key(plain[1].aspect->keyText());
  // Marks the second line by its key; the first stays unmarked for comparison.
  in.options.markedAspects.insert(key);
  in.options.greyMode = true;
  const auto L = layout();
  ASSERT_EQ(L.aspects.size(), plain.size());
  for (std::size_t i = 0; i < L.aspects.size(); ++i) {
    if (i == 1) {
      EXPECT_TRUE(L.aspects[i].marked);
      EXPECT_EQ(L.aspects[i].colour, plain[i].colour);
      // Marked lines keep their own colour and are drawn at twice their width.
      EXPECT_EQ(L.aspects[i].width, 2 * plain[i].width);
    } else {
      EXPECT_FALSE(L.aspects[i].marked);
      // Every unmarked line turns silver and keeps its width.
      EXPECT_EQ(L.aspects[i].colour, kColourSilver);
      EXPECT_EQ(L.aspects[i].width, plain[i].width);
    }
  }
}

TEST_F(WheelLayoutTest, GlyphPlacesStayInTheLayoutAndLeaveTheChartAlone) {
  // A 10° gap between Rx1 glyphs forces spreading somewhere in the chart.
  in.options.AngItemRx1 = 10;
  TDataRegistro before;
  // A copy of the chart as it was, to compare longitudes with after layout.
  before.assign(charts_->rx1);
  const auto L = layout();
  // 27 items at 10° apart cannot all keep their own place...
  EXPECT_TRUE(std::any_of(L.placesRx1.begin(), L.placesRx1.end(),
                          [](auto& p) { return p.displayLon != p.lon; }));
  // ...and the spread places live in the layout only: the shared chart keeps its longitudes.
  for (const auto& p : L.placesRx1) {
    EXPECT_EQ(charts_->rx1.astro().planetas[p.item].lon, before.astro().planetas[p.item].lon);
    EXPECT_EQ(p.lon, before.astro().planetas[p.item].lon);
  }
}

// Both charts at the same moment put every item of one chart at the longitude of the same item
// of the other: the worst case for glyphs of the two rings meeting.
struct TwinCase {
  // The picture's size, resolution, and whether position labels and the inner rings are on.
  const char* name;
  int width, height, dpi;
  bool positionLabels, innerRings;
};

class TwinChartGlyphTest : public WheelLayoutTest,
                           public ::testing::WithParamInterface<TwinCase> {};

// Two centred squares meet when both centre distances are below the sum of their half sides.
bool boxesMeet(TPixel a, TPixel b, int reach) {
  // Strict comparisons: boxes whose edges only touch do not count as meeting.
  return std::abs(a.x - b.x) < reach && std::abs(a.y - b.y) < reach;
}

TEST_P(TwinChartGlyphTest, GlyphsOfTheTwoChartsNeverOverlap) {
  const TwinCase& c = GetParam();
  // The same record on both charts puts every pair of like items at one longitude.
  in.rx2 = in.rx1;
  in.options.ViewPosRx = c.positionLabels;
  in.options.ViewGrados = in.options.ViewDeca = in.options.ViewDodeca = c.innerRings;
  const auto L = layoutWheel(in, 0, 0, c.width, c.height, c.dpi);
  ASSERT_TRUE(L.hasRx2);
  EXPECT_LT(L.rx1ItemRing, L.rx2ItemRing);
  // Points to pixels at 72 points per inch, truncated; the glyph box must be at least that wide.
  const int pointsPx = in.options.ItemGligoTamanoFont * c.dpi / 72;
  EXPECT_GE(2 * L.glyphHalf, pointsPx);
  std::vector<const TItemMark*> rx1, rx2;
  // Splits the item marks by chart: 0 is Rx1, 1 is Rx2.
  for (const auto& m : L.items) (m.chart == 0 ? rx1 : rx2).push_back(&m);
  ASSERT_EQ(rx1.size(), 27u);
  ASSERT_EQ(rx2.size(), 27u);
  for (const TItemMark* a : rx1)
    for (const TItemMark* b : rx2) {
      // Both glyph boxes are 2·glyphHalf wide, so their centres must be at least that far apart on
      // one axis.
      EXPECT_FALSE(boxesMeet(a->glyph, b->glyph, 2 * L.glyphHalf))
          << itemAbbr(a->item) << " / " << itemAbbr(b->item);
      // The inner chart's dots stay clear of the outer chart's glyphs too.
      EXPECT_FALSE(boxesMeet(a->dot, b->glyph, L.glyphHalf + L.dotRadius))
          << itemAbbr(a->item) << " dot / " << itemAbbr(b->item);
    }
}

// Sizes from a small window up to a 300-dpi page, with labels and inner rings each tried.
INSTANTIATE_TEST_SUITE_P(Sizes, TwinChartGlyphTest,
                         ::testing::Values(TwinCase{"Picture900", 1125, 900, 96, false, false},
                                           TwinCase{"Window800", 800, 800, 96, false, false},
                                           TwinCase{"Small400", 500, 400, 96, false, false},
                                           TwinCase{"PositionLabels", 1125, 900, 96, true, false},
                                           TwinCase{"InnerRings", 1125, 900, 96, false, true},
                                           TwinCase{"PrinterDpi", 3000, 2400, 300, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelLayoutTest, WithoutRadixTwoOnlyTheInnerChartIsLaidOut) {
  // No second chart, even though the cross list and the Rx2 cusp positions are switched on.
  in.rx2 = nullptr;
  in.options.ViewAspDrawNatDin = true;
  in.options.ViewPosCuspDin = true;
  const auto L = layout();
  EXPECT_FALSE(L.hasRx2);
  // A chart alone keeps its items at the inner edge of the zodiac.
  EXPECT_EQ(L.rx1ItemRing, 86);
  EXPECT_TRUE(regionsOf(L, kHoverItem, 1).empty());
  EXPECT_TRUE(regionsOf(L, kHoverHouse, 1).empty());
  EXPECT_EQ(countMode(L, kDrawRx1Rx2), 0u);
}

}  // namespace
}  // namespace morvelt
