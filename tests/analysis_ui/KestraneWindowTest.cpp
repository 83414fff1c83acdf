// The analysis window driven by mouse and keyboard on a known pair of charts.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "analysis/ItemGroups.h"
#include "analysis/ui/ContextPanelWidget.h"
#include "analysis/ui/FormKestrane.h"
#include "analysis/ui/ToolDock.h"
#include "drawing/ui/WheelWidget.h"
#include "tests/analysis/KestraneCharts.h"
#include "tests/core/TempFolder.h"
#include "tests/records_ui/WindowDriving.h"

namespace morvelt::testing {
namespace {

// Fixture: a fresh analysis window on the known charts, shown at 1300x900, for every test.
class KestraneWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TFormKestrane>(k.app, k.terms);
    form->setGeometry(100, 100, 1300, 900);
    form->showFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The extra event pass lets tool bars and docks lay out before tests read geometry or click by
    // position.
    QApplication::processEvents();
  }
  // Centre of the first hover region of a kind, chart and id in the last paint.
  QPoint regionCentre(std::uint8_t kind, std::uint8_t chart, int id) {
    form->wheel()->repaint();
    for (const TInfoRectDraw& r : form->wheel()->result().regions)
      if (r.kind == kind && r.chart == chart && r.id == id)
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ADD_FAILURE() << "no region " << int(kind) << "/" << int(chart) << "/" << id;
    return {};
  }
  void hover(QPoint p) {
    // Moving to a corner first makes the move to p a real change even when the mouse is already
    // there, so the wheel handles it as entering the region.
    QTest::mouseMove(form->wheel(), QPoint(2, 2));
    QTest::mouseMove(form->wheel(), p);
    QApplication::processEvents();
  }
  QImage wheelImage() {
    // Repaints synchronously so the bitmap reflects the current settings, not the previous paint.
    form->wheel()->repaint();
    return form->wheel()->bitmap();
  }

  TKnownCharts k;
  std::unique_ptr<TFormKestrane> form;
};

TEST_F(KestraneWindow, TitleNamesRadixOneAndTheArchetypeFile) {
  // The title holds radix one's name and the archetype file's name, each in brackets, with fixed
  // spacing between the parts.
  EXPECT_EQ(form->windowTitle(),
            QStringLiteral("Kestrane    [ Ana Prueba ]      [ Arquetipos Tundrel, clase 1 ]"));
}

TEST_F(KestraneWindow, EachToolWindowFollowsItsButtonAndClosingReleasesIt) {
  // Walks tools 0 through kToolZoom. Each must be enabled and open floating, and closing its dock
  // must hide it and uncheck its button.
  for (int t = 0; t <= TFormKestrane::kToolZoom; ++t) {
    const auto tool = static_cast<TFormKestrane::TTool>(t);
    QAbstractButton* b = form->toolButton(tool);
    TToolDock* dock = form->toolWindow(tool);
    ASSERT_TRUE(b->isEnabled()) << t;
    EXPECT_EQ(dock->windowTitle(), QString::fromUtf8(TFormKestrane::toolCaption(tool)));
    b->click();
    EXPECT_TRUE(dock->isVisible()) << t;
    EXPECT_TRUE(dock->isFloating()) << t;
    dock->close();
    EXPECT_FALSE(dock->isVisible()) << t;
    EXPECT_FALSE(b->isChecked()) << t;
  }
}

