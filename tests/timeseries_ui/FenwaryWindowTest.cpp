// The trend agenda window driven through its buttons on a file written by the contact search.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <cctype>
#include <fstream>
#include <string>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Latin1.h"
#include "tests/core/TempFolder.h"
#include "tests/text/ArchetypeFixture.h"
#include "timeseries/DailyContacts.h"
#include "timeseries/ui/FenwaryCsvWindow.h"
#include "timeseries/ui/FenwaryDayContactsWindow.h"
#include "timeseries/ui/FenwaryDaysWindow.h"
#include "timeseries/ui/FenwaryRangesWindow.h"
#include "timeseries/ui/FormFenwary.h"

namespace morvelt::testing {
namespace {

// A year of contacts of a known natal chart with every item and the major aspects.
std::string writeYear(const std::string& path) {
  TEphemeris ephemeris;
  TRecordedMessages m;
  TChartCalc calc(ephemeris, m);
  TDataRegistro natal;
  natal.evento.dateEvento = encodeDayNumber({1980, 6, 15, 14, 30, 0, 0});
  natal.evento.tz = 2;
  natal.lugar.lat = 40.4;
  calc.compute(natal, 0);
  TDailyContactsRequest r;
  r.natal = &natal.astro();
  r.event = natal.evento;
  r.place = natal.lugar;
  for (TSetupAspecto& a : r.crossSet) {
    a.orb = 2;
    a.peso = 3;
  }
  r.firstDay = std::int64_t(encodeDate(2024, 1, 1));
  r.lastDay = std::int64_t(encodeDate(2024, 12, 31));
  r.selection.natalItems.fill(true);
  r.selection.natalCusps.fill(true);
  r.selection.transitItems.fill(true);
  for (int k : {0, 4, 6, 8, 12}) r.selection.kinds[std::size_t(k)] = true;
  std::string bytes;
  const std::atomic<bool> stop{false};
  runDailyContacts(
      r, [&](std::string_view s) { bytes += s; }, {}, stop);
  std::ofstream(path, std::ios::binary) << bytes;
  return bytes;
}

class FenwaryWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TTempFolder;
    writeYear(folder->file("anio.csv"));
  }
  static void TearDownTestSuite() { delete folder; }

  void SetUp() override {
    form = std::make_unique<TFormFenwary>(app, nullptr);
    form->show();
  }
  void load(const std::string& path) {
    form->setChooseFiles(
        [path](const QString&) { return QStringList{QString::fromStdString(path)}; });
    form->buttonData()->click();
    while (form->loading()) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QTest::qWait(5);
    }
    QApplication::processEvents();
  }
  // By the row's key: archetype rows show a title after it.
  void select(QListWidget* list, const QString& key) {
    for (int i = 0; i < list->count(); ++i) {
      const QVariant k = list->item(i)->data(Qt::UserRole);
      if ((k.isValid() ? k.toString() : list->item(i)->text()) == key)
        list->item(i)->setSelected(true);
    }
  }
  static QString row(QListWidget* list, const QString& key) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString() == key) return list->item(i)->text();
    return {};
  }

  static TTempFolder* folder;
  TRecordedMessages messages;
  TAppState app{makeFolders(MORVELT_DATA_DIR, folder->path(), folder->path()), messages};
  std::unique_ptr<TFormFenwary> form;
};
TTempFolder* FenwaryWindow::folder = nullptr;

TEST_F(FenwaryWindow, LoadsALudrixFileAndShowsItsYear) {
  EXPECT_EQ(form->labelSummary()->text(), QStringLiteral("-No hay data cargada-"));
  load(folder->file("anio.csv"));
  ASSERT_FALSE(form->data().empty());
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text.rfind("Archivo cargado:\r\ranio.csv [", 0), 0u);
  EXPECT_EQ(form->listYears()->count(), 1);
  EXPECT_EQ(form->labelData()->text(), QStringLiteral("2024-ene-1 y 2024-dic-31"));
  EXPECT_EQ(form->labelVisible()->text(), QStringLiteral("2024-ene-1 y 2024-dic-31"));
  EXPECT_GT(form->aggregates().dayTotal, 0);
  EXPECT_FALSE(form->aggregates().peaks.empty());
  EXPECT_TRUE(form->labelMax()->text().startsWith(QStringLiteral("Máx.PP:")));

  // A month, then the transit filter: totals fall.
  const double year = form->aggregates().dayTotal;
  form->periodButton(9)->click();  // "Feb"
  EXPECT_EQ(form->labelVisible()->text(), QStringLiteral("2024-feb-1 y 2024-feb-29"));
  const double february = form->aggregates().dayTotal;
  EXPECT_LT(february, year);
  form->groupButton(QStringLiteral("LBItemTra"), QStringLiteral("Soc"))->click();
  EXPECT_LT(form->aggregates().dayTotal, february);
  for (const TTendenciaItem& i : form->aggregates().transit)
    EXPECT_TRUE(i.name == "Júp" || i.name == "Sat") << i.name;

  // "Mul.30" twice leaves the angle selection as it was.
  QListWidget* angles = form->listAngles();
  angles->item(4)->setSelected(true);  // 72
  form->groupButton(QStringLiteral("LBAspTra"), QStringLiteral("Mul.30"))->click();
  EXPECT_TRUE(angles->item(0)->isSelected());
  form->groupButton(QStringLiteral("LBAspTra"), QStringLiteral("Mul.30"))->click();
  EXPECT_FALSE(angles->item(0)->isSelected());
  EXPECT_TRUE(angles->item(4)->isSelected());

  // Peak switch off: no peaks.
  form->checkMedia()->setChecked(false);
  EXPECT_TRUE(form->aggregates().peaks.empty());
}

