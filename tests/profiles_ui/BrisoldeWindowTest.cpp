// Brisolde driven through its widgets: a list of real charts of the example records loaded, the
// three pages, the Búsqueda tool window, the double clicks and the control group.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "profiles/ListCalc.h"
#include "profiles/ui/FormBrisolde.h"
#include "profiles/ui/FormBusqueda.h"
#include "records/LoadSubject.h"

namespace morvelt {
namespace {

constexpr int kListSize = 12;

class BrisoldeWindow : public ::testing::Test {
 protected:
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
    ASSERT_TRUE(calculateList(store, setup, raw, TListCalcOptions{}).complete);
    // The natal subject is the fourth record of the list.
    TChartCalc calc(state->ephemeris, messages);
    wireHousePlacement(calc, state->settings);
    ASSERT_EQ(
        loadAndComputeSubject(store, calc, state->loadedRecord, list[3]->data.id, 0, false, {}),
        std::nullopt);

    TBrisoldeHooks hooks;
    hooks.loadRecord = [this](std::int32_t id) { loaded.push_back(id); };
    form = std::make_unique<TFormBrisolde>(*state, hooks);
    form->setThreads(2);
    form->showFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->refreshAfterRecalc();
    std::vector<const TDataRegistro*> records;
    for (const auto& r : list) records.push_back(r.get());
    form->loadList("Prueba", records);
  }

  TFormBusqueda& busqueda() { return *form->searchWindow(); }
  void openSearch() {
    form->pages()->setCurrentIndex(TFormBrisolde::kPageSynastry);
    QTest::mouseClick(form->searchToggle(), Qt::LeftButton);
    ASSERT_TRUE(busqueda().isVisible());
  }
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
};

TEST_F(BrisoldeWindow, LoadShowsTheCaptionsAndTheSignTendencies) {
  EXPECT_EQ(form->listLabel()->text(), QStringLiteral("Prueba. 12 registros"));
  EXPECT_EQ(form->mainLabel()->text(), QStringLiteral("Registro principal: ") +
                                           QString::fromStdString(list[3]->data.displayName));
  QTableWidget* g = form->tendencyGrid();
  const int items = static_cast<int>(tendencyItems(state->settings.viewAPNat).size());
  EXPECT_EQ(g->columnCount(), items + 1);
  EXPECT_EQ(g->rowCount(), kSignCount);
  // Discrete counts add up to the list for every item; the weights (all 0) leave the normal
  // count empty.
  for (int c = 1; c <= items; ++c) {
    int total = 0;
    for (int r = 0; r < kSignCount; ++r) total += g->item(r, c)->text().section('\n', 0, 0).toInt();
    EXPECT_EQ(total, kListSize) << c;
  }
  QTest::mouseClick(form->normalButton(), Qt::LeftButton);
  for (int r = 0; r < kSignCount; ++r)
    for (int c = 1; c <= items; ++c) EXPECT_TRUE(g->item(r, c)->text().isEmpty());
  EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Aries"));
}

TEST_F(BrisoldeWindow, AffinityModesAndTheMainRecordsRow) {
  QTableWidget* g = form->affinityGrid();
  ASSERT_EQ(g->rowCount(), kListSize + 1);
  // Interacciones 1 a 1 (the default): the main record's own row says "na".
  EXPECT_EQ(g->item(4, 3)->text(), QStringLiteral("na"));
  EXPECT_TRUE(g->item(1, 3)->text().endsWith(')'));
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
  EXPECT_FALSE(busqueda().isVisible());
  openSearch();
  form->pages()->setCurrentIndex(TFormBrisolde::kPageTendencies);
  EXPECT_FALSE(busqueda().isVisible());
  form->pages()->setCurrentIndex(TFormBrisolde::kPageSynastry);
  EXPECT_TRUE(busqueda().isVisible());
  busqueda().close();
  EXPECT_FALSE(form->searchToggle()->isChecked());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(form->defaultGeometry().topLeft()));
  EXPECT_LE(form->defaultGeometry().right(), screen.right());
}

