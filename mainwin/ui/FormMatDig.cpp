/*
 * Edits the dignity matrix held in the settings through a table of items by signs, together with
 * the three conjunction-orb options. User actions write straight into state_.settings and then
 * call the refresh callback given at construction; changed() is the shared tail that redraws the
 * grid, the status line and the picker. busy_ is raised while the constructor and
 * reloadFromSettings set the widgets from the settings, so the toggles fired then neither write
 * the settings back nor start a refresh. The "Ver como" controls only change view_, which fillGrid
 * reads to choose text, fonts and colours.
 */
#include "mainwin/ui/FormMatDig.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/Dignities.h"
#include "core/Signs.h"

namespace morvelt {

namespace {

// One caption per dignity box, in the same order as shown_ and view_.shown, which viewChanged
// copies index by index.
constexpr std::array<const char*, 4> kShownCaptions{"Domicilio: +, D", "Detrimento.: -, T",
                                                    "Exaltación: ++, E", "Caída: - -, C"};
// The grid's row headers are the placeholder stems of the prompt vocabulary.
constexpr std::array<const char*, kDignityGridItems> kRowStems{
    "Sol",  "Lun", "Mer", "Ven", "Mar", "Júp", "Sat", "Ura", "Nep",  "Plu",   "Nod", "NodT", "Lil",
    "LilT", "Tie", "Qui", "Pho", "Cer", "Pal", "Jun", "Ves", "NodS", "NodST", "RfD", "RfN",  "Pr"};

// The low byte is red, the next is green and the third is blue, so 0x0000FF gives pure red and
// 0xFF0000 pure blue; higher bits are ignored.
QColor qcolour(std::uint32_t v) {
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

}  // namespace

TFormMatDig::TFormMatDig(TAppState& state, std::function<void()> refreshCharts, QWidget* parent)
    : QWidget(parent, Qt::Tool), state_(state), refresh_(std::move(refreshCharts)) {
  setObjectName(QStringLiteral("FormMatDig"));
  setWindowTitle(QStringLiteral("Matriz de dignidades"));
  // Held until the end of the constructor so that the setChecked calls below and in
  // reloadFromSettings never reach the orb handler's settings write or a refresh.
  busy_ = true;
  auto* col = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Regencias:"), this));
  system_ = new QComboBox(this);
  for (int s = 0; s < kRulershipSystemCount; ++s)
    system_->addItem(QString::fromUtf8(rulershipSystemName(s).data()));
  system_->setCurrentIndex(-1);
  // activated fires only on a user choice, not on setCurrentIndex, so the programmatic index
  // changes in this class never replace the matrix.
  connect(system_, &QComboBox::activated, this, [this](int s) { chooseSystem(s); });
  top->addWidget(system_);
  auto* orbs = new QGroupBox(QStringLiteral("Orb. Conjunc."), this);
  auto* orbRow = new QHBoxLayout(orbs);
  const std::array<const char*, 3> orbCaptions{"50%", "P.Ocup.", "Cusp."};
  for (int i = 0; i < 3; ++i) {
    orb_[std::size_t(i)] = new QCheckBox(QString::fromUtf8(orbCaptions[std::size_t(i)]), orbs);
    orbRow->addWidget(orb_[std::size_t(i)]);
    // All three boxes share one handler that copies every box into the settings, so orb_ must keep
    // the order 50 %, occupied planet, cusp.
    connect(orb_[std::size_t(i)], &QCheckBox::toggled, this, [this] {
      if (busy_) return;
      TSettingsData& d = state_.settings.data;
      d.OrbConj50 = orb_[0]->isChecked();
      d.OrbConjPlaOcu = orb_[1]->isChecked();
      d.OrbConjCusp = orb_[2]->isChecked();
      if (refresh_) refresh_();
    });
  }
  top->addWidget(orbs);
  top->addStretch(1);
  col->addLayout(top);

  auto* look = new QHBoxLayout;
  look->addWidget(new QLabel(QStringLiteral("Ver como:"), this));
  auto* symbols = new QRadioButton(QStringLiteral("Símbolo"), this);
  letters_ = new QRadioButton(QStringLiteral("Texto"), this);
  symbols->setChecked(true);
  look->addWidget(symbols);
  look->addWidget(letters_);
  connect(letters_, &QRadioButton::toggled, this, [this] { viewChanged(); });
  for (int d = 0; d < 4; ++d) {
    shown_[std::size_t(d)] = new QCheckBox(QString::fromUtf8(kShownCaptions[std::size_t(d)]), this);
    shown_[std::size_t(d)]->setChecked(true);
    look->addWidget(shown_[std::size_t(d)]);
    connect(shown_[std::size_t(d)], &QCheckBox::toggled, this, [this] { viewChanged(); });
  }
  colours_ = new QCheckBox(QStringLiteral("Colores"), this);
  look->addWidget(colours_);
  connect(colours_, &QCheckBox::toggled, this, [this] { viewChanged(); });
  look->addStretch(1);
  col->addLayout(look);

  grid_ = new QTableWidget(kDignityGridItems, kSignCount, this);
  QStringList signs;
  for (int s = 0; s < kSignCount; ++s)
    signs << QString::fromUtf8(signAbbr(s).data(), qsizetype(signAbbr(s).size()));
  QStringList items;
  for (const char* stem : kRowStems) items << QString::fromUtf8(stem);
  grid_->setHorizontalHeaderLabels(signs);
  grid_->setVerticalHeaderLabels(items);
  grid_->horizontalHeader()->setDefaultSectionSize(kCellWidth);
  grid_->verticalHeader()->setDefaultSectionSize(kCellHeight);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The focused cell is yellow with black text: the style's selection blue painted over the
  // yellow background given to it.
  QPalette pal = grid_->palette();
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(g, QPalette::Highlight, QColor(Qt::yellow));
    pal.setColor(g, QPalette::HighlightedText, QColor(Qt::black));
  }
  grid_->setPalette(pal);
  grid_->installEventFilter(this);
  // Redrawing the whole grid moves the row-and-column highlight along with the current cell.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this] {
    fillGrid();
    showStatus();
  });
  col->addWidget(grid_, 1);

  auto* statusRow = new QHBoxLayout;
  status_ = new QLabel(this);
  picker_ = new QComboBox(this);
  for (std::string_view name : kDignityNames)
    picker_->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
  connect(picker_, &QComboBox::activated, this, [this](int v) { setHighlightedValue(v); });
  statusRow->addWidget(status_, 1);
  statusRow->addWidget(picker_);
  col->addLayout(statusRow);

  reloadFromSettings();
  // Shows the default system after reloadFromSettings emptied the box; since setCurrentIndex emits
  // no activated, the matrix from the settings is kept rather than replaced by that system's.
  system_->setCurrentIndex(kDefaultRulershipSystem);
  status_->clear();
  // With 48-pixel cells this is 48 × 13 + 60 = 684 pixels wide.
  resize(kCellWidth * 13 + 60, 640);
  busy_ = false;
}

