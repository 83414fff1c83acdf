/*
 * Takes two records of the open records file, loads and computes both charts, and builds either
 * their midpoint composite or their Davison chart into result_. first_, second_ and result_
 * persist between calls: fillTable reads all three after calculate, and toRadix2 hands result_ on
 * in the Davison case. Both record lists are refilled from the store each time the window is
 * shown, keeping the earlier choices by record id.
 */
#include "mainwin/ui/FormPareja.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/Messages.h"
#include "core/AppState.h"
#include "core/CompositeChart.h"
#include "core/Items.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/Signs.h"
#include "mainwin/ChartSlots.h"
#include "records/LoadSubject.h"
#include "records/RecordsStore.h"

namespace morvelt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// The items the table shows: the ten planets and the nodes.
constexpr int kShownItems[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Example: 125.5 gives 125.5 / 30 = 4.18, sign index 4; the % 12 sends exactly 360 back to index
// 0.
std::string position(double lon) {
  return degreeText(lon, true, false) + " " + std::string(signAbbr(int(lon / 30.0) % 12));
}

}  // namespace

TFormPareja::TFormPareja(TAppState& state, TChartSlots& charts, TRecordsStore& store,
                         QWidget* parent)
    : QWidget(parent), state_(state), charts_(charts), store_(store), messages_(state.messages) {
  setObjectName(QStringLiteral("FormPareja"));
  setWindowTitle(QString::fromUtf8(kParejaTitle));
  auto* v = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  a_ = new QComboBox(this);
  a_->setObjectName(QStringLiteral("CBParejaA"));
  b_ = new QComboBox(this);
  b_->setObjectName(QStringLiteral("CBParejaB"));
  grid->addWidget(new QLabel(QStringLiteral("Registro A"), this), 0, 0);
  grid->addWidget(a_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Registro B"), this), 1, 0);
  grid->addWidget(b_, 1, 1);
  grid->setColumnStretch(1, 1);
  v->addLayout(grid);
  composite_ = new QRadioButton(QStringLiteral("Compuesta (puntos medios)"), this);
  composite_->setObjectName(QStringLiteral("RBCompuesta"));
  // Composite is the method chosen at start.
  composite_->setChecked(true);
  davison_ = new QRadioButton(QStringLiteral("Davison (punto medio en tiempo y espacio)"), this);
  davison_->setObjectName(QStringLiteral("RBDavison"));
  v->addWidget(composite_);
  v->addWidget(davison_);
  auto* buttons = new QHBoxLayout;
  auto* calc = new QPushButton(QStringLiteral("Calcular"), this);
  calc->setObjectName(QStringLiteral("SBParejaCalcular"));
  radix2_ = new QPushButton(QStringLiteral("Llevar a Radix 2"), this);
  radix2_->setObjectName(QStringLiteral("SBParejaRadix2"));
  buttons->addWidget(calc);
  buttons->addWidget(radix2_);
  buttons->addStretch(1);
  v->addLayout(buttons);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("LParejaResumen"));
  summary_->setWordWrap(true);
  v->addWidget(summary_);
  table_ = new QTableWidget(0, 4, this);
  table_->setObjectName(QStringLiteral("SGPareja"));
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Item"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Pareja")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  v->addWidget(table_, 1);
  connect(calc, &QPushButton::clicked, this, [this] { calculate(); });
  connect(radix2_, &QPushButton::clicked, this, [this] { toRadix2(); });
  resize(460, 520);
}

void TFormPareja::showEvent(QShowEvent* e) {
  // Refilled before showing so the lists follow records added or removed while the window was
  // hidden.
  reloadRecords();
  QWidget::showEvent(e);
}

void TFormPareja::reloadRecords() {
  // Record ids rather than positions are kept, so a choice survives entries being added or removed
  // around it.
  const std::int32_t keepA = a_->currentData().toInt(), keepB = b_->currentData().toInt();
  for (QComboBox* c : {a_, b_}) c->clear();
  // With no open file both lists stay empty and chosenIds later refuses.
  if (!store_.isOpen()) return;
  const auto people = store_.loadPersonList(false);
  if (!people) {
    messages_.error(people.error().text);
    return;
  }
  for (const TPersonaItem& p : *people) {
    // Both lists get the same people, each entry carrying its record id as item data.
    for (QComboBox* c : {a_, b_}) c->addItem(qs(p.displayName), p.id);
  }
  if (const int i = a_->findData(keepA); i >= 0) a_->setCurrentIndex(i);
  // B falls back to the second entry when its earlier record is gone; A stays on the first entry,
  // which the box selects on the first add, so the two start out different.
  if (const int i = b_->findData(keepB); i >= 0)
    b_->setCurrentIndex(i);
  else if (b_->count() > 1)
    b_->setCurrentIndex(1);
}

