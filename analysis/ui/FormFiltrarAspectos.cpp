/*
 * Edits the aspect filter and drawing settings of the analysis window: the selectable items and
 * cusps of both charts, the enabled aspect kinds and presets, the editable aspect templates with
 * their DAT files, the search options and the line radii. Each control writes straight into
 * app_.settings or the shared TKestraneState and then calls a host callback. selectionChanged
 * handles items, cusps and kinds, searchChanged handles changes that affect the search, and
 * viewChanged handles drawing. refresh copies all of this state back into the controls under
 * busy_, and every handler returns while busy_ is set.
 */
#include "analysis/ui/FormFiltrarAspectos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/AspectFilter.h"
#include "analysis/Kestrane.h"
#include "analysis/ui/ColourButton.h"
#include "analysis/ui/UiText.h"
#include "core/AppState.h"
#include "core/AspectKinds.h"
#include "core/AspectSetFile.h"
#include "drawing/GlyphFont.h"

namespace morvelt {
namespace {

constexpr int kRoleKind = Qt::UserRole;       // 1 item, 2 cusp
constexpr int kRoleIndex = Qt::UserRole + 1;  // item or cusp index

// The end radii of the four lists, in the order of their boxes.
constexpr int TSettingsKestrane::*kRadii[8] = {
    &TSettingsKestrane::PosAspNat1,    &TSettingsKestrane::PosAspNat2,
    &TSettingsKestrane::PosAspDin1,    &TSettingsKestrane::PosAspDin2,
    &TSettingsKestrane::PosAspNatDin1, &TSettingsKestrane::PosAspNatDin2,
    &TSettingsKestrane::PosAspDinNat1, &TSettingsKestrane::PosAspDinNat2};
// Same order as kListCaptions and lists_. List l owns the radii kRadii[l*2] and kRadii[l*2+1].
constexpr bool TSettingsKestrane::*kLists[4] = {
    &TSettingsKestrane::ViewAspDrawNat, &TSettingsKestrane::ViewAspDrawDin,
    &TSettingsKestrane::ViewAspDrawNatDin, &TSettingsKestrane::ViewAspDrawDinNat};
constexpr const char* kListCaptions[4] = {"Rx. 1", "Rx. 2", "Rx.1 / 2", "Rx. 2 / 1"};

// Set 0 is aspNat, 1 is aspDin, and any other index is aspNatDin.
TAspectSet& setOf(TSettings& s, int set) {
  return set == 0 ? s.aspNat : set == 1 ? s.aspDin : s.aspNatDin;
}

QToolButton* smallButton(const QString& caption, const QString& hint, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setToolTip(hint);
  return b;
}

}  // namespace

TFormFiltrarAspectos::TFormFiltrarAspectos(TAppState& app, TKestraneState& state,
                                           TAspectToolHost host, QWidget* parent)
    : QWidget(parent), app_(app), state_(state), host_(std::move(host)) {
  setObjectName(QStringLiteral("FormFiltrarAspectos"));
  // Path chooser for both save and open. A cancelled dialog gives an empty string, which save and
  // open treat as nothing to do.
  chooser_ = [this](bool save, const QString& folder) {
    const QString filter = QStringLiteral("Archivos plantillas aspectos DAT (*.dat)");
    if (save) {
      QFileDialog d(this, QStringLiteral("Crear plantilla de aspectos DAT"), folder, filter);
      d.setAcceptMode(QFileDialog::AcceptSave);
      // Saving appends .dat when the typed name has no suffix.
      d.setDefaultSuffix(QStringLiteral("dat"));
      return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    }
    return QFileDialog::getOpenFileName(this, QStringLiteral("Abrir plantilla de aspectos DAT"),
                                        folder, filter);
  };
  // The build helpers connect signals as they create the controls, and the guard keeps those
  // connections inactive while the constructor fills them.
  TBusy busy(busy_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(buildItems());
  auto* middle = new QVBoxLayout;
  middle->addWidget(buildKinds(), 1);
  middle->addWidget(buildFiles());
  layout->addLayout(middle);
  auto* right = new QVBoxLayout;
  right->addWidget(buildSetPanel());
  right->addWidget(buildOptions());
  right->addWidget(buildDrawing());
  right->addStretch(1);
  layout->addLayout(right);
}

QAbstractButton* TFormFiltrarAspectos::button(const QString& caption) const {
  // Searches buttons_ by caption and returns the first match. Only the group, file, Conf. and
  // default-radii buttons are stored there, so the T/N buttons and the presets are not found, and
  // an unknown caption gives nullptr.
  for (QAbstractButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

QWidget* TFormFiltrarAspectos::buildItems() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(2);
  const char* captions[2] = {"Nat.", "Din."};
  for (int c = 0; c < 2; ++c) {
    grid->addWidget(new QLabel(QString::fromUtf8(captions[c]), box), 0, c * 2, 1, 2);
    auto* list = new QListWidget(box);
    list->setObjectName(c == 0 ? QStringLiteral("LBItemsNat") : QStringLiteral("LBItemsDin"));
    // MultiSelection toggles one row per click, and itemSelectionChanged copies every row's state
    // into the settings.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setFixedWidth(92);
    list->setMinimumHeight(200);
    items_[c] = list;
    grid->addWidget(list, 1, c * 2, 1, 2);
    connect(list, &QListWidget::itemSelectionChanged, this, [this, c] { itemSelectionChanged(c); });
    auto* all = smallButton(QStringLiteral("T"), QStringLiteral("Seleccionar todos"), box);
    auto* none = smallButton(QStringLiteral("N"), QStringLiteral("No seleccionar ninguno"), box);
    grid->addWidget(all, 2, c * 2);
    grid->addWidget(none, 2, c * 2 + 1);
    // T and N select or clear every item and every cusp of this list's chart.
    connect(all, &QToolButton::clicked, this, [this, c] { selectItems(c, true, true, true); });
    connect(none, &QToolButton::clicked, this, [this, c] { selectItems(c, true, true, false); });
  }
  // Items or cusps of the chart chosen with Rx1/Rx2 in the analysis window.
  const struct {
    const char* caption;
    const char* hint;
    bool items, on;
  } groups[] = {{"TI", "Todos los items", true, true},
                {"NI", "Ningún item", true, false},
                {"TC", "Todas las cúspides", false, true},
                {"NC", "Ninguna cúspide", false, false}};
  for (int g = 0; g < 4; ++g) {
    auto* b =
        smallButton(QString::fromUtf8(groups[g].caption), QString::fromUtf8(groups[g].hint), box);
    buttons_.push_back(b);
    grid->addWidget(b, 3, g);
    const bool items = groups[g].items, on = groups[g].on;
    // The chart is read from state_.rx at click time, so these buttons act on whichever chart the
    // analysis window has chosen. TI and NI touch only items; TC and NC touch only cusps.
    connect(b, &QToolButton::clicked, this,
            [this, items, on] { selectItems(state_.rx, items, !items, on); });
  }
  ii_ = new QCheckBox(QStringLiteral("II"), box);
  ii_->setToolTip(QStringLiteral("Aspectos entre items"));
  ic_ = new QCheckBox(QStringLiteral("IC"), box);
  ic_->setToolTip(QStringLiteral("Aspectos de items con cúspides"));
  onlySelected_ = new QCheckBox(QStringLiteral("Solo sel."), box);
  onlySelected_->setToolTip(
      QStringLiteral("Aspectos entre cartas solo con items seleccionados en ambas"));
  grid->addWidget(ii_, 4, 0, 1, 2);
  grid->addWidget(ic_, 4, 2, 1, 2);
  grid->addWidget(onlySelected_, 5, 0, 1, 4);
  // These three are stored as drawing options, so they go to drawingChanged.
  for (QCheckBox* b : {ii_, ic_, onlySelected_})
    connect(b, &QCheckBox::toggled, this, &TFormFiltrarAspectos::drawingChanged);
  return box;
}

QWidget* TFormFiltrarAspectos::buildKinds() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  kinds_ = new QListWidget(box);
  kinds_->setObjectName(QStringLiteral("LBAspectos"));
  kinds_->setMinimumWidth(190);
  QFont glyphs(QString::fromLatin1(kGlyphFontFamily));
  glyphs.setPixelSize(15);
  kinds_->setIconSize(QSize(18, 18));
  for (int k = 0; k < kAspectKindCount; ++k) {
    const TInfoAspecto& info = infoAspecto(k);
    // The kind's glyph in its colour, drawn with the symbol font beside the name.
    QPixmap icon(18, 18);
    icon.fill(Qt::transparent);
    {
      // The painter lives in its own scope, so it has finished drawing on the pixmap before the
      // pixmap becomes an icon.
      QPainter p(&icon);
      p.setFont(glyphs);
      // The colour is packed with red in the low byte, green in the next and blue in the third;
      // for example, 0x0000FF gives pure red.
      p.setPen(QColor(info.colour & 0xFF, (info.colour >> 8) & 0xFF, (info.colour >> 16) & 0xFF));
      p.drawText(icon.rect(), Qt::AlignCenter, glyphText(info.glyphCode));
    }
    auto* item = new QListWidgetItem(QIcon(icon), qs(info.name), kinds_);
    // Checkable items: ticking one emits itemChanged, and kindChanged then reads every row.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  connect(kinds_, &QListWidget::itemChanged, this, [this] { kindChanged(); });
  // The current row, not the check box, picks the kind the template editor shows. A row of -1
  // means no current row and is ignored.
  connect(kinds_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    editedKind_ = row;
    refreshSetEditor();
  });
  layout->addWidget(kinds_, 1);
  auto* presets = new QGridLayout;
  presets->setSpacing(2);
  for (int p = 0; p < kAspectPresetCount; ++p) {
    const TAspectPreset& preset = aspectPresets()[p];
    auto* b = smallButton(qs(preset.caption), qs(preset.hint), box);
    presets_.push_back(b);
    // Five presets per grid row; for example, preset 7 sits in row 1, column 2.
    presets->addWidget(b, p / 5, p % 5);
    connect(b, &QToolButton::clicked, this, [this, p] { presetClicked(p); });
  }
  layout->addLayout(presets);
  return box;
}

QWidget* TFormFiltrarAspectos::buildSetPanel() {
  setPanel_ = new QGroupBox(QStringLiteral("Plantilla de aspectos"), this);
  auto* grid = new QGridLayout(setPanel_);
  grid->setVerticalSpacing(2);
  auto* sets = new QButtonGroup(this);
  for (int s = 0; s < kAspectSetCount; ++s) {
    setButtons_[s] = new QRadioButton(qs(aspectSetCaption(s)), setPanel_);
    sets->addButton(setButtons_[s], s);
    grid->addWidget(setButtons_[s], 0, s);
  }
  setButtons_[0]->setChecked(true);
  // idClicked fires only on user clicks, so the editor follows the template the user picks.
  connect(sets, &QButtonGroup::idClicked, this, [this] { refreshSetEditor(); });
  colour_ = new TColourButton(setPanel_);
  grid->addWidget(new QLabel(QStringLiteral("Color"), setPanel_), 1, 0);
  grid->addWidget(colour_, 1, 1, 1, 2);
  connect(colour_, &TColourButton::colourChanged, this,
          [this](int c) { setFieldChanged(static_cast<int>(TSetField::kColour), c); });
  width_ = new QSpinBox(setPanel_);
  width_->setRange(0, kAspectWidthMax);
  weight_ = new QSpinBox(setPanel_);
  weight_->setRange(0, kAspectPesoMax);
  orb_ = new QDoubleSpinBox(setPanel_);
  orb_->setRange(0.0, kAspectOrbMax);
  orb_->setDecimals(2);
  orb_->setSingleStep(1.0);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Grosor", width_}, {"Peso", weight_}, {"Orbe", orb_}};
  // Rows 0 and 1 hold the set buttons and the colour, so the spin boxes start at row 2.
  int row = 2;
  for (auto [caption, w] : rows) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), setPanel_), row, 0);
    grid->addWidget(w, row++, 1, 1, 2);
  }
  connect(width_, &QSpinBox::valueChanged, this,
          [this](int v) { setFieldChanged(static_cast<int>(TSetField::kWidth), v); });
  connect(weight_, &QSpinBox::valueChanged, this,
          [this](int v) { setFieldChanged(static_cast<int>(TSetField::kPeso), v); });
  connect(orb_, &QDoubleSpinBox::valueChanged, this,
          [this](double v) { setFieldChanged(static_cast<int>(TSetField::kOrbe), v); });
  return setPanel_;
}

