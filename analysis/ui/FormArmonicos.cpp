/*
 * Tool window for harmonics. It edits a manual point (degree boxes, a decimal box, a slider, or an
 * item of Radix 1 or 2), the antiscion mode, the harmonic number and its drawing options, the
 * figures, and three colours. Drawing options go into app_.settings.kestrane; the point,
 * antiscion, axes and figures go into the shared TKestraneState. Every edit ends by calling
 * changed_. refresh copies both stores back into the controls while busy_ is held, so the
 * controls' own signals do not write half-loaded values back.
 */
#include "analysis/ui/FormArmonicos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analysis/Kestrane.h"
#include "analysis/ui/ColourButton.h"
#include "analysis/ui/UiText.h"
#include "core/AppState.h"
#include "core/NotationAngle.h"
#include "core/NumberText.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

// Position within the sign and the sign: "24° 32' 10\" Géminis".
std::string pointText(double lon) {
  return degreeText(lon, true, true) + " " + std::string(signName(signOf(lon)));
}

// The slider holds 0..3599 tenths of a degree; for example, 123.4° is step 1234.
constexpr int kSliderSteps = 3600;  // tenths of a degree

}  // namespace

TFormArmonicos::TFormArmonicos(TAppState& app, TKestraneState& state, std::function<void()> changed,
                               QWidget* parent)
    : QWidget(parent), app_(app), state_(state), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("FormArmonicos"));
  // The widgets are built under TBusy on busy_, the flag the handlers test before writing any
  // state.
  TBusy busy(busy_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  // Every tool button is kept in buttons_, so button() can find it by caption.
  auto tool = [this](const QString& caption, const QString& hint, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setToolTip(hint);
    buttons_.push_back(b);
    return b;
  };

  // The manual point.
  auto* point = new QGroupBox(QStringLiteral("Punto"), this);
  auto* pg = new QGridLayout(point);
  pg->setVerticalSpacing(2);
  deg_ = new QSpinBox(point);
  // Each box runs one step past its ends. For example, stepping 10° 59' up to 60' gives 11.0,
  // which refresh shows as 11° 0'; stepping 10° 0' down to -1' gives 9.9833, shown as 9° 59'.
  deg_->setRange(-1, 360);
  deg_->setSuffix(QStringLiteral("°"));
  min_ = new QSpinBox(point);
  min_->setRange(-1, 60);
  min_->setSuffix(QStringLiteral("'"));
  sec_ = new QSpinBox(point);
  sec_->setRange(-1, 60);
  sec_->setSuffix(QStringLiteral("\""));
  value_ = new QDoubleSpinBox(point);
  // The decimal box accepts values beyond one turn; setPoint folds them with normDeg.
  value_->setRange(-360.0, 720.0);
  value_->setDecimals(4);
  slider_ = new QSlider(Qt::Horizontal, point);
  slider_->setRange(0, kSliderSteps - 1);
  pg->addWidget(deg_, 0, 0);
  pg->addWidget(min_, 0, 1);
  pg->addWidget(sec_, 0, 2);
  pg->addWidget(value_, 0, 3);
  pg->addWidget(slider_, 1, 0, 1, 4);
  pointLabel_ = new QLabel(point);
  pg->addWidget(pointLabel_, 2, 0, 1, 4);
  item_ = new QComboBox(point);
  for (int i = 0; i < kItemCount; ++i) item_->addItem(qs(itemName(i)));
  item_->setToolTip(QStringLiteral("Item cuya longitud toman \"Rx1\" y \"Rx2\""));
  pg->addWidget(item_, 3, 0, 1, 2);
  QToolButton* rx1 =
      tool(QStringLiteral("Rx1"), QStringLiteral("Longitud del item en Radix 1"), point);
  QToolButton* rx2 =
      tool(QStringLiteral("Rx2"), QStringLiteral("Longitud del item en Radix 2"), point);
  QToolButton* manual =
      tool(QStringLiteral("Manual"), QStringLiteral("El punto de las casillas"), point);
  auto* from = new QHBoxLayout;
  from->addWidget(rx1);
  from->addWidget(rx2);
  from->addWidget(manual);
  pg->addLayout(from, 3, 2, 1, 2);
  connect(rx1, &QToolButton::clicked, this, [this] { fromChart(0); });
  connect(rx2, &QToolButton::clicked, this, [this] { fromChart(1); });
  // Manual takes the point from the decimal box.
  connect(manual, &QToolButton::clicked, this, [this] { setPoint(value_->value()); });
  for (QSpinBox* b : {deg_, min_, sec_})
    connect(b, &QSpinBox::valueChanged, this, &TFormArmonicos::boxesChanged);
  connect(value_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (!busy_) setPoint(v);
  });
  connect(slider_, &QSlider::valueChanged, this, [this](int v) {
    // The slider's step becomes tenths of a degree, so step 1234 sets 123.4°.
    if (!busy_) setPoint(v / 10.0);
  });
  // Antiscia.
  auto* ant = new QHBoxLayout;
  const char* antCaptions[3] = {"P", "Ant.", "C.Ant."};
  const char* antHints[3] = {"Punto", "Antiscio", "Contra Antiscio"};
  for (int m = 0; m < 3; ++m) {
    QToolButton* b = tool(QString::fromUtf8(antCaptions[m]), QString::fromUtf8(antHints[m]), point);
    ant->addWidget(b);
    // Mode 0 is the point itself, 1 its antiscion and 2 its contra-antiscion.
    connect(b, &QToolButton::clicked, this, [this, m] { antiscionChosen(m); });
  }
  antWidth_ = new QSpinBox(point);
  antWidth_->setRange(1, 20);
  antWidth_->setToolTip(QStringLiteral("Grosor de la línea del antiscio"));
  ant->addWidget(antWidth_);
  pg->addLayout(ant, 4, 0, 1, 4);
  antLabel_ = new QLabel(point);
  pg->addWidget(antLabel_, 5, 0, 1, 4);
  layout->addWidget(point);

  // The harmonic and the rays.
  auto* harm = new QGroupBox(QStringLiteral("Armónico"), this);
  auto* hg = new QGridLayout(harm);
  hg->setVerticalSpacing(2);
  n_ = new QSpinBox(harm);
  n_->setRange(1, 360);
  percent_ = new QSpinBox(harm);
  percent_->setRange(0, 100);
  percent_->setSuffix(QStringLiteral(" %"));
  harmonicLabel_ = new QLabel(harm);
  hg->addWidget(new QLabel(QStringLiteral("n"), harm), 0, 0);
  hg->addWidget(n_, 0, 1);
  hg->addWidget(harmonicLabel_, 0, 2);
  hg->addWidget(percent_, 0, 3);
  lines_ = new QCheckBox(QStringLiteral("Lineas"), harm);
  lineWidth_ = new QSpinBox(harm);
  lineWidth_->setRange(0, 20);
  dot_ = new QCheckBox(QStringLiteral("Punto"), harm);
  dotWidth_ = new QSpinBox(harm);
  dotWidth_->setRange(0, 50);
  orb_ = new QCheckBox(QStringLiteral("Orbe"), harm);
  orbDegrees_ = new QSpinBox(harm);
  orbDegrees_->setRange(0, 30);
  orbDegrees_->setSuffix(QStringLiteral("°"));
  aspects_ = new QCheckBox(QStringLiteral("Aspectos"), harm);
  hg->addWidget(lines_, 1, 0);
  hg->addWidget(lineWidth_, 1, 1);
  hg->addWidget(dot_, 1, 2);
  hg->addWidget(dotWidth_, 1, 3);
  hg->addWidget(orb_, 2, 0);
  hg->addWidget(orbDegrees_, 2, 1);
  hg->addWidget(aspects_, 2, 2);
  axisAries_ = new QCheckBox(QStringLiteral("Eje Aries/Libra"), harm);
  axisCancer_ = new QCheckBox(QStringLiteral("Eje Cáncer/Capricornio"), harm);
  hg->addWidget(axisAries_, 3, 0, 1, 2);
  hg->addWidget(axisCancer_, 3, 2, 1, 2);
  layout->addWidget(harm);

  // Figures.
  auto* fig = new QGroupBox(QStringLiteral("Figuras"), this);
  auto* fv = new QVBoxLayout(fig);
  figures_ = new QListWidget(fig);
  figures_->setSelectionMode(QAbstractItemView::MultiSelection);
  for (const TFigure& f : figures()) figures_->addItem(qs(f.name));
  figures_->setMinimumHeight(150);
  fv->addWidget(figures_);
  figureWidth_ = new QSpinBox(fig);
  figureWidth_->setRange(0, 20);
  figureWidth_->setToolTip(QStringLiteral("Grosor de las figuras"));
  fv->addWidget(figureWidth_);
  layout->addWidget(fig, 1);

  // One colour picker for three targets.
  auto* colours = new QHBoxLayout;
  auto* targets = new QButtonGroup(this);
  const char* targetNames[3] = {"Lapiz", "Armón.", "Figuras"};
  for (int t = 0; t < 3; ++t) {
    colourTargets_[t] = new QRadioButton(QString::fromUtf8(targetNames[t]), this);
    targets->addButton(colourTargets_[t], t);
    colours->addWidget(colourTargets_[t]);
  }
  // Armón. starts checked, so the first refresh shows ColorArmon on the colour button.
  colourTargets_[1]->setChecked(true);
  colour_ = new TColourButton(this);
  colours->addWidget(colour_);
  layout->addLayout(colours);
  // Switching target only refreshes, so the button shows that target's colour; no setting changes.
  connect(targets, &QButtonGroup::idClicked, this, [this] { refresh(); });
  connect(colour_, &TColourButton::colourChanged, this, &TFormArmonicos::colourTargetChanged);

  // Every option control goes through settingsChanged, which reads all of them again, not just the
  // one that changed.
  for (QSpinBox* b : {n_, percent_, lineWidth_, dotWidth_, orbDegrees_, figureWidth_, antWidth_})
    connect(b, &QSpinBox::valueChanged, this, &TFormArmonicos::settingsChanged);
  for (QCheckBox* b : {lines_, dot_, orb_, aspects_, axisAries_, axisCancer_})
    connect(b, &QCheckBox::toggled, this, &TFormArmonicos::settingsChanged);
  connect(figures_, &QListWidget::itemSelectionChanged, this, &TFormArmonicos::settingsChanged);
}

