/*
 * Builds the "Búsqueda" dock and turns its widgets into signals for the owner to act on:
 * calculateRequested, searchRequested, refreshRequested, orderChanged, selectionChanged,
 * fixedChanged and closedByUser. The owner reads the choices back through mode(), rule(), order()
 * and filter(). The three multi-select lists show the main record's points, aspect kinds and the
 * list records' points. Their rows map one to one onto points_ and kinds_, so setEntries must fill
 * the lists before filter() can return anything. busy_ is raised whenever code changes selections,
 * so only user clicks raise selectionChanged.
 */
#include "profiles/ui/FormBusqueda.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace morvelt {
namespace {

// Every button of the dock is made here with auto-default off and an object name, which
// quickButton and lookups by name rely on.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// Where an entry of a point list sits: items by their index, cusps after them.
int pointKey(const TPointEntry& e) { return e.cusp ? 100 + e.index : e.index; }

}  // namespace

TFormBusqueda::TFormBusqueda(QWidget* parent) : QDockWidget(QStringLiteral("Búsqueda"), parent) {
  setObjectName(QStringLiteral("TWBusqueda"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);

  fixMain_ = new QCheckBox(QStringLiteral("Fijar registro principal"), content);
  fixMain_->setObjectName(QStringLiteral("CBFixMain"));
  layout->addWidget(fixMain_);

  auto* calcRow = new QHBoxLayout;
  modes_[0] = new QRadioButton(QStringLiteral("Ppal. a lista"), content);
  modes_[1] = new QRadioButton(QStringLiteral("C/U lista"), content);
  modes_[0]->setObjectName(QStringLiteral("RBMainToList"));
  modes_[1]->setObjectName(QStringLiteral("RBEachOfList"));
  // mode() only asks whether the second button is checked, so the first one stands for the default
  // "Ppal. a lista".
  modes_[0]->setChecked(true);
  auto* modeGroup = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) modeGroup->addButton(modes_[static_cast<std::size_t>(i)], i);
  calc_ = button(QStringLiteral("Calcular"), QStringLiteral("SBSinastriaCalcular"), content);
  calcRow->addWidget(modes_[0]);
  calcRow->addWidget(modes_[1]);
  calcRow->addStretch(1);
  calcRow->addWidget(calc_);
  layout->addLayout(calcRow);

  auto* ruleBox = new QGroupBox(QStringLiteral("Registro Principal:"), content);
  ruleBox->setObjectName(QStringLiteral("RGMainRecord"));
  auto* ruleRow = new QHBoxLayout(ruleBox);
  auto* ruleGroup = new QButtonGroup(this);
  const char* ruleNames[] = {"Incluir", "Excluir", "Únicamente"};
  for (int i = 0; i < 3; ++i) {
    rules_[static_cast<std::size_t>(i)] =
        new QRadioButton(QString::fromUtf8(ruleNames[i]), ruleBox);
    ruleGroup->addButton(rules_[static_cast<std::size_t>(i)], i);
    ruleRow->addWidget(rules_[static_cast<std::size_t>(i)]);
  }
  // rule() falls back to the same "Excluir" value when no button is checked.
  rules_[kExcluir]->setChecked(true);
  layout->addWidget(ruleBox);

  auto* searchRow = new QHBoxLayout;
  search_ =
      button(QStringLiteral("Buscar en 0 registros."), QStringLiteral("SBSearchAspectos"), content);
  auto_ = new QCheckBox(QStringLiteral("Buscar automáticamente"), content);
  auto_->setObjectName(QStringLiteral("CBAutoSearch"));
  // With automatic search on, every selection a user makes in the lists raises selectionChanged.
  auto_->setChecked(true);
  searchRow->addWidget(search_);
  searchRow->addWidget(auto_);
  layout->addLayout(searchRow);

  auto* paramRow = new QHBoxLayout;
  refresh_ = button(QStringLiteral("Act. Parám."), QStringLiteral("SBActParam"), content);
  all_ = button(QStringLiteral("Seleccionar Todo"), QStringLiteral("SBSelectAll"), content);
  paramRow->addWidget(refresh_);
  paramRow->addWidget(all_);
  paramRow->addStretch(1);
  layout->addLayout(paramRow);

  auto* lists = new QHBoxLayout;
  lists->addWidget(buildListColumn(kListMain, QStringLiteral("Registro principal"),
                                   {"T", "N", "TP", "C", "PP"}));
  lists->addWidget(buildListColumn(kListAspects, QStringLiteral("Aspectos"), {"T", "N"}));
  lists->addWidget(buildListColumn(kListRecords, QStringLiteral("Registros de la lista"),
                                   {"T", "N", "TP", "C", "PP"}));
  layout->addLayout(lists, 1);

  auto* orderBox = new QGroupBox(QStringLiteral("Ordenar por:"), content);
  orderBox->setObjectName(QStringLiteral("RGOrder"));
  auto* orderGrid = new QGridLayout(orderBox);
  auto* orderGroup = new QButtonGroup(this);
  // The order buttons fill a two-column grid, two to a row: entry 3 goes to row 1, column 1.
  for (int i = 0; i < kContactOrderCount; ++i) {
    auto* rb = new QRadioButton(QString::fromUtf8(contactOrderNames()[static_cast<std::size_t>(i)]),
                                orderBox);
    orders_[static_cast<std::size_t>(i)] = rb;
    orderGroup->addButton(rb, i);
    orderGrid->addWidget(rb, i / 2, i % 2);
  }
  orders_[kOrderAspectoAsc]->setChecked(true);
  layout->addWidget(orderBox);
  setWidget(content);

  connect(fixMain_, &QCheckBox::toggled, this, &TFormBusqueda::fixedChanged);
  // A click on either mode or a change of the rule calculates again.
  connect(modeGroup, &QButtonGroup::idClicked, this, [this](int) {
    // The main-record rule only matters when the main record is set against the list. The rule
    // buttons therefore stay enabled only in that mode, and only while calculation is enabled.
    for (QRadioButton* r : rules_) r->setEnabled(calc_->isEnabled() && mode() == kMainToList);
    emit calculateRequested();
  });
  connect(ruleGroup, &QButtonGroup::idClicked, this, [this](int) { emit calculateRequested(); });
  connect(calc_, &QPushButton::clicked, this, &TFormBusqueda::calculateRequested);
  connect(search_, &QPushButton::clicked, this, &TFormBusqueda::searchRequested);
  connect(refresh_, &QPushButton::clicked, this, &TFormBusqueda::refreshRequested);
  // selectWhere holds busy_ while it selects, so no selectionChanged comes out of this, and the
  // search is asked for explicitly.
  connect(all_, &QPushButton::clicked, this, [this] {
    selectAll();
    emit searchRequested();
  });
  connect(orderGroup, &QButtonGroup::idClicked, this, [this](int) { emit orderChanged(); });
}

