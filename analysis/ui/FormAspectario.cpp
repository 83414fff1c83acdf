/*
 * Shows a grid of aspect kinds between the shown points and house cusps, one row and one column
 * per point. Radio buttons pick which points form the grid (choice_), and three tool buttons pick
 * the cell size, which is stored in the shared settings. Both kinds of button call refresh, and
 * refresh rebuilds the whole table. refresh gets the wheel input from the app and Kestrane states,
 * builds the grid, then fills the headers with glyphs or house labels and the cells with aspect
 * glyphs. Clicking a cell calls shade, which tints its row and column.
 */
#include "analysis/ui/FormAspectario.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/Kestrane.h"
#include "analysis/ui/UiText.h"
#include "core/AppState.h"
#include "core/AspectKinds.h"
#include "core/NotationLabels.h"
#include "drawing/GlyphFont.h"
#include "drawing/WheelColours.h"

namespace morvelt {
namespace {

// Unpacks a packed colour with red in the low byte, then green, then blue, and ignores the top
// byte. For example 0x00FF8040 gives red 0x40 (64), green 0x80 (128) and blue 0xFF (255).
QColor qcolour(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Backgrounds used by shade: kCross for the clicked cell's row and column, kChosen for the cell
// itself.
const QColor kCross(233, 233, 233);
const QColor kChosen(255, 255, 128);

}  // namespace

// The constructor only builds the controls; the table stays empty until refresh is called.
TFormAspectario::TFormAspectario(TAppState& app, TKestraneState& state, QWidget* parent)
    : QWidget(parent), app_(app), state_(state) {
  setObjectName(QStringLiteral("FormAspectario"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  // The button id is the choice index, so idClicked passes straight through to choice_ and to
  // buildAspectGrid.
  for (int c = 0; c < kGridChoiceCount; ++c) {
    choices_[c] = new QRadioButton(qs(gridChoiceCaption(c)), this);
    group->addButton(choices_[c], c);
    top->addWidget(choices_[c]);
  }
  // Matches choice_'s starting value of 0.
  choices_[0]->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this, [this](int c) {
    choice_ = c;
    refresh();
  });
  top->addSpacing(10);
  const char* sizeHints[3] = {"Celdas pequeñas", "Celdas medianas", "Celdas grandes"};
  // The size kinds are numbered 1 to 3, and each button shows its own cell size in pixels. None of
  // them is checked until refresh marks the one equal to the stored kind.
  for (int t = 1; t <= 3; ++t) {
    auto* b = new QToolButton(this);
    b->setText(QString::number(gridSize(t).cell));
    b->setToolTip(QString::fromUtf8(sizeHints[t - 1]));
    b->setCheckable(true);
    sizes_[t - 1] = b;
    top->addWidget(b);
    // Clicking a checkable button toggles it, but refresh resets every check from the stored kind,
    // so one click cannot leave two buttons checked.
    connect(b, &QToolButton::clicked, this, [this, t] {
      app_.settings.kestrane.TipoSizeAsp = t;
      refresh();
    });
  }
  top->addStretch(1);
  count_ = new QLabel(this);
  top->addWidget(count_);
  layout->addLayout(top);
  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("SGAspectario"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(table_, 1);
  // Shading is applied to the items as they stand; the next refresh recreates every item and so
  // drops the shading.
  connect(table_, &QTableWidget::cellClicked, this, &TFormAspectario::shade);
}

// Each call rebuilds the grid, and grid_ keeps it so that grid() and the table stay in step.
void TFormAspectario::refresh() {
  const TWheelInput in = kestraneWheelInput(app_, state_);
  grid_ = buildAspectGrid(in, choice_, state_.strength);
  const int tipo = app_.settings.kestrane.TipoSizeAsp;
  const TGridSize size = gridSize(tipo);
  // If the stored kind is outside 1 to 3, every size button ends up unchecked.
  for (int t = 1; t <= 3; ++t) sizes_[t - 1]->setChecked(t == tipo);
  const int colourSet = app_.settings.kestrane.EsquemaColor;
  const bool roman = app_.settings.kestrane.ViewCuspRom;
  QFont glyphs(QString::fromLatin1(kGlyphFontFamily));
  glyphs.setPixelSize(size.glyph);
  QFont houses(QStringLiteral("DejaVu Sans"));
  houses.setPixelSize(size.house + 2);
  houses.setBold(true);
  // A cusp point shows its house number, counted from 1 (index 0 is house 1), in roman or plain
  // numerals depending on the setting. Any other point shows its glyph in its wheel colour, with
  // its name as a tooltip.
  auto header = [&](const TGridPoint& p) {
    auto* item = new QTableWidgetItem;
    if (p.cusp) {
      item->setText(QString::fromStdString(houseLabel(p.index + 1, roman)));
      item->setFont(houses);
      item->setForeground(Qt::darkGray);
    } else {
      item->setText(glyphText(itemGlyph(p.index)));
      item->setFont(glyphs);
      item->setForeground(qcolour(wheelItemColour(p.index, colourSet)));
      item->setToolTip(qs(itemName(p.index)));
    }
    return item;
  };
  // clear() removes both the items and the header items, so nothing from an earlier grid of
  // another size is left behind.
  table_->clear();
  table_->setRowCount(static_cast<int>(grid_.rows.size()));
  table_->setColumnCount(static_cast<int>(grid_.columns.size()));
  for (int r = 0; r < table_->rowCount(); ++r)
    table_->setVerticalHeaderItem(r, header(grid_.rows[r]));
  for (int c = 0; c < table_->columnCount(); ++c)
    table_->setHorizontalHeaderItem(c, header(grid_.columns[c]));
  // Fixed square sections: every row and column is exactly one cell size, whatever its glyph
  // needs.
  for (QHeaderView* h : {table_->horizontalHeader(), table_->verticalHeader()}) {
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setDefaultSectionSize(size.cell);
    h->setMinimumSectionSize(size.cell);
    h->setDefaultAlignment(Qt::AlignCenter);
  }
  // The row headers are glyphs as wide as a cell.
  table_->verticalHeader()->setFixedWidth(size.cell + 6);
  for (int r = 0; r < table_->rowCount(); ++r)
    for (int c = 0; c < table_->columnCount(); ++c) {
      const int kind = grid_.kind(r, c);
      // A negative kind means no aspect, and that cell is left without an item.
      if (kind < 0) continue;
      const TInfoAspecto& info = infoAspecto(kind);
      auto* item = new QTableWidgetItem(glyphText(info.glyphCode));
      item->setFont(glyphs);
      item->setTextAlignment(Qt::AlignCenter);
      // The Tovrix colour set uses the aspect's first colour; any other set uses the second
      // colour.
      item->setForeground(qcolour(colourSet == kSetTovrix ? info.colour : info.colour2));
      item->setToolTip(qs(info.name));
      table_->setItem(r, c, item);
    }
  count_->setText(QStringLiteral("Aspectos: %1").arg(grid_.count));
}

void TFormAspectario::shade(int row, int column) {
  // The chosen cell's row and column in grey, the cell itself in yellow.
  for (int r = 0; r < table_->rowCount(); ++r)
    for (int c = 0; c < table_->columnCount(); ++c) {
      QTableWidgetItem* item = table_->item(r, c);
      // Empty cells get a blank item here so they can carry a background as well. After any click,
      // every cell has an item.
      if (!item) {
        item = new QTableWidgetItem;
        table_->setItem(r, c, item);
      }
      const QColor bg = r == row && c == column     ? kChosen
                        : (r == row || c == column) ? kCross
                                                    : QColor(Qt::white);
      item->setBackground(bg);
    }
}

}  // namespace morvelt
