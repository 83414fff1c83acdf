/*
 * Drives the house filter of the trends view and shows per-house statistics in a table. House,
 * cusp and order controls write into the shared `TKestraneState`, and `syncButtons` copies that
 * state back onto the controls. `busy_` keeps the copy-back from re-entering the handlers. Each
 * change goes through `selectionChanged`, which applies the selection to Radix 1, tells the host
 * and refreshes. The "Detalles" toggle shows or hides the table and reports the height the window
 * should take through `heightWanted`.
 */
#include "analysis/ui/FormTendencias.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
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

namespace morvelt {
namespace {

constexpr int kHeightDetails = 390;
constexpr int kHeightPlain = 80;

}  // namespace

// `state_` is shared with other views through the host, and each handler below mutates it before
// asking for a refresh.
TFormTendencias::TFormTendencias(TAppState& app, TKestraneState& state, TAspectToolHost host,
                                 QWidget* parent)
    : QWidget(parent), app_(app), state_(state), host_(std::move(host)) {
  setObjectName(QStringLiteral("FormTendencias"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(2);
  auto* row = new QHBoxLayout;
  row->setSpacing(1);
  auto tool = [this](const QString& caption, const QString& hint) {
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setToolTip(hint);
    buttons_.push_back(b);
    return b;
  };
  // `houses_[h - 1]` holds house h. The buttons use `clicked`, which programmatic `setChecked`
  // does not emit, but they also return while `busy_` is set.
  for (int h = 1; h <= kHouseCount; ++h) {
    houses_[h - 1] = tool(QStringLiteral("C%1").arg(h), QStringLiteral("Casa %1").arg(h));
    houses_[h - 1]->setCheckable(true);
    row->addWidget(houses_[h - 1]);
    connect(houses_[h - 1], &QToolButton::clicked, this, [this, h] {
      if (busy_) return;
      state_.houses.click(h);
      selectionChanged();
    });
  }
  QToolButton* all = tool(QStringLiteral("T"), QStringLiteral("Todas las casas"));
  QToolButton* none = tool(QStringLiteral("N"), QStringLiteral("Ninguna casa"));
  oneHouse_ = tool(QStringLiteral("1 Casa"), QStringLiteral("Solo una casa a la vez"));
  oneHouse_->setCheckable(true);
  row->addWidget(all);
  row->addWidget(none);
  row->addWidget(oneHouse_);
  connect(all, &QToolButton::clicked, this, [this] {
    state_.houses.all();
    selectionChanged();
  });
  connect(none, &QToolButton::clicked, this, [this] {
    state_.houses.none();
    selectionChanged();
  });
  // `toggled` fires on programmatic `setChecked` too, so without the `busy_` check `syncButtons`
  // would call `setOneHouse` again.
  connect(oneHouse_, &QToolButton::toggled, this, [this](bool on) {
    if (busy_) return;
    state_.houses.setOneHouse(on);
    selectionChanged();
  });
  layout->addLayout(row);

  auto* second = new QHBoxLayout;
  cusp_ = new QCheckBox(QStringLiteral("Cusp."), this);
  reg_ = new QCheckBox(QStringLiteral("Reg."), this);
  ocup_ = new QCheckBox(QStringLiteral("Ocup."), this);
  for (QCheckBox* b : {cusp_, reg_, ocup_}) {
    second->addWidget(b);
    // All three boxes share one handler that rereads all three states, so it does not matter which
    // box fired.
    connect(b, &QCheckBox::toggled, this, [this] {
      if (busy_) return;
      state_.houses.cusp = cusp_->isChecked();
      state_.houses.reg = reg_->isChecked();
      state_.houses.ocup = ocup_->isChecked();
      // Aspects to the cusps are wanted exactly when the cusps take part.
      app_.settings.kestrane.ViewAspIC = cusp_->isChecked();
      selectionChanged();
    });
  }
  auto* orders = new QButtonGroup(this);
  const char* names[3] = {"Sec.", "Total >", "Total <"};
  for (int o = 0; o < 3; ++o) {
    orders_[o] = new QRadioButton(QString::fromUtf8(names[o]), this);
    // Button ids 0..2 are stored as `houseOrder`, and `syncButtons` indexes `orders_` with it, so
    // the order must stay within 0..2.
    orders->addButton(orders_[o], o);
    second->addWidget(orders_[o]);
  }
  connect(orders, &QButtonGroup::idClicked, this, [this](int o) {
    state_.houseOrder = o;
    refresh();
  });
  label_ = new QLabel(this);
  label_->setMinimumWidth(120);
  second->addWidget(label_, 1);
  details_ = tool(QStringLiteral("Detalles"), QStringLiteral("Ver/ocultar las cuentas por casa"));
  details_->setCheckable(true);
  details_->setChecked(true);
  second->addWidget(details_);
  layout->addLayout(second);

  // One row per house and one column per header entry; the table is read-only and selects whole
  // rows.
  table_ = new QTableWidget(kHouseCount, static_cast<int>(kHouseStatsHeader.size()), this);
  table_->setObjectName(QStringLiteral("SGTendencias"));
  QStringList headers;
  for (std::string_view h : kHouseStatsHeader)
    headers << QString::fromUtf8(h.data(), int(h.size()));
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setStyleSheet(
      QStringLiteral("QTableWidget::item:selected { background: yellow; color: black; }"));
  QFont tahoma;
  tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
  tahoma.setPointSize(12);
  table_->setFont(tahoma);
  table_->verticalHeader()->setDefaultSectionSize(22);
  layout->addWidget(table_, 1);
  connect(details_, &QToolButton::toggled, this, [this](bool on) {
    table_->setVisible(on);
    // The height follows the toggle: 390 with the table shown, 80 without.
    emit heightWanted(wantedHeight());
  });
  syncButtons();
}

QAbstractButton* TFormTendencias::button(const QString& caption) const {
  for (QAbstractButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

int TFormTendencias::wantedHeight() const {
  return details_->isChecked() ? kHeightDetails : kHeightPlain;
}

// The selection is applied only when Radix 1 is loaded. The buttons are then resynced, because
// `click`, `all`, `none` or `setOneHouse` may have changed more than the control that was pressed.
void TFormTendencias::selectionChanged() {
  if (!app_.rx1.isEmpty())
    applyHouseSelection(state_.houses, app_.rx1.astro(), app_.settings.viewNat, state_.cusps[0]);
  syncButtons();
  if (host_.selectionChanged) host_.selectionChanged();
  refresh();
}

void TFormTendencias::syncButtons() {
  TBusy busy(busy_);
  for (int h = 1; h <= kHouseCount; ++h) houses_[h - 1]->setChecked(state_.houses.houses[h - 1]);
  oneHouse_->setChecked(state_.houses.oneHouse);
  cusp_->setChecked(state_.houses.cusp);
  reg_->setChecked(state_.houses.reg);
  ocup_->setChecked(state_.houses.ocup);
  // The radio button is checked directly, so `idClicked` does not fire and no extra refresh
  // follows.
  orders_[state_.houseOrder]->setChecked(true);
  label_->setText(QString::fromStdString(state_.houses.label()));
}

void TFormTendencias::refresh() {
  syncButtons();
  // The statistics are recomputed from the current app and state on every refresh.
  stats_ = houseStatistics(kestraneWheelInput(app_, state_));
  const auto rows = orderedHouses(stats_, state_.houseOrder);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto cells = houseRowTexts(rows[r]);
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
      if (c > 0) item->setTextAlignment(Qt::AlignCenter);
      // Each refresh creates new items; the table takes ownership and drops the ones they replace.
      // Every column after the first is centred.
      table_->setItem(r, c, item);
    }
  }
}

}  // namespace morvelt
