#pragma once
// The chart side of the main window: the slot controls under the record grid, the language
// button, the time module docked at the bottom, the radix settings panel, the module list of the
// refresh, the keyboard shortcuts and the start-up timer. The logic is TChartSlots and TPendrel;
// this only builds the widgets around them and wires them to the record list.

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>

#include "mainwin/ChartSlots.h"
#include "records/Pendrel.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace morvelt {

struct TAppState;
class TFormMain;
class TFormPendrel;
class TFormRadix;
class TPanelData;

class TMainCharts : public QObject {
  Q_OBJECT
 public:
  static constexpr int kStartUpDelayMs = 2000;

  TMainCharts(TFormMain& main, TAppState& state, TPanelData& data);
  ~TMainCharts() override;

  TChartSlots& charts() { return *charts_; }
  TPendrel& pendrel() { return *pendrel_; }
  TFormPendrel* formPendrel() const { return formPendrel_; }
  TFormRadix* formRadix() const { return formRadix_; }
  QTimer& startUpTimer() { return startUp_; }
  // The main window's actions by their program names (ActionShowPendrel, ActionLoadDataA, ...).
  QAction* action(const QString& name) const;

  // What the start-up timer runs once: "[ Ahora ]" into slot A.
  void startUp();
  // F1: Pendrel hidden when visible and active, shown when hidden, brought to front otherwise.
  void showPendrel();
  // Pendrel floating along the bottom of the screen, beside the main column.
  void placePendrelStrip();

  QComboBox* slotPicker() const { return slotPicker_; }
  QToolButton* recordButton() const { return recordButton_; }
  QMenu* slotMenu() const { return slotMenu_; }
  QToolButton* birthEventButton() const { return birthEvent_; }
  QMenu* birthEventMenu() const { return birthEventMenu_; }
  QCheckBox* loadDataInRx2Box() const { return loadInRx2_; }
  QToolButton* languageButton() const { return language_; }
  QMenu* languageMenu() const { return languageMenu_; }

 signals:
  // F5 and the end of start-up: the window that draws the charts comes to the front.
  void chartWindowRequested();

 private:
  void buildSlotPanel();
  void buildLanguageMenu();
  void buildModuleButtons();
  void buildActions();
  QAction* addAction(const QString& name, const QKeySequence& key,
                     const std::function<void()>& run);
  void updateSlotControls();
  void recordActivated(int row);

  TFormMain& main_;
  TAppState& state_;
  TPanelData& data_;
  std::unique_ptr<TChartSlots> charts_;
  std::unique_ptr<TPendrel> pendrel_;
  TFormPendrel* formPendrel_ = nullptr;
  TFormRadix* formRadix_ = nullptr;
  QTimer startUp_;
  bool started_ = false;
  bool pendrelPlaced_ = false;

  QWidget* slotPanel_ = nullptr;
  QComboBox* slotPicker_ = nullptr;
  QToolButton* recordButton_ = nullptr;
  QMenu* slotMenu_ = nullptr;
  std::array<QAction*, kChartSlotCount> slotItems_{};
  QToolButton* birthEvent_ = nullptr;
  QMenu* birthEventMenu_ = nullptr;
  std::array<QAction*, kChartSlotCount> birthItems_{};
  QCheckBox* loadInRx2_ = nullptr;
  QToolButton* language_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  std::vector<QAction*> actions_;
};

}  // namespace morvelt