QWidget* TFormBusqueda::buildListColumn(TList which, const QString& caption,
                                        const QStringList& quick) {
  auto* column = new QWidget(this);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  v->addWidget(new QLabel(caption, column));
  auto* list = new QListWidget(column);
  // The object name is indexed by which, so which must be 0, 1 or 2.
  static const char* names[] = {"LBItemsMain", "LBItemsAsp", "LBItemsAll"};
  list->setObjectName(QString::fromLatin1(names[which]));
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  list->setMinimumHeight(150);
  lists_[static_cast<std::size_t>(which)] = list;
  v->addWidget(list, 1);
  auto* row = new QHBoxLayout;
  row->setSpacing(1);
  for (const QString& q : quick) {
    // For list 2 and "TP", the object name is "SBQuick2TP" and the lookup key is "2:TP".
    auto* b = button(q, QStringLiteral("SBQuick%1%2").arg(int(which)).arg(q), column);
    b->setMaximumWidth(34);
    quick_.push_back({QStringLiteral("%1:%2").arg(int(which)).arg(q), b});
    row->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, which, q] {
      quickSelect(which, q);
      emit searchRequested();
    });
  }
  row->addStretch(1);
  v->addLayout(row);
  // The signal is dropped while busy_ is set, so rebuilds and quick selections made in code stay
  // silent.
  connect(list, &QListWidget::itemSelectionChanged, this, [this] {
    if (!busy_ && auto_->isChecked()) emit selectionChanged();
  });
  return column;
}

// Linear search by key; returns nullptr when that list has no such button, e.g. "TP" on the aspect
// list.
QPushButton* TFormBusqueda::quickButton(TList list, const QString& which) const {
  const QString key = QStringLiteral("%1:%2").arg(int(list)).arg(which);
  for (const auto& [k, b] : quick_)
    if (k == key) return b;
  return nullptr;
}

// Old selections are stored as keys because rows change meaning after a rebuild. Point rows are
// kept by pointKey, and aspect rows by kind.
void TFormBusqueda::setEntries(const std::vector<TPointEntry>& points,
                               const std::vector<int>& kinds) {
  // Selections survive a rebuild by the entry they belong to.
  std::array<std::vector<int>, 3> kept;
  // Both stores empty counts as the first fill, and it would count again if a rebuild ever emptied
  // them both.
  const bool first = points_.empty() && kinds_.empty();
  for (int l = 0; l < 3; ++l) {
    QListWidget* list = lists_[static_cast<std::size_t>(l)];
    for (int r = 0; r < list->count(); ++r) {
      if (!list->item(r)->isSelected()) continue;
      kept[static_cast<std::size_t>(l)].push_back(
          l == kListAspects ? kinds_[static_cast<std::size_t>(r)]
                            : pointKey(points_[static_cast<std::size_t>(r)]));
    }
  }
  // The new entries replace the old only after the keys have been read, since those keys come from
  // the old rows.
  points_ = points;
  kinds_ = kinds;
  // Clearing and selecting items raises itemSelectionChanged; busy_ keeps that from reaching
  // selectionChanged.
  busy_ = true;
  for (int l = 0; l < 3; ++l) {
    QListWidget* list = lists_[static_cast<std::size_t>(l)];
    list->clear();
    const auto& keep = kept[static_cast<std::size_t>(l)];
    auto selected = [&](int key) { return std::find(keep.begin(), keep.end(), key) != keep.end(); };
    if (l == kListAspects) {
      for (const int k : kinds_) {
        auto* item = new QListWidgetItem(QString::fromStdString(kindHeader(k)), list);
        // On the first fill every aspect kind is selected; after that only the kinds that were
        // selected before stay selected.
        item->setSelected(first || selected(k));
      }
    } else {
      for (const TPointEntry& e : points_) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.text), list);
        // At first the personal items of both point lists are chosen.
        item->setSelected(first ? (!e.cusp && e.index < 5) : selected(pointKey(e)));
      }
    }
  }
  busy_ = false;
}