TEST_F(KestraneWindow, DynamicParameterWindowsOnlyWhileTheirMethodIsInUse) {
  QAbstractButton* simbolica = form->toolButton(TFormKestrane::kToolSimbolica);
  // With radix two not using a dynamic method, the symbolic-key button is hidden.
  EXPECT_FALSE(simbolica->isVisible());
  // IdData 1 with IdDina kDinSimbolica puts radix two on the symbolic method. refreshAfterRecalc
  // rereads it, showing the symbolic and speed buttons but not the ayanamsa one.
  k.app.radix[1].IdData = 1;
  k.app.radix[1].IdDina = kDinSimbolica;
  form->refreshAfterRecalc();
  QApplication::processEvents();
  EXPECT_TRUE(simbolica->isVisibleTo(form.get()));
  EXPECT_TRUE(form->toolButton(TFormKestrane::kToolVelocidades)->isVisibleTo(form.get()));
  EXPECT_FALSE(form->toolButton(TFormKestrane::kToolAyanamsa)->isVisible());
  simbolica->click();
  ASSERT_TRUE(form->toolWindow(TFormKestrane::kToolSimbolica)->isVisible());
  // Setting the key asks for a new calculation.
  int recomputed = 0;
  // Only the first hook is given, counting calls; the other four stay empty.
  form->setHooks({[&] { ++recomputed; }, {}, {}, {}, {}});
  auto* key = form->toolWindow(TFormKestrane::kToolSimbolica)->findChild<QDoubleSpinBox*>();
  ASSERT_NE(key, nullptr);
  // Changing the key writes it into dynamicSettings and calls the recalculation hook exactly once.
  key->setValue(12.0);
  EXPECT_EQ(k.app.dynamicSettings.symbolicKey, 12.0);
  EXPECT_EQ(recomputed, 1);
  // Back to a transit chart: the window goes away with its button.
  k.app.radix[1].IdData = 0;
  form->refreshAfterRecalc();
  QApplication::processEvents();
  EXPECT_FALSE(form->toolWindow(TFormKestrane::kToolSimbolica)->isVisible());
  EXPECT_FALSE(simbolica->isVisibleTo(form.get()));
}

TEST_F(KestraneWindow, TThenNMHidesTheMeanNodesOnTheWheel) {
  // T then NM hides both mean nodes but leaves Sol, Lilith and Quirón shown, and Ceres hidden. The
  // NM button ends unchecked.
  QTest::mouseClick(form->groupButton(kGroupT), Qt::LeftButton);
  QTest::mouseClick(form->groupButton(kGroupNM), Qt::LeftButton);
  const TViewList& nat = k.app.settings.viewNat;
  EXPECT_FALSE(nat[kNodo].shown);
  EXPECT_FALSE(nat[kNodoSur].shown);
  EXPECT_TRUE(nat[kSol].shown && nat[kLilith].shown && nat[kQuiron].shown);
  EXPECT_FALSE(nat[kCeres].shown);
  EXPECT_FALSE(form->groupButton(kGroupNM)->isChecked());
  // The wheel's radix-one filter follows the settings, so the node is hidden on the drawing too.
  EXPECT_FALSE(form->wheel()->input().filterRx1.items[kNodo].shown);
  // Rx2 was not touched.
  EXPECT_TRUE(k.app.settings.viewTra[kNodo].shown);
}

TEST_F(KestraneWindow, GroupButtonsActOnTheChosenChart) {
  // With Rx2 chosen, the N group button hides every transit item and leaves the natal list alone.
  clickRadio(form->rxButton(1));
  QTest::mouseClick(form->groupButton(kGroupN), Qt::LeftButton);
  for (const TView& v : k.app.settings.viewTra) EXPECT_FALSE(v.shown);
  EXPECT_TRUE(k.app.settings.viewNat[kSol].shown);
}

TEST_F(KestraneWindow, Plant2GivesSolFourteenAndTierraTwo) {
  form->toolButton(TFormKestrane::kToolItems)->click();
  // Preset 3 is the "Plant.2" of the test's name. It sets Sol to 14 and Tierra to 2, both in the
  // weight boxes and in the natal settings.
  QTest::mouseClick(form->presetButton(3), Qt::LeftButton);
  EXPECT_EQ(form->itemWeight(kSol)->value(), 14);
  EXPECT_EQ(form->itemWeight(kTierra)->value(), 2);
  EXPECT_EQ(k.app.settings.viewNat[kSol].peso, 14);
  EXPECT_EQ(k.app.settings.viewNat[kTierra].peso, 2);
  // Hiding an item: its box goes grey and its weight to 0.
  clickRadio(form->itemCheck(kTierra));
  EXPECT_FALSE(k.app.settings.viewNat[kTierra].shown);
  EXPECT_FALSE(form->itemWeight(kTierra)->isEnabled());
  // The box shows 0 while the item is hidden, but the stored peso is kept. That is why showing it
  // again brings back 2.
  EXPECT_EQ(form->itemWeight(kTierra)->value(), 0);
  // Shown again, it has the weight the user gave it.
  clickRadio(form->itemCheck(kTierra));
  EXPECT_TRUE(form->itemWeight(kTierra)->isEnabled());
  EXPECT_EQ(form->itemWeight(kTierra)->value(), 2);
  EXPECT_EQ(k.app.settings.viewNat[kTierra].peso, 2);
}