TEST_F(FenwaryWindow, HouseButtonsExplainThemselves) {
  load(folder->file("anio.csv"));
  messages.shown.clear();
  form->groupButton(QStringLiteral("LBItemNat"), QStringLiteral("C7"))->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Próximamente selección automática de los items relacionados para la casa 7.\r\r"
            "Regentes, ocupantes y aspectos a cúspide");
}

// "SP" stays down and keeps the house cusps out of the totals; another natal group raises it.
TEST_F(FenwaryWindow, SpDownLeavesTheCuspsOut) {
  load(folder->file("anio.csv"));
  QPushButton* sp = form->groupButton(QStringLiteral("LBItemNat"), QStringLiteral("SP"));
  sp->click();
  EXPECT_TRUE(sp->isChecked());
  ASSERT_FALSE(form->aggregates().natal.empty());
  // No "C01" … "C12" among the natal totals ("Cer", Ceres, is an item).
  for (const TTendenciaItem& i : form->aggregates().natal)
    EXPECT_FALSE(i.name.size() >= 2 && i.name[0] == 'C' &&
                 std::isdigit(static_cast<unsigned char>(i.name[1])))
        << i.name;
  form->groupButton(QStringLiteral("LBItemNat"), QStringLiteral("T"))->click();
  EXPECT_FALSE(sp->isChecked());
}

// "Detallar" with nothing chosen among the archetypes pairs what the filters hold: the slow
// transit items chosen in the filter list against every natal point.
TEST_F(FenwaryWindow, DetallarFollowsTheFilterLists) {
  load(folder->file("anio.csv"));
  for (const char* t : {"Júp", "Sat", "Ura", "Nep", "Plu"})
    select(form->listTransit(), QString::fromUtf8(t));
  messages.shown.clear();
  form->rangesWindow()->buttonDetallar()->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text, "\r0 contactos encontrados !");
  const QString prompt = form->rangesWindow()->memoPrompt()->toPlainText();
  for (const char* fast : {"Sol ", "Luna ", "Mercurio ", "Venus ", "Marte "})
    EXPECT_FALSE(prompt.contains(QStringLiteral(".- ") + QString::fromUtf8(fast))) << fast;
}

TEST_F(FenwaryWindow, RangeSearchAndAgenda) {
  load(folder->file("anio.csv"));
  // The slow items against every natal point: some of them make ranges in a year.
  for (const char* t : {"Júp", "Sat", "Ura", "Nep", "Plu"})
    select(form->listArchTransit(), QString::fromUtf8(t));
  form->listArchNatal()->selectAll();
  messages.shown.clear();
  form->rangesWindow()->buttonDetallar()->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.find(" contactos encontrados !") != std::string::npos);
  const QString prompt = form->rangesWindow()->memoPrompt()->toPlainText();
  EXPECT_TRUE(form->rangesWindow()->buttonCopiar()->isEnabled());
  EXPECT_NE(messages.shown[0].text, "\r0 contactos encontrados !");
  {
    EXPECT_TRUE(prompt.startsWith(QStringLiteral(".- ")));
    EXPECT_TRUE(form->csvWindow()->memoCsv()->toPlainText().startsWith(QStringLiteral("1,")));
    form->csvWindow()->comboReport()->setCurrentIndex(0);
    form->csvWindow()->generate();
    EXPECT_TRUE(form->csvWindow()->memoResults()->toPlainText().startsWith(
        QStringLiteral("no,Planeta Tránsito,Signo,Aspecto,Planeta Natal")));
    EXPECT_EQ(form->csvWindow()->fileName(),
              QStringLiteral("_tránsitos_todos2024-01-01_2024-12-31.csv"));
    const std::string out = folder->file("agenda.csv");
    form->csvWindow()->setChooseSave([out](const QString&) { return QString::fromStdString(out); });
    form->csvWindow()->exportAgenda();
    std::ifstream in(out, std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(latin1ToUtf8(first),
              "no,Planeta Tránsito,Signo,Aspecto,Planeta Natal,Fecha Inicio,Fecha Fin,Duración\r");
    EXPECT_EQ(messages.shown.back().text, "\rArchivo [agenda.csv] creado !");
  }
}

