// The chart reports over the records of the chart fake, and the contact reports without
// Fenwary data.

#include <gtest/gtest.h>

#include <QTextBlock>

#include "analysis/Kestrane.h"
#include "analysis/Reports.h"
#include "tests/analysis/KestraneCharts.h"

namespace morvelt::testing {
namespace {

// Slots holding the given ids; loading one renames the known chart after it.
class TFakeSlots : public IReportRecords {
 public:
  // Each index of ids is a slot, and a 0 marks an empty slot: the tests show that such slots are
  // never loaded.
  TFakeSlots(TAppState& app, std::vector<int> ids) : app_(app), ids_(std::move(ids)) {}
  std::vector<int> slotRecords() const override { return ids_; }
  // Records every loaded id and renames radix one after it, so the report text shows which record
  // each section came from. Loading always succeeds.
  bool loadSlot(int slot) override {
    const int id = ids_[slot];
    loaded.push_back(id);
    app_.rx1.data.displayName = "Registro " + std::to_string(id);
    return true;
  }
  // Set when the report signals that it has gone through all the slots.
  void finished() override { done = true; }
  std::vector<int> loaded;
  bool done = false;

 private:
  TAppState& app_;
  std::vector<int> ids_;
};

struct ReportFixture : ::testing::Test {
  TKnownCharts k;
  TKestraneState state;
  TReportDocument doc;
  // Fills in the app, the window state and the archetype set in use. Each test adds its own
  // records source.
  TReportContext context() {
    TReportContext c;
    c.app = &k.app;
    c.state = &state;
    c.archetypes = &k.terms.inUse();
    return c;
  }
};

TEST_F(ReportFixture, WithoutRecordsOnlyTheTitleAndTheRequest) {
  // All nine slots are 0, so there is no record to load.
  TFakeSlots fake(k.app, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  TReportContext c = context();
  c.records = &fake;
  // For each of these kinds, the document holds only the title, a blank line and the request, and
  // no slot is ever loaded.
  for (int kind : {0, 1, 2, 3, 4, 7}) {
    buildReport(doc, kind, {}, c);
    EXPECT_EQ(doc.plainText(),
              QStringLiteral("Reporte %1\n\n-Selecciona por lo menos un registro-")
                  .arg(QString::fromUtf8(reportName(kind).data())))
        << kind;
  }
  EXPECT_TRUE(fake.loaded.empty());
}

TEST_F(ReportFixture, EachRecordInSlotOrderAndOnItsOwnPage) {
  selectAllItems(k.app.settings);
  // Slots 0, 2 and 8 hold records. They must load in slot order, as ids 4, 9 and 2, and the report
  // must signal that it has finished.
  TFakeSlots fake(k.app, {4, 0, 9, 0, 0, 0, 0, 0, 2});
  TReportContext c = context();
  c.records = &fake;
  TReportOptions o;
  o.pageBreak = true;
  buildReport(doc, 1, o, c);
  EXPECT_EQ(fake.loaded, (std::vector<int>{4, 9, 2}));
  EXPECT_TRUE(fake.done);
  const QString text = doc.plainText();
  EXPECT_LT(text.indexOf(QStringLiteral("Registro 4")), text.indexOf(QStringLiteral("Registro 9")));
  EXPECT_TRUE(text.contains(QStringLiteral("Lista de Aspectos")));
  EXPECT_TRUE(text.contains(QStringLiteral(" aspectos. Ordenados de forma ")));
  // A page size of 595 by a million units, so the content alone never fills a page.
  doc.document().setPageSize(QSizeF(595, 1e6));  // one endless page: only the breaks part the records
  // Three records with page breaks give three pages; without the breaks they give one.
  EXPECT_EQ(doc.document().pageCount(), 3);
  o.pageBreak = false;
  buildReport(doc, 1, o, c);
  doc.document().setPageSize(QSizeF(595, 1e6));
  EXPECT_EQ(doc.document().pageCount(), 1);
}

TEST_F(ReportFixture, ArchetypeReportsAndTheInformationBlock) {
  TFakeSlots fake(k.app, {1});
  TReportContext c = context();
  c.records = &fake;
  TReportOptions o;
  o.info = true;
  buildReport(doc, 2, o, c);
  QString text = doc.plainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Arquetipos de los signos astrológicos")));
  // The information block names the archetype file in use.
  EXPECT_TRUE(text.contains(QStringLiteral("Plantilla de texto: Arquetipos Tundrel, clase 1.")));
  EXPECT_TRUE(text.contains(QStringLiteral("Palabra Clave: ")));
  EXPECT_TRUE(text.contains(QStringLiteral("Planetas en Géminis: ")));
  buildReport(doc, 3, {}, c);
  EXPECT_TRUE(doc.plainText().contains(QStringLiteral("Sol en Géminis")));
  // The archetype texts end in a full stop of their own; the reports never double it.
  for (int kind : {2, 3, 4}) {
    buildReport(doc, kind, {}, c);
    EXPECT_FALSE(doc.plainText().contains(QStringLiteral(".."))) << kind;
  }
  buildReport(doc, 0, {}, c);
  EXPECT_TRUE(doc.plainText().contains(QStringLiteral("Distribución por Intereses")));
  // No aspect kind enabled: the aspect reports ask for a filter.
  state.kindEnabled = {};
  buildReport(doc, 4, {}, c);
  EXPECT_TRUE(doc.plainText().contains(
      QStringLiteral("Debes filtrar los aspectos con la herramienta ASPECTOS (Asp) !")));
  buildReport(doc, 7, {}, c);
  EXPECT_TRUE(doc.plainText().contains(
      QStringLiteral("-Debes seleccionar (filtrar) aspectos para ser listados-")));
}

// No records source is set here. Kinds 5, 6 and 8 all ask for a CSV file in Fenwary instead.
TEST_F(ReportFixture, ContactReportsNeedFenwaryData) {
  TReportContext c = context();
  for (int kind : {5, 6, 8}) {
    buildReport(doc, kind, {}, c);
    EXPECT_TRUE(doc.plainText().contains(
        QStringLiteral("debes cargar un archivo de datos (CSV) en Fenwary.")))
        << kind;
  }
}

}  // namespace
}  // namespace morvelt::testing
