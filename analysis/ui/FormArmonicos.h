/*
 * Declares the panel that holds the manual point and the settings for what the wheel draws from
 * it. The point can be set through degree, minute and second boxes, a value box and a slider. The
 * panel works on a TAppState and a TKestraneState held by reference, so both must outlive it. It
 * calls the changed callback when the wheel has to be drawn again. Public accessors hand out its
 * child widgets, and the button found by its caption, so outside code can drive or read the panel.
 */
#pragma once
// "Armónicos y Figuras": the manual point and what the wheel draws from it: the harmonic polygon,
// aspect rays, aspect figures, antiscia and the two axes.

#include <QWidget>
#include <array>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace morvelt {

struct TAppState;
struct TKestraneState;
class TColourButton;

// The class only stores the callback it is given at construction; nothing here checks it before
// use, so callers should pass a callable one.
class TFormArmonicos : public QWidget {
  Q_OBJECT
 public:
  // changed: the wheel must be drawn again.
  TFormArmonicos(TAppState& app, TKestraneState& state, std::function<void()> changed,
                 QWidget* parent = nullptr);

  void refresh();
  // The manual point, normalised, into the state and every box.
  void setPoint(double degrees);

  QSpinBox* degreesBox() const { return deg_; }
  QSpinBox* minutesBox() const { return min_; }
  QSpinBox* secondsBox() const { return sec_; }
  QDoubleSpinBox* valueBox() const { return value_; }
  QSlider* slider() const { return slider_; }
  QLabel* pointLabel() const { return pointLabel_; }
  QLabel* antiscionLabel() const { return antLabel_; }
  QLabel* harmonicLabel() const { return harmonicLabel_; }
  QSpinBox* harmonicBox() const { return n_; }
  QListWidget* figureList() const { return figures_; }
  QAbstractButton* button(const QString& caption) const;
  QComboBox* itemChoice() const { return item_; }

 private:
  void boxesChanged();
  void settingsChanged();
  void antiscionChosen(int mode);
  void fromChart(int chart);
  void colourTargetChanged();
  void refreshLabels();

  // Both states are referenced, not owned; every reading and writing of the point and the drawing
  // settings goes through them.
  TAppState& app_;
  TKestraneState& state_;
  std::function<void()> changed_;
  // Counter starting at zero.
  int busy_ = 0;
  // Child widgets are held as raw pointers and are null until set, so the accessors return null
  // before that.
  QSpinBox* deg_ = nullptr;
  QSpinBox* min_ = nullptr;
  QSpinBox* sec_ = nullptr;
  QDoubleSpinBox* value_ = nullptr;
  QSlider* slider_ = nullptr;
  QLabel* pointLabel_ = nullptr;
  QLabel* antLabel_ = nullptr;
  QLabel* harmonicLabel_ = nullptr;
  QComboBox* item_ = nullptr;
  QSpinBox* n_ = nullptr;
  QSpinBox* percent_ = nullptr;
  QCheckBox* lines_ = nullptr;
  QSpinBox* lineWidth_ = nullptr;
  QCheckBox* dot_ = nullptr;
  QSpinBox* dotWidth_ = nullptr;
  QCheckBox* orb_ = nullptr;
  QSpinBox* orbDegrees_ = nullptr;
  QCheckBox* aspects_ = nullptr;
  QListWidget* figures_ = nullptr;
  QSpinBox* figureWidth_ = nullptr;
  QCheckBox* axisAries_ = nullptr;
  QCheckBox* axisCancer_ = nullptr;
  QSpinBox* antWidth_ = nullptr;
  // The three radio buttons are kept together with the single colour button below them.
  std::array<QRadioButton*, 3> colourTargets_{};
  TColourButton* colour_ = nullptr;
  // The list searched by button(caption).
  std::vector<QAbstractButton*> buttons_;
};

}  // namespace morvelt
