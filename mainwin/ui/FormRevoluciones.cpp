/*
 * Finds the moments when the Sun or the Moon returns to its longitude in a stored birth, and sends
 * a chosen one to Radix 2. Showing the form refills the record box from the store. search() loads
 * the chosen record into natal_ through the shared subject loader and asks findReturns for every
 * return of the body's natal longitude between two Julian days. It keeps the results in moments_
 * and lists them with placeAt's place and local clock. toRadix2 reads moments_ by table row, so it
 * needs a search first.
 */
#include "mainwin/ui/FormRevoluciones.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/AppState.h"
#include "core/JulianDay.h"
#include "core/NotationDate.h"
#include "core/Returns.h"
#include "mainwin/ChartSlots.h"
#include "records/LoadSubject.h"
#include "records/PlaceZone.h"
#include "records/RecordsStore.h"
#include "records/ui/AtlasSearchPanel.h"

namespace morvelt {
namespace {

// Goes through fromStdString, so the bytes are read as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }

const char* const kMonths[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                               "Mayo",       "Junio",   "Julio",     "Agosto",
                               "Septiembre", "Octubre", "Noviembre", "Diciembre"};

}  // namespace

TFormRevoluciones::TFormRevoluciones(TAppState& state, TChartSlots& charts, TRecordsStore& store,
                                     int currentYear, QWidget* parent)
    : QWidget(parent), state_(state), charts_(charts), store_(store) {
  setObjectName(QStringLiteral("FormRevoluciones"));
  setWindowTitle(QString::fromUtf8(kRevolucionesTitle));
  auto* v = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  record_ = new QComboBox(this);
  record_->setObjectName(QStringLiteral("CBRevRegistro"));
  body_ = new QComboBox(this);
  body_->setObjectName(QStringLiteral("CBRevCuerpo"));
  // The index of this box is used directly as the planet index into natal_.astro().planetas and
  // passed to findReturns. The two items must therefore keep their positions.
  body_->addItems({QStringLiteral("Revolución solar"), QStringLiteral("Revolución lunar")});
  year_ = new QSpinBox(this);
  year_->setObjectName(QStringLiteral("SERevAnio"));
  year_->setRange(-3000, 3000);
  year_->setValue(currentYear);
  month_ = new QComboBox(this);
  month_->setObjectName(QStringLiteral("CBRevMes"));
  month_->addItem(QStringLiteral("Todo el año"));
  for (const char* m : kMonths) month_->addItem(QString::fromUtf8(m));
  grid->addWidget(new QLabel(QStringLiteral("Registro"), this), 0, 0);
  grid->addWidget(record_, 0, 1, 1, 3);
  grid->addWidget(body_, 1, 0, 1, 2);
  grid->addWidget(year_, 1, 2);
  grid->addWidget(month_, 1, 3);
  grid->setColumnStretch(1, 1);
  v->addLayout(grid);
  birthPlace_ = new QRadioButton(QStringLiteral("En el lugar de nacimiento"), this);
  birthPlace_->setObjectName(QStringLiteral("RBRevNatal"));
  birthPlace_->setChecked(true);
  otherPlace_ = new QRadioButton(QStringLiteral("En otro lugar (revolución relocalizada):"), this);
  otherPlace_->setObjectName(QStringLiteral("RBRevOtroLugar"));
  placeLabel_ = new QLabel(QStringLiteral("-"), this);
  placeLabel_->setObjectName(QStringLiteral("LRevLugar"));
  v->addWidget(birthPlace_);
  auto* other = new QHBoxLayout;
  other->addWidget(otherPlace_);
  other->addWidget(placeLabel_, 1);
  v->addLayout(other);
  // The panel browses the store's atlas; its choice arrives through placeChosen and setAtlasPlace.
  atlas_ = new TAtlasSearchPanel(store_.placeZones().atlas(), this);
  atlas_->setObjectName(QStringLiteral("GBRevAtlas"));
  v->addWidget(atlas_);
  auto* buttons = new QHBoxLayout;
  auto* find = new QPushButton(QStringLiteral("Buscar"), this);
  find->setObjectName(QStringLiteral("SBRevBuscar"));
  auto* radix2 = new QPushButton(QStringLiteral("Llevar a Radix 2"), this);
  radix2->setObjectName(QStringLiteral("SBRevRadix2"));
  buttons->addWidget(find);
  buttons->addWidget(radix2);
  buttons->addStretch(1);
  v->addLayout(buttons);
  table_ = new QTableWidget(0, 3, this);
  table_->setObjectName(QStringLiteral("SGRevoluciones"));
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Momento (UT)"), QStringLiteral("Hora del lugar"), QStringLiteral("Lugar")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(table_, 1);

  connect(body_, &QComboBox::currentIndexChanged, this, [this] { bodyChanged(); });
  connect(atlas_, &TAtlasSearchPanel::placeChosen, this,
          [this](const TAtlasPlace& p) { setAtlasPlace(p); });
  connect(find, &QPushButton::clicked, this, [this] { search(); });
  // currentRow() is -1 with no selection; toRadix2 answers that with a warning.
  connect(radix2, &QPushButton::clicked, this, [this] { toRadix2(table_->currentRow()); });
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toRadix2(row); });
  // Sets the month box's first enabled state, since the signal only fires on a later change.
  bodyChanged();
  resize(520, 640);
}

void TFormRevoluciones::bodyChanged() {
  // A solar return comes once a year; the month only narrows the lunar ones.
  month_->setEnabled(body_->currentIndex() == 1);
}

