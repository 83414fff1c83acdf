/*
 * A diagram window whose options row picks the diagram page, the chart, the count measures and the
 * aspect list; buildPage passes the collected options to diagramasPage. controlsChanged stores the
 * page and measure choices in the kestrane settings and then refreshes. The chart and list choices
 * live only in their controls and are read by options(). showPageControls hides whatever the
 * current page does not read.
 */
#include "analysis/ui/FormDiagramas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "analysis/stats/Distribution.h"

namespace morvelt {

TFormDiagramas::TFormDiagramas(TAppState& app, QWidget* parent)
    : TDiagramWindow(QStringLiteral("FormDiagramas"), QStringLiteral("Diagramas"), parent),
      app_(app) {
  QHBoxLayout* row = optionsRow();
  page_ = new QComboBox(this);
  page_->addItems({QStringLiteral("Conteos"), QStringLiteral("Histograma de aspectos")});
  page_->setToolTip(QStringLiteral("Diagrama"));
  row->addWidget(page_);
  auto* group = new QButtonGroup(this);
  const char* const rxHints[] = {"Radix Interior", "Radix Exterior"};
  for (int rx = 0; rx < 2; ++rx) {
    rx_[static_cast<std::size_t>(rx)] = new QRadioButton(QStringLiteral("Rx%1").arg(rx + 1), this);
    rx_[static_cast<std::size_t>(rx)]->setToolTip(QString::fromUtf8(rxHints[rx]));
    // Button ids 0 and 1 are the chart numbers that the idToggled handler receives.
    group->addButton(rx_[static_cast<std::size_t>(rx)], rx);
    row->addWidget(rx_[static_cast<std::size_t>(rx)]);
  }
  rx_[0]->setChecked(true);
  const char* const measureNames[] = {"Unitario", "Peso", "Dist. normal"};
  const char* const measureHints[] = {"Cada item cuenta uno", "Cada item cuenta su peso",
                                      "El peso del item repartido por la curva normal entre su "
                                      "signo y el vecino"};
  for (std::size_t m = 0; m < measures_.size(); ++m) {
    measures_[m] = new QCheckBox(QString::fromUtf8(measureNames[m]), this);
    measures_[m]->setToolTip(QString::fromUtf8(measureHints[m]));
    row->addWidget(measures_[m]);
    connect(measures_[m], &QCheckBox::toggled, this, &TFormDiagramas::controlsChanged);
  }
  listLabel_ = new QLabel(QStringLiteral("Aspectos:"), this);
  list_ = new QComboBox(this);
  list_->addItems(
      {QStringLiteral("Radix 1"), QStringLiteral("Radix 2"), QStringLiteral("Radix 1 - Radix 2")});
  row->addWidget(listLabel_);
  row->addWidget(list_);
  row->addStretch(1);
  connect(page_, &QComboBox::currentIndexChanged, this, &TFormDiagramas::controlsChanged);
  connect(list_, &QComboBox::currentIndexChanged, this, &TFormDiagramas::controlsChanged);
  // idToggled fires both for the button turned off and for the one turned on. Acting only when on
  // is true refreshes once per switch.
  connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) controlsChanged();
  });
  settingsToControls();
}

void TFormDiagramas::settingsToControls() {
  // Setting page_ emits currentIndexChanged. Without busy_, controlsChanged would store the
  // measure boxes into the settings before they are set from them.
  ++busy_;
  const TSettingsKestrane& k = app_.settings.kestrane;
  // An out-of-range IdxDiagrama, such as -1 or kDiagramPageCount, falls back to page 0.
  page_->setCurrentIndex(k.IdxDiagrama >= 0 && k.IdxDiagrama < kDiagramPageCount ? k.IdxDiagrama
                                                                                 : 0);
  measures_[kMeasureUnit]->setChecked(k.ViewCountUnit);
  measures_[kMeasureWeight]->setChecked(k.ViewCountPeso);
  measures_[kMeasureNormal]->setChecked(k.ViewCountDist);
  --busy_;
  // Runs after the guard is lowered, so the visibility matches the page just set.
  showPageControls();
}

TDiagramasOptions TFormDiagramas::options() const {
  TDiagramasOptions o;
  o.page = page_->currentIndex();
  // 1 when Rx2 is checked, otherwise 0.
  o.rx = rx_[1]->isChecked() ? 1 : 0;
  o.aspectList = list_->currentIndex();
  o.unit = measures_[kMeasureUnit]->isChecked();
  o.weight = measures_[kMeasureWeight]->isChecked();
  o.normal = measures_[kMeasureNormal]->isChecked();
  // The curve width has no control in this window and is taken from the settings.
  o.desviacion = app_.settings.kestrane.Desviacion;
  return o;
}

TDiagramPage TFormDiagramas::buildPage() const { return diagramasPage(app_, options()); }

void TFormDiagramas::controlsChanged() {
  if (busy_) return;
  TSettingsKestrane& k = app_.settings.kestrane;
  k.IdxDiagrama = page_->currentIndex();
  k.ViewCountUnit = measures_[kMeasureUnit]->isChecked();
  k.ViewCountPeso = measures_[kMeasureWeight]->isChecked();
  k.ViewCountDist = measures_[kMeasureNormal]->isChecked();
  showPageControls();
  // refresh is inherited from the diagram window; it runs after the settings and visibility are
  // updated.
  refresh();
}

void TFormDiagramas::showPageControls() {
  // Each page shows only the choices it reads.
  const bool counts = page_->currentIndex() == kDiagramCounts;
  for (QRadioButton* r : rx_) r->setVisible(counts);
  for (QCheckBox* c : measures_) c->setVisible(counts);
  listLabel_->setVisible(!counts);
  list_->setVisible(!counts);
}

}  // namespace morvelt