TEST_F(KestraneWindow, HintTypeZeroShowsNoHintButTheCursorAndPanelFollow) {
  form->toolButton(TFormKestrane::kToolContextDetail)->click();
  // Hint type 0 is stored in the settings. Hovering then shows no hint, yet the cursor and the
  // context panel still respond.
  clickRadio(form->hintButton(0));
  EXPECT_EQ(k.app.settings.kestrane.IdTipoHint, 0);
  hover(regionCentre(kHoverItem, 0, kSol));
  EXPECT_FALSE(form->hintShown());
  EXPECT_EQ(form->wheel()->cursor().shape(), Qt::PointingHandCursor);
  const std::string panel = contextPlainText(form->contextPanelLines());
  EXPECT_NE(panel.find("Sol. Géminis"), std::string::npos) << panel;
  // The bottom-left corner lies outside every region, so the cursor goes back to the arrow.
  hover(QPoint(3, form->wheel()->height() - 3));
  EXPECT_EQ(form->wheel()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(KestraneWindow, HintsOfEachTypeOverAnItem) {
  const QPoint sun = regionCentre(kHoverItem, 0, kSol);
  // Expected hint text for radix one's Sol under each hint type from 1 to 5.
  const std::pair<int, const char*> cases[] = {
      {1, "Sol en Géminis"},
      {2, "Sol 24° 32' Géminis"},
      {3, "Sol: 84° 32' Géminis (3)"},
      {4, "Sol. Identidad, voluntad y propósito. Curiosidad, palabra e intercambio."},
      {5, "Sol Géminis. Rige:11 Ocupa: 10, 9"}};
  for (auto [type, text] : cases) {
    clickRadio(form->hintButton(type));
    hover(sun);
    EXPECT_TRUE(form->hintShown()) << type;
    EXPECT_EQ(form->hintText(), QString::fromUtf8(text)) << type;
  }
  // (3,3) lies outside every region, so the hint closes.
  hover(QPoint(3, 3));
  EXPECT_FALSE(form->hintShown());
}

TEST_F(KestraneWindow, HintOverASignAndAHouse) {
  clickRadio(form->hintButton(2));
  // Region ids are zero-based: sign id 2 is "Signo no. 3", Géminis, and house id 9 is cusp X.
  hover(regionCentre(kHoverSign, 0, 2));
  EXPECT_EQ(form->hintText(), QStringLiteral("Géminis. Signo no. 3."));
  hover(regionCentre(kHoverHouse, 0, 9));
  EXPECT_EQ(form->hintText(), QStringLiteral("Cúspide X: 27° 55' Géminis"));
}

// A click redraws the wheel; moving off the item afterwards must still close its hint.
TEST_F(KestraneWindow, TheHintClosesWhenTheMouseLeavesAClickedItem) {
  clickRadio(form->hintButton(5));
  const QPoint sun = regionCentre(kHoverItem, 0, kSol);
  hover(sun);
  ASSERT_TRUE(form->hintShown());
  // The click redraws the wheel. The move below goes straight off the item, without the corner
  // step, to check that the hint still closes after the redraw.
  QTest::mouseClick(form->wheel(), Qt::LeftButton, {}, sun);
  form->wheel()->repaint();
  QApplication::processEvents();
  QTest::mouseMove(form->wheel(), QPoint(3, form->wheel()->height() - 3));
  QApplication::processEvents();
  EXPECT_FALSE(form->hintShown()) << form->hintText().toStdString();
}

// On a laptop screen the item bar does not fit: its last buttons ("Sel. todo", "Cúspides", "Ejes",
// "I") stay reachable through the bar's overflow button, which is plain to see.
TEST_F(KestraneWindow, ButtonsThatDoNotFitAreReachableThroughTheOverflowButton) {
  // At 1000x700 the item bar is narrower than its buttons need, so Qt moves the last ones behind
  // the tool bar's extension button.
  form->resize(1000, 700);
  QApplication::processEvents();
  QToolBar* bar = form->findChild<QToolBar*>(QStringLiteral("PanelItems"));
  ASSERT_NE(bar, nullptr);
  auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->isVisible());
  EXPECT_GE(more->width(), 10);
  // The extension button's right edge, mapped into the form, must lie within the form's width, so
  // it is not cut off.
  EXPECT_LE(more->mapTo(form.get(), QPoint(more->width(), 0)).x(), form->width());
}

// Every tool window is in the menu bar, found without any tool bar: its entry opens and closes
// it, shows the window's key, and is disabled where its button is.
TEST_F(KestraneWindow, TheMenuBarReachesEveryTool) {
  QMenuBar* bar = form->findChild<QMenuBar*>(QStringLiteral("MenuKestrane"));
  ASSERT_NE(bar, nullptr);
  QStringList titles;
  for (QAction* a : bar->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("Herramientas"), QStringLiteral("Ver"),
                                 QStringLiteral("Informes"), QStringLiteral("Ayuda")}));
  // For every tool, the entry named MenuTool<t> must start with the trimmed caption and be enabled
  // exactly when the button is. Triggering it twice opens the window, then closes it.
  for (int t = 0; t < TFormKestrane::kToolCount; ++t) {
    const auto tool = static_cast<TFormKestrane::TTool>(t);
    auto* entry = form->findChild<QAction*>(QStringLiteral("MenuTool%1").arg(t));
    ASSERT_NE(entry, nullptr) << t;
    ASSERT_TRUE(
        entry->text().startsWith(QString::fromUtf8(TFormKestrane::toolCaption(tool)).trimmed()))
        << t;
    EXPECT_EQ(entry->isEnabled(), form->toolButton(tool)->isEnabled()) << t;
    // Disabled entries cannot be triggered, so their open and close steps are skipped.
    if (!entry->isEnabled()) continue;
    entry->trigger();
    EXPECT_TRUE(form->toolWindow(tool)->isVisible()) << t;
    EXPECT_TRUE(entry->isChecked()) << t;
    entry->trigger();
    EXPECT_FALSE(form->toolWindow(tool)->isVisible()) << t;
  }
  // The heptagram windows are there in the heptagram mode, the radix ones are not.
  form->findChild<QAction*>(QStringLiteral("MenuHeptagramas"))->trigger();
  EXPECT_TRUE(
      form->findChild<QAction*>(QStringLiteral("MenuTool%1").arg(TFormKestrane::kToolHeptaCatalogo))
          ->isEnabled());
  EXPECT_FALSE(
      form->findChild<QAction*>(QStringLiteral("MenuTool%1").arg(TFormKestrane::kToolFiltrar))
          ->isEnabled());
  // The window's own keys are written beside their entries.
  EXPECT_TRUE(form->findChild<QAction*>(QStringLiteral("MenuTool%1").arg(TFormKestrane::kToolItems))
                  ->text()
                  .endsWith(QStringLiteral("\tCtrl+I")));
}