void TFormRevoluciones::showEvent(QShowEvent* e) {
  reloadRecords();
  QWidget::showEvent(e);
}

void TFormRevoluciones::reloadRecords() {
  // Remembers the record to keep selected: the one already chosen or, when the box is empty, the
  // record loaded in the charts.
  const std::int32_t keep =
      record_->currentIndex() >= 0 ? record_->currentData().toInt() : charts_.loadedId();
  record_->clear();
  // A closed store leaves the box empty, so search() will ask for a record.
  if (!store_.isOpen()) return;
  const auto people = store_.loadPersonList(false);
  if (!people) {
    state_.messages.error(people.error().text);
    return;
  }
  for (const TPersonaItem& p : *people) record_->addItem(qs(p.displayName), p.id);
  // If the kept id is gone, the box stays on the first record, which QComboBox selects when its
  // first item is added.
  if (const int i = record_->findData(keep); i >= 0) record_->setCurrentIndex(i);
}

void TFormRevoluciones::setAtlasPlace(const TAtlasPlace& place) {
  place_ = place;
  placeLabel_->setText(qs(atlasEntryText(place)));
  // Picking a place also switches to the relocated return.
  otherPlace_->setChecked(true);
}

// The offset is looked up for each moment, so rows of one search can show different clocks across
// a summer time change.
TLugarGeo TFormRevoluciones::placeAt(double jdUt) {
  // Falls back to the birth place when the relocated option is off or no atlas place has been
  // picked.
  if (!otherPlace_->isChecked() || !place_) return natal_.lugar;
  TLugarGeo l;
  l.nombre = place_->name;
  l.pais = place_->countryName;
  l.descripcion = atlasPlaceDescription(*place_);
  l.lat = place_->lat;
  // The longitude is stored with the opposite sign to the atlas's.
  l.lon = -place_->lon;
  // The clock of the place at the moment of the return, summer time included.
  if (const auto r =
          store_.placeZones().atUniversal(place_->zoneId, place_->lon, civilOfJulianDay(jdUt)))
    l.tz = r->offsetHours;
  else
    l.tz = std::round(place_->lon / 15.0);
  return l;
}

bool TFormRevoluciones::search() {
  if (record_->currentIndex() < 0) {
    state_.messages.warning("Elija un registro.");
    return false;
  }
  if (otherPlace_->isChecked() && !place_) {
    state_.messages.warning("Elija el lugar en el atlas.");
    return false;
  }
  const TSettingsData& s = state_.settings.data;
  TNewEventDefaults d;
  d.lugarGeoId = s.LugarGeoIdDefault;
  d.tz = s.TZ;
  const std::int32_t id = record_->currentData().toInt();
  // The one loader refuses a record without a usable stored birth, naming the field.
  if (const auto refused =
          loadAndComputeSubject(store_, charts_.calc(), natal_, id, s.IdSysHousesNat, false, d)) {
    state_.messages.warning(refused->text);
    return false;
  }
  const int body = body_->currentIndex();
  const TPlaneta& p = natal_.astro().planetas[body];
  if (!p.available) {
    state_.messages.error(kMsgCalcPlanets);
    return false;
  }
  const int y = year_->value(), m = month_->currentIndex();
  // A solar search, or month 0, covers the whole year y; otherwise the range is one calendar
  // month.
  const bool wholeYear = body == 0 || m == 0;
  const double from = julianDayOfDayNumber(encodeDate(y, wholeYear ? 1 : m, 1));
  const double to =
      wholeYear ? julianDayOfDayNumber(encodeDate(y + 1, 1, 1))
                : julianDayOfDayNumber(encodeDate(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1));
  const TReturnSearch found = findReturns(state_.ephemeris, body, p.lon, from, to);
  // Table rows and moments_ share indices, which toRadix2 relies on.
  moments_ = found.jdUt;
  table_->setRowCount(static_cast<int>(moments_.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    const double jd = moments_[static_cast<std::size_t>(r)];
    const TLugarGeo l = placeAt(jd);
    // Local time is the UT day number moved by tz/24 of a day: 12:00 UT with tz -3 shows 09:00.
    const double local = addDays(dayNumberOfJulianDay(jd), l.tz / 24.0);
    table_->setItem(r, 0, new QTableWidgetItem(qs(utcTextOfJulianDay(jd))));
    table_->setItem(r, 1, new QTableWidgetItem(qs(formatDateTime("yyyy-mm-dd hh:nn:ss", local))));
    table_->setItem(r, 2, new QTableWidgetItem(qs(l.nombre)));
  }
  table_->resizeColumnsToContents();
  // Rows found before an error stay listed; the error is still reported and the result is false.
  if (!found.ok()) {
    state_.messages.error(kMsgCalcPlanets + std::string(": ") + found.error);
    return false;
  }
  // The first return is selected, so "Llevar a Radix 2" works without a click.
  if (table_->rowCount() > 0) table_->selectRow(0);
  return true;
}

void TFormRevoluciones::toRadix2(int row) {
  if (row < 0 || row >= static_cast<int>(moments_.size())) {
    state_.messages.warning("Elija una revolución de la lista (Buscar).");
    return;
  }
  const double jd = moments_[static_cast<std::size_t>(row)];
  TDataRegistro r;
  // The return is built from the current body index, the moment, the place for that moment and the
  // birth's display name, then handed to charts_ as the event.
  setReturnSubject(body_->currentIndex(), jd, placeAt(jd), natal_.data.displayName, r);
  charts_.subjectToEvent(r);
}

}  // namespace morvelt
