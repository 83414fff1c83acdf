// The three diagram tool windows of the analysis window on a known pair of charts: each opens
// from its button, draws the charts of the moment, follows its options and the item weights, and
// copies its picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "analysis/stats/Distribution.h"
#include "analysis/ui/FormAfinidad.h"
#include "analysis/ui/FormDiagramas.h"
#include "analysis/ui/FormDistNormal.h"
#include "analysis/ui/FormKestrane.h"
#include "analysis/ui/ToolDock.h"
#include "tests/analysis/KestraneCharts.h"

namespace morvelt::testing {
namespace {

// Fixture shared by the tests below: each test builds its own known charts and a fresh analysis
// window at a fixed 1300x900 geometry, so the pixel counts and picture sizes checked below are
// measured against the same window size every time.
class DiagramWindows : public ::testing::Test {
 protected:
  // The window must be exposed before any tool window is opened or grabbed. The ASSERT ends the
  // test here if it never appears, because nothing after it could be measured.
  void SetUp() override {
    form = std::make_unique<TFormKestrane>(k.app, k.terms);
    form->setGeometry(100, 100, 1300, 900);
    form->showFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  // Clicks the tool's button as a user would, then processes events so the dock is shown and
  // filled before its widget is read. The cast yields null when the dock's widget is not a
  // TDiagramWindow, and callers check for that.
  TDiagramWindow* open(TFormKestrane::TTool tool) {
    QTest::mouseClick(form->toolButton(tool), Qt::LeftButton);
    QApplication::processEvents();
    return qobject_cast<TDiagramWindow*>(form->toolWindow(tool)->widget());
  }
  // Colours the picture uses besides white and greys: bars and shaded cells were drawn.
  static int colouredPixels(const QImage& image) {
    int n = 0;
    // Samples every third pixel in both directions, so the count is about a ninth of the coloured
    // area. A pixel counts when red and green, or green and blue, differ by more than 30. Greys
    // have equal channels and never count: (180,180,180) is skipped, while (200,120,120) counts.
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - c.green()) > 30 || std::abs(c.green() - c.blue()) > 30) ++n;
      }
    return n;
  }

  // The known charts, application state and terms the window is built from. Tests read and change
  // k.app directly, then compare it with what the window shows.
  TKnownCharts k;
  std::unique_ptr<TFormKestrane> form;
};

