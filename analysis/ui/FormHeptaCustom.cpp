/*
 * Edits the heptagram view in the Kestrane state and the stored Kestrane settings. Tables of
 * member pointers tie each control to its field, and the constructor builds the controls in table
 * order, so checks_, spins_ and colours_ line up with kSwitches, kSpins and kColours by position.
 * controlsChanged writes every control back, then calls changed_ once. refresh copies the state
 * into the controls under the busy_ guard, so the signals it fires write nothing back. The two
 * default buttons reset state, refresh, then notify.
 */
#include "analysis/ui/FormHeptaCustom.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analysis/Kestrane.h"
#include "analysis/ui/ColourButton.h"
#include "analysis/ui/UiText.h"
#include "core/AppState.h"

namespace morvelt {
namespace {

// The view's switches, by caption.
struct TSwitch {
  const char* caption;
  bool THeptagramView::*member;
};
// controlsChanged and refresh address checks_ by position, so these nine must stay the first nine
// entries; the two permutation boxes are appended after them.
constexpr TSwitch kSwitches[] = {
    {"Heptagrama Cósmico", &THeptagramView::cosmic},
    {"Heptagrama Evolutivo", &THeptagramView::evolutionary},
    {"Círculo", &THeptagramView::circle},
    {"Puntos", &THeptagramView::dots},
    {"Polo", &THeptagramView::poleMark},
    {"Identificación Heptagrama", &THeptagramView::identification},
    {"Signo", &THeptagramView::signs},
    {"Cas.", &THeptagramView::houses},
    {"Superpuesto", &THeptagramView::superposed},
};

// Stored settings of the view: spin boxes and colours, by key.
struct TStored {
  const char* key;
  const char* caption;
  int TSettingsKestrane::*member;
};
// Placed five per column pair with row % 5 and (row / 5) * 2: entry 7, FSHCin, lands in row 2,
// columns 2 and 3.
constexpr TStored kSpins[] = {
    {"PorHSDiv", "% Divina", &TSettingsKestrane::PorHSDiv},
    {"PorHSCin", "% Cinética", &TSettingsKestrane::PorHSCin},
    {"PorHSCro", "% Cromática", &TSettingsKestrane::PorHSCro},
    {"SWDiv", "Grosor Divina", &TSettingsKestrane::SWDiv},
    {"SWCin", "Grosor Cinética", &TSettingsKestrane::SWCin},
    {"SWCro", "Grosor Cromática", &TSettingsKestrane::SWCro},
    {"FSHDiv", "Fuente Divina", &TSettingsKestrane::FSHDiv},
    {"FSHCin", "Fuente Cinética", &TSettingsKestrane::FSHCin},
    {"FSHCro", "Fuente Cromática", &TSettingsKestrane::FSHCro},
    {"SHWCircle", "Grosor círculo", &TSettingsKestrane::SHWCircle},
};
// Placed from grid row 5, two per row: entry 4, ColorHSDiv, lands in row 5 + 4 / 2 = 7, columns 0
// and 1.
constexpr TStored kColours[] = {
    {"ColorCos", "Cósmico", &TSettingsKestrane::ColorCos},
    {"ColorEvo", "Evolutivo", &TSettingsKestrane::ColorEvo},
    {"ColorHCircle", "Círculo", &TSettingsKestrane::ColorHCircle},
    {"ColorHPolo", "Polo", &TSettingsKestrane::ColorHPolo},
    {"ColorHSDiv", "Divina", &TSettingsKestrane::ColorHSDiv},
    {"ColorHSCin", "Cinética", &TSettingsKestrane::ColorHSCin},
    {"ColorHSCro", "Cromática", &TSettingsKestrane::ColorHSCro},
};

// The combo index equals the planet number 0 to 6, and the pole and swap fields are stored as that
// index.
QComboBox* planetBox(QWidget* parent) {
  auto* c = new QComboBox(parent);
  for (int p = 0; p < 7; ++p) c->addItem(qs(heptaPlanetName(p)));
  return c;
}

}  // namespace

TFormHeptaCustom::TFormHeptaCustom(TAppState& app, TKestraneState& state,
                                   std::function<void()> changed, QWidget* parent)
    : QWidget(parent), app_(app), state_(state), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("FormHeptaCustom"));
  // controlsChanged returns at once while busy_ is nonzero, so the guard keeps the signals fired
  // while building controls from writing half-built state.
  TBusy busy(busy_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QGridLayout;
  for (const TSwitch& s : kSwitches) {
    auto* c = new QCheckBox(QString::fromUtf8(s.caption), this);
    checks_.push_back(c);
    const int i = static_cast<int>(checks_.size()) - 1;
    // Three columns: switch i goes to row i / 3, column i % 3, giving a 3 by 3 grid for the nine
    // switches.
    top->addWidget(c, i / 3, i % 3);
    connect(c, &QCheckBox::toggled, this, &TFormHeptaCustom::controlsChanged);
  }
  layout->addLayout(top);

  auto* poles = new QGridLayout;
  poleCos_ = planetBox(this);
  poleEvo_ = planetBox(this);
  // swaps_[0] and swaps_[1] are the cosmic pair; swaps_[2] and swaps_[3] are the evolutionary
  // pair.
  for (int i = 0; i < 4; ++i) swaps_[i] = planetBox(this);
  poles->addWidget(new QLabel(QStringLiteral("Polo Cósmico"), this), 0, 0);
  poles->addWidget(poleCos_, 0, 1);
  poles->addWidget(new QLabel(QStringLiteral("Permutar"), this), 0, 2);
  poles->addWidget(swaps_[0], 0, 3);
  poles->addWidget(new QLabel(QStringLiteral("por"), this), 0, 4);
  poles->addWidget(swaps_[1], 0, 5);
  auto* swapCos = new QCheckBox(this);
  swapCos->setToolTip(QStringLiteral("Aplicar la permutación al heptagrama cósmico"));
  poles->addWidget(swapCos, 0, 6);
  poles->addWidget(new QLabel(QStringLiteral("Polo Evolutivo"), this), 1, 0);
  poles->addWidget(poleEvo_, 1, 1);
  poles->addWidget(new QLabel(QStringLiteral("Permutar"), this), 1, 2);
  poles->addWidget(swaps_[2], 1, 3);
  poles->addWidget(new QLabel(QStringLiteral("por"), this), 1, 4);
  poles->addWidget(swaps_[3], 1, 5);
  auto* swapEvo = new QCheckBox(this);
  swapEvo->setToolTip(QStringLiteral("Aplicar la permutación al heptagrama evolutivo"));
  poles->addWidget(swapEvo, 1, 6);
  // These boxes have no caption, so check() finds them by object name.
  swapCos->setObjectName(QStringLiteral("CBPermutarCos"));
  swapEvo->setObjectName(QStringLiteral("CBPermutarEvo"));
  // Appended after the switches, they sit at indices 9 and 10 of checks_.
  checks_.push_back(swapCos);
  checks_.push_back(swapEvo);
  layout->addLayout(poles);
  for (QComboBox* c : {poleCos_, poleEvo_, swaps_[0], swaps_[1], swaps_[2], swaps_[3]})
    connect(c, &QComboBox::currentIndexChanged, this, &TFormHeptaCustom::controlsChanged);
  for (QCheckBox* c : {swapCos, swapEvo})
    connect(c, &QCheckBox::toggled, this, &TFormHeptaCustom::controlsChanged);

  auto* chainRow = new QGridLayout;
  // Ids 0 to 2 match the chain numbers passed to heptaChainName.
  auto* chains = new QButtonGroup(this);
  for (int c = 0; c < 3; ++c) {
    chains_[c] = new QRadioButton(qs(heptaChainName(c)), this);
    chains->addButton(chains_[c], c);
    chainRow->addWidget(chains_[c], 0, c);
  }
  superCos_ = new QRadioButton(QStringLiteral("Cósmicos"), this);
  superEvo_ = new QRadioButton(QStringLiteral("Evolutivos"), this);
  // A separate group keeps the superposed choice independent of the chain choice.
  auto* superGroup = new QButtonGroup(this);
  superGroup->addButton(superCos_);
  superGroup->addButton(superEvo_);
  chainRow->addWidget(superCos_, 1, 0);
  chainRow->addWidget(superEvo_, 1, 1);
  glyphSize_ = new QSpinBox(this);
  glyphSize_->setRange(8, 60);
  glyphSize_->setToolTip(QStringLiteral("Tamaño de los glifos (desde 20 se dibujan los glifos)"));
  chainRow->addWidget(glyphSize_, 1, 2);
  layout->addLayout(chainRow);
  for (QRadioButton* r : {chains_[0], chains_[1], chains_[2], superCos_, superEvo_})
    connect(r, &QRadioButton::toggled, this, &TFormHeptaCustom::controlsChanged);
  connect(glyphSize_, &QSpinBox::valueChanged, this, &TFormHeptaCustom::controlsChanged);

  auto* stored = new QGroupBox(QStringLiteral("Superpuesto y colores"), this);
  auto* sg = new QGridLayout(stored);
  sg->setVerticalSpacing(2);
  int row = 0;
  for (const TStored& s : kSpins) {
    auto* spin = new QSpinBox(stored);
    const auto key = kestraneSettingKey(s.key);
    // The range comes from the setting's key when kestraneSettingKey knows it, and falls back to 0
    // to 100 otherwise.
    spin->setRange(key ? int(key->min) : 0, key ? int(key->max) : 100);
    spins_.push_back({s.key, spin});
    sg->addWidget(new QLabel(QString::fromUtf8(s.caption), stored), row % 5, (row / 5) * 2);
    sg->addWidget(spin, row % 5, (row / 5) * 2 + 1);
    ++row;
    connect(spin, &QSpinBox::valueChanged, this, &TFormHeptaCustom::controlsChanged);
  }
  row = 0;
  for (const TStored& s : kColours) {
    auto* colour = new TColourButton(stored);
    colours_.push_back({s.key, colour});
    sg->addWidget(new QLabel(QString::fromUtf8(s.caption), stored), 5 + row / 2, (row % 2) * 2);
    sg->addWidget(colour, 5 + row / 2, (row % 2) * 2 + 1);
    ++row;
    connect(colour, &TColourButton::colourChanged, this, &TFormHeptaCustom::controlsChanged);
  }
  layout->addWidget(stored);

  auto* defaults = new QHBoxLayout;
  auto* colourDefaults = new QPushButton(QStringLiteral("Colores por defecto"), this);
  auto* optionDefaults = new QPushButton(QStringLiteral("Opciones por defecto"), this);
  buttons_ = {colourDefaults, optionDefaults};
  defaults->addWidget(colourDefaults);
  defaults->addWidget(optionDefaults);
  layout->addLayout(defaults);
  // Resets the colours in the settings, copies them into the controls (refresh's guard stops a
  // write-back), then notifies once.
  connect(colourDefaults, &QPushButton::clicked, this, [this] {
    defaultHeptagramColours(app_.settings);
    refresh();
    if (changed_) changed_();
  });
  connect(optionDefaults, &QPushButton::clicked, this, [this] {
    defaultHeptagramOptions(state_.heptagram);
    refresh();
    if (changed_) changed_();
  });
}