QWidget* TFormFiltrarAspectos::buildOptions() {
  auto* box = new QGroupBox(QStringLiteral("Búsqueda"), this);
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  glyph_ = new QCheckBox(QStringLiteral("Glifo"), box);
  glyph_->setToolTip(QStringLiteral("Glifo del aspecto en medio de la línea"));
  glyphSize_ = new QSpinBox(box);
  glyphSize_->setRange(15, 30);
  grid->addWidget(glyph_, 0, 0);
  grid->addWidget(glyphSize_, 0, 1);
  all180_ = new QCheckBox(QStringLiteral("[180°]"), box);
  all180_->setToolTip(
      QStringLiteral("Incluir las oposiciones de cada item con su punto opuesto calculado"));
  grid->addWidget(all180_, 0, 2);
  plantilla_ = new QRadioButton(QStringLiteral("Plantilla"), box);
  fijo_ = new QRadioButton(QStringLiteral("Fijo"), box);
  auto* modes = new QButtonGroup(box);
  modes->addButton(plantilla_);
  modes->addButton(fijo_);
  orbFijo_ = new QSpinBox(box);
  orbFijo_->setRange(0, 30);
  orbFijo_->setToolTip(QStringLiteral("Valor Orbe único"));
  pesoFijo_ = new QSpinBox(box);
  pesoFijo_->setRange(0, 1000);
  pesoFijo_->setToolTip(QStringLiteral("Valor peso ponderado {unico"));
  grid->addWidget(plantilla_, 1, 0);
  grid->addWidget(fijo_, 1, 1);
  grid->addWidget(orbFijo_, 2, 0);
  grid->addWidget(pesoFijo_, 2, 1);
  greater_ = new QCheckBox(QStringLiteral(">"), box);
  greater_->setObjectName(QStringLiteral("CBPorMayorQue"));
  greater_->setToolTip(QStringLiteral("Activar/desactivar MAYOR QUE filtrar por  FUERZA"));
  strength_ = new QSpinBox(box);
  strength_->setRange(0, 100);
  strength_->setSuffix(QStringLiteral(" %"));
  strength_->setToolTip(QStringLiteral("Valor filtro FUERZA"));
  grid->addWidget(greater_, 3, 0);
  grid->addWidget(strength_, 3, 1);
  connect(glyph_, &QCheckBox::toggled, this, &TFormFiltrarAspectos::drawingChanged);
  connect(glyphSize_, &QSpinBox::valueChanged, this, &TFormFiltrarAspectos::drawingChanged);
  // Only plantilla_ is connected. In the exclusive group, checking Fijo unchecks Plantilla, which
  // emits toggled, so both modes reach optionsChanged.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{all180_, plantilla_, greater_})
    connect(b, &QAbstractButton::toggled, this, &TFormFiltrarAspectos::optionsChanged);
  for (QSpinBox* s : {orbFijo_, pesoFijo_, strength_})
    connect(s, &QSpinBox::valueChanged, this, &TFormFiltrarAspectos::optionsChanged);
  return box;
}