// Tool windows open under the buttons that opened them, below the tool bars: each has a place of
// its own instead of all at one corner, one over the other.
TEST_F(KestraneWindow, ToolWindowsOpenUnderTheirButtons) {
  const TFormKestrane::TTool tools[] = {
      TFormKestrane::kToolConfig, TFormKestrane::kToolContextDetail, TFormKestrane::kToolDetalles};
  std::vector<QPoint> places;
  for (const auto tool : tools) {
    QAbstractButton* b = form->toolButton(tool);
    ASSERT_TRUE(b->isVisible()) << tool;
    b->click();
    TToolDock* dock = form->toolWindow(tool);
    ASSERT_TRUE(dock->isVisible()) << tool;
    const QPoint at = dock->mapToGlobal(QPoint(0, 0));
    // The dock's top is at or below the wheel's top, so it opens under the tool bars and not over
    // them.
    EXPECT_GE(at.y(), form->wheel()->mapToGlobal(QPoint(0, 0)).y()) << tool;
    // At its button's left edge, unless the screen's right edge pushed it back.
    const QRect area = dock->screen()->availableGeometry();
    // The dock's left edge at the button, capped so the frame ends at the available area's right
    // edge. Example: a button at 1200, a 300-wide frame and an area ending at 1279 give min(1200,
    // 980) = 980.
    const int expected = std::min(b->mapToGlobal(QPoint(0, 0)).x(),
                                  area.right() + 1 - dock->frameGeometry().width());
    // A 12-pixel tolerance allows for window frame offsets.
    EXPECT_NEAR(at.x(), expected, 12) << tool;
    // No two docks may open at the same point.
    for (const QPoint& p : places) EXPECT_NE(p, at) << tool;
    places.push_back(at);
  }
}

