#pragma once
// "Customizar Heptagramas": what the heptagram view draws: which heptagrams, their poles and
// swaps, the chain, marks, colours, and the superposed view of the three chains.

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace morvelt {

struct TAppState;
struct TKestraneState;
class TColourButton;

class TFormHeptaCustom : public QWidget {
  Q_OBJECT
 public:
  TFormHeptaCustom(TAppState& app, TKestraneState& state, std::function<void()> changed,
                   QWidget* parent = nullptr);
  void refresh();

  QCheckBox* check(const QString& caption) const;
  QComboBox* poleBox(bool cosmic) const { return cosmic ? poleCos_ : poleEvo_; }
  QRadioButton* chainButton(int chain) const { return chains_[chain]; }
  QAbstractButton* button(const QString& caption) const;
  QSpinBox* settingBox(const char* key) const;

 private:
  void controlsChanged();

  TAppState& app_;
  TKestraneState& state_;
  std::function<void()> changed_;
  int busy_ = 0;
  std::vector<QCheckBox*> checks_;
  std::vector<QAbstractButton*> buttons_;
  QComboBox* poleCos_ = nullptr;
  QComboBox* poleEvo_ = nullptr;
  std::array<QComboBox*, 4> swaps_{};  // cosmic a, b, evolutionary a, b
  std::array<QRadioButton*, 3> chains_{};
  QRadioButton* superCos_ = nullptr;
  QRadioButton* superEvo_ = nullptr;
  QSpinBox* glyphSize_ = nullptr;
  std::vector<std::pair<const char*, QSpinBox*>> spins_;
  std::vector<std::pair<const char*, TColourButton*>> colours_;
};

}  // namespace morvelt