QWidget* TFormFiltrarAspectos::buildDrawing() {
  auto* box = new QGroupBox(QStringLiteral("Dibujo"), this);
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  pintar_ = new QCheckBox(QStringLiteral("Pintar"), box);
  pintar_->setToolTip(QStringLiteral("Dibujar las líneas de aspecto"));
  grid->addWidget(pintar_, 0, 0);
  connect(pintar_, &QCheckBox::toggled, this, &TFormFiltrarAspectos::drawingChanged);
  for (int l = 0; l < 4; ++l) {
    lists_[l] = new QCheckBox(QString::fromUtf8(kListCaptions[l]), box);
    grid->addWidget(lists_[l], l + 1, 0);
    connect(lists_[l], &QCheckBox::toggled, this, &TFormFiltrarAspectos::drawingChanged);
    for (int e = 0; e < 2; ++e) {
      auto* s = new QSpinBox(box);
      s->setRange(0, 100);
      s->setSuffix(QStringLiteral(" %"));
      // radii_[l*2+e] lines up with kRadii, so drawingChanged and refresh copy each box to and
      // from its own setting.
      radii_[l * 2 + e] = s;
      grid->addWidget(s, l + 1, e + 1);
      connect(s, &QSpinBox::valueChanged, this, &TFormFiltrarAspectos::drawingChanged);
    }
  }
  auto* defaults = new QPushButton(QStringLiteral("%  x  Defecto"), box);
  buttons_.push_back(defaults);
  grid->addWidget(defaults, 5, 0, 1, 3);
  connect(defaults, &QPushButton::clicked, this, &TFormFiltrarAspectos::defaultRadii);
  return box;
}

