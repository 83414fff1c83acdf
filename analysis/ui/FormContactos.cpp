/*
 * Finds the moments when a moving body, or the lots of the moving chart, reach a chosen natal
 * point or a typed harmonic point, and lists them as contacts. calculate and calculateLots each
 * start one background thread with its own ephemeris. A modal progress dialog and the atomic stop_
 * flag let the user cancel the search. The thread posts its results back to this object's thread,
 * where finished or lotsFinished wait for the thread, clear worker_ and rebuild contacts_.
 * Choosing a contact moves the event to that contact through moveEventTo_. The list can be
 * exported as CSV, as Google Calendar CSV or as iCalendar.
 */
#include "analysis/ui/FormContactos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "analysis/search/ContactSearch.h"
#include "analysis/search/LotSearch.h"
#include "analysis/ui/UiText.h"
#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/ICalendar.h"
#include "core/JulianDay.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

// The two helpers are inverses: a day number goes to linear days and is shifted by the Julian day
// of day zero, and dayOfJd undoes both steps.
double jdOfDay(double day) { return toLinearDays(day) + kJulianDayOfDayZero; }
double dayOfJd(double jd) { return fromLinearDays(jd - kJulianDayOfDayZero); }

}  // namespace

// moveEventTo_ may be empty; every use of it is checked first.
TFormContactos::TFormContactos(TAppState& state, TMoveEvent moveEventTo, QWidget* parent)
    : QWidget(parent), state_(state), moveEventTo_(std::move(moveEventTo)) {
  setObjectName(QStringLiteral("FormContactos"));
  auto* v = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  auto* de = new QVBoxLayout;
  de->addWidget(new QLabel(QStringLiteral("DE"), this));
  transit_ = new QListWidget(this);
  transit_->setObjectName(QStringLiteral("LBContactsTra"));
  // The moving list is filled in item order, so its current row doubles as the item index that
  // calculate passes to itemName and TBodyLongitude.
  for (int i = 0; i < kClassicalCount; ++i) transit_->addItem(qs(itemName(i)));
  de->addWidget(transit_);
  auto* a = new QVBoxLayout;
  a->addWidget(new QLabel(QStringLiteral("A"), this));
  natal_ = new QListWidget(this);
  natal_->setObjectName(QStringLiteral("LBContactsNat"));
  a->addWidget(natal_);
  lists->addLayout(de);
  lists->addLayout(a);
  v->addLayout(lists);

  auto* grid = new QGridLayout;
  item_ = new QRadioButton(QStringLiteral("Item Rx1"), this);
  harmonic_ = new QRadioButton(QStringLiteral("Pto.Arm."), this);
  item_->setChecked(true);
  harmonicValue_ = new QDoubleSpinBox(this);
  harmonicValue_->setObjectName(QStringLiteral("SEPtoArm"));
  harmonicValue_->setRange(0.0, 360.0);
  harmonicValue_->setDecimals(4);
  harmonicValue_->setSuffix(QStringLiteral("°"));
  grid->addWidget(item_, 0, 0);
  grid->addWidget(harmonic_, 0, 1);
  grid->addWidget(harmonicValue_, 0, 2);
  const int year = QDate::currentDate().year();
  year1_ = new QSpinBox(this);
  year1_->setObjectName(QStringLiteral("SEYear1"));
  year2_ = new QSpinBox(this);
  year2_->setObjectName(QStringLiteral("SEYear2"));
  // Both years are limited to 1800 to 2399 and start five years either side of the current year.
  for (QSpinBox* s : {year1_, year2_}) s->setRange(1800, 2399);
  year1_->setValue(year - 5);
  year2_->setValue(year + 5);
  range_ = new QRadioButton(QStringLiteral("Rango"), this);
  previous_ = new QRadioButton(QStringLiteral("Anterior"), this);
  next_ = new QRadioButton(QStringLiteral("Siguiente"), this);
  range_->setChecked(true);
  // Two separate choices: what is aimed at, and how the search walks.
  auto* targetGroup = new QButtonGroup(this);
  targetGroup->addButton(item_);
  targetGroup->addButton(harmonic_);
  auto* modeGroup = new QButtonGroup(this);
  for (QRadioButton* r : {range_, previous_, next_}) modeGroup->addButton(r);
  grid->addWidget(range_, 1, 0);
  grid->addWidget(year1_, 1, 1);
  grid->addWidget(year2_, 1, 2);
  grid->addWidget(previous_, 2, 0);
  grid->addWidget(next_, 2, 1);
  auto* calc = new QPushButton(QStringLiteral("Calcular"), this);
  calc->setObjectName(QStringLiteral("SBCalcular"));
  grid->addWidget(calc, 2, 2);
  v->addLayout(grid);

  // "RF": the two lots of the moving chart over one to seven days.
  auto* lots = new QHBoxLayout;
  auto* rf = new QPushButton(QStringLiteral("RF"), this);
  rf->setObjectName(QStringLiteral("SBRF"));
  rf->setToolTip(QStringLiteral("Contactos de las RUEDAS (Parte Fortuna y Parte Espíritu)"));
  lotDays_ = new QComboBox(this);
  lotDays_->setObjectName(QStringLiteral("CBDiasRF"));
  lotDays_->addItem(QStringLiteral("1 día"));
  // Index 0 is one day, so currentIndex() + 1 gives the day count from 1 to 7.
  for (int d = 2; d <= 7; ++d) lotDays_->addItem(QStringLiteral("%1 días").arg(d));
  lotCusps_ = new QCheckBox(QStringLiteral("Cúsp."), this);
  lotCusps_->setToolTip(QStringLiteral("Calcular contactos de Rueda a cúspides"));
  lots->addWidget(rf);
  lots->addWidget(lotDays_);
  lots->addWidget(lotCusps_);
  lots->addStretch(1);
  v->addLayout(lots);
  connect(rf, &QPushButton::clicked, this, [this] { calculateLots(); });

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("LBContacts"));
  v->addWidget(list_, 1);
  auto* bottom = new QHBoxLayout;
  count_ = new QLabel(qs(contactCountText(0)), this);
  auto* clear = new QPushButton(QStringLiteral("Limpiar"), this);
  auto* more = new QPushButton(QStringLiteral("Más"), this);
  auto* less = new QPushButton(QStringLiteral("Menos"), this);
  csv_ = new QPushButton(QStringLiteral("CSV"), this);
  csv_->setToolTip(QStringLiteral("Ludrix - Exportar formato CSV "));
  gc_ = new QPushButton(QStringLiteral("GC"), this);
  gc_->setToolTip(QStringLiteral("Ludrix - Exportar formato CSV Google Calendar"));
  ics_ = new QPushButton(QStringLiteral("ICS"), this);
  ics_->setObjectName(QStringLiteral("SBContactosICS"));
  ics_->setToolTip(QStringLiteral("Exportar como calendario iCalendar (.ics)"));
  utc_ = new QCheckBox(QStringLiteral("UTC"), this);
  // The export buttons stay disabled until showList sees at least one contact.
  csv_->setEnabled(false);
  gc_->setEnabled(false);
  ics_->setEnabled(false);
  bottom->addWidget(count_, 1);
  for (QWidget* w :
       {static_cast<QWidget*>(clear), static_cast<QWidget*>(more), static_cast<QWidget*>(less),
        static_cast<QWidget*>(csv_), static_cast<QWidget*>(gc_), static_cast<QWidget*>(ics_),
        static_cast<QWidget*>(utc_)})
    bottom->addWidget(w);
  v->addLayout(bottom);

  connect(calc, &QPushButton::clicked, this, [this] { calculate(); });
  connect(clear, &QPushButton::clicked, this, [this] {
    contacts_.clear();
    showList();
  });
  connect(more, &QPushButton::clicked, this, [this] {
    if (QWidget* w = window()) w->resize(w->width(), w->height() + 120);
  });
  connect(less, &QPushButton::clicked, this, [this] {
    // The window grows by 120 pixels on each click of "Más", and shrinks by the same amount on
    // "Menos" but never below 300.
    if (QWidget* w = window()) w->resize(w->width(), std::max(300, w->height() - 120));
  });
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { choose(list_->row(it)); });
  connect(csv_, &QPushButton::clicked, this, [this] { exportAsked(false); });
  connect(gc_, &QPushButton::clicked, this, [this] { exportAsked(true); });
  connect(ics_, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar contactos (iCalendar)"),
        QString::fromStdString(state_.folders.documentsDir), QStringLiteral("Calendarios (*.ics)"));
    if (path.isEmpty()) return;
    // ".ics" is added only when the name does not already end with it, in any letter case.
    exportIcsTo((path.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive)
                     ? path
                     : path + QStringLiteral(".ics"))
                    .toStdString());
  });
  setMinimumWidth(420);
  // Fills the natal list from the current first chart.
  refreshTargets();
}

