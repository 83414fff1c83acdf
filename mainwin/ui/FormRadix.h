#pragma once
// The radix settings panel: a floating tool window of the main window where the user says how
// Radix 1 and Radix 2 are made (transit or dynamic chart, zodiac, house system, dynamic method
// and direction). The values live in the program-wide state; TChartSlots applies them.

#include <QDockWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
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
  // "Versión " and the applied template's version.
  void setTemplateVersion(const QString& version);
  // While a template is written the window shrinks and shows only a notice; afterwards it
  // returns to the state it had.
  void showSavingNotice(bool on);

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
  QPushButton* saveButton() const { return save_; }  // "Guardar": into the current template
  QPushButton* addButton() const { return add_; }    // "Agregar": as a new user template
  QLabel* versionLabel() const { return version_; }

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
  QWidget* templateRow_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* add_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* notice_ = nullptr;
  bool shownBeforeNotice_ = true;
};

}  // namespace morvelt