QWidget* TFormFiltrarAspectos::buildFiles() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  const struct {
    const char* caption;
    const char* hint;
    void (TFormFiltrarAspectos::*slot)();
  } files[] = {
      {"Guardar", "Guardar la plantilla elegida en un archivo DAT", &TFormFiltrarAspectos::save},
      {"Abrir", "Leer la plantilla elegida de un archivo DAT", &TFormFiltrarAspectos::open},
      {"Recup.", "Recuperar la plantilla elegida de su archivo por defecto",
       &TFormFiltrarAspectos::recover},
      {"SS", "Ajustar altura ventana de forma automática. Smart size.",
       &TFormFiltrarAspectos::smartSize}};
  for (const auto& f : files) {
    auto* b = smallButton(QString::fromUtf8(f.caption), QString::fromUtf8(f.hint), box);
    buttons_.push_back(b);
    row->addWidget(b);
    // Each entry's member-function pointer is connected directly as its button's click slot.
    connect(b, &QToolButton::clicked, this, f.slot);
  }
  auto* conf = smallButton(QStringLiteral("Conf."),
                           QStringLiteral("Ver/ocultar el panel de edición de plantillas"), box);
  conf->setCheckable(true);
  // The template panel starts visible, and this toggle only shows or hides it.
  conf->setChecked(true);
  buttons_.push_back(conf);
  row->addWidget(conf);
  connect(conf, &QToolButton::toggled, this, [this](bool on) { setPanel_->setVisible(on); });
  return box;
}