// The archetype lists take their titles from the fixed archetype file beside the file in use:
// Items_01 for transit items, Items_03 for natal items, Aspectos_01 for the angles present.
// Without that file (or with a file that is no archetype database) they show the bare keys and
// nothing is reported.
TEST_F(FenwaryWindow, ArchetypeListsShowTitlesOfTheFixedFile) {
  struct TCase {
    const char* name;
    const char* file;  // bytes of the fixed file: "" none, "arq" an archetype database
    QString transitSol, natalSol, natalCusp, angle90;
    const char* detailsHas;
  };
  const TCase cases[] = {
      {"file present", "arq", QStringLiteral("Sol - Items_01 fila 0"),
       QStringLiteral("Sol - Items_03 fila 0"), QStringLiteral("C07"),
       QStringLiteral("90° - Aspectos_01 fila 6"), "Aspectos_02 fila"},
      {"file missing", "", QStringLiteral("Sol"), QStringLiteral("Sol"), QStringLiteral("C07"),
       QStringLiteral("90°"), nullptr},
      {"not a database", "texto suelto", QStringLiteral("Sol"), QStringLiteral("Sol"),
       QStringLiteral("C07"), QStringLiteral("90°"), nullptr},
  };
  for (const TCase& c : cases) {
    TTempFolder arq;
    const std::string fixed = arq.file(kDefaultArchetypeFileName);
    if (std::string(c.file) == "arq") {
      std::string error;
      ASSERT_TRUE(TArchetypeFile::create(fixed, sampleInfo(1, 1), sampleTexts(), &error)) << error;
    } else if (*c.file) {
      std::ofstream(fixed, std::ios::binary) << c.file;
    }
    app.settings.data.FileARQ = arq.file("otro.arq");  // the file in use names the folder
    form = std::make_unique<TFormFenwary>(app, nullptr);
    form->show();
    messages.shown.clear();
    load(folder->file("anio.csv"));
    ASSERT_EQ(messages.shown.size(), 1u) << c.name;  // only the load summary
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::kInfo) << c.name;
    EXPECT_EQ(row(form->listArchTransit(), QStringLiteral("Sol")), c.transitSol) << c.name;
    EXPECT_EQ(row(form->listArchNatal(), QStringLiteral("Sol")), c.natalSol) << c.name;
    EXPECT_EQ(row(form->listArchNatal(), QStringLiteral("C07")), c.natalCusp) << c.name;
    EXPECT_EQ(row(form->listArchAngles(), QStringLiteral("90")), c.angle90) << c.name;
    // Only the angles of the file's kinds, in the order of the angle list.
    QStringList keys;
    for (int i = 0; i < form->listArchAngles()->count(); ++i)
      keys << form->listArchAngles()->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(keys, QStringList({"0", "180", "120", "90", "60"})) << c.name;
    // The details of a contact read the same file.
    form->findChild<QPushButton*>(QStringLiteral("SBViewContacto"))->click();
    const QString details = form->dayContactsWindow()->details()->toPlainText();
    if (c.detailsHas)
      EXPECT_TRUE(details.contains(QString::fromUtf8(c.detailsHas))) << c.name;
    else
      EXPECT_FALSE(details.contains(QStringLiteral(" fila "))) << c.name;
    // A titled row still selects its item in the filter list.
    select(form->listArchTransit(), QStringLiteral("Sat"));
    ASSERT_EQ(form->listTransit()->selectedItems().size(), 1) << c.name;
    EXPECT_EQ(form->listTransit()->selectedItems()[0]->text(), QStringLiteral("Sat")) << c.name;
  }
}

