// The aspect tool windows of the analysis window driven on a known pair of charts: one selection
// drives the wheel, the lists, the grid and the counters.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "analysis/CsvExports.h"
#include "analysis/ui/FormArmonicos.h"
#include "analysis/ui/FormAspectario.h"
#include "analysis/ui/FormDetallesAspectos.h"
#include "analysis/ui/FormFiltrarAspectos.h"
#include "analysis/ui/FormHeptaCatalogo.h"
#include "analysis/ui/FormHeptaCustom.h"
#include "analysis/ui/FormKestrane.h"
#include "analysis/ui/FormReportes.h"
#include "analysis/ui/FormTendencias.h"
#include "analysis/ui/FormValoresPlantillas.h"
#include "analysis/ui/ToolDock.h"
#include "core/AspectSetFile.h"
#include "drawing/ui/WheelWidget.h"
#include "tests/analysis/KestraneCharts.h"
#include "tests/core/TempFolder.h"

namespace morvelt::testing {
namespace {

// The fixture selects every item, shows the analysis window at a fixed size, and opens four tool
// windows by their buttons, so the list, the grid and the counters exist before each test starts.
class AspectTools : public ::testing::Test {
 protected:
  void SetUp() override {
    selectAllItems(k.app.settings);
    form = std::make_unique<TFormKestrane>(k.app, k.terms);
    form->setGeometry(100, 100, 1300, 900);
    form->showFromMain();
    // The window must be exposed before its widgets are driven. The assertion ends the test if the
    // window never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (auto t : {TFormKestrane::kToolFiltrar, TFormKestrane::kToolDetAspectos,
                   TFormKestrane::kToolAspectario, TFormKestrane::kToolTendencias})
      form->toolButton(t)->click();
    // Lets the tool windows that were just opened finish their pending work before the tests read
    // them.
    QApplication::processEvents();
  }
  // Forces the wheel to paint, then reads how many aspects it reports.
  int wheelCount() {
    form->wheel()->repaint();
    return form->wheel()->aspectCount();
  }
  int gridCount() { return form->aspectario()->grid().count; }
  // Counts the lines on the first page of the aspect details window.
  int listCount() { return static_cast<int>(form->detallesAspectos()->page(0).lines.size()); }

  TKnownCharts k;
  std::unique_ptr<TFormKestrane> form;
};

// In the starting mode, every tool button is enabled except the two heptagram tools, and each tool
// window carries its own caption as its title.
TEST_F(AspectTools, EveryWindowOpensFromItsButtonInItsMode) {
  for (int t = TFormKestrane::kToolFiltrar; t < TFormKestrane::kToolCount; ++t) {
    const auto tool = static_cast<TFormKestrane::TTool>(t);
    const bool hepta =
        tool == TFormKestrane::kToolHeptaCatalogo || tool == TFormKestrane::kToolHeptaCustom;
    EXPECT_EQ(form->toolButton(tool)->isEnabled(), !hepta) << t;
    EXPECT_EQ(form->toolWindow(tool)->windowTitle(),
              QString::fromUtf8(TFormKestrane::toolCaption(tool)));
  }
  // Heptagram mode swaps this around: the heptagram tools become enabled, while Filtrar is
  // disabled and its window, opened in SetUp, is hidden.
  form->modeButton(kViewModeHeptagramas)->click();
  EXPECT_TRUE(form->toolButton(TFormKestrane::kToolHeptaCustom)->isEnabled());
  EXPECT_FALSE(form->toolButton(TFormKestrane::kToolFiltrar)->isEnabled());
  EXPECT_FALSE(form->toolWindow(TFormKestrane::kToolFiltrar)->isVisible());
  form->toolButton(TFormKestrane::kToolHeptaCatalogo)->click();
  EXPECT_TRUE(form->toolWindow(TFormKestrane::kToolHeptaCatalogo)->isVisible());
  // The catalogue opens with an entry already chosen, numbered from 1.
  EXPECT_GE(form->heptaCatalogo()->chosen(), 1);
  EXPECT_EQ(form->heptaCatalogo()->title(), QStringLiteral("Heptagramas Cósmicos"));
}