// What other parts of the program add to a menu is one call, and its key works in the window.
TEST_F(KestraneWindow, AnEntryAddedLaterRunsFromItsMenuAndKey) {
  int runs = 0;
  // Returns the new action and appends it as the last entry of the Informes menu, with Ctrl+E as
  // its key.
  QAction* a = form->addMenuEntry(
      TFormKestrane::TMenu::kInformes, QStringLiteral("Eclipses"), [&] { ++runs; },
      QKeySequence(Qt::CTRL | Qt::Key_E));
  EXPECT_EQ(form->menu(TFormKestrane::TMenu::kInformes)->actions().back(), a);
  a->trigger();
  // The key click below reaches the shortcut only while the window is active, so the form is
  // activated and waited for.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form->wheel(), Qt::Key_E, Qt::ControlModifier);
  // One run comes from trigger and one from Ctrl+E.
  EXPECT_EQ(runs, 2);
}

TEST_F(KestraneWindow, ContextKindButtonsDecideWhatResponds) {
  form->toolButton(TFormKestrane::kToolContextDetail)->click();
  clickRadio(form->hintButton(1));
  // With the item kind off, hovering Sol shows no hint and keeps the arrow cursor, even with hint
  // type 1 chosen.
  form->contextKindButton(1)->click();  // "Item" off
  hover(regionCentre(kHoverItem, 0, kSol));
  EXPECT_FALSE(form->hintShown());
  EXPECT_EQ(form->wheel()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(KestraneWindow, ClickOnAnItemWithAspectsOnSelectsOnlyIt) {
  ASSERT_TRUE(form->aspectsButton()->isChecked());
  const int before = form->wheel()->aspectCount();
  // A click on Luna leaves only Luna selected. With aspects on, the wheel then draws fewer aspects
  // than with no selection.
  QTest::mouseClick(form->wheel(), Qt::LeftButton, {}, regionCentre(kHoverItem, 0, kLuna));
  for (int i = 0; i < kItemCount; ++i) EXPECT_EQ(k.app.settings.viewNat[i].selected, i == kLuna);
  form->wheel()->repaint();
  EXPECT_LT(form->wheel()->aspectCount(), before);
  // A Ctrl+right click on an empty spot at (5,5) leaves no aspect drawn, and the count label reads
  // "0".
  QTest::mouseClick(form->wheel(), Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
  form->wheel()->repaint();
  EXPECT_EQ(form->wheel()->aspectCount(), 0);
  EXPECT_EQ(form->aspectCountLabel()->text(), QStringLiteral("0"));
}

TEST_F(KestraneWindow, DetallesAndSpeculumListTheShownItems) {
  form->toolButton(TFormKestrane::kToolDetalles)->click();
  QTableWidget* t = form->detallesTable();
  // One row per item plus one per house.
  ASSERT_EQ(t->rowCount(), kItemCount + kHouseCount);
  EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("X, IX Sol XI"));
  EXPECT_EQ(t->item(0, 3)->text(), QStringLiteral("57.02% Gém- : 7.55% Cán+"));
  EXPECT_EQ(t->columnWidth(3), 190);
  form->detallesPages()->setCurrentIndex(1);
  EXPECT_EQ(form->speculumTable()->rowCount(), kItemCount);
  // The window title becomes radix one's date, weekday and time.
  EXPECT_EQ(form->toolWindow(TFormKestrane::kToolDetalles)->windowTitle(),
            QStringLiteral("junio 15 de 1980, domingo, 14:30:00"));
}

// The window takes the size of its table, every row and every column (the Speculum's DMO, PHI
// and AO/DO too), as far as the screen allows, and never runs off the screen.
TEST_F(KestraneWindow, DetallesWindowGrowsToItsRowsAndColumnsWithinTheScreen) {
  form->toolButton(TFormKestrane::kToolDetalles)->click();
  form->detallesPages()->setCurrentIndex(1);
  QApplication::processEvents();
  TToolDock* dock = form->toolWindow(TFormKestrane::kToolDetalles);
  QTableWidget* t = form->speculumTable();
  const QRect screen = dock->screen()->availableGeometry();
  // The whole frame, decorations included, lies inside the screen's available area.
  EXPECT_TRUE(screen.contains(dock->frameGeometry())) << screen.width() << "x" << screen.height();
  // extra is the size the frame adds around the dock's own area, used to find the largest size the
  // dock can take.
  const QSize extra = dock->frameGeometry().size() - dock->size();
  // Either every column fits in the viewport, or the dock already fills the available width less
  // the frame, with 1 pixel of slack. Rows are checked the same way against the height.
  const bool allColumns = t->horizontalHeader()->length() <= t->viewport()->width();
  const bool allRows = t->verticalHeader()->length() <= t->viewport()->height();
  EXPECT_TRUE(allColumns || dock->width() >= screen.width() - extra.width() - 1)
      << t->horizontalHeader()->length() << " > " << t->viewport()->width();
  EXPECT_TRUE(allRows || dock->height() >= screen.height() - extra.height() - 1)
      << t->verticalHeader()->length() << " > " << t->viewport()->height();
  // Back on the shorter page the window follows its rows again.
  form->detallesPages()->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(screen.contains(dock->frameGeometry()));
}

TEST_F(KestraneWindow, ChoosingAnotherArchetypeFileChangesTitleAndHints) {
  form->toolButton(TFormKestrane::kToolArquetipos)->click();
  QComboBox* choice = form->archetypeChoice();
  // Two archetype files are offered, and one of them is the master template.
  ASSERT_EQ(choice->count(), 2);
  const int master = choice->findText(QStringLiteral("Plantilla maestra Tundrel"));
  ASSERT_GE(master, 0);
  choice->setCurrentIndex(master);
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("[ Plantilla maestra Tundrel ]")));
  // The chosen file is stored in the settings, and its texts replace the hints, as "Sol en
  // Géminis" shows.
  EXPECT_NE(k.app.settings.data.FileARQ.find("Tundrel_C0_Maestra"), std::string::npos);
  EXPECT_TRUE(form->archetypeTexts()->toPlainText().contains(QStringLiteral("Sol en Géminis")));
}