bool TFormPareja::chosenIds(std::int32_t& a, std::int32_t& b) {
  // Both boxes need a choice and the ids must differ: a record cannot be paired with itself.
  if (a_->currentIndex() < 0 || b_->currentIndex() < 0) {
    messages_.warning("Elija dos registros del archivo.");
    return false;
  }
  a = a_->currentData().toInt();
  b = b_->currentData().toInt();
  if (a == b) {
    messages_.warning("Elija dos registros distintos.");
    return false;
  }
  return true;
}

bool TFormPareja::calculate() {
  std::int32_t a = 0, b = 0;
  if (!chosenIds(a, b)) return false;
  const TSettingsData& s = state_.settings.data;
  TNewEventDefaults d;
  d.lugarGeoId = s.LugarGeoIdDefault;
  d.tz = s.TZ;
  TChartCalc& calc = charts_.calc();
  // A goes into first_ and B into second_, each computed with the natal house system; the
  // settings' default place and time zone reach the loader through d.
  for (const auto& [subject, id] : {std::pair{&first_, a}, std::pair{&second_, b}}) {
    if (const auto refused =
            loadAndComputeSubject(store_, calc, *subject, id, s.IdSysHousesNat, false, d)) {
      messages_.warning(refused->text);
      return false;
    }
  }
  if (composite_->isChecked()) {
    // A failed house calculation is reported, but the table is still filled and true is returned.
    if (!compositeChart(calc, first_.astro(), second_.astro(), s.IdSysHousesDin, result_.astro()))
      messages_.error(kMsgCalcHouses);
    // result_.data is reset so nothing from an earlier Davison subject remains apart from the new
    // name.
    result_.data = TData{};
    result_.data.displayName = compositeLabel(first_, second_);
  } else {
    setDavisonSubject(first_, second_, result_);
    // setDavisonSubject builds result_ from the pair, which is then computed with the dynamic
    // house system.
    calc.compute(result_, s.IdSysHousesDin);
  }
  fillTable();
  return true;
}

void TFormPareja::fillTable() {
  const auto row = [this](int r, const QString& name, double a, double b, double p) {
    table_->setItem(r, 0, new QTableWidgetItem(name));
    table_->setItem(r, 1, new QTableWidgetItem(qs(position(a))));
    table_->setItem(r, 2, new QTableWidgetItem(qs(position(b))));
    table_->setItem(r, 3, new QTableWidgetItem(qs(position(p))));
  };
  const int n = static_cast<int>(std::size(kShownItems));
  // Eleven item rows plus Ascendant and Midheaven, 13 in all; the table takes ownership of each
  // new item.
  table_->setRowCount(n + 2);
  for (int r = 0; r < n; ++r) {
    const int i = kShownItems[r];
    row(r, qs(itemName(i)), first_.astro().planetas[i].lon, second_.astro().planetas[i].lon,
        result_.astro().planetas[i].lon);
  }
  row(n, QStringLiteral("Ascendente"), first_.astro().asc, second_.astro().asc,
      result_.astro().asc);
  row(n + 1, QStringLiteral("Medio Cielo"), first_.astro().mc, second_.astro().mc,
      result_.astro().mc);
  std::string text = result_.data.displayName;
  // The Davison chart also shows its moment in UT and its place: a latitude below zero is written
  // S, a longitude above zero O and any other E.
  if (davison_->isChecked())
    text += "\n" + std::string("Momento (UT) ") +
            formatDateTime("dd/mm/yyyy hh:nn:ss", result_.evento.dateEvento) + ", latitud " +
            degreeText(std::fabs(result_.lugar.lat), false, false) +
            (result_.lugar.lat < 0 ? " S" : " N") + ", longitud " +
            degreeText(std::fabs(result_.lugar.lon), false, false) +
            (result_.lugar.lon > 0 ? " O" : " E");
  summary_->setText(qs(text));
}

void TFormPareja::toRadix2() {
  std::int32_t a = 0, b = 0;
  if (!chosenIds(a, b)) return;
  if (composite_->isChecked()) {
    // The composite goes on by record ids, so nothing computed in this window is used.
    charts_.compositeToEvent(a, b);
    return;
  }
  // The Davison chart is recalculated first so result_ matches the current choices.
  if (!calculate()) return;
  charts_.subjectToEvent(result_);
}

}  // namespace morvelt