// Setting stop_ makes the running search's cancel check return true. waitForSearch then keeps
// processing events until the queued finish handler has cleared worker_, so the thread never
// outlives this object.
TFormContactos::~TFormContactos() {
  stop_ = true;
  waitForSearch();
}

void TFormContactos::refreshTargets() {
  // Another person's contacts say nothing about this one: a newly loaded record empties the
  // list. Moving the event (choosing a contact does) keeps it.
  const std::string record =
      std::to_string(state_.loadedRecord.data.id) + "\n" + state_.loadedRecord.data.displayName;
  if (record != recordKey_) {
    recordKey_ = record;
    if (!contacts_.empty()) {
      contacts_.clear();
      showList();
    }
  }
  // The selected row is remembered so the same position is selected again after the list is
  // rebuilt.
  const int row = natal_->currentRow();
  natal_->clear();
  // With no first chart, the natal list stays empty, and chosenTarget then warns for lack of a
  // selection.
  if (state_.rx1.isEmpty()) return;
  const TDataAstro& c = state_.rx1.astro();
  // Each row stores its id under UserRole, its kind under UserRole + 1 (1 for a body, 2 for a
  // cusp) and its longitude under UserRole + 2. chosenTarget and calculateLots read them back in
  // the same order.
  for (const TView& view : state_.settings.viewNat) {
    if (!view.shown) continue;
    auto* it = new QListWidgetItem(qs(itemName(view.id)), natal_);
    it->setData(Qt::UserRole, view.id);
    it->setData(Qt::UserRole + 1, 1);
    it->setData(Qt::UserRole + 2, c.planetas[std::size_t(view.id)].lon);
  }
  for (int h = 0; h < 12; ++h) {
    auto* it = new QListWidgetItem(QStringLiteral("Cúsp. C%1").arg(h + 1), natal_);
    it->setData(Qt::UserRole, h);
    it->setData(Qt::UserRole + 1, 2);
    it->setData(Qt::UserRole + 2, c.casas[std::size_t(h)].lon);
  }
  // The old row is kept only if it still exists in the rebuilt list.
  if (row >= 0 && row < natal_->count()) natal_->setCurrentRow(row);
}

