#pragma once
// "Matriz de dignidades": the dignity matrix as a grid of items by signs, single cells changed
// with the picker or Space, the whole matrix reset from a rulership system, and the three
// conjunction-orb options of house placement. Every change refreshes the charts at once.

#include <QWidget>
#include <array>
#include <functional>

#include "mainwin/DignityGrid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace morvelt {

struct TAppState;

class TFormMatDig : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCellWidth = 48;
  static constexpr int kCellHeight = 20;

  TFormMatDig(TAppState& state, std::function<void()> refreshCharts, QWidget* parent = nullptr);

  // After a template set the matrix and the options: the grid and boxes follow, the rulership
  // choice becomes empty, and no refresh starts from here.
  void reloadFromSettings();
  // The highlighted cell takes a value (the picker and Space end here).
  void setHighlightedValue(int value);
  void chooseSystem(int system);

  QTableWidget* grid() const { return grid_; }
  QComboBox* systemPicker() const { return system_; }
  QComboBox* dignityPicker() const { return picker_; }
  QLabel* statusLine() const { return status_; }
  QRadioButton* letterStyle() const { return letters_; }
  QCheckBox* shownBox(int dignity) const { return shown_[std::size_t(dignity - 1)]; }
  QCheckBox* coloursBox() const { return colours_; }
  QCheckBox* orbBox(int which) const { return orb_[std::size_t(which)]; }

 signals:
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void fillGrid();
  void showStatus();
  void viewChanged();
  void changed();

  TAppState& state_;
  std::function<void()> refresh_;
  TDignityView view_;
  bool busy_ = false;
  QTableWidget* grid_ = nullptr;
  QComboBox* system_ = nullptr;
  QComboBox* picker_ = nullptr;
  QLabel* status_ = nullptr;
  QRadioButton* letters_ = nullptr;
  std::array<QCheckBox*, 4> shown_{};
  QCheckBox* colours_ = nullptr;
  std::array<QCheckBox*, 3> orb_{};
};

}  // namespace morvelt
