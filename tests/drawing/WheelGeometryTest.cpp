/*
 * Pins the wheel's geometry helpers to worked numbers and checks their rounding edges.
 * spreadGlyphs groups crowded glyph longitudes and spaces each group g degrees apart around its
 * mean. horizonRotation and screenAngle turn a chosen cusp or sign into the left of the screen.
 * wheelNorm, polarPoint, mulDiv, the wheel frames and the ring radii are checked one by one. The
 * colour tests compare schemeColour and the sign and item colour tables with fixed values. Every
 * test builds its own input; only HorizonTest shares a chart, and SetUp rebuilds it for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/DataAstro.h"
#include "drawing/WheelColours.h"
#include "drawing/WheelGeometry.h"

namespace morvelt {
namespace {

// Returns a copy sorted by true longitude, so a test can read results by position whatever order
// spreadGlyphs returned them in.
std::vector<TGlyphPlace> byLon(std::vector<TGlyphPlace> v) {
  std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.lon < b.lon; });
  return v;
}

TEST(GlyphSpreading, FourItemsWithinFiveDegreesAreSixDegreesApartAroundTheirMean) {
  // Each pair is (item, longitude); the last argument switches spreading on.
  const auto out = spreadGlyphs({{0, 101.0}, {1, 104.0}, {2, 102.0}, {3, 105.0}}, 6.0, true);
  ASSERT_EQ(out.size(), 4u);
  const double mean = (101.0 + 104.0 + 102.0 + 105.0) / 4.0;
  // Laid out in longitude order: 0 (101), 2 (102), 1 (104), 3 (105).
  const int expectedOrder[] = {0, 2, 1, 3};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(out[j].item, expectedOrder[j]);
    EXPECT_EQ(out[j].group, 1);
    // Four glyphs 6° apart span 18°, so the first sits 9° before the mean of 103: 94, 100, 106 and
    // 112.
    EXPECT_NEAR(out[j].displayLon, mean - 9.0 + 6.0 * j, 1e-9);
  }
}

TEST(GlyphSpreading, CrowdedStelliumKeepsOrderAndMinimumDistanceInsideItsGroup) {
  // A chain where each neighbour is within g of the previous one forms one group however long it
  // gets, and its members never swap places.
  std::vector<std::pair<int, double>> in;
  // Steps of 1.5° are below g = 6, so every glyph joins its neighbour's group; eight glyphs end up
  // 6° apart, 42° from first to last.
  for (int i = 0; i < 8; ++i) in.push_back({i, 200.0 + 1.5 * i});
  const auto out = spreadGlyphs(in, 6.0, true);
  for (std::size_t j = 1; j < out.size(); ++j) {
    EXPECT_EQ(out[j].group, out[0].group);
    EXPECT_LT(out[j - 1].lon, out[j].lon);
    EXPECT_NEAR(out[j].displayLon - out[j - 1].displayLon, 6.0, 1e-9);
  }
}

TEST(GlyphSpreading, NoWrapAroundAtZeroAries) {
  // 359° and 1° are only 2° apart across 0°, yet they stay in separate groups and keep their
  // places; byLon puts 1° first.
  const auto out = byLon(spreadGlyphs({{0, 359.0}, {1, 1.0}}, 6.0, true));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0].group, out[1].group);
  EXPECT_DOUBLE_EQ(out[0].displayLon, 1.0);
  EXPECT_DOUBLE_EQ(out[1].displayLon, 359.0);
}

TEST(GlyphSpreading, LongitudesAreNormalisedBeforeGrouping) {
  // 361 reduces to 1, −358 to 2 and 810 to 90, checked on the lon field before any grouping is
  // looked at.
  const auto out = byLon(spreadGlyphs({{0, 361.0}, {1, -358.0}, {2, 720.0 + 90.0}}, 4.0, true));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_DOUBLE_EQ(out[0].lon, 1.0);
  EXPECT_DOUBLE_EQ(out[1].lon, 2.0);
  EXPECT_DOUBLE_EQ(out[2].lon, 90.0);
  // 1° and 2° are within g = 4, so they share a group. Spread 4° apart about their mean of 1.5
  // they land at −0.5 and 3.5, and the display longitude is not wrapped back into 0–360.
  EXPECT_EQ(out[0].group, out[1].group);
  EXPECT_NEAR(out[0].displayLon, -0.5, 1e-9);  // drawn just before 0° Aries
  EXPECT_NEAR(out[1].displayLon, 3.5, 1e-9);
}

TEST(GlyphSpreading, ExactlyGApartStillJoinsButMoreDoesNot) {
  // A gap of exactly g joins the glyphs; 16.01 is 0.01 too far, so both glyphs keep their own
  // longitudes.
  const auto joined = spreadGlyphs({{0, 10.0}, {1, 16.0}}, 6.0, true);
  EXPECT_EQ(joined[0].group, joined[1].group);
  const auto apart = spreadGlyphs({{0, 10.0}, {1, 16.01}}, 6.0, true);
  EXPECT_NE(apart[0].group, apart[1].group);
  EXPECT_DOUBLE_EQ(apart[0].displayLon, 10.0);
  EXPECT_DOUBLE_EQ(apart[1].displayLon, 16.01);
}

TEST(GlyphSpreading, WithoutAdjustEveryGlyphStaysOnItsLongitude) {
  // With spreading off nothing is sorted, so item 3 stays first as given.
  const auto out = spreadGlyphs({{3, 100.0}, {4, 101.0}, {5, 102.0}}, 6.0, false);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].item, 3);  // input order kept
  for (const auto& p : out) EXPECT_DOUBLE_EQ(p.displayLon, p.lon);
}

TEST(GlyphSpreading, GroupsSpreadIntoTheirNeighbourAreLaidOutTogether) {
  // 10 and 12 would spread to 8 and 14, within 6 of the lone 19: all three become one group
  // around their mean of 13 2/3.
  const auto out = spreadGlyphs({{0, 10.0}, {1, 12.0}, {2, 19.0}}, 6.0, true);
  const double mean = 41.0 / 3.0;
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(out[j].group, 1);
    // Three glyphs 6° apart about 41/3 ≈ 13.67 sit at about 7.67, 13.67 and 19.67.
    EXPECT_NEAR(out[j].displayLon, mean - 6.0 + 6.0 * j, 1e-9);
  }
}

TEST(GlyphSpreading, AnyCrowdKeepsTheMinimumDistanceAndTheOrder) {
  // Uneven clusters that chain into each other only after spreading.
  const std::vector<std::pair<int, double>> in{{0, 100.0}, {1, 101.0}, {2, 102.0}, {3, 109.0},
                                               {4, 110.0}, {5, 118.5}, {6, 125.0}, {7, 131.5},
                                               {8, 200.0}, {9, 203.0}};
  const auto out = spreadGlyphs(in, 6.0, true);
  // The output comes back in longitude order, so vector neighbours are wheel neighbours; the
  // tolerance only absorbs rounding in the mean.
  for (std::size_t j = 1; j < out.size(); ++j) {
    EXPECT_GE(out[j].displayLon - out[j - 1].displayLon, 6.0 - 1e-9) << j;
    EXPECT_LT(out[j - 1].lon, out[j].lon);
  }
  // Far from the crowd a glyph keeps its place.
  const auto lone = spreadGlyphs({{0, 10.0}, {1, 30.0}}, 6.0, true);
  EXPECT_DOUBLE_EQ(lone[0].displayLon, 10.0);
  EXPECT_DOUBLE_EQ(lone[1].displayLon, 30.0);
}

// A rotation of exactly 0 is kept as 0.00001, so positions may be off by that much.
constexpr double kNormTolerance = 2e-5;

class HorizonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cusps 31.5° apart from 117° pass 360 at the ninth (117 + 240 + 12 = 369), so fmod brings
    // them back to 9° and onward.
    for (int i = 0; i < 12; ++i) chart.casas[i].lon = std::fmod(117.0 + 30.0 * i + i * 1.5, 360.0);
  }
  TDataAstro chart;
};

TEST_F(HorizonTest, EveryCuspChoicePutsThatCuspAtTheLeft) {
  for (int k = 0; k < 12; ++k) {
    // Choices 0 to 11 pick a house cusp of the chart.
    const double rho = horizonRotation(k, &chart);
    EXPECT_NEAR(screenAngle(chart.casas[k].lon, rho), 180.0, kNormTolerance) << "cusp " << k + 1;
  }
}

TEST_F(HorizonTest, EverySignChoicePutsThatSignStartAtTheLeft) {
  for (int s = 0; s < 12; ++s) {
    // Choices 12 to 23 pick the start of sign s = choice − 12.
    const double rho = horizonRotation(12 + s, &chart);
    EXPECT_NEAR(screenAngle(30.0 * s, rho), 180.0, kNormTolerance) << "sign " << s;
    // Longitudes grow counter-clockwise: 90° later is at the bottom (screen angle 270°).
    EXPECT_NEAR(screenAngle(30.0 * s + 90.0, rho), 270.0, kNormTolerance);
  }
}

TEST_F(HorizonTest, AriesChoicePutsZeroAriesAtTheLeftAndAscendantChoiceTheAscendant) {
  EXPECT_NEAR(screenAngle(0.0, horizonRotation(12, &chart)), 180.0, 1e-9);
  chart.casas[0].lon = 250.0;
  // 290 = 180 − 250 + 360: adding it to 250 gives 540, which is 180 on the circle.
  EXPECT_NEAR(horizonRotation(0, &chart), 290.0, 1e-9);
  EXPECT_NEAR(screenAngle(250.0, horizonRotation(0, &chart)), 180.0, 1e-9);
}

TEST(WheelNorm, ReducesIntoCircleAndKeepsZeroAwayFromUnset) {
  EXPECT_DOUBLE_EQ(wheelNorm(370.0), 10.0);
  EXPECT_DOUBLE_EQ(wheelNorm(-10.0), 350.0);
  // 360 reduces to 0, which is then replaced by 0.00001, not returned as 0.
  EXPECT_DOUBLE_EQ(wheelNorm(360.0), 0.00001);
  // Values just above zero are replaced as well, here 0.0005 directly and 720.0005 after
  // reduction.
  EXPECT_DOUBLE_EQ(wheelNorm(0.0005), 0.00001);
  EXPECT_DOUBLE_EQ(wheelNorm(720.0005), 0.00001);
}

TEST(PolarPoint, UsesRoundedRadiusAndTruncatedCoordinates) {
  const TPixel c{400, 400};
  // R 380 at 86 %: 326.8 rounds to 327.
  EXPECT_EQ(polarPoint(c, 380, 86, 0.0), (TPixel{727, 400}));
  // 90° is straight up: the radius of 327 comes off y, since screen y grows downward (400 − 327 =
  // 73).
  EXPECT_EQ(polarPoint(c, 380, 86, 90.0), (TPixel{400, 73}));
  // 225°: 327·cos225 = −231.22, so x = 168.78 and y = 631.22, both truncated toward zero to 168
  // and 631.
  EXPECT_EQ(polarPoint(c, 380, 86, 225.0), (TPixel{168, 631}));
  // 45°: 327·cos45 = 231.22 → 631 and 400 − 231.22 = 168.78 → 168 (toward zero)
  EXPECT_EQ(polarPoint(c, 380, 86, 45.0), (TPixel{631, 168}));
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
  // 2.5 rounds up to 3 and −2.5 down to −3; 799·500/1000 = 399.5 gives 400; a zero divisor returns
  // −1.
  EXPECT_EQ(mulDiv(5, 1, 2), 3);
  EXPECT_EQ(mulDiv(-5, 1, 2), -3);
  EXPECT_EQ(mulDiv(799, 500, 1000), 400);
  EXPECT_EQ(mulDiv(3, 4, 0), -1);
}

TEST(WheelFrame, RadiusIsHalfTheZoomedShortSide) {
  const auto f = wheelFrame(0, 0, 800, 600, 95);
  EXPECT_EQ(f.radius, 285);  // 600·0.95 / 2
  EXPECT_EQ(f.centre, (TPixel{400, 300}));
}

TEST(WheelFrame, ZoomBoxOfHundredIsDrawnAtNinetyFiveAndScrollMovesCentre) {
  // A zoom box of 100 gives the same radius as a frame zoomed at 95.
  const auto f100 = zoomedWheelFrame(0, 0, 800, 800, 100, 50, 50);
  EXPECT_EQ(f100.radius, wheelFrame(0, 0, 800, 800, 95).radius);
  // Scroll values 60 and 40 are ten steps either side of 50; at 40 pixels a step the centre moves
  // 400 right and 400 up.
  const auto moved = zoomedWheelFrame(0, 0, 800, 800, 200, 60, 40);
  // q = trunc(400 · 2 · 0.05) = 40 pixels per scroll step
  EXPECT_EQ(moved.centre, (TPixel{400 + 400, 400 - 400}));
}

TEST(HouseMidAngle, TakesTheSmallerArcAcrossZero) {
  // From 350° to 20° the short arc passes 0°, so the middle is 5°, not 185°.
  EXPECT_NEAR(houseMidAngle(350.0, 20.0), 5.0, 1e-9);
  EXPECT_NEAR(houseMidAngle(20.0, 50.0), 35.0, 1e-9);
}

TEST(Rings, InnerRingsMoveTheItemRingInwardByTenPercent) {
  EXPECT_EQ(itemRingReduction(true, true, true), 10);
  EXPECT_EQ(itemRingReduction(false, false, false), 0);
  EXPECT_EQ(itemRingReduction(true, false, true), 6);
  const auto rings = innerRings(86, true, true);
  EXPECT_EQ(rings.decaOuter, 83);
  EXPECT_EQ(rings.dodecaOuter, 79);  // 83 − 5, raised by 1 after the decanates
  // With no decanate or dodecanate ring the dodecanate edge stays at the starting 86.
  EXPECT_EQ(innerRings(86, false, false).dodecaOuter, 86);
}

TEST(Rings, RingWidthZeroPutsSignGlyphsOnTheRingItself) {
  // Equal ring edges put the sign glyphs at that radius.
  EXPECT_EQ(signGlyphRadius(92, 92, 89), 92);
  EXPECT_EQ(signGlyphRadius(92, 86, 89), 89);
  EXPECT_EQ(signGlyphRadius(90, 94, 89), 92);  // inverted ring: its middle
}

// A colour in, the scheme and the background flag, and the colour the scheme should give.
struct SchemeCase {
  int scheme;
  bool background;
  std::uint32_t in, out;
};

class ColourSchemeTest : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(ColourSchemeTest, TransformsAsTheSchemeSays) {
  const auto& c = GetParam();
  EXPECT_EQ(schemeColour(c.in, c.scheme, c.background), c.out);
}

// Scheme 0 keeps the colour, scheme 1 takes the complement of each channel (0x0000FF to 0xFFFF00),
// scheme 2 sets every channel to the mean, and scheme 3 gives black or white.
INSTANTIATE_TEST_SUITE_P(AllSchemes, ColourSchemeTest,
                         ::testing::Values(SchemeCase{0, false, 0x123456, 0x123456},
                                           SchemeCase{1, false, 0x0000FF, 0xFFFF00},
                                           SchemeCase{1, true, 0xF0F0F0, 0x0F0F0F},
                                           // mean of 10, 20, 40 is 23 (integer)
                                           SchemeCase{2, false, 0x28140A, 0x171717},
                                           SchemeCase{3, false, 0xFFFFFF, 0x000000},
                                           SchemeCase{3, true, 0x0000FF, 0xFFFFFF}));

TEST(ColourTables, TovrixOutsideGlyphOfLeoIsBlackAndMorveltUsesElements) {
  EXPECT_EQ(signGlyphColour(4, kSetTovrix), kColourBlack);
  EXPECT_EQ(signGlyphColour(3, kSetTovrix), 0u);  // Cáncer sector is black
  EXPECT_EQ(signGlyphColour(6, kSetTovrix), tovrixSectors()[6]);
  // Signs 0 and 8 share one glyph colour in the Morvelt set, as signs of one element do.
  EXPECT_EQ(signGlyphColour(0, kSetMorvelt), signGlyphColour(8, kSetMorvelt));
  EXPECT_EQ(signGlyphRingColour(0, kSetTovrix), kColourWhite);
  EXPECT_EQ(sectorColour(0, kSetMorvelt, morveltSectorDefaults()), 65535u);  // settings default
  EXPECT_EQ(wheelItemColour(0, kSetMorvelt), 0x4080FFu);                     // 255,128,64
}

}  // namespace
}  // namespace morvelt
