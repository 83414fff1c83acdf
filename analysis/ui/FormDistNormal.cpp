/*
 * A diagram window for the normal-curve sign distribution of Rx1 or Rx2, with the curve width
 * edited in the kestrane setting Desviacion. buildPage reads the chart from the radio buttons and
 * the width from the settings, so a width change must be stored before refreshing.
 */
#include "analysis/ui/FormDistNormal.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace morvelt {

TFormDistNormal::TFormDistNormal(TAppState& app, std::function<void()> desviacionChanged,
                                 QWidget* parent)
    : TDiagramWindow(QStringLiteral("FormDistNormal"), QStringLiteral("Dist. Normal Signos"),
                     parent),
      app_(app),
      desviacionChanged_(std::move(desviacionChanged)) {
  QHBoxLayout* row = optionsRow();
  auto* group = new QButtonGroup(this);
  const char* const rxHints[] = {"Radix Interior", "Radix Exterior"};
  for (int rx = 0; rx < 2; ++rx) {
    auto* b = new QRadioButton(QStringLiteral("Rx%1").arg(rx + 1), this);
    b->setToolTip(QString::fromUtf8(rxHints[rx]));
    group->addButton(b, rx);
    row->addWidget(b);
    rx_[static_cast<std::size_t>(rx)] = b;
  }
  rx_[0]->setChecked(true);
  auto* label = new QLabel(QStringLiteral("Desviación:"), this);
  desviacion_ = new QSpinBox(this);
  // Widths run from 1 to 90 degrees.
  desviacion_->setRange(1, 90);
  desviacion_->setSuffix(QStringLiteral("°"));
  desviacion_->setToolTip(
      QStringLiteral("Desviación típica de la curva normal de cada signo, en grados"));
  label->setBuddy(desviacion_);
  row->addWidget(label);
  row->addWidget(desviacion_);
  row->addStretch(1);
  connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on && !busy_) refresh();
  });
  // The new width is stored before refresh so that buildPage uses it; then desviacionChanged_, if
  // set, tells the other tables.
  connect(desviacion_, &QSpinBox::valueChanged, this, [this](int value) {
    if (busy_) return;
    app_.settings.kestrane.Desviacion = value;
    refresh();
    if (desviacionChanged_) desviacionChanged_();
  });
  settingsToControls();
}

void TFormDistNormal::settingsToControls() {
  // The guard stops setValue from storing, refreshing and calling desviacionChanged_.
  ++busy_;
  desviacion_->setValue(app_.settings.kestrane.Desviacion);
  --busy_;
}

TDiagramPage TFormDistNormal::buildPage() const {
  return distNormalPage(app_, rx_[1]->isChecked() ? 1 : 0, app_.settings.kestrane.Desviacion);
}

}  // namespace morvelt
