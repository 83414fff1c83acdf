/*
 * Drives the wheel widget in a shown window, checking its cached bitmap, hover regions, freehand
 * strokes, drag steps and clipboard copy. The fixture builds the fixed test charts, sizes and
 * shows the widget, and waits until the window is exposed. Each test then calls paintNow before it
 * reads the bitmap, the regions or the signals, because those reflect the last paint.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "drawing/ui/WheelWidget.h"
#include "tests/drawing/WheelTestSupport.h"

namespace morvelt {
namespace {

class WheelWidgetTest : public ::testing::Test {
 protected:
  // setInput gets pointers into charts_, which is declared before widget_ and so is destroyed
  // after it. The widget therefore never outlives the charts it points at.
  void SetUp() override {
    charts_ = test::makeWheelCharts();
    widget_.resize(700, 600);
    widget_.setInput(charts_->input());
    widget_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget_));
  }
  // repaint paints at once rather than scheduling a paint, so bitmap(), result() and the painted
  // spy are current as soon as this returns.
  void paintNow() {
    widget_.repaint();
    QCoreApplication::processEvents();
  }
  std::unique_ptr<test::TWheelCharts> charts_;
  TWheelWidget widget_;
};

// The bitmap is kept in device pixels: at a ratio of 2, a 700x600 widget has a 1400x1200 bitmap.
// The first argument of painted is the number of aspects drawn. Options changed through input()
// take effect only at the next refresh, and a resize alone repaints at the new size.
TEST_F(WheelWidgetTest, EveryRefreshRepaintsTheBitmapAtTheWidgetSize) {
  QSignalSpy painted(&widget_, &TWheelWidget::painted);
  widget_.refresh();
  paintNow();
  ASSERT_GE(painted.count(), 1);
  EXPECT_EQ(widget_.bitmap().size(), widget_.size() * widget_.devicePixelRatioF());
  const int before = widget_.aspectCount();
  EXPECT_GT(before, 0);
  EXPECT_EQ(painted.last().at(0).toInt(), before);
  // A change of the drawing options shows at the next refresh.
  widget_.input().options.ViewAspDraw = false;
  widget_.refresh();
  paintNow();
  EXPECT_EQ(widget_.aspectCount(), 0);
  widget_.resize(500, 500);
  paintNow();
  EXPECT_EQ(widget_.bitmap().size(), QSize(500, 500) * widget_.devicePixelRatioF());
}

// The sign region with id 4 is hit at its centre and must be named "Leo". With the sign kind
// switched off, regionAt may return nothing or another kind lying under that point.
TEST_F(WheelWidgetTest, HoverFindsSignsAndItemsAndNamesThem) {
  paintNow();
  const auto& regions = widget_.result().regions;
  const auto sign = std::find_if(regions.begin(), regions.end(),
                                 [](auto& r) { return r.kind == kHoverSign && r.id == 4; });
  ASSERT_NE(sign, regions.end());
  const QPoint signAt((sign->left + sign->right) / 2, (sign->top + sign->bottom) / 2);
  QSignalSpy hovered(&widget_, &TWheelWidget::regionHovered);
  QTest::mouseMove(&widget_, signAt);
  QCoreApplication::processEvents();
  ASSERT_GE(hovered.count(), 1);
  const TInfoRectDraw* hit = widget_.regionAt(signAt);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(widget_.hintFor(*hit), QStringLiteral("Leo"));

  const auto sun = std::find_if(regions.begin(), regions.end(), [](auto& r) {
    return r.kind == kHoverItem && r.chart == 0 && r.id == kSol;
  });
  ASSERT_NE(sun, regions.end());
  EXPECT_TRUE(widget_.hintFor(*sun).startsWith(QStringLiteral("Radix 1: Sol ")));
  // With the "Signo" kind off the sign gives no hint.
  THoverKinds noSigns;
  noSigns.sign = false;
  widget_.setHoverKinds(noSigns);
  const TInfoRectDraw* none = widget_.regionAt(signAt);
  EXPECT_TRUE(none == nullptr || none->kind != kHoverSign);
}

// Strokes are kept beside the bitmap: the bitmap stays equal to the copy taken before drawing,
// while grab() shows the magenta pen. Grab coordinates are scaled by the device pixel ratio. A
// refresh drops the strokes.
TEST_F(WheelWidgetTest, FreehandStrokesSitOverTheBitmapUntilTheNextRefresh) {
  paintNow();
  const QImage before = widget_.bitmap();
  widget_.setFreehand(true, Qt::magenta, 5);
  QTest::mousePress(&widget_, Qt::LeftButton, {}, QPoint(100, 100));
  for (int x = 110; x <= 200; x += 10) QTest::mouseMove(&widget_, QPoint(x, 120));
  QTest::mouseRelease(&widget_, Qt::LeftButton, {}, QPoint(200, 120));
  ASSERT_EQ(widget_.strokes().size(), 1u);
  EXPECT_GE(widget_.strokes().front().size(), 2);
  // The strokes are on the screen, not in the picture that is copied or printed.
  EXPECT_EQ(widget_.bitmap(), before);
  const QImage screen = widget_.grab().toImage();
  EXPECT_EQ(screen.pixelColor(150 * screen.devicePixelRatio(), 120 * screen.devicePixelRatio()),
            QColor(Qt::magenta));
  widget_.refresh();
  paintNow();
  EXPECT_TRUE(widget_.strokes().empty());
}

// Steps are counted in whole kDragStepPixels from the last reported position. Half a step emits
// nothing, and moving to 3 steps down emits 3. Coming back to 1 step down then emits -2, and the
// release emits nothing.
TEST_F(WheelWidgetTest, LeftDragReportsTimeStepsDownForwardUpBack) {
  paintNow();
  QSignalSpy dragged(&widget_, &TWheelWidget::dragged);
  const int step = TWheelWidget::kDragStepPixels;
  QTest::mousePress(&widget_, Qt::LeftButton, {}, QPoint(300, 300));
  QTest::mouseMove(&widget_, QPoint(300, 300 + step / 2));  // less than a step: nothing
  QTest::mouseMove(&widget_, QPoint(300, 300 + 3 * step));
  QTest::mouseMove(&widget_, QPoint(300, 300 + step));
  QTest::mouseRelease(&widget_, Qt::LeftButton, {}, QPoint(300, 300 + step));
  ASSERT_EQ(dragged.count(), 2);
  EXPECT_EQ(dragged.at(0).at(0).toInt(), 3);
  EXPECT_EQ(dragged.at(1).at(0).toInt(), -2);
  // With the pen on, the same move draws instead of stepping.
  widget_.setFreehand(true, Qt::magenta, 3);
  QTest::mousePress(&widget_, Qt::LeftButton, {}, QPoint(300, 300));
  QTest::mouseMove(&widget_, QPoint(300, 300 + 3 * step));
  QTest::mouseRelease(&widget_, Qt::LeftButton, {}, QPoint(300, 300 + 3 * step));
  EXPECT_EQ(dragged.count(), 2);
}

// Both images are converted to RGB32 before comparing, so a difference in pixel format or alpha
// between clipboard and bitmap does not fail the test.
TEST_F(WheelWidgetTest, F10CopiesTheSameBitmapToTheClipboard) {
  paintNow();
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&widget_, Qt::Key_F10);
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), widget_.bitmap().size());
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
            widget_.bitmap().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace morvelt