// ---- reactions ----------------------------------------------------------------------------------

int TFormFiltrarAspectos::chosenSet() const {
  // The index of the checked template button, or 0 when none is checked.
  for (int s = 0; s < kAspectSetCount; ++s)
    if (setButtons_[s]->isChecked()) return s;
  return 0;
}

void TFormFiltrarAspectos::itemSelectionChanged(int chart) {
  if (busy_) return;
  // Walks every row and writes its selection back by the kind and index stored on it. Items that
  // are not shown have no row and keep their flags.
  TViewList& list = chartItems(app_.settings, chart);
  auto& cusps = state_.cusps[chart];
  for (int r = 0; r < items_[chart]->count(); ++r) {
    const QListWidgetItem* it = items_[chart]->item(r);
    const int index = it->data(kRoleIndex).toInt();
    if (it->data(kRoleKind).toInt() == 1)
      list[index].selected = it->isSelected();
    else
      cusps[index].selected = it->isSelected();
  }
  if (host_.selectionChanged) host_.selectionChanged();
}

void TFormFiltrarAspectos::selectItems(int chart, bool items, bool cusps, bool on) {
  // Sets every item, shown or not, and every cusp. refresh then rebuilds both lists, and the host
  // is told once.
  if (items)
    for (TView& v : chartItems(app_.settings, chart)) v.selected = on;
  if (cusps)
    for (TView& c : state_.cusps[chart]) c.selected = on;
  refresh();
  if (host_.selectionChanged) host_.selectionChanged();
}

void TFormFiltrarAspectos::kindChanged() {
  if (busy_) return;
  for (int k = 0; k < kAspectKindCount; ++k)
    state_.kindEnabled[k] = kinds_->item(k)->checkState() == Qt::Checked;
  if (host_.selectionChanged) host_.selectionChanged();
}

void TFormFiltrarAspectos::presetClicked(int preset) {
  // The preset replaces the whole kind mask, and refresh shows it in the check boxes.
  state_.kindEnabled = aspectPresets()[preset].kinds;
  refresh();
  if (host_.selectionChanged) host_.selectionChanged();
}