bool TFormContactos::chosenTarget(TTarget& t) {
  if (harmonic_->isChecked()) {
    // The harmonic point is kept in (0, 360]: 0 is the same place as 360.
    double lon = std::fmod(harmonicValue_->value(), 360.0);
    // For example, 725 gives 5, and both 0 and 360 give 360. The harmonic point has id -1 and kind
    // 1.
    if (lon <= 0.0) lon = 360.0;
    t = {lon, degreeText(lon, true, false) + " " + std::string(signAbbr(signOf(lon))), -1, 1};
    return true;
  }
  QListWidgetItem* it = natal_->currentItem();
  if (!it) {
    state_.messages.warning("Debes seleccionar un Item natal (A).");
    return false;
  }
  // The target takes the selected row's longitude, text, id and kind, as stored by refreshTargets.
  t = {it->data(Qt::UserRole + 2).toDouble(), it->text().toStdString(),
       it->data(Qt::UserRole).toInt(), it->data(Qt::UserRole + 1).toInt()};
  return true;
}

void TFormContactos::calculate() {
  // Only one search runs at a time; a click while worker_ is set does nothing.
  if (worker_) return;
  const int item = transit_->currentRow();
  if (item < 0) {
    state_.messages.warning("Debes seleccionar un Item en tránsito (DE).");
    return;
  }
  TTarget target{};
  if (!chosenTarget(target)) return;
  const bool range = range_->isChecked();
  // Only "Anterior" walks backwards. "Siguiente" and a range both get 1, and a range does not use
  // the direction.
  const int direction = previous_->isChecked() ? -1 : 1;
  const int y1 = year1_->value(), y2 = year2_->value();
  // "Anterior"/"Siguiente" walk from the event moment; the contact they find becomes the event
  // moment, so repeated clicks go from contact to contact.
  const double from = jdOfDay(universalDayNumber(state_.eventRecord.evento));

  // A range reports progress in thousandths, so its maximum is 1000. A walk has maximum 0, which
  // shows a busy bar with no value.
  progress_ =
      new QProgressDialog(QStringLiteral("Calculando contactos de %1 en tránsito con %2 natal")
                              .arg(qs(itemName(item)), qs(target.text)),
                          QStringLiteral("Parar"), 0, range ? 1000 : 0, this);
  progress_->setWindowTitle(QString::fromLatin1(kContactosTitle));
  progress_->setMinimumDuration(0);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumWidth(520);
  progress_->show();
  stop_ = false;
  connect(progress_, &QProgressDialog::canceled, this, [this] { stop_ = true; });

  // The range runs from 1 January of the first year to 1 January of the year after the last, so
  // the whole last year is covered. For example, 2020–2030 ends at the start of 2031.
  const double startJd = state_.ephemeris.julianDay(y1, 1, 1, 0.0);
  const double endJd = state_.ephemeris.julianDay(y2 + 1, 1, 1, 0.0);
  worker_ = QThread::create([this, item, target, range, direction, y1, y2, from, startJd, endJd] {
    // The library keeps its state per thread: this search has an ephemeris of its own.
    TEphemeris eph;
    TBodyLongitude planet(eph, item);
    // stop_ is atomic, so the worker can read it while the GUI thread sets it from the dialog's
    // cancel.
    const auto cancelled = [this] { return stop_.load(); };
    QElapsedTimer clock;
    clock.start();
    TCrossings found;
    if (range) {
      found = rangeContacts(planet, target.lon, y1, y2, cancelled, [&](double jd) {
        // A few updates a second are enough for the eye.
        if (clock.elapsed() < 250) return;
        clock.restart();
        // This gives the fraction of the range covered, in thousandths. For 2020–2030, a moment
        // halfway through gives about 500. The max(1.0, …) keeps the divisor from reaching zero.
        const int permille = int(1000 * (jd - startJd) / std::max(1.0, endJd - startJd));
        const QString text =
            QStringLiteral("%1. Contacto %2 en tránsito con %3 natal")
                .arg(QString::fromStdString(formatDateTime("yyyy-mm-d", dayOfJd(jd))),
                     qs(itemName(item)), qs(target.text));
        // With this object as the context, the lambda is queued to the GUI thread. The progress_
        // check covers a dialog already removed by finished.
        QMetaObject::invokeMethod(this, [this, permille, text] {
          if (!progress_) return;
          // The value is held below the maximum of 1000, because this dialog keeps Qt's default
          // auto-reset and auto-close, and reaching the maximum would close it before the search
          // ends.
          progress_->setValue(std::clamp(permille, 0, 999));
          progress_->setLabelText(text);
        });
      });
    } else {
      found = nearestContact(planet, target.lon, from, direction, cancelled);
    }
    std::vector<double> moments;
    for (const TCrossing& c : found.crossings) moments.push_back(c.jdUt);
    // why measures from the range start or from the event moment. An empty string means nothing
    // needs to be reported, as finished shows.
    const std::string why = searchEndText(found, range ? startJd : from);
    // The results are copied into the queued lambda, because the worker's own variables go out of
    // scope when the thread ends.
    QMetaObject::invokeMethod(this, [this, moments, item, target, range, why] {
      finished(moments, item, target, range, why);
    });
  });
  // The thread object deletes itself once it finishes. worker_ is not cleared here but by finished
  // or lotsFinished, which the worker queues before it returns.
  connect(worker_, &QThread::finished, worker_, &QObject::deleteLater);
  worker_->start();
}

