// Brisolde driven through its widgets: a list of real charts of the example records loaded, the
// three pages, the Búsqueda tool window, the double clicks and the control group.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <sstream>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "common/RecordedMessages.h"
#include "common/ui/FormWait.h"
#include "core/AppState.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "profiles/ListCalc.h"
#include "profiles/ui/FormBrisolde.h"
#include "profiles/ui/FormBusqueda.h"
#include "records/LoadSubject.h"

namespace morvelt {
namespace {

// The first twelve persons of the example file make up the list.
constexpr int kListSize = 12;

class BrisoldeWindow : public ::testing::Test {
 protected:
  // Settings are reset to the default rulership system, the twelve records are charted, and the
  // fourth one is loaded as the app's record before the form is built; the main label later names
  // that record.
  void SetUp() override {
    state = std::make_unique<TAppState>(makeFolders("/tmp/", "/tmp/", "/tmp/"), messages);
    state->matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
    resetSettings(state->settings, state->folders, state->matDigDefault);
    ASSERT_EQ(store.open(std::string(MORVELT_DATA_DIR) + "/" + kExampleRecordsFileName,
                         TRecordsOpenMode::kReadOnly),
              TRecordsOpenStatus::kOk);
    const auto persons = *store.loadPersonList(false);
    ASSERT_GE(persons.size(), static_cast<std::size_t>(kListSize));
    for (int i = 0; i < kListSize; ++i) {
      list.push_back(std::make_unique<TDataRegistro>());
      list.back()->data.id = persons[static_cast<std::size_t>(i)].id;
    }
    std::vector<TDataRegistro*> raw;
    for (const auto& r : list) raw.push_back(r.get());
    TCalcSetup setup{state->settings, state->ephemeris.dataPath(), TSiderealTimeMode::kApparent};
    // Default list options; the fixture stops if any record fails to chart.
    ASSERT_TRUE(calculateList(store, setup, raw, TListCalcOptions{}).complete);
    // The natal subject is the fourth record of the list.
    TChartCalc calc(state->ephemeris, messages);
    wireHousePlacement(calc, state->settings);
    ASSERT_EQ(
        loadAndComputeSubject(store, calc, state->loadedRecord, list[3]->data.id, 0, false, {}),
        std::nullopt);

    TBrisoldeHooks hooks;
    // Load requests are only logged, so tests read loaded.back() to learn which record a double
    // click asked for.
    hooks.loadRecord = [this](std::int32_t id) { loaded.push_back(id); };
    // Returns the fixture's references vector, which a test fills before calling
    // refreshReferences.
    hooks.referenceLists = [this] { return references; };
    // Logs the proposed path and answers with savePath, so an export lands wherever the test has
    // set savePath.
    hooks.chooseSaveFile = [this](const QString& proposed) {
      proposedPaths.push_back(proposed);
      return savePath;
    };
    form = std::make_unique<TFormBrisolde>(*state, hooks);
    // Two threads, so the list and control-group work runs on workers.
    form->setThreads(2);
    form->showFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->refreshAfterRecalc();
    std::vector<const TDataRegistro*> records;
    for (const auto& r : list) records.push_back(r.get());
    form->loadList("Prueba", records);
  }

  TFormBusqueda& busqueda() { return *form->searchWindow(); }
  // Switches to the synastry page and clicks the toggle; the search window must be visible
  // afterwards.
  void openSearch() {
    form->pages()->setCurrentIndex(TFormBrisolde::kPageSynastry);
    QTest::mouseClick(form->searchToggle(), Qt::LeftButton);
    ASSERT_TRUE(busqueda().isVisible());
  }
  // Rows of the contact grid's model, which follow the search filters.
  int contactRows() const { return form->contactGrid()->model()->rowCount(); }
  QString contactCell(int row, int column) const {
    const auto* m = form->contactGrid()->model();
    return m->data(m->index(row, column)).toString();
  }