TEST_F(AspectTools, AKindUntickedLeavesWheelListsGridAndCounterAtOnce) {
  const int before = wheelCount();
  ASSERT_GT(before, 0);
  // Before any filtering, the list, the wheel and the counter label must all agree.
  EXPECT_EQ(listCount(), before);
  EXPECT_EQ(form->aspectCountLabel()->text().toInt(), before);
  const int trines = [&] {
    int n = 0;
    // Adds one for each line whose aspect is of kind 8.
    for (const auto& l : form->detallesAspectos()->page(0).lines) n += l.aspect->kind == 8;
    return n;
  }();
  ASSERT_GT(trines, 0);
  // Untick the trine in the kind list.
  QListWidgetItem* trine = form->filtrarAspectos()->kindList()->item(8);
  ASSERT_EQ(trine->checkState(), Qt::Checked);
  // Unticking the kind in the list is the only input. Once events are processed, every view must
  // drop exactly those lines.
  trine->setCheckState(Qt::Unchecked);
  QApplication::processEvents();
  EXPECT_EQ(listCount(), before - trines);
  EXPECT_EQ(wheelCount(), before - trines);
  EXPECT_EQ(form->aspectCountLabel()->text().toInt(), before - trines);
  // No cell of the grid may still hold kind 8.
  for (int c : form->aspectario()->grid().cells) EXPECT_NE(c, 8);
  // The tab's text starts with "Rx.1: " followed by the new count.
  EXPECT_TRUE(form->detallesAspectos()->pages()->tabText(0).startsWith(
      QStringLiteral("Rx.1: %1").arg(before - trines)));
}

TEST_F(AspectTools, PresetsSetTheKindsEverywhere) {
  // The "N" preset leaves no kind ticked, so the wheel, the list and the grid all come out empty.
  form->filtrarAspectos()->presetButton(1)->click();  // "N"
  EXPECT_EQ(wheelCount(), 0);
  EXPECT_EQ(listCount(), 0);
  EXPECT_EQ(gridCount(), 0);
  form->filtrarAspectos()->presetButton(2)->click();  // "P": 0, 90, 120, 180
  for (int k2 = 0; k2 < kAspectKindCount; ++k2)
    EXPECT_EQ(form->filtrarAspectos()->kindList()->item(k2)->checkState() == Qt::Checked,
              k2 == 0 || k2 == 6 || k2 == 8 || k2 == 12);
  EXPECT_GT(listCount(), 0);
  EXPECT_EQ(wheelCount(), listCount());
}

TEST_F(AspectTools, StrengthFilterSearchesAgain) {
  TFormFiltrarAspectos* f = form->filtrarAspectos();
  ASSERT_TRUE(f->strengthSwitch()->isChecked());
  // The switch starts checked. Turning it off while the value is 0 lets nothing pass, and the
  // natal aspect list itself ends up empty, which shows the search ran again rather than only the
  // view changing.
  f->strengthSwitch()->click();  // ">" off with value 0: nothing passes
  EXPECT_FALSE(form->state().strength.atLeast);
  EXPECT_TRUE(k.app.aspects.natal.empty());
  EXPECT_EQ(listCount(), 0);
  EXPECT_EQ(wheelCount(), 0);
  f->strengthSwitch()->click();
  // With the switch back on and a value of 60, only aspects of strength 60 or more are listed.
  f->strengthBox()->setValue(60);
  EXPECT_GT(listCount(), 0);
  for (const auto& l : form->detallesAspectos()->page(0).lines) EXPECT_GE(l.aspect->strength, 60);
  // The box steps by the AspDeltaPor setting.
  EXPECT_EQ(f->strengthBox()->singleStep(), k.app.settings.kestrane.AspDeltaPor);
}

