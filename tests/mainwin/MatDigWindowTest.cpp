// The dignity matrix window driven by mouse and keyboard.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/Dignities.h"
#include "mainwin/ui/FormMatDig.h"

namespace morvelt {
namespace {

// Builds the window over the default rulership matrix and counts each call of the refresh callback
// it is handed, so tests can tell which actions ask for a redraw.
class MatDigWindow : public ::testing::Test {
 protected:
  MatDigWindow() : state(makeFolders("/tmp/", "/tmp/", "/tmp/"), messages) {
    state.settings.matDig = rulershipMatrix(kDefaultRulershipSystem);
    form = std::make_unique<TFormMatDig>(state, [this] { ++refreshes; });
    form->show();
  }
  // Clicks the centre of the cell at row item and column sign, which selects it and gives the grid
  // focus for later keys.
  void clickCell(int item, int sign) {
    QTableWidget* g = form->grid();
    const QRect r = g->visualRect(g->model()->index(item, sign));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
  }
  // Reads the stored setting rather than the grid text, so a value stays visible to the test even
  // when its display is hidden.
  int cell(int item, int sign) const {
    return state.settings.matDig[std::size_t(item)][std::size_t(sign)];
  }

  // messages comes before state because state is built from it, and members initialise in
  // declaration order.
  TRecordedMessages messages;
  TAppState state;
  int refreshes = 0;
  // Declared last, form is destroyed first, before the state and counter its callback uses.
  std::unique_ptr<TFormMatDig> form;
};

TEST_F(MatDigWindow, SpaceWalksACellAndRefreshesEachTime) {
  EXPECT_EQ(form->systemPicker()->currentText(), QStringLiteral("Moderna y Clásica"));
  EXPECT_EQ(form->grid()->item(0, 4)->text(), QStringLiteral("+"));  // Sol in Leo
  clickCell(0, 4);
  EXPECT_EQ(form->statusLine()->text(), QStringLiteral("Sol en Leo esta en"));
  EXPECT_EQ(form->dignityPicker()->currentText(), QStringLiteral("Domicilio"));
  // Each Space press stores the next value and refreshes once: four presses walk 1 to 0, leave the
  // cell empty and count four refreshes.
  for (int expected : {2, 3, 4, 0}) {
    QTest::keyClick(form->grid(), Qt::Key_Space);
    EXPECT_EQ(cell(kSol, 4), expected);
  }
  EXPECT_EQ(refreshes, 4);
  EXPECT_EQ(form->grid()->item(0, 4)->text(), QString());
  EXPECT_EQ(form->statusLine()->text(), QStringLiteral("Sol en Leo esta"));
}

// The clicked cell shows yellow on the screen, not the style's selection blue: sampled from the
// painted window.
TEST_F(MatDigWindow, TheFocusedCellIsYellow) {
  // The window must be exposed before grab() paints the real colours.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  clickCell(2, 5);
  QTableWidget* g = form->grid();
  const QRect r = g->visualRect(g->model()->index(2, 5));
  const QImage shot = g->viewport()->grab().toImage();
  // A point inside the cell, off its centred text.
  const QColor c = shot.pixelColor(r.left() + 3, r.top() + 3);
  EXPECT_GT(c.red(), 200);
  EXPECT_GT(c.green(), 200);
  EXPECT_LT(c.blue(), 80) << c.name().toStdString();
}

// Shown boxes and the letter style only rewrite texts: the matrix keeps kExaltacion and no refresh
// is called.
TEST_F(MatDigWindow, ShownBoxesAndStyleChangeTextsOnly) {
  QTest::mouseClick(form->shownBox(3), Qt::LeftButton);    // exaltation off
  EXPECT_EQ(form->grid()->item(0, 0)->text(), QString());  // Sol in Aries
  EXPECT_EQ(cell(kSol, 0), kExaltacion);
  QTest::mouseClick(form->letterStyle(), Qt::LeftButton);
  EXPECT_EQ(form->grid()->item(0, 4)->text(), QStringLiteral("D"));
  EXPECT_EQ(refreshes, 0);
}

// System 4 empties every cell and system 0 restores rulershipMatrix(0), with one refresh for each
// choice. Toggling the second orb box flips OrbConjPlaOcu and refreshes a third time.
TEST_F(MatDigWindow, RulershipResetAndOrbOptions) {
  form->chooseSystem(4);  // "Ninguna"
  for (int i = 0; i < kDignityGridItems; ++i)
    for (int s = 0; s < 12; ++s) EXPECT_TRUE(form->grid()->item(i, s)->text().isEmpty());
  form->chooseSystem(0);
  EXPECT_EQ(state.settings.matDig, rulershipMatrix(0));
  EXPECT_EQ(refreshes, 2);
  const bool before = state.settings.data.OrbConjPlaOcu;
  EXPECT_EQ(form->orbBox(1)->isChecked(), before);
  QTest::mouseClick(form->orbBox(1), Qt::LeftButton);
  EXPECT_NE(state.settings.data.OrbConjPlaOcu, before);
  EXPECT_EQ(refreshes, 3);
  // A template sets the matrix: the rulership choice empties and nothing refreshes from here.
  form->reloadFromSettings();
  // -1 is the combo box's index when nothing is chosen.
  EXPECT_EQ(form->systemPicker()->currentIndex(), -1);
  EXPECT_EQ(refreshes, 3);
}

}  // namespace
}  // namespace morvelt
