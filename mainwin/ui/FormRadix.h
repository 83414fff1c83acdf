#pragma once
// The radix settings panel: a floating tool window of the main window where the user says how
// Radix 1 and Radix 2 are made (transit or dynamic chart, zodiac, house system, dynamic method
// and direction). The values live in the program-wide state; TChartSlots applies them.

#include <QDockWidget>

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace morvelt {

class TChartSlots;

class TFormRadix : public QDockWidget {
  Q_OBJECT
 public:
  static constexpr int kOpenHeight = 550;
  static constexpr int kClosedHeight = 100;

  TFormRadix(TChartSlots& charts, QWidget* parent = nullptr);

  // Loads the edited radix's five values into the controls.
  void sync();
  // "Ver parametrización datos" / "Ocultar parametrización datos".
  void setSettingsShown(bool shown);
  bool settingsShown() const { return shown_; }
  // Title: the name of the applied template.
  void setTemplateName(const QString& name);

  QListWidget* radixList() const { return radixList_; }
  QPushButton* transitButton() const { return transit_; }
  QPushButton* dynamicButton() const { return dynamic_; }
  QCheckBox* swapBox() const { return swap_; }
  QCheckBox* birthEventBox() const { return birthEvent_; }
  QListWidget* zodiacList() const { return zodiac_; }
  QListWidget* houseList() const { return houses_; }
  QListWidget* dynamicsList() const { return dynamics_; }
  QRadioButton* directaButton() const { return directa_; }
  QRadioButton* conversaButton() const { return conversa_; }
  QStackedWidget* pages() const { return pages_; }
  QPushButton* showButton() const { return showSettings_; }

 private:
  void valuesClicked();
  void dynamicClicked();

  TChartSlots& charts_;
  bool syncing_ = false;
  bool shown_ = true;
  QListWidget* radixList_ = nullptr;
  QPushButton* transit_ = nullptr;
  QPushButton* dynamic_ = nullptr;
  QCheckBox* birthEvent_ = nullptr;
  QCheckBox* swap_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QListWidget* zodiac_ = nullptr;
  QListWidget* houses_ = nullptr;
  QRadioButton* directa_ = nullptr;
  QRadioButton* conversa_ = nullptr;
  QListWidget* dynamics_ = nullptr;
  QPushButton* showSettings_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace morvelt
