/*
 * Shows the aspect lists that buildAspectPage makes, one tab per page, with sort and column
 * controls bound to the kestrane settings. Every control change goes through optionsChanged, which
 * writes the settings and calls refresh. refresh sets the controls back from the settings and
 * rebuilds every page and list, under busy_ so that its own control updates do not loop back. In
 * grey mode, selecting lines writes their aspect keys into the shared marked set and tells the
 * host. Both CSV buttons export from pages_ as refresh last built them.
 */
#include "analysis/ui/FormDetallesAspectos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/CsvExports.h"
#include "analysis/Kestrane.h"
#include "analysis/ui/UiText.h"
#include "core/AppState.h"

namespace morvelt {
namespace {

// Settings flags for the five optional columns. Index c here matches kColumnCaptions[c] and
// columns_[c], so the loops in refresh and optionsChanged copy each flag to and from its own box.
constexpr bool TSettingsKestrane::*kColumns[5] = {
    &TSettingsKestrane::AspViewFuerza, &TSettingsKestrane::AspViewFuerzaRango,
    &TSettingsKestrane::AspViewOrbe, &TSettingsKestrane::AspViewPeso,
    &TSettingsKestrane::AspViewPond};
constexpr const char* kColumnCaptions[5] = {"Fuerza", "RF", "Orb.", "P.Plant.", "P. pond."};

}  // namespace

TFormDetallesAspectos::TFormDetallesAspectos(TAppState& app, TKestraneState& state,
                                             TAspectToolHost host, QWidget* parent)
    : QWidget(parent), app_(app), state_(state), host_(std::move(host)) {
  setObjectName(QStringLiteral("FormDetallesAspectos"));
  // optionsChanged and linesClicked return at once while busy_ is set, so signals fired while the
  // widgets are built do not write settings.
  TBusy busy(busy_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* options = new QHBoxLayout;
  desc_ = new QRadioButton(QStringLiteral("Desc."), this);
  asc_ = new QRadioButton(QStringLiteral("Asc."), this);
  auto* direction = new QButtonGroup(this);
  direction->addButton(desc_);
  direction->addButton(asc_);
  criterion_ = new QComboBox(this);
  for (int c = 0; c < kSortCriterionCount; ++c) criterion_->addItem(qs(sortCriterionCaption(c)));
  options->addWidget(criterion_);
  options->addWidget(desc_);
  options->addWidget(asc_);
  layout->addLayout(options);
  auto* columns = new QHBoxLayout;
  for (int c = 0; c < 5; ++c) {
    columns_[c] = new QCheckBox(QString::fromUtf8(kColumnCaptions[c]), this);
    columns->addWidget(columns_[c]);
    connect(columns_[c], &QCheckBox::toggled, this, &TFormDetallesAspectos::optionsChanged);
  }
  columns->addStretch(1);
  layout->addLayout(columns);
  connect(criterion_, &QComboBox::currentIndexChanged, this,
          &TFormDetallesAspectos::optionsChanged);
  connect(desc_, &QRadioButton::toggled, this, &TFormDetallesAspectos::optionsChanged);

  tabs_ = new QTabWidget(this);
  for (int p = 0; p < kAspectPageCount; ++p) {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    // Extended selection lets one click, Shift or Ctrl choose several lines, and linesClicked
    // reads the whole selection.
    lists_[p] = new QListWidget(page);
    lists_[p]->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSize(9);
    lists_[p]->setFont(mono);
    summaries_[p] = new QLabel(page);
    v->addWidget(lists_[p], 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(summaries_[p], 1);
    csvData_[p] = new QPushButton(QStringLiteral("CSV Data"), page);
    csvData_[p]->setToolTip(QString::fromUtf8(kInventoryCsvTitle));
    bottom->addWidget(csvData_[p]);
    v->addLayout(bottom);
    // p is captured by value, so each page's button exports that page and no other.
    connect(csvData_[p], &QPushButton::clicked, this, [this, p] { exportInventory(p); });
    tabs_->addTab(page, qs(aspectPageTitle(p)));
    connect(lists_[p], &QListWidget::itemSelectionChanged, this, [this, p] { linesClicked(p); });
  }
  layout->addWidget(tabs_, 1);
  csv_ = new QPushButton(QStringLiteral("CSV"), this);
  csv_->setToolTip(QString::fromUtf8(kAspectListCsvTitle));
  options->addWidget(csv_);
  connect(csv_, &QPushButton::clicked, this, &TFormDetallesAspectos::exportList);
  // The save path comes from chooser_, which setCsvChooser can replace.
  chooser_ = csvSaveDialog(this);
}

void TFormDetallesAspectos::exportList() {
  // Exports the list of the page now shown, from pages_ as refresh last built it.
  saveCsvFile(chooser_, app_.messages, QString::fromUtf8(kAspectListCsvTitle),
              app_.folders.documentsDir, std::string(),
              aspectListCsv(pages_[tabs_->currentIndex()]));
}

void TFormDetallesAspectos::exportInventory(int page) {
  // With no Rx1 loaded, the suggested file name is kInventoryCsvSuffix alone.
  const std::string name = app_.rx1.isEmpty() ? std::string() : app_.rx1.data.displayName;
  saveCsvFile(chooser_, app_.messages, QString::fromUtf8(kInventoryCsvTitle),
              app_.folders.documentsDir, name + kInventoryCsvSuffix,
              aspectInventoryCsv(pages_[page]));
}

TAspectListOptions TFormDetallesAspectos::listOptions() const {
  return kestraneListOptions(app_, state_);
}

void TFormDetallesAspectos::refresh() {
  // refresh sets the controls from the settings, so the guard keeps their change signals from
  // calling optionsChanged and refresh again.
  TBusy busy(busy_);
  const TSettingsKestrane& k = app_.settings.kestrane;
  // SortPeso 0 checks Desc.; any other value checks Asc.
  criterion_->setCurrentIndex(k.SortListAsp);
  (k.SortPeso == 0 ? desc_ : asc_)->setChecked(true);
  // The direction does not apply to the first criterion.
  desc_->setEnabled(k.SortListAsp != 0);
  asc_->setEnabled(k.SortListAsp != 0);
  for (int c = 0; c < 5; ++c) columns_[c]->setChecked(k.*kColumns[c]);
  const TWheelInput in = kestraneWheelInput(app_, state_);
  const TAspectListOptions o = listOptions();
  for (int p = 0; p < kAspectPageCount; ++p) {
    // Each page is rebuilt from the same wheel input and list options, and its list is then
    // refilled from scratch.
    buildAspectPage(pages_[p], in, p, o);
    QListWidget* list = lists_[p];
    list->clear();
    for (const TAspectListLine& line : pages_[p].lines) {
      auto* item = new QListWidgetItem(QString::fromStdString(line.text), list);
      const std::string key(line.aspect->keyText());
      // The aspect key stored on the item is what linesClicked puts into markedAspects.
      item->setData(Qt::UserRole, QString::fromStdString(key));
      // Selecting the marked aspects again keeps them shown on the rebuilt lists, and the guard
      // stops this from counting as a click.
      if (state_.greyMode && state_.markedAspects.count(key)) item->setSelected(true);
    }
    tabs_->setTabText(p, QString::fromStdString(pages_[p].caption));
    summaries_[p]->setText(QString::fromStdString(pages_[p].summary));
  }
}

void TFormDetallesAspectos::optionsChanged() {
  // The settings are written first and refresh comes after, so the pages are sorted and given
  // columns by the values just stored.
  if (busy_) return;
  TSettingsKestrane& k = app_.settings.kestrane;
  k.SortListAsp = criterion_->currentIndex();
  k.SortPeso = desc_->isChecked() ? 0 : 1;
  for (int c = 0; c < 5; ++c) k.*kColumns[c] = columns_[c]->isChecked();
  refresh();
}

void TFormDetallesAspectos::linesClicked(int page) {
  if (busy_ || !state_.greyMode) return;
  // The selected lines of the page are the marked aspects; other pages' marks stay with Ctrl.
  if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) state_.markedAspects.clear();
  // This step only inserts keys, so while Ctrl is held, a line deselected on this page keeps its
  // mark.
  for (const QListWidgetItem* item : lists_[page]->selectedItems())
    state_.markedAspects.insert(item->data(Qt::UserRole).toString().toStdString());
  // The host callback is optional and runs only when it is set.
  if (host_.selectionChanged) host_.selectionChanged();
}

}  // namespace morvelt