  TRecordedMessages messages;
  std::unique_ptr<TAppState> state;
  TRecordsStore store{&messages};
  std::vector<std::unique_ptr<TDataRegistro>> list;
  std::unique_ptr<TFormBrisolde> form;
  std::vector<std::int32_t> loaded;
  std::vector<TReferenceList> references;
  std::vector<QString> proposedPaths;
  QString savePath;

  // Linear search of the header texts, skipping columns without a header item; gives -1 when no
  // header matches.
  int columnOf(const QString& header) const {
    QTableWidget* g = form->tendencyGrid();
    for (int c = 0; c < g->columnCount(); ++c)
      if (g->horizontalHeaderItem(c) && g->horizontalHeaderItem(c)->text() == header) return c;
    return -1;
  }
  // Sets the number of sets on the tendencies page and starts the run; waitForControlGroup blocks
  // until it ends, so the later checks see its results.
  void runControl(int sets) {
    form->pages()->setCurrentIndex(TFormBrisolde::kPageTendencies);
    form->controlSets()->setValue(sets);
    QTest::mouseClick(form->controlButton(), Qt::LeftButton);
    form->waitForControlGroup();
  }
};

TEST_F(BrisoldeWindow, LoadShowsTheCaptionsAndTheSignTendencies) {
  // The caption is the list name followed by the record count.
  EXPECT_EQ(form->listLabel()->text(), QStringLiteral("Prueba. 12 registros"));
  EXPECT_EQ(form->mainLabel()->text(), QStringLiteral("Registro principal: ") +
                                           QString::fromStdString(list[3]->data.displayName));
  QTableWidget* g = form->tendencyGrid();
  // Columns are the sign name, then each shown item, then C1 and C10, so items + 3 in all and C1
  // at items + 1.
  const int items = static_cast<int>(tendencyItems(state->settings.viewAPNat).size());
  // The items, then the Ascendant and the Midheaven.
  EXPECT_EQ(g->columnCount(), items + 3);
  EXPECT_EQ(g->horizontalHeaderItem(items + 1)->text(), QStringLiteral("C1"));
  EXPECT_EQ(g->horizontalHeaderItem(items + 2)->text(), QStringLiteral("C10"));
  EXPECT_EQ(g->rowCount(), kSignCount);
  // Discrete counts add up to the list for every item; the weights (all 0) leave the normal
  // count empty.
  for (int c = 1; c <= items; ++c) {
    int total = 0;
    // A cell's first line is its count; each record puts each item in exactly one sign, so the
    // twelve rows of a column add up to 12.
    for (int r = 0; r < kSignCount; ++r) total += g->item(r, c)->text().section('\n', 0, 0).toInt();
    EXPECT_EQ(total, kListSize) << c;
  }
  // The normal spread; with the default zero weights every item cell is empty.
  QTest::mouseClick(form->normalButton(), Qt::LeftButton);
  for (int r = 0; r < kSignCount; ++r)
    for (int c = 1; c <= items; ++c) EXPECT_TRUE(g->item(r, c)->text().isEmpty());
  EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Aries"));
}

TEST_F(BrisoldeWindow, AffinityModesAndTheMainRecordsRow) {
  QTableWidget* g = form->affinityGrid();
  // Row i + 1 shows list[i], so row 4 is list[3], the main record, and row 2 is list[1].
  ASSERT_EQ(g->rowCount(), kListSize + 1);
  // Interacciones 1 a 1 (the default): the main record's own row says "na".
  EXPECT_EQ(g->item(4, 3)->text(), QStringLiteral("na"));
  EXPECT_TRUE(g->item(1, 3)->text().endsWith(')'));
  // Switching to values retitles column 3 "Pot."; in percent mode the same cell at row 1, column 8
  // shows "-".
  QTest::mouseClick(form->affinityModeButton(kAffinityValues), Qt::LeftButton);
  EXPECT_EQ(g->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Pot."));
  EXPECT_EQ(g->item(1, 8)->text(), QStringLiteral("25"));
  QTest::mouseClick(form->affinityModeButton(kAffinityPercent), Qt::LeftButton);
  EXPECT_EQ(g->item(1, 8)->text(), QStringLiteral("-"));
  // A double click puts that record into the current slot.
  const QRect r = g->visualItemRect(g->item(2, 2));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(loaded.back(), list[1]->data.id);
}

TEST_F(BrisoldeWindow, SearchWindowFollowsThePageAndTheToggle) {
  // Hidden until the toggle is used; leaving the synastry page hides it and coming back shows it
  // again, while closing it unchecks the toggle.
  EXPECT_FALSE(busqueda().isVisible());
  openSearch();
  form->pages()->setCurrentIndex(TFormBrisolde::kPageTendencies);
  EXPECT_FALSE(busqueda().isVisible());
  form->pages()->setCurrentIndex(TFormBrisolde::kPageSynastry);
  EXPECT_TRUE(busqueda().isVisible());
  busqueda().close();
  EXPECT_FALSE(form->searchToggle()->isChecked());
  // The form's default geometry must start and end inside the primary screen's available area.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(form->defaultGeometry().topLeft()));
  EXPECT_LE(form->defaultGeometry().right(), screen.right());
}

TEST_F(BrisoldeWindow, SynastryExcludesTheMainRecordAndSearchesBySelection) {
  openSearch();
  // The button counts all 12 records, yet the tally grid has 11 rows, because the default rule
  // leaves the main record out.
  QTest::mouseClick(busqueda().calculateButton(), Qt::LeftButton);
  EXPECT_EQ(busqueda().searchButton()->text(), QStringLiteral("Buscar en 12 registros."));
  QTableWidget* tallies = form->tallyGrid();
  EXPECT_EQ(tallies->rowCount(), kListSize - 1);
  for (int r = 0; r < tallies->rowCount(); ++r)
    EXPECT_NE(tallies->item(r, 0)->text().toInt(), list[3]->data.id);
  const int all = contactRows();
  ASSERT_GT(all, 0);
  for (int r = 0; r < all; ++r) {
    // Column 10 holds the other record's id and column 2 the main chart's item name.
    EXPECT_NE(contactCell(r, 10).toInt(), list[3]->data.id);
    // Only the personal items of both sides are chosen at first.
    const QString main = contactCell(r, 2);
    EXPECT_TRUE(main == "Sol" || main == "Luna" || main == "Mercurio" || main == "Venus" ||
                main == "Marte")
        << main.toStdString();
  }
  // The header of column 0 shows how many contact rows are on show.
  EXPECT_EQ(form->contactGrid()->model()->headerData(0, Qt::Horizontal).toString(),
            QString::number(all));

  // "N" on the aspect list shows nothing; "T" everything again.
  QTest::mouseClick(busqueda().quickButton(TFormBusqueda::kListAspects, "N"), Qt::LeftButton);
  EXPECT_EQ(contactRows(), 0);
  QTest::mouseClick(busqueda().quickButton(TFormBusqueda::kListAspects, "T"), Qt::LeftButton);
  EXPECT_EQ(contactRows(), all);

  // Filtered to the record clicked in the upper grid.
  const QRect row = tallies->visualItemRect(tallies->item(0, 2));
  QTest::mouseClick(tallies->viewport(), Qt::LeftButton, {}, row.center());
  QTest::mouseClick(form->filterSelectedBox(), Qt::LeftButton);
  const QString id = tallies->item(0, 0)->text();
  for (int r = 0; r < contactRows(); ++r) EXPECT_EQ(contactCell(r, 10), id);

  // "Fuerza Desc." orders the rows by strength.
  QRadioButton* strength = busqueda().orderButton(kOrderFuerzaDesc);
  // Clicked at x = 8 and half height rather than the centre; if the order does not change, the
  // message prints the search window's size.
  QTest::mouseClick(strength, Qt::LeftButton, {}, QPoint(8, strength->height() / 2));
  ASSERT_EQ(busqueda().order(), kOrderFuerzaDesc)
      << busqueda().geometry().width() << "x" << busqueda().geometry().height();
  for (int r = 1; r < contactRows(); ++r)
    EXPECT_GE(contactCell(r - 1, 8).chopped(1).toDouble(), contactCell(r, 8).chopped(1).toDouble());

  // A double click on a contact loads its record.
  if (contactRows() > 0) {
    // Only when rows remain; a double click on the name column loads that contact's record, which
    // must carry the filtered id.
    const QRect c = form->contactGrid()->visualRect(form->contactGrid()->model()->index(0, 1));
    QTest::mouseClick(form->contactGrid()->viewport(), Qt::LeftButton, {}, c.center());
    QTest::mouseDClick(form->contactGrid()->viewport(), Qt::LeftButton, {}, c.center());
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(QString::number(loaded.back()), id);
  }
}

TEST_F(BrisoldeWindow, UnicamenteAndNatalMode) {
  openSearch();
  // Unicamente leaves only contacts with the main record's own id.
  QTest::mouseClick(busqueda().ruleButton(kUnicamente), Qt::LeftButton);
  for (int r = 0; r < contactRows(); ++r) EXPECT_EQ(contactCell(r, 10).toInt(), list[3]->data.id);
  // Each-of-list mode greys out Unicamente and gives every one of the 12 records a tally row.
  QTest::mouseClick(busqueda().modeButton(kEachOfList), Qt::LeftButton);
  EXPECT_FALSE(busqueda().ruleButton(kUnicamente)->isEnabled());
  EXPECT_EQ(form->tallyGrid()->rowCount(), kListSize);
  EXPECT_GT(contactRows(), 0);
}

TEST_F(BrisoldeWindow, ControlGroupAddsExpectedCountsAndATestRow) {
  // The run adds one row below the twelve signs for the test.
  runControl(10);
  QTableWidget* g = form->tendencyGrid();
  ASSERT_EQ(g->rowCount(), kSignCount + 1);
  // The Sun's sign is fixed by the date: no p-value. The Ascendant is tested.
  EXPECT_TRUE(g->item(kSignCount, 1)->text().startsWith(QStringLiteral("no comprobable")))
      << g->item(kSignCount, 1)->text().toStdString();
  // Column found by its C1 header; its test row must show a χ² and a p value.
  const int asc = columnOf(QStringLiteral("C1"));
  ASSERT_GT(asc, 0);
  EXPECT_TRUE(g->item(kSignCount, asc)->text().startsWith(QStringLiteral("χ²")));
  EXPECT_TRUE(g->item(kSignCount, asc)->text().contains(QStringLiteral("p ")));
  EXPECT_TRUE(form->findChild<QLabel*>("LabelControl")->text().contains("10 conjuntos"));
  bool anyExpected = false;
  // At least one sign cell of the first item must carry an expected count marked "esp. ".
  for (int r = 0; r < kSignCount; ++r)
    anyExpected |= g->item(r, 1)->text().contains(QStringLiteral("esp. "));
  EXPECT_TRUE(anyExpected);
  // Houses and sectors: one column per planet, a row per house or sector and the test row.
  form->tableChoice()->setCurrentIndex(TFormBrisolde::kTableHouses);
  EXPECT_EQ(g->rowCount(), 12 + 1);
  EXPECT_EQ(g->columnCount(), 1 + 10);
  EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Casa 1"));
  form->tableChoice()->setCurrentIndex(TFormBrisolde::kTableSectors);
  EXPECT_EQ(g->rowCount(), 36 + 1);
  EXPECT_EQ(g->item(35, 0)->text(), QStringLiteral("Sector 36"));
  int total = 0;
  for (int r = 0; r < 36; ++r) total += g->item(r, 2)->text().section('\n', 0, 0).toInt();
  EXPECT_EQ(total, kListSize);
  // Loading the list again drops the control group.
  form->tableChoice()->setCurrentIndex(TFormBrisolde::kTableSigns);
  std::vector<const TDataRegistro*> records;
  for (const auto& r : list) records.push_back(r.get());
  // Loading a list again drops the test row, leaving only the twelve sign rows.
  form->loadList("Otra", records);
  EXPECT_EQ(g->rowCount(), kSignCount);
}

// The window and morvelt-cli profile give the same numbers for the same records and seed.
TEST_F(BrisoldeWindow, SameNumbersAsTheCommandLine) {
  // Window and command line both run 20 sets on the same ids, and both sides print through
  // cli::formatNumber, so equal values give equal text.
  runControl(20);
  const auto& control = form->model().control();
  ASSERT_TRUE(control && control->sets == 20);
  std::string ids;
  // Ids joined with commas and no trailing comma, as --ids takes them.
  for (const auto& r : list) ids += (ids.empty() ? "" : ",") + std::to_string(r->data.id);
  std::ostringstream out, err;
  ASSERT_EQ(cli::runCli(
                {"profile", "--file", std::string(MORVELT_DATA_DIR) + "/" + kExampleRecordsFileName,
                 "--ids", ids, "--control", "20"},
                out, err),
            0)
      << err.str();
  const std::string json = out.str();
  // p-values are searched only after "p_value" and before "q_value", so a matching number in
  // another section cannot count.
  const std::size_t pSection = json.find("\"p_value\"");
  const std::size_t qSection = json.find("\"q_value\"");
  ASSERT_NE(pSection, std::string::npos);
  int compared = 0;
  for (std::size_t f = 0; f < control->factors.size(); ++f) {
    const TFactorTest& t = control->tests[f];
    // Only sign factors that have a p-value are compared; the Sun's sign, which has none, is
    // skipped.
    if (control->factors[f].table != TFactorTable::kSigns || !t.pValue) continue;
    const std::string p = "\"" + control->factors[f].key + "\": " + cli::formatNumber(*t.pValue);
    EXPECT_NE(json.find(p, pSection), std::string::npos) << p;
    EXPECT_LT(json.find(p, pSection), qSection) << p;
    ++compared;
  }
  EXPECT_GE(compared, 2);
  // The expected counts of the Ascendant, as the window's cells show them.
  const std::size_t asc = [&] {
    // Index of the C1 factor, falling back to 0 when there is none.
    for (std::size_t f = 0; f < control->factors.size(); ++f)
      if (control->factors[f].key == "C1") return f;
    return std::size_t{0};
  }();
  std::string row = "\"C1\": [";
  for (std::size_t c = 0; c < 12; ++c)
    row += (c ? ", " : "") + cli::formatNumber(control->tests[asc].expected[c]);
  // The twelve expected counts are rebuilt as JSON text and searched after the "expected" key.
  EXPECT_NE(json.find(row + "]", json.find("\"expected\"")), std::string::npos) << row;
}

TEST_F(BrisoldeWindow, AReferencePopulationTestsTheSunsSign) {
  std::vector<const TDataRegistro*> records;
  for (const auto& r : list) records.push_back(r.get());
  // The reference population is the same twelve records under the name "General";
  // refreshReferences fetches it through the hook.
  references.push_back({"General", records});
  form->refreshReferences();
  form->pages()->setCurrentIndex(TFormBrisolde::kPageTendencies);
  ASSERT_EQ(form->referenceChoice()->count(), 2);
  form->referenceChoice()->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, since Qt sends that signal only on user choice, so
  // the test emits it itself.
  emit form->referenceChoice()->activated(1);
  EXPECT_EQ(form->model().referenceSize(), kListSize);
  runControl(10);
  QTableWidget* g = form->tendencyGrid();
  // Against the reference population the Sun's sign gets a χ² instead of "no comprobable".
  EXPECT_TRUE(g->item(kSignCount, 1)->text().startsWith(QStringLiteral("χ²")))
      << g->item(kSignCount, 1)->text().toStdString();
  EXPECT_TRUE(form->findChild<QLabel*>("LabelControl")->text().contains("referencia General"));
}

TEST_F(BrisoldeWindow, PararStopsTheControlGroup) {
  form->pages()->setCurrentIndex(TFormBrisolde::kPageTendencies);
  // 10000 sets keep the run going long enough for Parar to be clicked while it runs.
  form->controlSets()->setValue(10000);
  QTest::mouseClick(form->controlButton(), Qt::LeftButton);
  ASSERT_TRUE(form->controlRunning());
  EXPECT_FALSE(form->controlButton()->isEnabled());
  EXPECT_TRUE(form->controlWaitWindow()->isVisible());
  // Parar on the wait window; after waiting, the button is enabled again and the wait window is
  // hidden.
  QTest::mouseClick(form->controlWaitWindow()->buttonStop(), Qt::LeftButton);
  form->waitForControlGroup();
  EXPECT_FALSE(form->controlRunning());
  EXPECT_TRUE(form->controlButton()->isEnabled());
  EXPECT_FALSE(form->controlWaitWindow()->isVisible());
  const auto& control = form->model().control();
  // The stop may come before any set ends, so the count and the "parado" label are checked only
  // when sets were made.
  if (control && control->sets > 0) {
    EXPECT_LT(control->sets, 10000);
    EXPECT_TRUE(form->findChild<QLabel*>("LabelControl")->text().contains("parado"));
  }
}

TEST_F(BrisoldeWindow, ExportsACsvForOtherTools) {
  runControl(10);
  // The export folder is removed and made again so no earlier file can pass the checks.
  const QString dir = QDir::temp().filePath(QStringLiteral("morvelt-brisolde-export"));
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  // Set before the click, since the save hook answers with savePath.
  savePath = QDir(dir).filePath(QStringLiteral("perfil.csv"));
  QTest::mouseClick(form->exportButton(), Qt::LeftButton);
  QFile f(savePath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  // One header, then one row per cell of every factor: the shown items' and the angles' signs,
  // ten planets' houses and sectors.
  const int items = static_cast<int>(tendencyItems(state->settings.viewAPNat).size());
  // One header plus one line per cell: for instance, with 10 shown items that is 1 + 12·12 + 120 +
  // 360 = 625 lines.
  EXPECT_EQ(lines.size(), 1 + (items + 2) * 12 + 10 * 12 + 10 * 36);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("lista,fecha,tabla,factor,celda,observado")));
  const QStringList first = lines[1].split(',');
  // Column 1 is the date as YYYY-MM-DD and column 2 the table name.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(first[1]).hasMatch());
  EXPECT_EQ(first[2], QStringLiteral("signos"));
  EXPECT_EQ(first[4], QStringLiteral("Aries"));
  // Decimals with '.', never the locale's comma: the expected count reads as a number.
  bool ok = false;
  // Column 6, the expected count, must parse as a double.
  first[6].toDouble(&ok);
  EXPECT_TRUE(ok) << first[6].toStdString();
  // The report beside it.
  savePath = QDir(dir).filePath(QStringLiteral("perfil.txt"));
  // The report goes to its own path, again through savePath.
  QTest::mouseClick(form->reportButton(), Qt::LeftButton);
  QFile r(savePath);
  ASSERT_TRUE(r.open(QIODevice::ReadOnly));
  const QString report = QString::fromUtf8(r.readAll());
  EXPECT_TRUE(report.contains(QStringLiteral("Grupo de control: 10 conjuntos")));
  EXPECT_TRUE(report.contains(QStringLiteral("no comprobable")));
  QDir(dir).removeRecursively();
}

TEST_F(BrisoldeWindow, DeletedListEmptiesTheViews) {
  // After clearList the caption shows no list, the affinity grid keeps a single row, the tendency
  // cells are empty and no contacts remain.
  form->clearList();
  EXPECT_EQ(form->listLabel()->text(), QStringLiteral("- No hay lista de parámetros cargados -"));
  EXPECT_EQ(form->affinityGrid()->rowCount(), 1);
  EXPECT_TRUE(form->tendencyGrid()->item(0, 1)->text().isEmpty());
  EXPECT_EQ(contactRows(), 0);
}

}  // namespace
}  // namespace morvelt