TEST_F(KestraneWindow, ZoomToolBoxScrollsAndRelease) {
  form->toolButton(TFormKestrane::kToolZoom)->click();
  EXPECT_TRUE(form->state().zoomTool);
  // Opening the zoom tool turns on zoomTool, and the drawn zoom starts at 125.
  EXPECT_EQ(drawnZoom(form->state()), 125);
  form->zoomBox()->setValue(100);
  // A box value of 100 reaches the wheel as 95, so the box and the wheel's zoom are on different
  // scales.
  EXPECT_EQ(form->wheel()->input().options.zoom, 95);
  form->zoomScroll(0)->setValue(70);
  EXPECT_EQ(form->wheel()->input().options.zoomHPos, 70);
  form->resetZoom();
  EXPECT_EQ(form->zoomBox()->value(), 125);
  // resetZoom brings the box back to 125 and the horizontal position to 50.
  EXPECT_EQ(form->state().zoomHPos, 50);
  form->toolButton(TFormKestrane::kToolZoom)->click();  // released
  // Unchecking the button gives the released zoom. Closing the window by its close box instead
  // gives the default zoom.
  EXPECT_EQ(form->wheel()->input().options.zoom, kZoomReleased);
  form->toolButton(TFormKestrane::kToolZoom)->click();
  form->toolWindow(TFormKestrane::kToolZoom)->close();  // close box
  EXPECT_EQ(form->wheel()->input().options.zoom, kZoomDefault);
}