TEST_F(AspectTools, OrbEditsChangeTheChosenSetAndSearchAgain) {
  TFormFiltrarAspectos* f = form->filtrarAspectos();
  // Row 6 chooses kind 6. The set buttons choose which aspect set the orb edits go to: button 1
  // the dynamic set, button 0 the natal set.
  f->kindList()->setCurrentRow(6);
  f->setButton(1)->click();  // "Rx2"
  f->orbBox()->setValue(0);
  EXPECT_EQ(k.app.settings.aspDin[6].orb, 0.0);
  f->orbBox()->stepDown();
  EXPECT_EQ(k.app.settings.aspDin[6].orb, 0.0);  // never below 0
  f->setButton(0)->click();
  const double natOrb = k.app.settings.aspNat[6].orb;
  // Widens the natal orb by 3. Both the setting and a fresh search must follow.
  f->orbBox()->setValue(natOrb + 3);
  EXPECT_EQ(k.app.settings.aspNat[6].orb, natOrb + 3);
  // The search ran with the wider orb: the plotted squares use it.
  for (const TDataAspecto& a : k.app.aspects.natal)
    if (a.kind == 6) {
      EXPECT_FLOAT_EQ(a.orb, float(natOrb + 3));
    }
  form->toolButton(TFormKestrane::kToolPlantillas)->click();
  // Row 6, column 1 of the template values table shows the orb after ": ".
  const QString cell = form->valoresPlantillas()->table()->item(6, 1)->text();
  EXPECT_TRUE(cell.contains(QStringLiteral(": %1  (").arg(natOrb + 3))) << cell.toStdString();
}

TEST_F(AspectTools, SaveAndOpenAnAspectSetFile) {
  TTempFolder dir;
  const QString path = QString::fromStdString(dir.file("mio.dat"));
  TFormFiltrarAspectos* f = form->filtrarAspectos();
  // The chooser is replaced so that no dialog opens; it returns the same path for both saving and
  // opening.
  f->setFileChooser([&](bool, const QString&) { return path; });
  f->kindList()->setCurrentRow(4);
  // Kind 4 is given weight 9 and saved. The file is then read back through its DataAspNat section.
  f->weightBox()->setValue(9);
  f->button(QStringLiteral("Guardar"))->click();
  TAspectSet read = makeAspectSet();
  ASSERT_TRUE(loadAspectSetFile(path.toStdString(), "DataAspNat", read).ok);
  EXPECT_EQ(read[4].peso, 9);
  // Setting the weight to 1 and opening the file brings 9 back, both into the settings and into
  // the box.
  f->weightBox()->setValue(1);
  f->button(QStringLiteral("Abrir"))->click();
  EXPECT_EQ(k.app.settings.aspNat[4].peso, 9);
  EXPECT_EQ(f->weightBox()->value(), 9);
  // A file without the set's section is refused and changes nothing.
  f->setButton(2)->click();
  f->button(QStringLiteral("Abrir"))->click();
  EXPECT_FALSE(k.messages.shown.empty());
}

