#pragma once
// "Filtrar aspectos": the items of both charts whose aspects are drawn and listed, the enabled
// aspect kinds with their presets, the editing of the three aspect sets, the orb mode, the
// strength filter and the drawing of the four aspect lists on the wheel.

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "analysis/ui/AspectToolHost.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace morvelt {

struct TAppState;
struct TKestraneState;
class TColourButton;

class TFormFiltrarAspectos : public QWidget {
  Q_OBJECT
 public:
  TFormFiltrarAspectos(TAppState& app, TKestraneState& state, TAspectToolHost host,
                       QWidget* parent = nullptr);

  // The lists and boxes from the charts, the settings and the window's state.
  void refresh();

  // The file dialogs of "Guardar" and "Abrir" (tests answer them): the chosen path, or empty.
  using TFileChooser = std::function<QString(bool save, const QString& folder)>;
  void setFileChooser(TFileChooser chooser) { chooser_ = std::move(chooser); }

  // Controls, for the window tests.
  QListWidget* itemList(int chart) const { return items_[chart]; }
  QListWidget* kindList() const { return kinds_; }
  QAbstractButton* presetButton(int preset) const { return presets_[preset]; }
  QRadioButton* setButton(int set) const { return setButtons_[set]; }
  QSpinBox* widthBox() const { return width_; }
  QSpinBox* weightBox() const { return weight_; }
  QDoubleSpinBox* orbBox() const { return orb_; }
  TColourButton* colourButton() const { return colour_; }
  QCheckBox* strengthSwitch() const { return greater_; }
  QSpinBox* strengthBox() const { return strength_; }
  QCheckBox* all180Box() const { return all180_; }
  QRadioButton* orbModeButton(bool plantilla) const { return plantilla ? plantilla_ : fijo_; }
  QAbstractButton* button(const QString& caption) const;
  QGroupBox* setPanel() const { return setPanel_; }
  int editedKind() const { return editedKind_; }

 private:
  QWidget* buildItems();
  QWidget* buildKinds();
  QWidget* buildSetPanel();
  QWidget* buildOptions();
  QWidget* buildDrawing();
  QWidget* buildFiles();

  void itemSelectionChanged(int chart);
  void selectItems(int chart, bool items, bool cusps, bool on);
  void kindChanged();
  void presetClicked(int preset);
  void setFieldChanged(int field, double value);
  void refreshSetEditor();
  void optionsChanged();
  void drawingChanged();
  void defaultRadii();
  void save();
  void open();
  void recover();
  void smartSize();
  int chosenSet() const;

  TAppState& app_;
  TKestraneState& state_;
  TAspectToolHost host_;
  TFileChooser chooser_;
  int busy_ = 0;
  int editedKind_ = 0;

  std::array<QListWidget*, 2> items_{};
  QListWidget* kinds_ = nullptr;
  std::vector<QAbstractButton*> presets_;
  std::vector<QAbstractButton*> buttons_;
  QGroupBox* setPanel_ = nullptr;
  std::array<QRadioButton*, 3> setButtons_{};
  TColourButton* colour_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* weight_ = nullptr;
  QDoubleSpinBox* orb_ = nullptr;
  QCheckBox* glyph_ = nullptr;
  QSpinBox* glyphSize_ = nullptr;
  QCheckBox* all180_ = nullptr;
  QRadioButton* plantilla_ = nullptr;
  QRadioButton* fijo_ = nullptr;
  QSpinBox* orbFijo_ = nullptr;
  QSpinBox* pesoFijo_ = nullptr;
  QCheckBox* greater_ = nullptr;
  QSpinBox* strength_ = nullptr;
  QCheckBox* ii_ = nullptr;
  QCheckBox* ic_ = nullptr;
  QCheckBox* onlySelected_ = nullptr;
  QCheckBox* pintar_ = nullptr;
  std::array<QCheckBox*, 4> lists_{};
  std::array<QSpinBox*, 8> radii_{};
};

}  // namespace morvelt