void TFormMatDig::reloadFromSettings() {
  // The caller's busy_ is restored on exit, so a call from the constructor leaves the flag raised
  // until the constructor lowers it.
  const bool wasBusy = busy_;
  busy_ = true;
  const TSettingsData& d = state_.settings.data;
  orb_[0]->setChecked(d.OrbConj50);
  orb_[1]->setChecked(d.OrbConjPlaOcu);
  orb_[2]->setChecked(d.OrbConjCusp);
  system_->setCurrentIndex(-1);
  fillGrid();
  showStatus();
  busy_ = wasBusy;
}

void TFormMatDig::fillGrid() {
  const TDignityMatrix& m = state_.settings.matDig;
  const int row = grid_->currentRow(), column = grid_->currentColumn();
  QFont small = grid_->font();
  small.setFamily(QStringLiteral("Tahoma"));
  small.setPointSize(10);
  QFont large = small;
  large.setPointSize(11);
  for (int i = 0; i < kDignityGridItems; ++i)
    for (int s = 0; s < kSignCount; ++s) {
      QTableWidgetItem* cell = grid_->item(i, s);
      // Items are created on the first fill only; later fills reuse them and change only text,
      // font and background.
      if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(i, s, cell);
      }
      const int v = m[std::size_t(i)][std::size_t(s)];
      cell->setText(QString::fromStdString(dignityCellText(v, view_)));
      // Cells with a value of 1 or more get 11 points, the rest 10.
      cell->setFont(v >= 1 ? large : small);
      const bool line = i == row || s == column;
      // The current cell itself is plain yellow only while colours are off; cells sharing its row
      // or column pass line = true to dignityCellColour.
      cell->setBackground(i == row && s == column && !view_.colours
                              ? QColor(Qt::yellow)
                              : qcolour(dignityCellColour(v, line, view_)));
    }
}

void TFormMatDig::showStatus() {
  // The table's 0-based row and column go in shifted by one; with no current cell both become 0,
  // and valid() decides whether anything is shown.
  const TMatrixCell c = matrixCellOf(grid_->currentRow() + 1, grid_->currentColumn() + 1);
  if (!c.valid()) {
    status_->clear();
    return;
  }
  status_->setText(QString::fromStdString(dignityStatus(state_.settings.matDig, c.item, c.sign)));
  // Setting the picker's index emits no activated, so the value is not written back.
  picker_->setCurrentIndex(state_.settings.matDig[std::size_t(c.item)][std::size_t(c.sign)]);
}

void TFormMatDig::viewChanged() {
  // Only the view changes here: no settings are written and no refresh is called.
  view_.letters = letters_->isChecked();
  for (int d = 0; d < 4; ++d) view_.shown[std::size_t(d)] = shown_[std::size_t(d)]->isChecked();
  view_.colours = colours_->isChecked();
  fillGrid();
}

void TFormMatDig::changed() {
  fillGrid();
  showStatus();
  // The grid is always redrawn, but the charts refresh only outside the busy phases.
  if (!busy_ && refresh_) refresh_();
}

void TFormMatDig::setHighlightedValue(int value) {
  const TMatrixCell c = matrixCellOf(grid_->currentRow() + 1, grid_->currentColumn() + 1);
  // An invalid current cell or a value outside 0 to 4 is ignored without a message.
  if (!c.valid() || value < 0 || value > 4) return;
  state_.settings.matDig[std::size_t(c.item)][std::size_t(c.sign)] = value;
  changed();
}

void TFormMatDig::chooseSystem(int system) {
  if (system < 0 || system >= kRulershipSystemCount) return;
  // Replaces the whole matrix, discarding any single-cell edits made before.
  state_.settings.matDig = rulershipMatrix(system);
  // Matters when called from code rather than from the box, so that the box names the system just
  // applied.
  system_->setCurrentIndex(system);
  changed();
}

bool TFormMatDig::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    const TMatrixCell c = matrixCellOf(grid_->currentRow() + 1, grid_->currentColumn() + 1);
    if (c.valid())
      setHighlightedValue(
          nextDignity(state_.settings.matDig[std::size_t(c.item)][std::size_t(c.sign)]));
    // Space is consumed even without a valid cell, so the table never receives it; every other key
    // goes on to the base filter.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TFormMatDig::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Emitted on every close event, after the base handling.
  emit closed();
}

}  // namespace morvelt