// Every control stays inside the window at both screen sizes, in each layout of "Arq." and
// "Tend."; "Arq." gives the archetype lists about half the width, "Tend." shows the item charts.
TEST_F(FenwaryWindow, LayoutsFitBothScreens) {
  struct TCase {
    int width, height;
    bool arq, tends;
  };
  const TCase cases[] = {
      {1366, 768, false, true},  {1366, 768, true, true},   {1366, 768, true, false},
      {1366, 768, false, false}, {1600, 1000, false, true}, {1600, 1000, true, false},
  };
  load(folder->file("anio.csv"));
  for (const TCase& c : cases) {
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) +
                             (c.arq ? " Arq." : "") + (c.tends ? " Tend." : "");
    EXPECT_LE(form->minimumSizeHint().width(), c.width) << name;
    EXPECT_LE(form->minimumSizeHint().height(), c.height - 40) << name;  // a title bar
    form->resize(c.width, c.height - 40);
    QApplication::processEvents();
    if (form->buttonArq()->isChecked() != c.arq) form->buttonArq()->click();
    if (form->buttonTends()->isChecked() != c.tends) form->buttonTends()->click();
    QApplication::processEvents();
    EXPECT_EQ(form->tabs()->currentIndex(), c.arq ? 1 : 0) << name;
    EXPECT_EQ(form->itemCharts()->isVisible(), c.tends) << name;
    const double share = double(form->leftPanel()->width()) / form->width();
    if (c.arq) {
      EXPECT_GT(share, 0.4) << name;
      for (QListWidget* l :
           {form->listArchTransit(), form->listArchNatal(), form->listArchAngles()})
        EXPECT_GE(l->width(), 150) << name;
    } else {
      EXPECT_LT(share, 0.4) << name;
    }
    const QRect inside = form->rect();
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->isWindow() || w->window() != form.get()) continue;
      const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(inside.contains(r))
          << name << " " << w->objectName().toStdString() << " " << w->metaObject()->className();
    }
    EXPECT_GE(form->dayChart()->height(), 200) << name;
  }
  // Choosing the archetype tab by hand is the same layout.
  form->tabs()->setCurrentIndex(0);
  EXPECT_FALSE(form->buttonArq()->isChecked());
}

// What a new user meets at 1366x768: the calendar speaks Spanish and turns to the chosen period,
// the item charts have room for their names, the file summary keeps its full text.
TEST_F(FenwaryWindow, SmallScreenCalendarChartsAndSummary) {
  form->resize(1366, 728);
  load(folder->file("anio.csv"));
  QCalendarWidget* calendar = form->calendar();
  EXPECT_EQ(calendar->locale().language(), QLocale::Spanish);
  struct TCase {
    int tag, month;
  };
  for (const TCase& c : {TCase{9, 2}, TCase{4, 7}, TCase{19, 12}, TCase{1, 1}}) {
    form->periodButton(c.tag)->click();
    EXPECT_EQ(calendar->yearShown(), 2024) << c.tag;
    EXPECT_EQ(calendar->monthShown(), c.month) << c.tag;
  }

  // Twenty natal items, as a user picks them; the transit items stay all there are.
  for (int i = 0; i < 20; ++i) form->listNatal()->item(i)->setSelected(true);
  QApplication::processEvents();
  if (getenv("FENWARY_GRAB")) form->grab().save(QString::fromLatin1(getenv("FENWARY_GRAB")));
  // Upright names need a label's height per bar along the axis.
  for (QChartView* v : {form->natalChart(), form->transitChart()}) {
    QChart* chart = v->chart();
    const auto axes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    const auto* x = qobject_cast<QBarCategoryAxis*>(axes.front());
    ASSERT_NE(x, nullptr);
    ASSERT_GE(x->count(), 15) << chart->title().toStdString();
    EXPECT_GE(chart->plotArea().width() / x->count(), QFontMetrics(x->labelsFont()).height())
        << chart->title().toStdString();
  }

  // The angle chart has few bars and so the narrowest share: the chart shortened its title.
  for (QChartView* v : {form->natalChart(), form->transitChart(), form->angleChart()}) {
    const QString title = v->chart()->title();
    QStringList shown;
    for (const QGraphicsItem* item : v->scene()->items())
      if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
        if (text->toPlainText().startsWith(title.left(6))) shown << text->toPlainText();
    EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), title.toStdString());
  }

  QLabel* summary = form->labelSummary();
  EXPECT_TRUE(summary->text().startsWith(QStringLiteral("anio.csv [")));
  EXPECT_EQ(summary->toolTip(), summary->text());
  EXPECT_LE(summary->mapTo(form.get(), QPoint(summary->width(), 0)).x(), form->width());
}

TEST_F(FenwaryWindow, AMalformedFileClearsEverything) {
  load(folder->file("anio.csv"));
  // A real contact file's header, then a line that is no contact.
  std::string header;
  std::getline(std::ifstream(folder->file("anio.csv"), std::ios::binary), header);
  std::ofstream(folder->file("roto.csv"), std::ios::binary)
      << header << "\n2024 1 1 2024-01-02 roto\r\n";
  messages.shown.clear();
  load(folder->file("roto.csv"));
  EXPECT_TRUE(form->data().empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, TMessageKind::kError);
  EXPECT_NE(
      messages.shown[0].text.find("El error se produjo con la linea: \r2024 1 1 2024-01-02 roto"),
      std::string::npos);
  EXPECT_EQ(form->labelSummary()->text(), QStringLiteral("-No hay data cargada-"));
}

}  // namespace
}  // namespace morvelt::testing