TEST_F(AspectTools, ListOptionsAndGreyMarks) {
  TFormDetallesAspectos* d = form->detallesAspectos();
  d->columnBox(0)->click();  // "Fuerza"
  ASSERT_GT(listCount(), 0);
  EXPECT_TRUE(d->pageList(0)->item(0)->text().contains(QStringLiteral("%")));
  EXPECT_TRUE(k.app.settings.kestrane.AspViewFuerza);
  // The first criterion takes no direction.
  d->criterionBox()->setCurrentIndex(0);
  EXPECT_FALSE(d->directionButton(true)->isEnabled());
  d->criterionBox()->setCurrentIndex(2);
  EXPECT_TRUE(d->directionButton(true)->isEnabled());
  // Grey mode: a clicked line marks its aspect on the wheel.
  form->state().greyMode = true;
  QListWidget* list = d->pageList(0);
  const QRect r = list->visualItemRect(list->item(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  ASSERT_EQ(form->state().markedAspects.size(), 1u);
  EXPECT_EQ(*form->state().markedAspects.begin(),
            std::string(d->page(0).lines[0].aspect->keyText()));
}

TEST_F(AspectTools, CsvButtonsWriteThePageTheUserSees) {
  TTempFolder dir;
  QString asked;
  QString proposed;
  // answer(path) builds a chooser that returns path and records the title it was asked with and
  // the name it proposed. path is captured by value because the inner lambda outlives the call to
  // answer; asked and proposed outlive both, so they are captured by reference.
  const auto answer = [&](const QString& path) {
    return [&, path](const QString& title, const QString&, const QString& name) {
      asked = title;
      proposed = name;
      return path;
    };
  };
  TFormDetallesAspectos* d = form->detallesAspectos();
  ASSERT_GT(listCount(), 0);
  d->pages()->setCurrentIndex(kPageRx1);
  // Given "lista" without an extension, the file is written as lista.csv.
  d->setCsvChooser(answer(QString::fromStdString(dir.file("lista"))));
  d->csvButton()->click();
  EXPECT_EQ(asked, QStringLiteral("Exportar detalles aspectos a CSV"));
  QFile list(QString::fromStdString(dir.file("lista.csv")));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  // The file holds one newline for each line listed on the page.
  EXPECT_EQ(list.readAll().count('\n'), listCount());
  // The last message shown must be the confirmation that names the written path.
  EXPECT_EQ(k.messages.shown.back().text, csvWrittenText(dir.file("lista.csv")));

  d->setCsvChooser(answer(QString::fromStdString(dir.file("inv.csv"))));
  // The inventory button proposes a name made of the record's display name and
  // "_Inventario_Natal", and the file's first line starts with "id:001 ".
  d->csvDataButton(kPageRx1)->click();
  EXPECT_EQ(proposed, QStringLiteral("Ana Prueba_Inventario_Natal"));
  QFile inventory(QString::fromStdString(dir.file("inv.csv")));
  ASSERT_TRUE(inventory.open(QIODevice::ReadOnly));
  EXPECT_TRUE(inventory.readLine().startsWith("id:001 "));

  // Cancelling writes nothing and says nothing.
  const auto said = k.messages.shown.size();
  // An empty path stands for a cancelled choice.
  d->setCsvChooser(answer(QString()));
  d->csvButton()->click();
  EXPECT_EQ(k.messages.shown.size(), said);

  // The main window has its own chooser, used by the SBNatalCSV button.
  form->setCsvChooser(answer(QString::fromStdString(dir.file("natal.csv"))));
  form->findChild<QPushButton*>(QStringLiteral("SBNatalCSV"))->click();
  EXPECT_EQ(proposed, QStringLiteral("Ana Prueba_Datos"));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("natal.csv"))));
}

TEST_F(AspectTools, HouseStatisticsSelectAndCount) {
  TFormTendencias* t = form->tendencias();
  // With both boxes toggled and "1 Casa" chosen, clicking house 5 and then house 7 leaves only
  // house 7 chosen.
  t->regBox()->click();
  t->ocupBox()->click();
  t->button(QStringLiteral("1 Casa"))->click();
  t->houseButton(5)->click();
  t->houseButton(7)->click();
  EXPECT_EQ(t->housesLabel()->text(), QStringLiteral("7 "));
  EXPECT_FALSE(t->houseButton(5)->isChecked());
  // Only the rulers and occupants of house 7 stay selected in Radix 1.
  for (int i = 0; i < kItemCount; ++i) {
    const TPlaneta& p = k.app.rx1.astro().planetas[i];
    // A planet counts when its ruled or occupied house text contains '7'.
    const bool in7 =
        p.ruled.find('7') != std::string::npos || p.occupied.find('7') != std::string::npos;
    EXPECT_EQ(k.app.settings.viewNat[i].selected, in7) << i;
  }
  int total = 0;
  for (const auto& s : t->statistics()) total += s.total();
  EXPECT_GT(total, 0);
  // Sorts by the total, after which the first row is a house.
  t->orderButton(1)->click();  // "Total >"
  EXPECT_TRUE(t->table()->item(0, 0)->text().startsWith(QStringLiteral("Casa ")));
  EXPECT_EQ(t->wantedHeight(), 390);
}

TEST_F(AspectTools, HarmonicsWindowDrawsOverTheWheel) {
  form->toolButton(TFormKestrane::kToolArmonicos)->click();
  TFormArmonicos* a = form->armonicos();
  // 370 is past the full circle and is normalised to 370 - 360 = 10, which falls in Aries.
  a->valueBox()->setValue(370);  // beyond the circle: normalised
  EXPECT_DOUBLE_EQ(form->state().manualPoint, 10.0);
  EXPECT_TRUE(a->pointLabel()->text().contains(QStringLiteral("Aries")));
  // The antiscion mirrors the point across the 0°/180° axis: 180 - 10 = 170.
  a->button(QStringLiteral("Ant."))->click();
  EXPECT_TRUE(a->antiscionLabel()->text().contains(QStringLiteral("170.0000")));
  // The comma operator repaints first and then takes the image. Closing the tool window must
  // change what the wheel draws.
  const QImage with = (form->wheel()->repaint(), form->wheel()->bitmap());
  form->toolWindow(TFormKestrane::kToolArmonicos)->close();
  const QImage without = (form->wheel()->repaint(), form->wheel()->bitmap());
  EXPECT_NE(with, without);
  EXPECT_EQ(a->harmonicLabel()->text(), QStringLiteral("90.000000"));
}