QProgressDialog* TFormContactos::startProgress(const QString& text, int maximum) {
  progress_ = new QProgressDialog(text, QStringLiteral("Parar"), 0, maximum, this);
  progress_->setWindowTitle(QString::fromLatin1(kContactosTitle));
  progress_->setMinimumDuration(0);
  // With auto-close and auto-reset off, a value of 1000 (done = 1.0) neither hides nor resets the
  // dialog; lotsFinished removes it.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumWidth(520);
  progress_->show();
  stop_ = false;
  connect(progress_, &QProgressDialog::canceled, this, [this] { stop_ = true; });
  return progress_;
}

void TFormContactos::calculateLots() {
  if (worker_) return;
  // The lots count only when they are shown in the moving-chart view; with neither shown there is
  // nothing to search.
  const bool fortuna = state_.settings.viewTra[kParteFortuna].shown;
  const bool espiritu = state_.settings.viewTra[kParteEspiritu].shown;
  if (!fortuna && !espiritu) {
    state_.messages.warning("Debes seleccionar al menos una RUEDA en Rx2!");
    return;
  }
  // The targets: the harmonic point, or the natal list (its cusps only with "Cúsp.").
  std::vector<TTarget> targets;
  if (harmonic_->isChecked()) {
    TTarget t{};
    // The return value is not checked: the harmonic branch of chosenTarget always fills t and
    // returns true.
    chosenTarget(t);
    targets.push_back(t);
  } else {
    for (int i = 0; i < natal_->count(); ++i) {
      const QListWidgetItem* it = natal_->item(i);
      const int kind = it->data(Qt::UserRole + 1).toInt();
      if (kind == 2 && !lotCusps_->isChecked()) continue;
      // Cusp targets are named from their zero-based index, so index 0 becomes "C1". Body targets
      // keep the list text.
      targets.push_back({it->data(Qt::UserRole + 2).toDouble(),
                         kind == 2 ? "C" + std::to_string(it->data(Qt::UserRole).toInt() + 1)
                                   : it->text().toStdString(),
                         it->data(Qt::UserRole).toInt(), kind});
    }
  }
  // The list can still be empty: with no first chart, or with cusps unticked and no shown bodies.
  if (targets.empty()) {
    state_.messages.warning("Debes seleccionar un Item natal (A).");
    return;
  }
  // From 00:00 of the event's day (local unless the event is kept in Greenwich time).
  const TEvento& event = state_.eventRecord.evento;
  const double zone = event.isGMT ? 0.0 : event.tz;
  // Adding the zone turns universal time into local clock time, dayPart keeps the whole day, and
  // subtracting the zone gives that local midnight in universal time. For example, 23:00 UT with
  // zone +2 is 01:00 local the next day, and the start is 22:00 UT on the first day.
  const double localMidnight = double(dayPart(addDays(universalDayNumber(event), zone / 24.0)));
  const double startDay = addDays(localMidnight, -zone / 24.0);
  // The event is moved to the start day, with an empty name, before the search begins.
  if (moveEventTo_) moveEventTo_(startDay, std::string());
  const TLugarGeo place = state_.eventRecord.lugar;
  const int system = state_.settings.data.IdSysHousesDin;
  const int days = lotDays_->currentIndex() + 1;
  const double tz = state_.settings.data.TZ;
  startProgress(QStringLiteral("Calculando contactos de las RUEDAS"), 1000);
  // Everything the thread needs is copied in. The chart calculator reports into the thread's own
  // recorder rather than into the shared message sink.
  worker_ = QThread::create([this, targets, place, system, days, tz, startDay, fortuna, espiritu] {
    TEphemeris eph;
    TRecordedMessages quiet;
    TChartCalc calc(eph, quiet);
    std::vector<double> lons;
    for (const TTarget& t : targets) lons.push_back(t.lon);
    QElapsedTimer clock;
    clock.start();
    const TLotContacts found = lotContacts(
        calc, jdOfDay(startDay), days, place.lat, place.lon, system, fortuna, espiritu, lons,
        [this] { return stop_.load(); },
        [this](double done) {
          QMetaObject::invokeMethod(this, [this, done] {
            // done runs from 0 to 1 and is scaled to the dialog's 0–1000 range.
            if (progress_) progress_->setValue(int(done * 1000));
          });
        });
    std::vector<TDataObject> list;
    for (const TLotContact& c : found.contacts) {
      // c.target indexes lons, which was built in the same order as targets, so it picks the
      // matching target.
      const TTarget& t = targets[c.target];
      TDataObject o;
      o.moment = dayOfJd(c.jdUt);
      o.targetId = t.id;
      o.targetKind = t.kind;
      o.mover = c.lot;
      o.distance = c.distance;
      // The list text is shifted by the settings' time zone for display, while moment stays in
      // universal days. Lot 1 is named "RfD" and any other lot "RfN".
      o.listText = formatDateTime("mmm-d hh:nn am/pm ", addDays(o.moment, tz / 24.0)) + t.text;
      o.nameText = std::string(c.lot == 1 ? "RfD " : "RfN ") + t.text;
      list.push_back(std::move(o));
    }
    const qint64 elapsed = clock.elapsed();
    // A TCrossings is filled only so that searchEndText can be reused. Its planned end is the
    // start plus the number of days.
    TCrossings end;
    end.end = found.end;
    end.reached = jdOfDay(startDay) + days;
    const std::string why = searchEndText(end, jdOfDay(startDay));
    QMetaObject::invokeMethod(this,
                              [this, list, elapsed, why] { lotsFinished(list, elapsed, why); });
  });
  connect(worker_, &QThread::finished, worker_, &QObject::deleteLater);
  worker_->start();
}