// Returns the first button with that caption, or nullptr when there is none.
QAbstractButton* TFormArmonicos::button(const QString& caption) const {
  for (QAbstractButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

void TFormArmonicos::setPoint(double degrees) {
  state_.manualPoint = normDeg(degrees);
  // refresh runs after the store so the controls show the folded value, for example 370° shown as
  // 10°.
  refresh();
  if (changed_) changed_();
}

void TFormArmonicos::boxesChanged() {
  if (busy_) return;
  // Boxes run one step past their ends so a step carries into the next unit.
  setPoint(deg_->value() + min_->value() / 60.0 + sec_->value() / 3600.0);
}

void TFormArmonicos::fromChart(int chart) {
  const TDataRegistro& r = chart == 0 ? app_.rx1 : app_.rx2;
  // An empty record leaves the point unchanged.
  if (r.isEmpty()) return;
  // The combo's index is used directly as the index into planetas, in the same order as itemName.
  setPoint(r.astro().planetas[item_->currentIndex()].lon);
}

void TFormArmonicos::antiscionChosen(int mode) {
  state_.antiscionMode = mode;
  refresh();
  if (changed_) changed_();
}

void TFormArmonicos::settingsChanged() {
  if (busy_) return;
  TSettingsKestrane& k = app_.settings.kestrane;
  k.NoArmon = n_->value();
  k.PorArmon = percent_->value();
  k.ViewArmonLine = lines_->isChecked();
  k.ArmonLineWidth = lineWidth_->value();
  k.ViewArmonPto = dot_->isChecked();
  k.ArmonPtoWidth = dotWidth_->value();
  k.ViewArmonOrbe = orb_->isChecked();
  k.ArmonOrbe = orbDegrees_->value();
  k.ViewArmonAsp = aspects_->isChecked();
  k.FigurasLineWidth = figureWidth_->value();
  state_.axisAriesLibra = axisAries_->isChecked();
  state_.axisCancerCapricorn = axisCancer_->isChecked();
  state_.antiscionWidth = antWidth_->value();
  // The figure list is rebuilt from the selected rows, in row order.
  state_.figures.clear();
  for (int f = 0; f < figures_->count(); ++f)
    if (figures_->item(f)->isSelected()) state_.figures.push_back(f);
  // Only the labels are redrawn, so the control being edited is not reset under the user.
  refreshLabels();
  if (changed_) changed_();
}

void TFormArmonicos::colourTargetChanged() {
  if (busy_) return;
  TSettingsKestrane& k = app_.settings.kestrane;
  // The pointers follow the radio order Lapiz, Armón., Figuras. The button group is exclusive, so
  // only one target takes the colour.
  int* targets[3] = {&k.ColorDraw, &k.ColorArmon, &k.ColorFiguras};
  for (int t = 0; t < 3; ++t)
    if (colourTargets_[t]->isChecked()) *targets[t] = colour_->colour();
  if (changed_) changed_();
}

void TFormArmonicos::refreshLabels() {
  harmonicLabel_->setText(QString::fromStdString(harmonicStepText(n_->value())));
  pointLabel_->setText(QString::fromStdString(pointText(state_.manualPoint)));
  // Mode 0 has no antiscion, so its label is cleared.
  if (state_.antiscionMode == 0) {
    antLabel_->setText(QString());
    return;
  }
  // Mode 2 shows the contra-antiscion and mode 1 the antiscion.
  const double a = state_.antiscionMode == 2 ? contraAntiscion(state_.manualPoint)
                                             : antiscion(state_.manualPoint);
  antLabel_->setText(QString::fromStdString(pointText(a) + "\n" + formatFixed(a, 4)));
}

void TFormArmonicos::refresh() {
  TBusy busy(busy_);
  const TSettingsKestrane& k = app_.settings.kestrane;
  const TAngleParts parts = splitAngle(state_.manualPoint, false, true, false);
  deg_->setValue(parts.degrees);
  min_->setValue(parts.minutes);
  sec_->setValue(parts.seconds);
  value_->setValue(state_.manualPoint);
  // The rounded step wraps into range, so 359.96° rounds to 3600 and shows as step 0.
  slider_->setValue(static_cast<int>(std::lround(state_.manualPoint * 10)) % kSliderSteps);
  n_->setValue(k.NoArmon);
  percent_->setValue(k.PorArmon);
  lines_->setChecked(k.ViewArmonLine);
  lineWidth_->setValue(k.ArmonLineWidth);
  dot_->setChecked(k.ViewArmonPto);
  dotWidth_->setValue(k.ArmonPtoWidth);
  orb_->setChecked(k.ViewArmonOrbe);
  orbDegrees_->setValue(k.ArmonOrbe);
  aspects_->setChecked(k.ViewArmonAsp);
  figureWidth_->setValue(k.FigurasLineWidth);
  axisAries_->setChecked(state_.axisAriesLibra);
  axisCancer_->setChecked(state_.axisCancerCapricorn);
  antWidth_->setValue(state_.antiscionWidth);
  for (int f = 0; f < figures_->count(); ++f)
    figures_->item(f)->setSelected(std::find(state_.figures.begin(), state_.figures.end(), f) !=
                                   state_.figures.end());
  const int colours[3] = {k.ColorDraw, k.ColorArmon, k.ColorFiguras};
  for (int t = 0; t < 3; ++t)
    if (colourTargets_[t]->isChecked()) colour_->setColour(colours[t]);
  refreshLabels();
}

}  // namespace morvelt