void TFormFiltrarAspectos::setFieldChanged(int field, double value) {
  if (busy_) return;
  // editAspectSet reports whether the edited field affects the search. If so, searchChanged runs;
  // otherwise viewChanged runs. viewChanged also runs when searchChanged is unset.
  const bool search = editAspectSet(setOf(app_.settings, chosenSet()), editedKind_,
                                    static_cast<TSetField>(field), value);
  if (search && host_.searchChanged)
    host_.searchChanged();
  else if (host_.viewChanged)
    host_.viewChanged();
}

void TFormFiltrarAspectos::optionsChanged() {
  if (busy_) return;
  TSettingsKestrane& k = app_.settings.kestrane;
  // TipoOrbe 1 means Plantilla and 0 means Fijo; refresh reads it back the same way.
  k.TipoOrbe = plantilla_->isChecked() ? 1 : 0;
  k.OrbeFijo = orbFijo_->value();
  k.PesoFijo = pesoFijo_->value();
  state_.all180 = all180_->isChecked();
  // atLeast mirrors the ">" box and value the percentage box.
  state_.strength.atLeast = greater_->isChecked();
  state_.strength.value = strength_->value();
  if (host_.searchChanged) host_.searchChanged();
}

void TFormFiltrarAspectos::drawingChanged() {
  if (busy_) return;
  TSettingsKestrane& k = app_.settings.kestrane;
  k.ViewAspII = ii_->isChecked();
  k.ViewAspIC = ic_->isChecked();
  k.ViewIconAsp = glyph_->isChecked();
  k.FontSizeGlifo = glyphSize_->value();
  for (int l = 0; l < 4; ++l) k.*kLists[l] = lists_[l]->isChecked();
  // All eight radii are copied through the index they share with radii_.
  for (int r = 0; r < 8; ++r) k.*kRadii[r] = radii_[r]->value();
  state_.onlySelected = onlySelected_->isChecked();
  state_.pintar = pintar_->isChecked();
  if (host_.viewChanged) host_.viewChanged();
}

void TFormFiltrarAspectos::defaultRadii() {
  // Index l*2+e picks the same setting as radii_[l*2+e], so the following refresh shows the
  // defaults in those boxes.
  for (int l = 0; l < 4; ++l)
    for (int e = 0; e < 2; ++e)
      app_.settings.kestrane.*kRadii[l * 2 + e] = kDefaultAspectRadii[l][e];
  refresh();
  if (host_.viewChanged) host_.viewChanged();
}

void TFormFiltrarAspectos::save() {
  const QString path = chooser_(true, QString::fromStdString(app_.folders.templatesDir));
  if (path.isEmpty()) return;
  std::string error;
  const int set = chosenSet();
  // The template is written under the section of the chosen set. On failure, the message gives the
  // file path and the error text.
  if (!saveAspectSetFile(path.toStdString(), std::string(aspectSetSection(set)),
                         setOf(app_.settings, set), &error))
    app_.messages.error("No se pudo guardar la plantilla de aspectos \"" + path.toStdString() +
                        "\".\r" + error);
}

void TFormFiltrarAspectos::open() {
  const QString path = chooser_(false, QString::fromStdString(app_.folders.templatesDir));
  if (path.isEmpty()) return;
  const int set = chosenSet();
  // Read into a copy: a file without the section leaves the set in use as it was.
  TAspectSet loaded = setOf(app_.settings, set);
  const TAspectSetFileStatus status =
      loadAspectSetFile(path.toStdString(), std::string(aspectSetSection(set)), loaded);
  if (!status.ok) {
    app_.messages.error(status.message);
    return;
  }
  // The set in use is replaced only after a successful load.
  setOf(app_.settings, set) = loaded;
  refresh();
  if (host_.searchChanged) host_.searchChanged();
}

void TFormFiltrarAspectos::recover() {
  const int set = chosenSet();
  const std::string section(aspectSetSection(set));
  TAspectSet loaded = setOf(app_.settings, set);
  const TAspectSetFileStatus status =
      loadAspectSetFile(aspectSetFilePath(app_.folders.templatesDir, section), section, loaded);
  if (!status.ok) {
    app_.messages.error(status.message);
    return;
  }
  setOf(app_.settings, set) = loaded;
  refresh();
  if (host_.searchChanged) host_.searchChanged();
}

