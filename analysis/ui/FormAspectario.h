/*
 * Declares the aspect-grid panel. It keeps the grid it last built and the chosen point set
 * (choice_), and exposes the table, the count label and the choice and size buttons to outside
 * code. The shared app and Kestrane states are referenced, not owned.
 */
#pragma once
// "Aspectario": the grid of aspect kinds between the shown points of one chart or of both charts.

#include <QWidget>
#include <array>

#include "analysis/AspectGrid.h"

class QLabel;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace morvelt {

struct TAppState;
struct TKestraneState;

class TFormAspectario : public QWidget {
  Q_OBJECT
 public:
  TFormAspectario(TAppState& app, TKestraneState& state, QWidget* parent = nullptr);

  void refresh();
  // Holds the result of the last refresh; it is empty before the first one.
  const TAspectGrid& grid() const { return grid_; }
  QTableWidget* table() const { return table_; }
  QLabel* countLabel() const { return count_; }
  QRadioButton* choiceButton(int choice) const { return choices_[choice]; }
  // The size kind counts from 1, so valid arguments are 1 to 3, which map to sizes_[0] to
  // sizes_[2].
  QToolButton* sizeButton(int tipo) const { return sizes_[tipo - 1]; }

 private:
  void shade(int row, int column);

  TAppState& app_;
  TKestraneState& state_;
  // Index of the checked choice button; it is passed to buildAspectGrid as the point set.
  int choice_ = 0;
  TAspectGrid grid_;
  QTableWidget* table_ = nullptr;
  QLabel* count_ = nullptr;
  std::array<QRadioButton*, kGridChoiceCount> choices_{};
  std::array<QToolButton*, 3> sizes_{};
};

}  // namespace morvelt
