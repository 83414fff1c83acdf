// The harmonic overlay's geometry, the aspect figures, antiscia and the heptagram catalogue.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawing/Harmonics.h"
#include "drawing/Heptagram.h"
#include "drawing/OverlayPaint.h"

namespace morvelt {
namespace {

THarmonicsOptions windowOnly() {
  THarmonicsOptions o;
  o.windowShown = true;
  o.dot = false;
  o.orb = false;
  return o;
}

TEST(HarmonicPolygon, FourthHarmonicIsASquareOnTheCardinalPoints) {
  THarmonicsOptions o = windowOnly();
  o.n = 4;
  o.point = 0;
  const THarmonicsPlan plan = planHarmonics(o, 180.0);
  ASSERT_EQ(plan.lines.size(), 4u);
  const double starts[] = {180, 270, 0, 90};
  const TWheelFrame frame{{500, 500}, 400};
  const int r = radiusPixels(400, o.percent);
  // Left, bottom, right, top of the screen; a pixel of truncation either way.
  const TPixel corners[] = {{500 - r, 500}, {500, 500 + r}, {500 + r, 500}, {500, 500 - r}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(plan.lines[i].angle1, starts[i], 1e-9);
    EXPECT_NEAR(plan.lines[i].angle2, starts[(i + 1) % 4], 1e-9);
    const TPixel p = polarPoint(frame.centre, frame.radius, o.percent, plan.lines[i].angle1);
    EXPECT_NEAR(p.x, corners[i].x, 1) << i;
    EXPECT_NEAR(p.y, corners[i].y, 1) << i;
  }
}

TEST(HarmonicPolygon, PointDotAndOrbCircles) {
  THarmonicsOptions o = windowOnly();
  o.n = 3;
  o.dot = true;
  o.orb = true;
  const THarmonicsPlan plan = planHarmonics(o, 0.0);
  // One orb circle per vertex, the red dot at the first and its own orb circle.
  ASSERT_EQ(plan.circles.size(), 3u + 2u);
  int red = 0;
  for (const auto& c : plan.circles) red += c.filled && c.colour == kOverlayRed;
  EXPECT_EQ(red, 1);
  EXPECT_EQ(orbChordRadius(0, 500), 0);
  // The chord of 60° is the radius it is taken at: 92 % of R.
  EXPECT_EQ(orbChordRadius(60, 500), 459);
}

TEST(Figures, StepsFromTheFirstPointOn) {
  ASSERT_EQ(figures().size(), 27u);
  EXPECT_EQ(figureSteps("0,180,180,0,0"), (std::vector<double>{180, 180}));
  THarmonicsOptions o = windowOnly();
  o.n = 0;
  o.point = 10;
  auto index = [](std::string_view name) {
    for (int f = 0; f < kFigureCount; ++f)
      if (figures()[f].name == name) return f;
    return -1;
  };
  o.figures = {index("Potenciada")};
  THarmonicsPlan plan = planHarmonics(o, 0.0);
  ASSERT_EQ(plan.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(plan.lines[0].angle1, plan.lines[0].angle2);  // a full circle: one point
  o.figures = {index("Complementaria")};
  plan = planHarmonics(o, 0.0);
  ASSERT_EQ(plan.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(plan.lines[0].angle1, 10);
  EXPECT_DOUBLE_EQ(plan.lines[0].angle2, 190);  // a diameter, and back
  EXPECT_DOUBLE_EQ(plan.lines[1].angle2, 10);
  o.figures = {index("Gran Trígono")};
  EXPECT_EQ(planHarmonics(o, 0.0).lines.size(), 3u);
}

TEST(Antiscia, MirrorOverTheSolsticeAxis) {
  EXPECT_DOUBLE_EQ(antiscion(10), 170);
  EXPECT_DOUBLE_EQ(contraAntiscion(10), 350);
  EXPECT_DOUBLE_EQ(antiscion(200), 340);
  THarmonicsOptions o;
  o.point = 10;
  o.antiscionMode = 2;
  o.axisAriesLibra = true;
  const THarmonicsPlan plan = planHarmonics(o, 0.0);
  // Drawn without the window: the axis, then the line from the point to the contra-antiscion.
  ASSERT_EQ(plan.lines.size(), 2u);
  EXPECT_EQ(plan.lines[0].colour, kOverlayRed);
  EXPECT_DOUBLE_EQ(plan.lines[1].angle2, 350);
  EXPECT_EQ(plan.lines[1].colour, kOverlayMaroon);
}

TEST(AspectRays, BothWaysExceptConjunctionAndOpposition) {
  THarmonicsOptions o = windowOnly();
  o.n = 0;
  o.aspects = true;
  o.kinds[0] = o.kinds[6] = o.kinds[12] = true;
  EXPECT_EQ(planHarmonics(o, 0.0).lines.size(), 1u + 2u + 1u);
}

TEST(HeptagramCatalogue, EveryEntryIsItsOwnFigureUnderEveryShift) {
  // No two entries are the same figure, so each one is found as itself.
  for (int a = 1; a <= kHeptagramCount; ++a)
    for (int b = a + 1; b <= kHeptagramCount; ++b)
      EXPECT_FALSE(sameHeptagram(heptagramCycle(a), heptagramCycle(b))) << a << " " << b;
  for (int h = 1; h <= kHeptagramCount; ++h) {
    for (int shift = 0; shift < 7; ++shift) {
      const THeptaCycle input = shiftLabels(heptagramCycle(h), 7 - shift);
      EXPECT_TRUE(sameHeptagram(shiftLabels(input, shift), heptagramCycle(h)));
      const auto id = identifyHeptagram(input);
      ASSERT_TRUE(id) << h;
      EXPECT_TRUE(sameHeptagram(shiftLabels(input, id->shift), heptagramCycle(id->number)));
      EXPECT_GE(id->shift, shift);  // the last shift that matches decides
    }
  }
}

TEST(HeptagramCatalogue, BackwardsAndClasses) {
  const auto id = identifyHeptagram({7, 6, 5, 4, 3, 2, 1});
  ASSERT_TRUE(id);
  EXPECT_EQ(id->number, 1);
  EXPECT_EQ(heptagramLabel(1), "Heptagrama 1. Polarizado PANARMONICO.");
  EXPECT_EQ(heptagramClass(4), "Polarizado simétrico");
  EXPECT_EQ(heptagramClass(24), "Polarizado simétrico");
  EXPECT_EQ(heptagramClass(25), "NO polarizado orden Impar");
  EXPECT_EQ(heptagramClass(54), "NO polarizado orden Par");
}

TEST(HeptagramSequence, PoleFirstThenZodiacalOrderAndSwap) {
  TDataAstro chart;
  const double lons[7] = {100, 10, 200, 300, 50, 150, 250};
  for (int p = 0; p < 7; ++p) chart.planetas[p].lon = lons[p];
  THeptaOptions o;  // pole Luna
  EXPECT_EQ(heptagramSequence(chart, o), (THeptaCycle{2, 5, 1, 6, 3, 7, 4}));
  o.swap = true;  // Marte and Saturno trade places
  EXPECT_EQ(heptagramSequence(chart, o), (THeptaCycle{2, 7, 1, 6, 3, 5, 4}));
}

TEST(HeptagramView, PaintsWithAndWithoutAChart) {
  QImage image(600, 400, QImage::Format_ARGB32);
  QPainter p(&image);
  THeptagramView v;
  paintHeptagramView(p, image.rect(), v);
  TDataRegistro rx1;
  rx1.data.id = 1;
  for (int i = 0; i < 7; ++i) rx1.astro().planetas[i].lon = 40.0 * i + 5;
  v.rx1 = &rx1;
  v.superposed = true;
  paintHeptagramView(p, image.rect(), v);
  paintHeptagramCatalogue(p, image.rect(), 3, kChainDivina, QStringLiteral("Heptagramas Cósmicos"));
  p.end();
  // Something besides the white background was drawn.
  int dark = 0;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace morvelt