TEST_F(DiagramWindows, EachOpensFromItsButtonAndDrawsTheCharts) {
  struct TCase {
    TFormKestrane::TTool tool;
    const char* button;
    const char* caption;
  };
  // Each case pairs a tool with its button text and its dock caption. The loop opens, checks and
  // closes each one in turn, so no window is still open when the next is tested.
  const TCase cases[] = {
      {TFormKestrane::kToolDiagramas, "Diag", "Diagramas"},
      {TFormKestrane::kToolDistNormal, "Dis.N", "Dist. Normal Signos"},
      {TFormKestrane::kToolAfinidad, "AA", "Afinidad astrológica - Interacciones"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(form->toolButton(c.tool)->text(), QString::fromUtf8(c.button));
    TDiagramWindow* w = open(c.tool);
    ASSERT_NE(w, nullptr) << c.button;
    EXPECT_TRUE(form->toolWindow(c.tool)->isVisible()) << c.button;
    EXPECT_EQ(form->toolWindow(c.tool)->windowTitle(), QString::fromUtf8(c.caption));
    // A page with rows shows the diagram model was built from the charts. The pixel check then
    // shows it was painted: more than 200 sampled pixels is roughly 1800 coloured ones.
    EXPECT_FALSE(w->canvas()->page().rows.empty()) << c.button;
    EXPECT_GT(colouredPixels(w->canvas()->grab().toImage()), 200) << c.button;
    EXPECT_TRUE(w->copyButton()->isVisible());
    EXPECT_TRUE(w->printButton()->isVisible());
    // Closing releases the button.
    form->toolWindow(c.tool)->close();
    EXPECT_FALSE(form->toolButton(c.tool)->isChecked()) << c.button;
  }
}

TEST_F(DiagramWindows, CountsFollowTheChartItemsAndTheirWeights) {
  open(TFormKestrane::kToolDiagramas);
  TFormDiagramas* d = form->diagramas();
  d->pageChoice()->setCurrentIndex(kDiagramCounts);
  // Reads the first part of the first row as a bar chart. std::get throws if that part holds
  // another alternative, which fails the test rather than reading the wrong data.
  const auto signs = [d] {
    return std::get<TBarChart>(d->canvas()->page().rows.at(0).parts.at(0));
  };
  // Sums one series of the signs chart. Series 0 holds the plain counts and series 1 the weighted
  // counts, as the assertions below use them.
  const auto total = [&signs](std::size_t series) {
    const TBarChart chart = signs();
    double sum = 0;
    for (double v : chart.series.at(series).values) sum += v;
    return sum;
  };
  // Every item shown counts once.
  int shown = 0;
  // Counts the natal items marked shown, once each, so the plain series must add up to exactly
  // this number.
  for (const TView& v : k.app.settings.viewNat) shown += v.shown ? 1 : 0;
  EXPECT_EQ(total(0), shown);
  const std::vector<double> expected =
      countTable(k.app.rx1.astro(), k.app.settings.viewNat, kCountSigns, kMeasureUnit, 9);
  EXPECT_EQ(signs().series.at(0).values, expected);
  // No weights yet; "Plant.1" gives them and the diagram follows at once.
  EXPECT_EQ(total(1), 0);
  // Opens the items tool window first so its preset buttons exist. Preset 2 is the "Plant.1" the
  // comment above refers to.
  form->toolButton(TFormKestrane::kToolItems)->click();
  form->presetButton(2)->click();
  EXPECT_GT(total(1), 0);
  // A measure switched off leaves the diagram and the settings.
  d->measureBox(kMeasureWeight)->click();
  EXPECT_FALSE(k.app.settings.kestrane.ViewCountPeso);
  EXPECT_EQ(signs().series.size(), 1u);
  // The aspect page counts the natal aspects by kind.
  d->pageChoice()->setCurrentIndex(kDiagramAspects);
  EXPECT_EQ(k.app.settings.kestrane.IdxDiagrama, kDiagramAspects);
  const TBarChart bars = std::get<TBarChart>(d->canvas()->page().rows.at(0).parts.at(0));
  double aspects = 0;
  for (double v : bars.series.at(0).values) aspects += v;
  int itemPairs = 0;
  // Only natal aspects whose pairType is 1 are counted. The next assertion requires some to exist,
  // so a diagram of all zeros cannot pass by matching an empty list.
  for (const TDataAspecto& a : k.app.aspects.natal) itemPairs += a.pairType == 1 ? 1 : 0;
  EXPECT_EQ(aspects, itemPairs);
  EXPECT_GT(itemPairs, 0);
}

TEST_F(DiagramWindows, DeviationChangesTheTableAndIsKept) {
  open(TFormKestrane::kToolDistNormal);
  TFormDistNormal* d = form->distNormal();
  // The deviation box starts at 9 for the known charts, and the table built with it is captured
  // before the change.
  EXPECT_EQ(d->desviacionBox()->value(), 9);
  const TTableChart before = std::get<TTableChart>(d->canvas()->page().rows.at(0).parts.at(0));
  // The table has one row label per item plus two more.
  EXPECT_EQ(before.rowLabels.size(), static_cast<std::size_t>(kItemCount + 2));
  d->desviacionBox()->setValue(5);
  EXPECT_EQ(k.app.settings.kestrane.Desviacion, 5);
  const TTableChart after = std::get<TTableChart>(d->canvas()->page().rows.at(0).parts.at(0));
  // Joins the text of the last row's first cell with the first row's third cell, before and after
  // the change. A deviation of 5 must change at least one of the two.
  EXPECT_NE(before.cells.back()[0].text + before.cells[0][2].text,
            after.cells.back()[0].text + after.cells[0][2].text);
}

TEST_F(DiagramWindows, CopyPutsThePictureOnTheClipboard) {
  TDiagramWindow* w = open(TFormKestrane::kToolAfinidad);
  // Clearing first means a non-null image can only have come from the copy click.
  QApplication::clipboard()->clear();
  QTest::mouseClick(w->copyButton(), Qt::LeftButton);
  const QImage image = QApplication::clipboard()->image();
  ASSERT_FALSE(image.isNull());
  // The copied picture is at least 900 pixels wide in the 1300-wide window. The coloured-pixel
  // check shows it carries the drawn diagram, not a blank page.
  EXPECT_GE(image.width(), 900);
  EXPECT_GT(colouredPixels(image), 200);
}

TEST_F(DiagramWindows, ChartChangeRefreshesOpenWindows) {
  TDiagramWindow* w = open(TFormKestrane::kToolAfinidad);
  const QString before = w->canvas()->page().subheading;
  // Changes radix one's display name, then calls the refresh that follows a recalculation. The
  // already open window must rebuild its page, whose subheading carries the name.
  k.app.rx1.data.displayName = "Otra Persona";
  form->refreshAfterRecalc();
  EXPECT_NE(w->canvas()->page().subheading, before);
  EXPECT_TRUE(w->canvas()->page().subheading.contains(QStringLiteral("Otra Persona")));
}

}  // namespace
}  // namespace morvelt::testing
