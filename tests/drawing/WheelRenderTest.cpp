#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "drawing/Wheel.h"
#include "drawing/WheelLayout.h"
#include "tests/drawing/DpiImage.h"
#include "tests/drawing/WheelTestSupport.h"

namespace morvelt {
namespace {

// One rendering per colour scheme: a sector of the zodiac ring, a wide aspect line and the
// background, sampled on a real image.
struct SchemeRender {
  const char* name;
  int scheme;
  QColor background, aries, line;
};

class WheelRenderTest : public ::testing::TestWithParam<SchemeRender> {
 protected:
  static void SetUpTestSuite() { charts_ = test::makeWheelCharts().release(); }
  static void TearDownTestSuite() {
    delete charts_;
    charts_ = nullptr;
  }
  static test::TWheelCharts* charts_;
};

test::TWheelCharts* WheelRenderTest::charts_ = nullptr;

bool near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string describe(QColor c) {
  return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

TEST_P(WheelRenderTest, SectorLineAndBackgroundFollowTheScheme) {
  const auto& c = GetParam();
  TWheelInput in = charts_->input();
  in.rx2 = nullptr;
  in.options.TipViewColor = c.scheme;
  in.options.IdHorizonte = 12;  // Aries from the left end of the horizontal downwards
  in.options.ViewPos = false;
  // A single square between Sun and Moon, three pixels wide.
  TAspectList one;
  TDataAspecto square;
  square.combination = kNatalNatal;
  square.pairType = kItemItem;
  square.first = kSol;
  square.second = kLuna;
  square.kind = 6;
  writeAspectKey(square);
  one.push_back(square);
  TAspectSet set = charts_->setNat;
  set[6].width = 3;
  in.aspNat = &one;
  in.setNat = &set;
  in.options.ViewIconAsp = false;

  TWheelResult result;
  const QImage image = renderWheelImage(QSize(800, 800), in, &result);
  ASSERT_EQ(result.aspectCount, 1);
  const TWheelLayout L = layoutWheel(in, 0, 0, 800, 800);
  ASSERT_EQ(L.aspects.size(), 1u);

  const TPixel corner{3, 796};
  const TPixel sector = polarPoint(L.frame.centre, L.frame.radius, 89, 183.0);
  const auto& line = L.aspects.front();
  const TPixel onLine{(3 * line.p1.x + line.p2.x) / 4, (3 * line.p1.y + line.p2.y) / 4};

  const QColor bg = image.pixelColor(corner.x, corner.y);
  const QColor aries = image.pixelColor(sector.x, sector.y);
  const QColor drawn = image.pixelColor(onLine.x, onLine.y);
  EXPECT_TRUE(near(bg, c.background, 2)) << describe(bg);
  EXPECT_TRUE(near(aries, c.aries, 2)) << describe(aries);
  EXPECT_TRUE(near(drawn, c.line, 40)) << describe(drawn);
}

INSTANTIATE_TEST_SUITE_P(Schemes, WheelRenderTest,
                         ::testing::Values(SchemeRender{"Template", 0, QColor(255, 255, 255),
                                                        QColor(255, 255, 0), QColor(255, 0, 0)},
                                           SchemeRender{"Inverse", 1, QColor(0, 0, 0),
                                                        QColor(0, 0, 255), QColor(0, 255, 255)},
                                           SchemeRender{"Greys", 2, QColor(255, 255, 255),
                                                        QColor(170, 170, 170), QColor(85, 85, 85)},
                                           SchemeRender{"BlackWhite", 3, QColor(255, 255, 255),
                                                        QColor(255, 255, 255), QColor(0, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelRenderNoRecord, AsksForARecordInRedAndRegistersNothing) {
  TWheelInput in;
  TWheelResult result;
  const QImage image = renderWheelImage(QSize(400, 400), in, &result);
  EXPECT_TRUE(result.regions.empty());
  EXPECT_EQ(result.aspectCount, 0);
  int reddish = 0;
  for (int y = 180; y < 220; ++y)
    for (int x = 0; x < 400; ++x) {
      const QColor p = image.pixelColor(x, y);
      if (p.red() > 150 && p.green() < 100 && p.blue() < 100) ++reddish;
    }
  EXPECT_GT(reddish, 20);  // the message is drawn across the centre
}

TEST(WheelRenderBackground, FondoGivesLightGrey) {
  auto charts = test::makeWheelCharts();
  TWheelInput in = charts->input();
  in.options.ViewBackColor = true;
  const QImage image = renderWheelImage(QSize(400, 400), in);
  EXPECT_EQ(image.pixelColor(2, 397), QColor(240, 240, 240));
}

// A long dynamic description and name on Radix 2 wrap inside the wheel's area: the painter is
// given the left part of a wider picture, and nothing may reach the part to its right.
TEST(WheelRenderHeader, LongRadix2TextsStayInsideTheWheelArea) {
  auto charts = test::makeWheelCharts();
  charts->rx2.data.displayName = "María de los Ángeles Fernández de Córdoba y Montenegro";
  charts->rx2.astro().label =
      "Dirección Primaria Placidus (Ptolomeo), conversa, clave de Naibod, medida en ascensión "
      "recta bajo los polos de las casas";
  TWheelInput in = charts->input();
  in.options.ViewEvento = true;
  in.options.ViewEdad = true;
  QImage image(1000, 600, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    paintWheel(p, QRect(0, 0, 750, 600), in);
  }
  int inkRight = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 752; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) ++inkRight;
  EXPECT_EQ(inkRight, 0);
  // and the header was drawn at all: dark text in the top right corner of the wheel's area
  int inkHeader = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 560; x < 750; ++x)
      if (image.pixelColor(x, y).lightness() < 128) ++inkHeader;
  EXPECT_GT(inkHeader, 50);
}

// Every item and the houses listed on a wheel as low as Kestrane's at 1366x768: the last houses
// ran off the bottom. The lists close up and end inside the wheel's area.
TEST(WheelRenderLists, PositionsAndHousesFitALowWheel) {
  auto charts = test::makeWheelCharts();
  TWheelInput in = charts->input();
  in.options.ViewPos = true;
  in.options.ViewPosCuspNat = true;
  constexpr int kHeight = 620;
  QImage image(1000, kHeight + 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    paintWheel(p, QRect(0, 0, 1000, kHeight), in);
  }
  auto ink = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 200; ++x)
        if (image.pixelColor(x, y).lightness() < 160) ++n;
    return n;
  };
  EXPECT_EQ(ink(kHeight + 1, image.height()), 0);
  EXPECT_GT(ink(kHeight - 60, kHeight), 50);  // the houses are there, at the bottom
}

// A printer has three times the screen's dots: painted straight into a page, the point-sized
// texts grew against the wheel and the headers collided. Painted as on the screen, a picture at
// 288 DPI brought down to the screen's dots has as much text as the one at 96 DPI.
TEST(WheelRenderPrint, TextsKeepTheirShareAtAnyResolution) {
  auto charts = test::makeWheelCharts();
  const TWheelInput in = charts->input();
  const QSize small(500, 300);
  auto render = [&](int dpi, bool asOnScreen) {
    QImage image = test::whiteImageAtDpi(small * (dpi / 96), dpi);
    {
      QPainter p(&image);
      if (asOnScreen)
        paintWheelAsOnScreen(p, image.rect(), QSize(1000, 600), in);
      else
        paintWheel(p, image.rect(), in);
    }
    return image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  // The share of dark dots in the text column left of the wheel: it follows the texts' size.
  auto textInk = [](const QImage& image) {
    int dark = 0;
    const int width = image.width() / 5;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < width; ++x)
        if (image.pixelColor(x, y).lightness() < 160) ++dark;
    return double(dark) / (width * image.height());
  };
  const double screen = textInk(render(96, true));
  EXPECT_NEAR(textInk(render(288, true)), screen, screen * 0.25);
  EXPECT_GT(textInk(render(288, false)), screen * 1.5);  // what printing did before
}

// A chart printed on A4 (190 x 277 mm inside the margins, here at 150 DPI) spans the page's width
// and its lists are readable: lines of the left list at least 9 pt apart, what 8-pt type needs.
// Painted as a whole window of the screen it was 85 mm across with lines 6 pt apart.
TEST(WheelRenderPrint, APrintedChartFillsTheWidthWithReadableLists) {
  auto charts = test::makeWheelCharts();
  TWheelInput in = charts->input();
  in.options.ViewPos = true;
  constexpr int kDpi = 150;
  const auto mm = [](double v) { return static_cast<int>(std::lround(v / 25.4 * kDpi)); };
  QImage page = test::whiteImageAtDpi(QSize(mm(190), mm(277)), kDpi);
  {
    QPainter p(&page);
    paintWheelForPrint(p, page.rect(), in);
  }
  auto dark = [&](int x, int y) { return page.pixelColor(x, y).lightness() < 160; };
  int left = page.width(), right = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (dark(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_GT(right - left, mm(170)) << "ink from " << left << " to " << right;
  // Text lines of the left list: runs of rows with ink in the left tenth of the page.
  std::vector<int> starts;
  bool inLine = false;
  for (int y = 0; y < page.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < page.width() / 10 && !ink; ++x) ink = dark(x, y);
    if (ink && !inLine) starts.push_back(y);
    inLine = ink;
  }
  ASSERT_GE(starts.size(), 10u);
  std::vector<int> pitches;
  for (std::size_t i = 1; i < starts.size(); ++i) pitches.push_back(starts[i] - starts[i - 1]);
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  const double medianPoints = pitches[pitches.size() / 2] * 72.0 / kDpi;
  EXPECT_GE(medianPoints, 9.0);
}

}  // namespace
}  // namespace morvelt
