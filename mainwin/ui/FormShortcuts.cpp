/*
 * Shows the program's keyboard shortcuts in a read-only tool window, one table row per entry of
 * shortcutTable(). The first column holds the keys, with the action's name as tooltip, and the
 * second holds the effect. The key column is sized to its text and the effect column takes the
 * rest. "De acuerdo" only hides the window, so it can be shown again without being rebuilt.
 */
#include "mainwin/ui/FormShortcuts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "mainwin/Shortcuts.h"

namespace morvelt {

namespace {
// Reads the view as UTF-8 by pointer and length, so no terminating null is needed.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

TFormShortcuts::TFormShortcuts(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("FormShortcuts"));
  setWindowTitle(QStringLiteral("Atajos de teclado"));
  auto* col = new QVBoxLayout(this);
  const auto rows = shortcutTable();
  table_ = new QTableWidget(int(rows.size()), 2, this);
  table_->setHorizontalHeaderLabels({QStringLiteral("Tecla"), QStringLiteral("Acción")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int r = 0; r < int(rows.size()); ++r) {
    auto* key = new QTableWidgetItem(qs(rows[std::size_t(r)].keys));
    key->setToolTip(qs(rows[std::size_t(r)].action));
    table_->setItem(r, 0, key);
    table_->setItem(r, 1, new QTableWidgetItem(qs(rows[std::size_t(r)].effect)));
  }
  table_->resizeColumnToContents(0);
  table_->horizontalHeader()->setStretchLastSection(true);
  col->addWidget(table_, 1);
  auto* ok = new QPushButton(QStringLiteral("De acuerdo"), this);
  connect(ok, &QPushButton::clicked, this, &QWidget::hide);
  col->addWidget(ok, 0, Qt::AlignRight);
  resize(620, 600);
}

}  // namespace morvelt
