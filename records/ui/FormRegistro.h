#pragma once
// "Datos registro": creates or edits one person with the birth event and birth place, and
// previews Sun, Moon and Ascendant while the user types.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/DayNumber.h"
#include "core/LugarGeo.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace morvelt {

class IMessages;
class TAtlasSearchPanel;
class TCivilDatePicker;
class TChartCalc;
class TRecordsStore;
struct TAtlasPlace;

class TFormRegistro : public QDialog {
  Q_OBJECT
 public:
  // personId -1 makes a new record.
  TFormRegistro(TRecordsStore& store, IMessages& messages, TChartCalc& calc, std::int32_t personId,
                QWidget* parent = nullptr);

  bool saved() const { return saved_; }
  std::int32_t savedId() const { return savedId_; }

  // The pickers as a day number, in the scale the radio says and the calendar chosen; nothing
  // while the date is incomplete or not a date of that calendar.
  std::optional<double> pickedDayNumber() const;
  void setPicked(double dayNumber);
  TCalendar calendar() const;
  bool pickedIsGmt() const;
  std::int32_t selectedPlace() const { return placeId_; }
  // The zone offset the event takes (hours east) and whether the user typed it.
  double eventZone() const { return eventTz_; }
  bool zoneTyped() const;

 private:
  // Tells the user why a read of the file failed.
  std::function<void(const std::string&)> tell();
  void buildWindow();
  void fill();
  void fillCountries();
  void fillPlaces();
  void selectPlace(std::int32_t id);
  void loadPlace();
  void preview();
  void valuesChanged();
  void onScaleChanged();
  void onPlaceClicked(QListWidgetItem* item);
  void onDeletePlace();
  void onAddPlace();
  void onEditPlace();
  void onCountries();
  void onAtlasPlace(const TAtlasPlace& place);
  void onZoneTyped();
  void onSave();
  // The event's zone from the database for the picked moment and place, unless typed. A skipped
  // or repeated hour is put to the user only with mayAsk (the moment is complete).
  void updateZone(bool mayAsk);
  bool askClock(const std::string& question, bool mayAsk);
  void settleClock();
  void reject() override;
  std::int32_t selectedCountry() const;
  double zone() const { return eventTz_; }

  TRecordsStore& store_;
  IMessages& messages_;
  TChartCalc& calc_;

  std::int32_t personId_ = -1;
  std::int32_t newPersonId_ = -1;
  std::int32_t natalEventId_ = -1;
  std::int32_t newEventId_ = -1;
  std::int32_t placeId_ = -1;
  std::int32_t openedPlaceId_ = -1;
  std::int32_t loadedSexo_ = -1;
  double tz_ = 0.0;
  double eventTz_ = 0.0;  // the offset the event uses: the place's TZ, the database's or typed
  TLugarGeo place_;       // the selected place as stored
  std::string zoneText_;  // what the database said, for the zone label
  std::map<std::string, bool> clockAnswers_;  // questions on skipped or repeated hours, answered
  double lat_ = 0.0;
  double lonWest_ = 0.0;
  bool isNew_ = true;
  bool busy_ = false;
  bool gmtScale_ = false;      // the scale the pickers show now
  bool clockPending_ = false;  // a skipped or repeated hour waits for its question
  bool saved_ = false;
  std::int32_t savedId_ = -1;

  QLineEdit* firstName_ = nullptr;
  QLineEdit* lastName_ = nullptr;
  QButtonGroup* gender_ = nullptr;
  QComboBox* group_ = nullptr;
  TCivilDatePicker* date_ = nullptr;
  QComboBox* era_ = nullptr;
  QComboBox* calendar_ = nullptr;
  QLabel* labelCalendar_ = nullptr;
  QTimeEdit* time_ = nullptr;
  QRadioButton* scaleLocal_ = nullptr;
  QRadioButton* scaleGmt_ = nullptr;
  QLabel* labelTZ_ = nullptr;
  QLabel* labelGMT_ = nullptr;
  QLabel* labelSun_ = nullptr;
  QLabel* labelMoon_ = nullptr;
  QLabel* labelAsc_ = nullptr;
  QLabel* labelPlace_ = nullptr;
  QLabel* labelZone_ = nullptr;
  QCheckBox* zoneManual_ = nullptr;
  QDoubleSpinBox* zoneHours_ = nullptr;
  TAtlasSearchPanel* atlas_ = nullptr;
  QLineEdit* filterCountry_ = nullptr;
  QListWidget* countries_ = nullptr;
  QLabel* countCountries_ = nullptr;
  QPushButton* editCountries_ = nullptr;
  QLineEdit* filterPlace_ = nullptr;
  QListWidget* places_ = nullptr;
  QLabel* countPlaces_ = nullptr;
  QPushButton* deletePlace_ = nullptr;
  QPushButton* addPlace_ = nullptr;
  QPushButton* editPlace_ = nullptr;
  QPushButton* recover_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace morvelt