TEST_F(KestraneWindow, ASettingChangeRepaintsAndSurvivesARestart) {
  form->toolButton(TFormKestrane::kToolConfig)->click();
  auto* ringStart = qobject_cast<QSpinBox*>(form->settingControl("SignoPorIni"));
  auto* deca = qobject_cast<QCheckBox*>(form->settingControl("ViewDeca"));
  ASSERT_NE(ringStart, nullptr);
  ASSERT_NE(deca, nullptr);
  // The picture before the change, compared below to show the settings actually reached the
  // drawing.
  const QImage before = wheelImage();
  ringStart->setValue(80);
  deca->click();
  EXPECT_EQ(k.app.settings.kestrane.SignoPorIni, 80);
  EXPECT_TRUE(k.app.settings.kestrane.ViewDeca);
  EXPECT_EQ(form->wheel()->input().options.SignoPorIni, 80);
  EXPECT_NE(wheelImage(), before);

  // Written at shutdown, read at the next start, shown by the new window.
  TTempFolder dir;
  const std::string ini = dir.file("morvelt.ini");
  // Writes the settings to a file in a temporary folder. A second TKnownCharts rooted there then
  // loads that file, as a restart would.
  ASSERT_TRUE(saveSettingsFile(ini, k.app.settings, '.'));
  TKnownCharts again(dir.path());
  TFolders folders = again.app.folders;
  folders.settingsFile = ini;
  loadSettingsFile(again.app.settings, folders, again.app.matDigDefault);
  EXPECT_EQ(again.app.settings.kestrane.SignoPorIni, 80);
  EXPECT_TRUE(again.app.settings.kestrane.ViewDeca);
  // A window built on the reloaded settings shows the saved values in its configuration controls.
  TFormKestrane restarted(again.app, again.terms);
  EXPECT_EQ(qobject_cast<QSpinBox*>(restarted.settingControl("SignoPorIni"))->value(), 80);
  EXPECT_TRUE(qobject_cast<QCheckBox*>(restarted.settingControl("ViewDeca"))->isChecked());
}

TEST_F(KestraneWindow, ToolBarBoxesAndConfigurationShowTheSameSetting) {
  form->toolButton(TFormKestrane::kToolConfig)->click();
  // The box lies beyond the offscreen screen's 800 pixels, where no mouse reaches it.
  form->axesBox()->click();
  // The box is clicked programmatically because it lies beyond the 800-pixel offscreen screen. The
  // configuration window's box of the same name then shows the same setting.
  EXPECT_TRUE(k.app.settings.kestrane.ViewEjesNat);
  auto* twin = qobject_cast<QCheckBox*>(form->findChild<QWidget*>(QStringLiteral("ViewEjesNat")));
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(twin->isChecked());
  // With Rx2 chosen the tool bar box shows the Rx2 axes.
  clickRadio(form->rxButton(1));
  EXPECT_FALSE(form->axesBox()->isChecked());
  form->axesBox()->click();
  EXPECT_TRUE(k.app.settings.kestrane.ViewEjesDin);
  EXPECT_TRUE(k.app.settings.kestrane.ViewEjesNat);
}

TEST_F(KestraneWindow, CtrlOStepsTheHintType) {
  // Type 5 is the last hint type, so the next step wraps to 0 and checks radio 0.
  k.app.settings.kestrane.IdTipoHint = 5;
  form->nextHintType();
  EXPECT_EQ(k.app.settings.kestrane.IdTipoHint, 0);
  EXPECT_TRUE(form->hintButton(0)->isChecked());
}

TEST_F(KestraneWindow, NoRecordLoadedAsksForOne) {
  // An id of -1 means no record is loaded. After the refresh the wheel paints no hover regions and
  // no aspects.
  k.app.rx1.data.id = -1;
  form->refreshAfterRecalc();
  form->wheel()->repaint();
  EXPECT_TRUE(form->wheel()->result().regions.empty());
  EXPECT_EQ(form->wheel()->aspectCount(), 0);
}

}  // namespace
}  // namespace morvelt::testing
