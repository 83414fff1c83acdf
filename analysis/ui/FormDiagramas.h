#pragma once
// "Diagramas": the items of a chart counted by sign, element, quality and interest group (by
// unit, by weight and spread by the normal curve), or the aspects of a list by kind with their
// weighted points.

#include <array>

#include "analysis/Diagrams.h"
#include "analysis/ui/DiagramWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace morvelt {

class TFormDiagramas : public TDiagramWindow {
  Q_OBJECT
 public:
  explicit TFormDiagramas(TAppState& app, QWidget* parent = nullptr);

  TDiagramasOptions options() const;
  QComboBox* pageChoice() const { return page_; }
  QComboBox* aspectListChoice() const { return list_; }
  QRadioButton* rxButton(int rx) const { return rx_[static_cast<std::size_t>(rx)]; }
  QCheckBox* measureBox(int measure) const { return measures_[static_cast<std::size_t>(measure)]; }
  // The controls from the settings (IdxDiagrama, ViewCountUnit, ViewCountPeso, ViewCountDist).
  void settingsToControls();

 protected:
  TDiagramPage buildPage() const override;

 private:
  void controlsChanged();
  void showPageControls();

  TAppState& app_;
  int busy_ = 0;
  QComboBox* page_ = nullptr;
  QComboBox* list_ = nullptr;
  QLabel* listLabel_ = nullptr;
  std::array<QRadioButton*, 2> rx_{};
  std::array<QCheckBox*, 3> measures_{};
};

}  // namespace morvelt
