#pragma once
// Pendrel, the time module: a narrow panel docked along the bottom of the main window with the
// moment of the charts, its stepping and animation, and the tool window "Eventos - Lugares"
// with the stored events of the loaded record and the place lists. Everything it shows comes
// from TPendrel; the widgets only forward the user's commands.

#include <QDockWidget>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QWidget;

namespace morvelt {

class TPendrel;
class TRecordsStore;

class TFormPendrel : public QDockWidget {
  Q_OBJECT
 public:
  TFormPendrel(TPendrel& pendrel, TRecordsStore& store, QWidget* parent = nullptr);

  TPendrel& logic() { return pendrel_; }
  // Mirrors the state of the time module in every control.
  void sync();
  // The animation timer's tick (tests call it instead of waiting for the timer).
  void animationTick();
  QTimer& animationTimer() { return timer_; }
  QDockWidget* toolWindow() const { return tool_; }

  // Commands of the main window's shortcuts.
  void stepBack();
  void stepNow();
  void stepForward();
  void toggleAnimation();      // Shift+Ctrl+A
  void toggleManual();         // Ctrl+U
  void toggleDirection();      // Ctrl+G
  void stepUnitBy(int delta);  // Ctrl+S, Shift+Ctrl+S
  // Shows the tool window "Eventos - Lugares" ("Eventos-Lug.").
  void showToolWindow();
  // "Actualizar calendario en Ludrix" works once Ludrix has been shown.
  void setLudrixShown(bool shown);

  // Controls, by their program names, for the main window and for tests.
  QPushButton* natalButton() const { return natal_; }
  QPushButton* eventoButton() const { return evento_; }
  QDateEdit* datePicker() const { return date_; }
  QTimeEdit* timePicker() const { return time_; }
  QRadioButton* scaleLocal() const { return scaleLocal_; }
  QRadioButton* scaleGmt() const { return scaleGmt_; }
  QWidget* zoneGroup() const { return zoneGroup_; }
  QComboBox* zoneSign() const { return zoneSign_; }
  QSpinBox* zoneHours() const { return zoneHours_; }
  QSpinBox* zoneMinutes() const { return zoneMinutes_; }
  QLabel* labelGMT() const { return labelGMT_; }
  QLabel* labelTZ() const { return labelTZ_; }
  QPushButton* prevButton() const { return prev_; }
  QPushButton* nowButton() const { return now_; }
  QPushButton* nextButton() const { return next_; }
  QDoubleSpinBox* multiplier() const { return multiplier_; }
  QAbstractButton* unitButton(int unit) const;
  QToolButton* animateButton() const { return animate_; }
  QToolButton* manualButton() const { return manual_; }
  QRadioButton* backButton() const { return back_; }
  QRadioButton* forwardButton() const { return forward_; }
  QMenu* intervalMenu() const { return intervalMenu_; }
  QPushButton* newEventButton() const { return newEvent_; }
  QPushButton* undoButton() const { return undo_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* freeEventButton() const { return freeEvent_; }
  QCheckBox* correctionNutation() const { return cn_; }
  QListWidget* eventList() const { return events_; }
  QLineEdit* eventSearch() const { return search_; }
  QLabel* eventCount() const { return count_; }
  QListWidget* placeList() const { return places_; }
  QListWidget* countryList() const { return countries_; }

  // From this width on the panel's two halves stand side by side.
  static constexpr int kTwoColumnWidth = 640;
  void fitColumns(int width);

 signals:
  // "Actualizar calendario en Ludrix".
  void ludrixCalendarRequested(double moment);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildPanel();
  void buildToolWindow();
  void connectControls();
  double pickedFromControls() const;
  void syncEvents();
  void fillCountries();
  void fillPlaces();
  void run(const std::function<void()>& command);
  void setAnimating(bool on);

  TPendrel& pendrel_;
  TRecordsStore& store_;
  QTimer timer_;
  bool syncing_ = false;
  std::vector<std::int32_t> shownIds_;
  std::vector<std::string> shownTexts_;

  QPushButton* natal_ = nullptr;
  QPushButton* evento_ = nullptr;
  QDateEdit* date_ = nullptr;
  QTimeEdit* time_ = nullptr;
  QRadioButton* scaleLocal_ = nullptr;
  QRadioButton* scaleGmt_ = nullptr;
  QWidget* zoneGroup_ = nullptr;
  QComboBox* zoneSign_ = nullptr;
  QSpinBox* zoneHours_ = nullptr;
  QSpinBox* zoneMinutes_ = nullptr;
  QLabel* labelGMT_ = nullptr;
  QBoxLayout* columns_ = nullptr;  // the two halves of the panel
  QLabel* labelTZ_ = nullptr;
  QLabel* labelZone_ = nullptr;
  QPushButton* hour_[4] = {};
  QPushButton* birth_ = nullptr;
  QPushButton* prev_ = nullptr;
  QPushButton* now_ = nullptr;
  QPushButton* next_ = nullptr;
  QDoubleSpinBox* multiplier_ = nullptr;
  QButtonGroup* units_ = nullptr;
  QToolButton* animate_ = nullptr;
  QToolButton* manual_ = nullptr;
  QRadioButton* back_ = nullptr;
  QRadioButton* forward_ = nullptr;
  QMenu* intervalMenu_ = nullptr;
  QPushButton* newEvent_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* freeEvent_ = nullptr;
  QToolButton* keepVisible_ = nullptr;
  QPushButton* eventsPlaces_ = nullptr;
  QPushButton* ludrix_ = nullptr;
  QCheckBox* cn_ = nullptr;
  QPushButton* lgd_ = nullptr;

  QDockWidget* tool_ = nullptr;
  QTabWidget* toolPages_ = nullptr;
  QListWidget* events_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* toolNewEvent_ = nullptr;
  QPushButton* toolBirth_ = nullptr;
  QLineEdit* countryFilter_ = nullptr;
  QListWidget* countries_ = nullptr;
  QLineEdit* placeFilter_ = nullptr;
  QListWidget* places_ = nullptr;
  QPushButton* elgd_ = nullptr;
  std::int32_t shownCountry_ = -2;
};

}  // namespace morvelt