TContactFilter TFormBusqueda::filter() const {
  TContactFilter f;
  auto points = [this](QListWidget* list, TPointSelection& s) {
    // The loop stops at the shorter of the list and points_, so rows without an entry are skipped.
    for (int r = 0; r < list->count() && r < static_cast<int>(points_.size()); ++r) {
      if (!list->item(r)->isSelected()) continue;
      const TPointEntry& e = points_[static_cast<std::size_t>(r)];
      // Cusps and items are indexed separately by e.index, so a cusp and an item with the same
      // index set different flags.
      if (e.cusp)
        s.cusps[static_cast<std::size_t>(e.index)] = true;
      else
        s.items[static_cast<std::size_t>(e.index)] = true;
    }
  };
  points(lists_[kListMain], f.main);
  points(lists_[kListRecords], f.records);
  QListWidget* asp = lists_[kListAspects];
  for (int r = 0; r < asp->count() && r < static_cast<int>(kinds_.size()); ++r)
    if (asp->item(r)->isSelected()) f.kinds[static_cast<std::size_t>(kinds_[r])] = true;
  return f;
}

// Sets every row's selection from take(r) under busy_, so none of these changes raises
// selectionChanged.
void TFormBusqueda::selectWhere(QListWidget* list, const std::function<bool(int row)>& take) {
  busy_ = true;
  for (int r = 0; r < list->count(); ++r) list->item(r)->setSelected(take(r));
  busy_ = false;
}

// "T" selects all rows and "N" clears them on any list. "TP" keeps items, "C" keeps cusps, and
// "PP" keeps items with index below 5, and these three apply only to the point lists. Any other
// text changes nothing.
void TFormBusqueda::quickSelect(TList which, const QString& q) {
  QListWidget* list = lists_[static_cast<std::size_t>(which)];
  auto entry = [this](int r) -> const TPointEntry& { return points_[static_cast<std::size_t>(r)]; };
  const bool points = which != kListAspects;
  if (q == QLatin1String("T")) {
    selectWhere(list, [](int) { return true; });
  } else if (q == QLatin1String("N")) {
    selectWhere(list, [](int) { return false; });
  } else if (points && q == QLatin1String("TP")) {
    selectWhere(list, [&](int r) { return !entry(r).cusp; });
  } else if (points && q == QLatin1String("C")) {
    selectWhere(list, [&](int r) { return entry(r).cusp; });
  } else if (points && q == QLatin1String("PP")) {
    selectWhere(list, [&](int r) { return !entry(r).cusp && entry(r).index < 5; });
  }
}

void TFormBusqueda::selectAll() {
  // Selects every row of all three lists quietly; the all_ button emits the search itself
  // afterwards.
  for (QListWidget* list : lists_) selectWhere(list, [](int) { return true; });
}

int TFormBusqueda::mode() const { return modes_[1]->isChecked() ? kEachOfList : kMainToList; }

// Returns the id of the first checked rule button, which matches its group id.
int TFormBusqueda::rule() const {
  for (int i = 0; i < 3; ++i)
    if (rules_[static_cast<std::size_t>(i)]->isChecked()) return i;
  return kExcluir;
}

int TFormBusqueda::order() const {
  for (int i = 0; i < kContactOrderCount; ++i)
    if (orders_[static_cast<std::size_t>(i)]->isChecked()) return i;
  return kOrderAspectoAsc;
}

// Turning calculation off also locks the modes, the rules and all three lists; turning it on
// re-enables the rules only in main-to-list mode.
void TFormBusqueda::setCalculationEnabled(bool on) {
  calc_->setEnabled(on);
  for (QRadioButton* m : modes_) m->setEnabled(on);
  for (QRadioButton* r : rules_) r->setEnabled(on && mode() == kMainToList);
  for (QListWidget* l : lists_) l->setEnabled(on);
}

void TFormBusqueda::closeEvent(QCloseEvent* event) {
  // The base handling runs first and closedByUser follows, so the owner learns of the close after
  // the dock has handled it.
  QDockWidget::closeEvent(event);
  emit closedByUser();
}

}  // namespace morvelt
