/*
 * Shows, for each aspect kind, one row with the kind's name and its cell in each of three aspect
 * sets, taken from the application settings. The constructor only builds an empty table, so it
 * stays blank until refresh() fills it, and refresh() has to run again whenever those settings
 * change.
 */
#include "analysis/ui/FormValoresPlantillas.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/AspectGrid.h"
#include "core/AppState.h"

namespace morvelt {

TFormValoresPlantillas::TFormValoresPlantillas(TAppState& app, QWidget* parent)
    : QWidget(parent), app_(app) {
  setObjectName(QStringLiteral("FormValoresPlantillas"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  // Has one row per aspect kind, then a name column followed by one column per aspect set, in the
  // same order as the sets array in refresh().
  table_ = new QTableWidget(kAspectKindCount, 4, this);
  QStringList headers;
  for (std::string_view h : kSetTableHeader) headers << QString::fromUtf8(h.data(), int(h.size()));
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setColumnWidth(0, 200);
  for (int c = 1; c < 4; ++c) table_->setColumnWidth(c, 95);
  // Makes the table wide enough for all four column widths with no scrolling (200 + 3 × 95 + 6 =
  // 491 px), and tall enough for 21 rows of 20 px.
  table_->setMinimumSize(200 + 3 * 95 + 6, 21 * 20 + 6);
  layout->addWidget(table_);
}

void TFormValoresPlantillas::refresh() {
  // The column order is fixed here: column 1 is aspNat, column 2 is aspDin and column 3 is
  // aspNatDin. Each call sets a new item in every cell, and the table drops the item that was
  // there before.
  const TAspectSet* sets[3] = {&app_.settings.aspNat, &app_.settings.aspDin,
                               &app_.settings.aspNatDin};
  for (int k = 0; k < kAspectKindCount; ++k) {
    table_->setItem(k, 0, new QTableWidgetItem(QString::fromStdString(setTableKind(k))));
    for (int s = 0; s < 3; ++s)
      table_->setItem(k, s + 1,
                      new QTableWidgetItem(
                          QString::fromStdString(setTableCell((*sets[s])[k], app_.decimalMark))));
  }
}

}  // namespace morvelt