void TFormFiltrarAspectos::smartSize() {
  // The height the content needs, in steps of 5 pixels, kept on the screen.
  QWidget* frame = window();
  // Rounds the hinted height up to a multiple of 5 and adds 30, then caps it 40 pixels short of
  // the screen's available height. For example, 463 becomes 465 + 30 = 495.
  int h = (sizeHint().height() + 4) / 5 * 5 + 30;
  if (const QScreen* s = frame->screen()) h = std::min(h, s->availableGeometry().height() - 40);
  frame->resize(frame->width(), h);
}

// ---- filling ------------------------------------------------------------------------------------

void TFormFiltrarAspectos::refresh() {
  // Every control is set from the state here, so the guard keeps the handlers from writing back.
  TBusy busy(busy_);
  const TSettingsKestrane& k = app_.settings.kestrane;
  for (int c = 0; c < 2; ++c) {
    QListWidget* list = items_[c];
    // The lists are rebuilt from scratch. Rows carry kind and index because hidden items leave
    // gaps; for example, with item 2 hidden, row 2 holds item 3.
    list->clear();
    const TViewList& views = chartItems(app_.settings, c);
    for (int i = 0; i < kItemCount; ++i) {
      if (!views[i].shown) continue;
      auto* it = new QListWidgetItem(qs(itemName(i)), list);
      it->setData(kRoleKind, 1);
      it->setData(kRoleIndex, i);
      it->setSelected(views[i].selected);
    }
    const bool cusps = c == 0 ? k.ViewPosCuspNat : k.ViewPosCuspDin;
    // Cusps follow the items only when that chart's cusp positions are shown. They are named from
    // C1 by house index plus one.
    if (cusps)
      for (int h = 0; h < kHouseCount; ++h) {
        auto* it = new QListWidgetItem(QStringLiteral("C%1").arg(h + 1), list);
        it->setData(kRoleKind, 2);
        it->setData(kRoleIndex, h);
        it->setSelected(state_.cusps[c][h].selected);
      }
  }
  for (int kind = 0; kind < kAspectKindCount; ++kind)
    kinds_->item(kind)->setCheckState(state_.kindEnabled[kind] ? Qt::Checked : Qt::Unchecked);
  ii_->setChecked(k.ViewAspII);
  ic_->setChecked(k.ViewAspIC);
  onlySelected_->setChecked(state_.onlySelected);
  glyph_->setChecked(k.ViewIconAsp);
  glyphSize_->setValue(k.FontSizeGlifo);
  all180_->setChecked(state_.all180);
  (k.TipoOrbe == 1 ? plantilla_ : fijo_)->setChecked(true);
  orbFijo_->setValue(k.OrbeFijo);
  pesoFijo_->setValue(k.PesoFijo);
  greater_->setChecked(state_.strength.atLeast);
  // The step is set before the value, and an AspDeltaPor of 0 or less still gives a step of 1.
  strength_->setSingleStep(std::max(1, k.AspDeltaPor));
  strength_->setValue(state_.strength.value);
  pintar_->setChecked(state_.pintar);
  for (int l = 0; l < 4; ++l) lists_[l]->setChecked(k.*kLists[l]);
  for (int r = 0; r < 8; ++r) radii_[r]->setValue(k.*kRadii[r]);
  // Ends by showing the template editor for the set and kind now chosen.
  refreshSetEditor();
}

void TFormFiltrarAspectos::refreshSetEditor() {
  TBusy busy(busy_);
  // Shows the fields of kind editedKind_ in the checked set, and the title names both.
  const TSetupAspecto& s = setOf(app_.settings, chosenSet())[editedKind_];
  colour_->setColour(s.colour);
  width_->setValue(s.width);
  weight_->setValue(s.peso);
  orb_->setValue(s.orb);
  setPanel_->setTitle(QStringLiteral("Plantilla %1: %2")
                          .arg(qs(aspectSetCaption(chosenSet())), qs(aspectName(editedKind_))));
}

}  // namespace morvelt
