/*
 * Lists the aggregated days one line each, in the order and view the two combos choose, and
 * reports a click as the day of that line. setData reads the combos and gets the lines from
 * dayListLines and the days from listedDays. Both calls get the same order and peak flag, so row i
 * of the list is day i of rowDays_. The combos only raise optionsChanged; the host calls setData
 * again to apply them.
 */
#include "timeseries/ui/FenwaryDaysWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace morvelt {

TFenwaryDaysWindow::TFenwaryDaysWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("TWFechas"));
  setWindowTitle(QStringLiteral("Peso ponderado por días"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  order_ = new QComboBox(this);
  order_->addItems(
      {QStringLiteral("Fecha"), QStringLiteral("Contactos"), QStringLiteral("Peso ponderado")});
  view_ = new QComboBox(this);
  view_->addItems({QStringLiteral("Todas"), QStringLiteral("Picos")});
  row->addWidget(new QLabel(QStringLiteral("Ordenar por:"), this));
  row->addWidget(order_);
  row->addWidget(new QLabel(QStringLiteral("Ver:"), this));
  row->addWidget(view_);
  layout->addLayout(row);
  list_ = new QListWidget(this);
  layout->addWidget(list_, 1);
  count_ = new QLabel(this);
  layout->addWidget(count_);
  connect(order_, &QComboBox::currentIndexChanged, this, &TFenwaryDaysWindow::optionsChanged);
  connect(view_, &QComboBox::currentIndexChanged, this, &TFenwaryDaysWindow::optionsChanged);
  // Rows outside rowDays_, such as -1 after a clear, emit nothing.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < int(rowDays_.size())) emit dayChosen(rowDays_[std::size_t(row)]);
  });
  resize(360, 480);
}

double TFenwaryDaysWindow::setData(const TFenwaryAggregates& a) {
  // The combo's index is cast to TDayOrder, so its entries are read as TDayOrder values in their
  // listed order.
  const auto order = TDayOrder(order_->currentIndex());
  const bool peaks = view_->currentIndex() == 1;
  double sum = 0;
  const std::vector<std::string> lines = dayListLines(a, order, peaks, &sum);
  // The days in the same order as the lines.
  rowDays_.clear();
  for (const TTendenciaFecha& d : listedDays(a, order, peaks)) rowDays_.push_back(d.day);
  // Signals are blocked so rebuilding the list does not emit dayChosen for a row that is being
  // replaced.
  const QSignalBlocker block(list_);
  list_->clear();
  for (const std::string& l : lines) list_->addItem(QString::fromStdString(l));
  // The count is the number of listed lines, followed by the aggregates' threshold to two
  // decimals.
  count_->setText(QStringLiteral("  %1 días. %2").arg(lines.size()).arg(a.threshold, 0, 'f', 2));
  return sum;
}

}  // namespace morvelt
