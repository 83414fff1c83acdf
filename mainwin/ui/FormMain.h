#pragma once
// The program's home window: a narrow column at the left edge of the screen holding the header,
// the module buttons and the notebook with the records and the templates. Closing it ends the
// program.

#include <QMainWindow>
#include <functional>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace morvelt {

struct TAppState;
class TPanelData;
class TMainCharts;

class TFormMain : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 285;
  static constexpr int kWindowExtraWidth = 8;
  static constexpr double kScreenHeightShare = 0.98;

  explicit TFormMain(TAppState& state, QWidget* parent = nullptr);

  // Runs when the user closes the window, before it goes away: the orderly shutdown.
  void setCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

  // Puts the window at the left and top edges of its screen with its fixed width and a height
  // of 98 % of the screen's.
  void placeOnScreen();

  // Opens the records file named by the settings on page "Data" (the light reset of start-up);
  // while that file does not exist the record controls are disabled.
  void refreshDataFile();

  // Parts that other modules fill in.
  QWidget* panelMain() const { return panelMain_; }
  QWidget* headerStrip() const { return header_; }
  QHBoxLayout* headerLayout() const { return headerLayout_; }
  // The module buttons fill a grid below the header, kModuleColumns to a row, in the order
  // they are added.
  static constexpr int kModuleColumns = 4;
  void addModuleButton(QAbstractButton* button);
  QTabWidget* nbData() const { return nbData_; }
  QWidget* pageData() const { return pageData_; }
  QVBoxLayout* pageDataLayout() const { return pageDataLayout_; }
  QLabel* labelTitle() const { return labelTitle_; }
  QLabel* labelVersion() const { return labelVersion_; }
  QLabel* labelDate() const { return labelDate_; }
  QLabel* labelFile() const { return labelFile_; }
  TPanelData* panelData() const { return panelData_; }
  // The chart slots, the time module, the radix settings and the refresh's module list.
  TMainCharts* charts() const { return charts_; }

  // "Morvelt" and the version of this build.
  static QString programTitle();
  static QString programVersion();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TAppState& state_;
  std::function<void()> onClose_;
  QWidget* panelMain_ = nullptr;
  QWidget* header_ = nullptr;
  QHBoxLayout* headerLayout_ = nullptr;
  QGridLayout* moduleButtons_ = nullptr;
  int moduleButtonCount_ = 0;
  QTabWidget* nbData_ = nullptr;
  QWidget* pageData_ = nullptr;
  QVBoxLayout* pageDataLayout_ = nullptr;
  QLabel* labelTitle_ = nullptr;
  QLabel* labelVersion_ = nullptr;
  QLabel* labelDate_ = nullptr;
  QLabel* labelFile_ = nullptr;
  TPanelData* panelData_ = nullptr;
  TMainCharts* charts_ = nullptr;
};

}  // namespace morvelt