// Matches the caption or the object name and returns the first match, or nullptr when none
// matches.
QCheckBox* TFormHeptaCustom::check(const QString& caption) const {
  for (QCheckBox* c : checks_)
    if (c->text() == caption || c->objectName() == caption) return c;
  return nullptr;
}

QAbstractButton* TFormHeptaCustom::button(const QString& caption) const {
  for (QAbstractButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

// Compares string contents through string_view, not pointers.
QSpinBox* TFormHeptaCustom::settingBox(const char* key) const {
  for (auto& [k, spin] : spins_)
    if (std::string_view(k) == key) return spin;
  return nullptr;
}

void TFormHeptaCustom::controlsChanged() {
  // Skips the writes caused by refresh or construction.
  if (busy_) return;
  THeptagramView& v = state_.heptagram;
  for (std::size_t i = 0; i < std::size(kSwitches); ++i)
    v.*(kSwitches[i].member) = checks_[i]->isChecked();
  // The fields go in the order pole, swapA, swapB, swap, the same names refresh reads back.
  v.cosmicOptions = {poleCos_->currentIndex(), swaps_[0]->currentIndex(), swaps_[1]->currentIndex(),
                     check(QStringLiteral("CBPermutarCos"))->isChecked()};
  v.evoOptions = {poleEvo_->currentIndex(), swaps_[2]->currentIndex(), swaps_[3]->currentIndex(),
                  check(QStringLiteral("CBPermutarEvo"))->isChecked()};
  // If no chain button is checked, v.chain keeps its previous value.
  for (int c = 0; c < 3; ++c)
    if (chains_[c]->isChecked()) v.chain = c;
  // Unchecking superCos_ means the evolutionary sequence is shown superposed.
  v.superposedCosmic = superCos_->isChecked();
  v.glyphSize = glyphSize_->value();
  TSettingsKestrane& k = app_.settings.kestrane;
  // spins_ and colours_ share the order of kSpins and kColours, so index i reaches the matching
  // member.
  for (std::size_t i = 0; i < spins_.size(); ++i) k.*(kSpins[i].member) = spins_[i].second->value();
  for (std::size_t i = 0; i < colours_.size(); ++i)
    k.*(kColours[i].member) = colours_[i].second->colour();
  // Notified once, after the whole state and settings are written.
  if (changed_) changed_();
}

void TFormHeptaCustom::refresh() {
  // Each setter below may emit its change signal; the guard makes controlsChanged ignore them.
  TBusy busy(busy_);
  const THeptagramView& v = state_.heptagram;
  for (std::size_t i = 0; i < std::size(kSwitches); ++i)
    checks_[i]->setChecked(v.*(kSwitches[i].member));
  poleCos_->setCurrentIndex(v.cosmicOptions.pole);
  poleEvo_->setCurrentIndex(v.evoOptions.pole);
  swaps_[0]->setCurrentIndex(v.cosmicOptions.swapA);
  swaps_[1]->setCurrentIndex(v.cosmicOptions.swapB);
  swaps_[2]->setCurrentIndex(v.evoOptions.swapA);
  swaps_[3]->setCurrentIndex(v.evoOptions.swapB);
  check(QStringLiteral("CBPermutarCos"))->setChecked(v.cosmicOptions.swap);
  check(QStringLiteral("CBPermutarEvo"))->setChecked(v.evoOptions.swap);
  // v.chain is used as an index into chains_, so it must be 0, 1 or 2.
  chains_[v.chain]->setChecked(true);
  (v.superposedCosmic ? superCos_ : superEvo_)->setChecked(true);
  // The group makes exactly one of the two superposed buttons checked.
  glyphSize_->setValue(v.glyphSize);
  const TSettingsKestrane& k = app_.settings.kestrane;
  for (std::size_t i = 0; i < spins_.size(); ++i) spins_[i].second->setValue(k.*(kSpins[i].member));
  for (std::size_t i = 0; i < colours_.size(); ++i)
    colours_[i].second->setColour(k.*(kColours[i].member));
}

}  // namespace morvelt