TEST_F(AspectTools, HeptagramOptionsAndDefaults) {
  form->modeButton(kViewModeHeptagramas)->click();
  form->toolButton(TFormKestrane::kToolHeptaCustom)->click();
  TFormHeptaCustom* h = form->heptaCustom();
  // Each control writes straight into the window state or the settings. The two default buttons
  // then reset the options and the colours separately.
  h->poleBox(true)->setCurrentIndex(0);
  EXPECT_EQ(form->state().heptagram.cosmicOptions.pole, 0);
  h->chainButton(2)->click();
  EXPECT_EQ(form->state().heptagram.chain, 2);
  h->settingBox("PorHSCin")->setValue(44);
  EXPECT_EQ(k.app.settings.kestrane.PorHSCin, 44);
  h->button(QStringLiteral("Opciones por defecto"))->click();
  EXPECT_EQ(form->state().heptagram.cosmicOptions.pole, 1);
  EXPECT_EQ(form->state().heptagram.chain, 0);
  h->button(QStringLiteral("Colores por defecto"))->click();
  EXPECT_EQ(k.app.settings.kestrane.PorHSCin, 60);
  EXPECT_EQ(h->settingBox("PorHSCin")->value(), 60);
}

TEST_F(AspectTools, ReportsOverTheChartSlots) {
  form->toolButton(TFormKestrane::kToolReportes)->click();
  TFormReportes* r = form->reportes();
  // Report 1 with the window's default records source shows only the request.
  r->reportChoice()->setCurrentIndex(1);
  r->button(QStringLiteral("Generar"))->click();
  EXPECT_TRUE(
      r->editor()->toPlainText().contains(QStringLiteral("-Selecciona por lo menos un registro-")));
  // Three slots hold records; each is loaded in turn and the report names them in slot order.
  std::vector<int> loaded;
  bool restored = false;
  // Slots 0, 2 and 3 hold records. load receives the slot index rather than the id, so the
  // expected list is 0, 2, 3.
  form->reportRecords().records = [] { return std::vector<int>{3, 0, 5, 7, 0, 0, 0, 0, 0}; };
  form->reportRecords().load = [&](int slot) {
    loaded.push_back(slot);
    k.app.rx1.data.displayName = "Slot " + std::to_string(slot);
    return true;
  };
  form->reportRecords().done = [&] { restored = true; };
  r->button(QStringLiteral("Generar"))->click();
  EXPECT_EQ(loaded, (std::vector<int>{0, 2, 3}));
  EXPECT_TRUE(restored);
  const QString text = r->editor()->toPlainText();
  EXPECT_LT(text.indexOf(QStringLiteral("Slot 0")), text.indexOf(QStringLiteral("Slot 3")));
  QString printed;
  // The print request is replaced so the test can capture the printed document's text, which must
  // equal the editor's text.
  r->setPrintRequest(
      [&](const QTextDocument& doc, const QString&, bool) { printed = doc.toPlainText(); });
  r->button(QStringLiteral("Imprimir"))->click();
  EXPECT_EQ(printed, text);
  TTempFolder dir;
  const QString path = QString::fromStdString(dir.file("reporte.rtf"));
  r->setFileChooser([&] { return path; });
  r->button(QStringLiteral("RTF"))->click();
  QFile rtf(path);
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
  // An RTF file starts with the RTF header.
  EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf1"));
  r->button(QStringLiteral("Limpiar"))->click();
  EXPECT_TRUE(r->editor()->toPlainText().isEmpty());
}

}  // namespace
}  // namespace morvelt::testing