TEST_F(BrisoldeWindow, SynastryExcludesTheMainRecordAndSearchesBySelection) {
  openSearch();
  QTest::mouseClick(busqueda().calculateButton(), Qt::LeftButton);
  EXPECT_EQ(busqueda().searchButton()->text(), QStringLiteral("Buscar en 12 registros."));
  QTableWidget* tallies = form->tallyGrid();
  EXPECT_EQ(tallies->rowCount(), kListSize - 1);
  for (int r = 0; r < tallies->rowCount(); ++r)
    EXPECT_NE(tallies->item(r, 0)->text().toInt(), list[3]->data.id);
  const int all = contactRows();
  ASSERT_GT(all, 0);
  for (int r = 0; r < all; ++r) {
    EXPECT_NE(contactCell(r, 10).toInt(), list[3]->data.id);
    // Only the personal items of both sides are chosen at first.
    const QString main = contactCell(r, 2);
    EXPECT_TRUE(main == "Sol" || main == "Luna" || main == "Mercurio" || main == "Venus" ||
                main == "Marte")
        << main.toStdString();
  }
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
  QTest::mouseClick(strength, Qt::LeftButton, {}, QPoint(8, strength->height() / 2));
  ASSERT_EQ(busqueda().order(), kOrderFuerzaDesc)
      << busqueda().geometry().width() << "x" << busqueda().geometry().height();
  for (int r = 1; r < contactRows(); ++r)
    EXPECT_GE(contactCell(r - 1, 8).chopped(1).toDouble(), contactCell(r, 8).chopped(1).toDouble());

  // A double click on a contact loads its record.
  if (contactRows() > 0) {
    const QRect c = form->contactGrid()->visualRect(form->contactGrid()->model()->index(0, 1));
    QTest::mouseClick(form->contactGrid()->viewport(), Qt::LeftButton, {}, c.center());
    QTest::mouseDClick(form->contactGrid()->viewport(), Qt::LeftButton, {}, c.center());
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(QString::number(loaded.back()), id);
  }
}

TEST_F(BrisoldeWindow, UnicamenteAndNatalMode) {
  openSearch();
  QTest::mouseClick(busqueda().ruleButton(kUnicamente), Qt::LeftButton);
  for (int r = 0; r < contactRows(); ++r) EXPECT_EQ(contactCell(r, 10).toInt(), list[3]->data.id);
  QTest::mouseClick(busqueda().modeButton(kEachOfList), Qt::LeftButton);
  EXPECT_FALSE(busqueda().ruleButton(kUnicamente)->isEnabled());
  EXPECT_EQ(form->tallyGrid()->rowCount(), kListSize);
  EXPECT_GT(contactRows(), 0);
}

TEST_F(BrisoldeWindow, ControlGroupAddsExpectedCountsAndAChiSquareRow) {
  form->pages()->setCurrentIndex(TFormBrisolde::kPageTendencies);
  form->controlSets()->setValue(10);
  QTest::mouseClick(form->controlButton(), Qt::LeftButton);
  QTableWidget* g = form->tendencyGrid();
  ASSERT_EQ(g->rowCount(), kSignCount + 1);
  EXPECT_TRUE(g->item(kSignCount, 1)->text().startsWith(QStringLiteral("χ²")));
  EXPECT_TRUE(form->findChild<QLabel*>("LabelControl")->text().contains("10 conjuntos"));
  bool anyExpected = false;
  for (int r = 0; r < kSignCount; ++r)
    anyExpected |= g->item(r, 1)->text().contains(QStringLiteral("esp. "));
  EXPECT_TRUE(anyExpected);
  // Loading the list again drops the control group.
  std::vector<const TDataRegistro*> records;
  for (const auto& r : list) records.push_back(r.get());
  form->loadList("Otra", records);
  EXPECT_EQ(g->rowCount(), kSignCount);
}

TEST_F(BrisoldeWindow, DeletedListEmptiesTheViews) {
  form->clearList();
  EXPECT_EQ(form->listLabel()->text(), QStringLiteral("- No hay lista de parámetros cargados -"));
  EXPECT_EQ(form->affinityGrid()->rowCount(), 1);
  EXPECT_TRUE(form->tendencyGrid()->item(0, 1)->text().isEmpty());
  EXPECT_EQ(contactRows(), 0);
}

}  // namespace
}  // namespace morvelt
