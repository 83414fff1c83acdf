#pragma once
// "Selector TOVRIX": the small tool window of the main window that picks the hexagram shown by
// Nocturel: "Azar", "Colectivo", "Personal" or "Manual" with its number and trigram boxes.

#include <QWidget>
#include <functional>

#include "moon/HexaSelector.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace morvelt {

class TFormTovrix : public QWidget {
  Q_OBJECT
 public:
  // `show` displays the selector's current pair; it does nothing while Nocturel is closed.
  TFormTovrix(THexaSelector& selector, std::function<void()> show, QWidget* parent = nullptr);

  // The boxes follow the selector's current pair.
  void syncBoxes();

  QPushButton* azar() const { return azar_; }
  QListWidget* modes() const { return modes_; }
  QComboBox* number() const { return number_; }
  QComboBox* lower() const { return lower_; }
  QComboBox* upper() const { return upper_; }

 private:
  void chooseMode(int row);
  void enableControls();

  THexaSelector& selector_;
  std::function<void()> show_;
  QPushButton* azar_ = nullptr;
  QListWidget* modes_ = nullptr;
  QWidget* manual_ = nullptr;
  QComboBox* number_ = nullptr;
  QComboBox* lower_ = nullptr;
  QComboBox* upper_ = nullptr;
  bool busy_ = false;
};

}  // namespace morvelt
