#pragma once
// Tool window "Peso ponderado por días" ("PP. días"): the days of the visible window with their
// contacts and weighted points, in a chosen order, all days or only the peaks.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "timeseries/Fenwary.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace morvelt {

class TFenwaryDaysWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TFenwaryDaysWindow(QWidget* parent = nullptr);

  // Shows the days; returns the sum of the listed totals ("Suma PP rango").
  double setData(const TFenwaryAggregates& a);
  QListWidget* list() const { return list_; }
  QComboBox* comboOrder() const { return order_; }
  QComboBox* comboView() const { return view_; }
  QLabel* labelCount() const { return count_; }

 signals:
  void dayChosen(std::int32_t day);
  void optionsChanged();

 private:
  QComboBox* order_ = nullptr;
  QComboBox* view_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* count_ = nullptr;
  std::vector<std::int32_t> rowDays_;
};

}  // namespace morvelt
