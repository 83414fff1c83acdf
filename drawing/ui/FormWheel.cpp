/*
 * Builds a top-level window with a Now button, a copy button and an aspect-count label above the
 * wheel widget, and feeds the widget a TWheelInput put together from the settings.
 * showChartOfTheMoment computes its own chart and aspects into members and passes their addresses
 * to showCharts. Both showCharts and applySettings work on the widget's input, which keeps
 * pointers, so anything passed in must outlive the next call. The label follows the widget's
 * painted signal and shows the aspect count of each new bitmap.
 */
#include "drawing/ui/FormWheel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Evento.h"
#include "drawing/WheelSettings.h"

namespace morvelt {

TFormWheel::TFormWheel(TSettings& settings, TEphemeris& ephemeris, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), ephemeris_(ephemeris) {
  setWindowTitle(QString::fromUtf8(kTitle));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* row = new QHBoxLayout;
  now_ = new QPushButton(QString::fromUtf8(kNowCaption), this);
  copy_ = new QPushButton(QString::fromUtf8(TWheelWidget::kCopyCaption), this);
  count_ = new QLabel(this);
  row->addWidget(now_);
  row->addWidget(copy_);
  row->addStretch(1);
  row->addWidget(count_);
  layout->addLayout(row);
  wheel_ = new TWheelWidget(this);
  layout->addWidget(wheel_, 1);
  resize(1000, 820);

  connect(now_, &QPushButton::clicked, this, &TFormWheel::showChartOfTheMoment);
  connect(copy_, &QPushButton::clicked, wheel_, &TWheelWidget::copyImage);
  // The count is refreshed after every rebuild of the wheel bitmap, including those caused by a
  // resize or a copy.
  connect(wheel_, &TWheelWidget::painted, this,
          [this](int n) { count_->setText(QString::number(n)); });
}

// Everything the wheel needs except the charts and the computed aspect lists. setNat, setDin and
// setNatDin point into settings_, so the settings must live as long as the widget's input.
TWheelInput TFormWheel::baseInput() const {
  TWheelInput in;
  in.options = wheelOptionsFrom(settings_);
  in.filterRx1 = TWheelFilter::fromViewList(settings_.viewNat);
  in.filterRx2 = TWheelFilter::fromViewList(settings_.viewTra);
  in.setNat = &settings_.aspNat;
  in.setDin = &settings_.aspDin;
  in.setNatDin = &settings_.aspNatDin;
  return in;
}

void TFormWheel::showChartOfTheMoment() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  const double today =
      encodeDayNumber({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0});
  // Id 0 and the Now caption as display name mark the record as the chart of the moment rather
  // than a stored record.
  moment_.data.id = 0;
  moment_.data.displayName = kNowCaption;
  moment_.data.sexo = "-";
  moment_.evento = newEvento(0, settings_.data.LugarGeoIdDefault, settings_.data.TZ, today);
  // The place comes from place_, while the event itself carries the settings' default place id.
  // Until setDefaultPlace is called, place_ is a default TLugarGeo.
  moment_.lugar = place_;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris_, messages);
  calc.compute(moment_, settings_.data.IdSysHousesNat);
  TAspectOptions options;
  options.TipoOrbe = settings_.kestrane.TipoOrbe;
  options.OrbeFijo = settings_.kestrane.OrbeFijo;
  options.PesoFijo = settings_.kestrane.PesoFijo;
  // Radix 1 is set against itself. Only the natal list is drawn, because showCharts is given no
  // Radix 2 and so withholds the dynamic and cross lists.
  computeAll(momentAspects_, moment_.astro(), moment_.astro(), settings_.aspNat, settings_.aspDin,
             settings_.aspNatDin, options);
  // The widget keeps pointers to moment_ and momentAspects_. These members live as long as the
  // form, and each later call overwrites them in place.
  showCharts(&moment_, nullptr, &momentAspects_);
}

void TFormWheel::showCharts(const TDataRegistro* rx1, const TDataRegistro* rx2,
                            const TAspectLists* lists) {
  TWheelInput in = baseInput();
  in.rx1 = rx1;
  in.rx2 = rx2;
  // Without lists, the aspect pointers keep the values of a default-constructed TWheelInput.
  if (lists) {
    in.aspNat = &lists->natal;
    // With no Radix 2, the dynamic and cross lists are left out even when they were given.
    in.aspDin = rx2 ? &lists->dynamic : nullptr;
    in.aspNatDin = rx2 ? &lists->cross : nullptr;
  }
  wheel_->setInput(in);
}

void TFormWheel::applySettings() {
  // Patches the widget's current input in place. The charts, the aspect lists and the window
  // states in the options are kept, and only the stored options and the two filters are taken
  // again.
  applyStoredOptions(settings_, wheel_->input().options);
  wheel_->input().filterRx1 = TWheelFilter::fromViewList(settings_.viewNat);
  wheel_->input().filterRx2 = TWheelFilter::fromViewList(settings_.viewTra);
  wheel_->refresh();
}

}  // namespace morvelt
