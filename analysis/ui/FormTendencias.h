#pragma once
// "Tendencias ocurrencias aspectos": the houses of Radix 1 the aspect selection starts from, and
// the counts of the drawn Radix 1 aspects per house.

#include <QWidget>
#include <array>

#include "analysis/HouseStatistics.h"
#include "analysis/ui/AspectToolHost.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace morvelt {

struct TAppState;
struct TKestraneState;

class TFormTendencias : public QWidget {
  Q_OBJECT
 public:
  TFormTendencias(TAppState& app, TKestraneState& state, TAspectToolHost host,
                  QWidget* parent = nullptr);

  // The counters from the aspects the wheel draws now.
  void refresh();
  const std::array<TStaticsHouse, kHouseCount>& statistics() const { return stats_; }

  QToolButton* houseButton(int house) const { return houses_[house - 1]; }
  QAbstractButton* button(const QString& caption) const;  // "T", "N", "1 Casa", details
  QCheckBox* cuspBox() const { return cusp_; }
  QCheckBox* regBox() const { return reg_; }
  QCheckBox* ocupBox() const { return ocup_; }
  QRadioButton* orderButton(int order) const { return orders_[order]; }
  QLabel* housesLabel() const { return label_; }
  QTableWidget* table() const { return table_; }
  // The height the tool window takes: with the details shown and without.
  int wantedHeight() const;

 signals:
  void heightWanted(int height);

 private:
  void selectionChanged();
  void syncButtons();

  TAppState& app_;
  TKestraneState& state_;
  TAspectToolHost host_;
  int busy_ = 0;
  std::array<TStaticsHouse, kHouseCount> stats_{};
  std::array<QToolButton*, kHouseCount> houses_{};
  std::vector<QAbstractButton*> buttons_;
  QToolButton* oneHouse_ = nullptr;
  QToolButton* details_ = nullptr;
  QCheckBox* cusp_ = nullptr;
  QCheckBox* reg_ = nullptr;
  QCheckBox* ocup_ = nullptr;
  std::array<QRadioButton*, 3> orders_{};
  QLabel* label_ = nullptr;
  QTableWidget* table_ = nullptr;
};

}  // namespace morvelt
