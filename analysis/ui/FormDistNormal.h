#pragma once
// "Dist. Normal Signos": how much each shown item of a chart belongs to its sign and to the
// neighbouring sign on its side by the normal curve, as a table of items by signs with the sums
// per sign, and those sums as bars.

#include <array>
#include <functional>

#include "analysis/Diagrams.h"
#include "analysis/ui/DiagramWindow.h"

class QRadioButton;
class QSpinBox;

namespace morvelt {

class TFormDistNormal : public TDiagramWindow {
  Q_OBJECT
 public:
  // desviacionChanged: the curve's width (Desviacion) changed; other tables show it too.
  TFormDistNormal(TAppState& app, std::function<void()> desviacionChanged,
                  QWidget* parent = nullptr);

  QRadioButton* rxButton(int rx) const { return rx_[static_cast<std::size_t>(rx)]; }
  QSpinBox* desviacionBox() const { return desviacion_; }
  void settingsToControls();

 protected:
  TDiagramPage buildPage() const override;

 private:
  TAppState& app_;
  std::function<void()> desviacionChanged_;
  int busy_ = 0;
  std::array<QRadioButton*, 2> rx_{};
  QSpinBox* desviacion_ = nullptr;
};

}  // namespace morvelt
