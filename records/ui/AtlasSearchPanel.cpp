/*
 * A group box that searches the place atlas as the user types and lists up to kShownPlaces
 * matches, one line per place with its coordinates and zone id. Every text change reruns
 * runSearch, which keeps found_ and the list rows in the same order. Return, activating a row and
 * the add button all go through chooseCurrent, which emits placeChosen for the current row.
 */
#include "records/ui/AtlasSearchPanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

namespace morvelt {
namespace {

// Enough to pick from while typing; the places named so come first (see TAtlas).
constexpr int kShownPlaces = 50;
// One letter matches too much to be worth a list.
constexpr int kMinimumLetters = 2;

}  // namespace

std::string atlasEntryText(const TAtlasPlace& p) {
  char coords[64];
  // Coordinates are printed unsigned with two decimals and a hemisphere letter. A negative
  // longitude gets "O", any other "E".
  std::snprintf(coords, sizeof coords, "%.2f %s %.2f %s", std::fabs(p.lat), p.lat < 0 ? "S" : "N",
                std::fabs(p.lon), p.lon < 0 ? "O" : "E");
  return p.fullName() + " \u00B7 " + coords + " \u00B7 " + p.zoneId;
}

TAtlasSearchPanel::TAtlasSearchPanel(const TAtlas& atlas, QWidget* parent)
    : QGroupBox(QStringLiteral("Atlas mundial (GeoNames)"), parent), atlas_(atlas) {
  setObjectName(QStringLiteral("GBAtlas"));
  setToolTip(
      QStringLiteral("Lugares de GeoNames (www.geonames.org), licencia CC-BY 4.0; límites de las "
                     "zonas de timezone-boundary-builder (ODbL); horas de la base IANA del "
                     "sistema."));
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("FilterAtlas"));
  search_->setPlaceholderText(QStringLiteral("Buscar en el atlas: Sevilla, Nueva York, Múnich…"));
  search_->setClearButtonEnabled(true);
  results_ = new QListWidget(this);
  results_->setObjectName(QStringLiteral("LBAtlas"));
  add_ = new QPushButton(QStringLiteral("Agregar al archivo"), this);
  add_->setObjectName(QStringLiteral("BtnAddAtlas"));
  add_->setAutoDefault(false);
  add_->setToolTip(
      QStringLiteral("Agrega el lugar del atlas a los lugares del archivo, con su país y su zona"));
  add_->setEnabled(false);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("LabelCountAtlas"));
  // With the atlas closed the search field is disabled, so typing cannot start a search.
  if (!atlas_.isOpen()) {
    search_->setEnabled(false);
    count_->setText(QStringLiteral("El atlas no está disponible."));
  }
  auto* foot = new QHBoxLayout;
  foot->addWidget(count_, 1);
  foot->addWidget(add_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(search_);
  layout->addWidget(results_, 1);
  layout->addLayout(foot);

  connect(search_, &QLineEdit::textChanged, this, &TAtlasSearchPanel::runSearch);
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    // If nothing is selected, Return takes the first match, so typing a name and pressing Return
    // picks the top result.
    if (results_->count() > 0 && !results_->currentItem()) results_->setCurrentRow(0);
    chooseCurrent();
  });
  connect(results_, &QListWidget::currentRowChanged, this,
          [this](int row) { add_->setEnabled(row >= 0); });
  connect(results_, &QListWidget::itemActivated, this, &TAtlasSearchPanel::chooseCurrent);
  connect(add_, &QPushButton::clicked, this, &TAtlasSearchPanel::chooseCurrent);
}

void TAtlasSearchPanel::runSearch() {
  results_->clear();
  found_.clear();
  const std::string text = search_->text().trimmed().toStdString();
  // The two-letter minimum is checked on the folded text. Shorter text leaves the list and found_
  // empty, and the count label is blank only when the trimmed text is empty.
  if (foldName(text).size() >= kMinimumLetters) found_ = atlas_.search(text, kShownPlaces);
  for (const TAtlasPlace& p : found_) results_->addItem(QString::fromStdString(atlasEntryText(p)));
  count_->setText(text.empty() ? QString() : QStringLiteral("Atlas: %1").arg(found_.size()));
  // A new list has no current row, so the add button waits for a new selection, which enables it
  // through currentRowChanged.
  add_->setEnabled(false);
}

void TAtlasSearchPanel::chooseCurrent() {
  const int row = results_->currentRow();
  // Skips the emit when no row is current or the row is out of step with found_.
  if (row < 0 || row >= static_cast<int>(found_.size())) return;
  emit placeChosen(found_[static_cast<std::size_t>(row)]);
}

}  // namespace morvelt
