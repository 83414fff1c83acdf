// Pictures painted for a printer keep the screen's shares of text and figure.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "drawing/ScreenScale.h"
#include "tests/drawing/DpiImage.h"

namespace morvelt {
namespace {

// A header line in points above a figure that fills the rectangle's width, as the diagrams do.
void paintHeaderAndBar(QPainter& p, const QRect& r) {
  QFont font;
  font.setPointSizeF(10);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(r.adjusted(0, 0, 0, -r.height() / 2), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Lunación 11 ene 2024 11:57 am"));
  p.fillRect(QRectF(r.left(), r.top() + r.height() * 0.75, r.width(), r.height() * 0.1), Qt::gray);
}

// The picture in as many dots as the screen's, on a device of `dpi`: a page whose dots are finer
// than the screen's.
QImage render(int dpi, const QSize& screen, bool asOnScreen) {
  QImage image = test::whiteImageAtDpi(screen, dpi);
  {
    QPainter p(&image);
    if (asOnScreen)
      paintAsOnScreen(p, image.rect(), screen, paintHeaderAndBar);
    else
      paintHeaderAndBar(p, image.rect());
  }
  return image;
}

// Dark dots in the upper half, where the header is: it follows the text's size.
double headerInk(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height() / 2; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).lightness() < 160) ++dark;
  return double(dark) / (image.width() * image.height() / 2.0);
}

TEST(ScreenScale, TextKeepsItsShareAtThePrintersResolution) {
  const QSize screen(400, 120);
  const double onScreen = headerInk(render(96, screen, true));
  ASSERT_GT(onScreen, 0.0);
  EXPECT_NEAR(headerInk(render(288, screen, true)), onScreen, onScreen * 0.25);
  EXPECT_GT(headerInk(render(288, screen, false)), onScreen * 1.5);  // painted straight
}

// A page of another shape holds the whole picture, centred, and nothing outside it.
TEST(ScreenScale, ThePictureIsCentredInsideTheTarget) {
  QImage page(600, 600, QImage::Format_ARGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    paintAsOnScreen(p, QRect(100, 100, 400, 400), QSize(400, 200),
                    [](QPainter& q, const QRect& r) { q.fillRect(r, Qt::black); });
  }
  EXPECT_EQ(page.pixelColor(300, 300), QColor(Qt::black));  // centre
  EXPECT_EQ(page.pixelColor(300, 205), QColor(Qt::black));  // just inside the top
  EXPECT_EQ(page.pixelColor(300, 195), QColor(Qt::white));  // above the picture
  EXPECT_EQ(page.pixelColor(50, 300), QColor(Qt::white));   // left of the target
}

}  // namespace
}  // namespace morvelt