void TFormContactos::lotsFinished(const std::vector<TDataObject>& found, qint64 elapsedMs,
                                  const std::string& why) {
  // Waiting ensures the thread has returned before worker_ is cleared, so waitForSearch and the
  // next search see it as done.
  if (worker_) worker_->wait();
  worker_ = nullptr;
  if (progress_) {
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  // A lot search always replaces the whole list.
  contacts_ = found;
  sortContacts(contacts_);
  showList();
  // When the search ended early, the warning is shown and neither the first contact is chosen nor
  // the time is reported.
  if (!why.empty()) {
    state_.messages.warning(why);
    emit searchFinished();
    return;
  }
  // This moves the event to the first contact after sorting; it does nothing when the list is
  // empty, because choose checks the row.
  choose(0);
  const qint64 s = elapsedMs / 1000;
  char clock[32];
  // The time is shown as hours, minutes and seconds. For example, 3,725,000 ms gives 3725 s, shown
  // as "01:02:05".
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  state_.messages.info(std::string("Contactos de las RUEDAS calculados\ren ") + clock +
                       " (hora:min:seg).");
  emit searchFinished();
}

void TFormContactos::finished(const std::vector<double>& moments, int item, const TTarget& target,
                              bool clear, const std::string& why) {
  if (worker_) worker_->wait();
  worker_ = nullptr;
  if (progress_) {
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  // clear is the range flag: a range replaces the list, while a walk adds to it, so repeated walks
  // build up a trail.
  if (clear) contacts_.clear();
  // A contact already listed (a walk back and forth meets it again) is chosen, not doubled.
  const auto listed = [this](const TDataObject& c) -> int {
    for (std::size_t i = 0; i < contacts_.size(); ++i)
      if (contacts_[i].nameText == c.nameText &&
          std::fabs(contacts_[i].moment - c.moment) < kSameMomentDays)
        return int(i);
    return -1;
  };
  // Each moment becomes a contact; one with the same name text within kSameMomentDays of a listed
  // one is skipped.
  for (double jd : moments) {
    TDataObject c = planetContact(dayOfJd(jd), std::string(itemName(item)), target.text, target.id,
                                  target.kind);
    if (listed(c) < 0) contacts_.push_back(std::move(c));
  }
  sortContacts(contacts_);
  showList();
  if (!moments.empty()) {
    // The contact just found (the last one of a range) is chosen: the event moves to it.
    choose(listed(planetContact(dayOfJd(moments.back()), std::string(itemName(item)), target.text,
                                target.id, target.kind)));
  }
  if (!why.empty()) state_.messages.warning(why);
  emit searchFinished();
}

void TFormContactos::choose(int row) {
  // Out-of-range rows, including the -1 from a failed lookup, are ignored.
  if (row < 0 || row >= int(contacts_.size())) return;
  list_->setCurrentRow(row);
  // The event takes the contact's name text ("Sat trá. 0° a Sol") with its moment.
  if (moveEventTo_)
    moveEventTo_(contacts_[std::size_t(row)].moment, contacts_[std::size_t(row)].nameText);
}

// Only waiting would never end: worker_ is cleared by a handler queued to this thread, so events
// must be processed between the 50 ms waits.
void TFormContactos::waitForSearch() {
  while (worker_) {
    worker_->wait(50);
    QCoreApplication::processEvents();
  }
}

void TFormContactos::showList() {
  list_->clear();
  for (const std::string& line : contactLines(contacts_)) list_->addItem(qs(line));
  count_->setText(qs(contactCountText(contacts_.size())));
  // All three export buttons follow whether the list has any contacts.
  csv_->setEnabled(!contacts_.empty());
  gc_->setEnabled(!contacts_.empty());
  ics_->setEnabled(!contacts_.empty());
}

bool TFormContactos::exportIcsTo(const std::string& path) {
  std::vector<TCalendarEvent> events;
  for (const TDataObject& c : contacts_)
    events.push_back({julianDayOfDayNumber(c.moment), c.nameText, c.listText});
  std::string error;
  // On failure, the error text filled in by the writer is added to the message.
  if (!writeICalendar(path, events, "contactos", julianDayNow(), &error)) {
    state_.messages.error("No se pudo escribir el archivo " + path + ": " + error);
    return false;
  }
  state_.messages.info(contactsWrittenText(path));
  return true;
}

bool TFormContactos::exportTo(const std::string& path, bool calendar) {
  const bool utc = utc_->isChecked();
  const double tz = state_.settings.data.TZ;
  // The UTC box and the settings' time zone decide how the CSV builders write the times.
  const std::string text =
      calendar ? contactsCalendarCsv(contacts_, utc, tz) : contactsCsv(contacts_, utc, tz);
  std::string error;
  // The text is written with writeLatin1File, and any error is reported through the shared
  // messages.
  if (!writeLatin1File(path, text, &error)) {
    state_.messages.error(error);
    return false;
  }
  state_.messages.info(contactsWrittenText(path));
  return true;
}

void TFormContactos::exportAsked(bool calendar) {
  const QString path = QFileDialog::getSaveFileName(
      this,
      calendar ? QStringLiteral("Exportar contactos (Google Calendar)")
               : QStringLiteral("Exportar contactos"),
      QString::fromStdString(state_.folders.documentsDir), QStringLiteral("Archivos CSV (*.csv)"));
  if (path.isEmpty()) return;
  QString file = path;
  // ".csv" is added only when the chosen name lacks it, in any letter case.
  if (!file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) file += QStringLiteral(".csv");
  exportTo(file.toStdString(), calendar);
}

}  // namespace morvelt
