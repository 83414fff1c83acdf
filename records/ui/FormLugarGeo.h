#pragma once
// "Lugar Geográfico": adds or edits one place: its name, country, zone offset and coordinates.
// Degrees, minutes and seconds and the decimal value of each coordinate are kept in step.

#include <QDialog>
#include <cstdint>
#include <vector>

#include "records/RecordsStore.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace morvelt {

class IMessages;

class TFormLugarGeo : public QDialog {
  Q_OBJECT
 public:
  enum class TMode { kAdd, kEdit };

  // In add mode placeId is ignored and countryId (when above 0) is preselected.
  TFormLugarGeo(TRecordsStore& store, IMessages& messages, TMode mode, std::int32_t placeId,
                std::int32_t countryId = -1, QWidget* parent = nullptr);

  bool saved() const { return saved_; }
  std::int32_t savedId() const { return savedId_; }

  // The values as they would be stored: zone hours east positive, latitude north positive,
  // longitude west positive.
  double zone() const;
  double latitude() const;
  double longitudeEast() const;

 private:
  struct TCoordinate {
    QSpinBox* degrees = nullptr;
    QSpinBox* minutes = nullptr;
    QSpinBox* seconds = nullptr;
    QRadioButton* positive = nullptr;
    QRadioButton* negative = nullptr;
    QLineEdit* decimal = nullptr;
    QLabel* info = nullptr;
    int limit = 90;
  };

  QWidget* makeCoordinate(TCoordinate& c, const QString& title, const QString& prefix,
                          const QString& positive, const QString& negative, int limit);
  void fillCountries(std::int32_t selectId);
  void fillPlaces();
  void load(std::int32_t placeId);
  void setCoordinate(TCoordinate& c, double value);
  double coordinateValue(const TCoordinate& c) const;
  void onDmsChanged(TCoordinate& c);
  void onDecimalEdited(TCoordinate& c);
  void onZoneMinutes(int minutes);
  void updateInfo();
  void checkDuplicate();
  std::int32_t selectedCountry() const;
  void onSave();

  TRecordsStore& store_;
  IMessages& messages_;
  TMode mode_;
  std::int32_t placeId_ = -1;
  bool busy_ = false;
  bool saved_ = false;
  std::int32_t savedId_ = -1;
  std::vector<TLugarItem> places_;

  QLineEdit* name_ = nullptr;
  QRadioButton* zoneMinus_ = nullptr;
  QRadioButton* zonePlus_ = nullptr;
  QSpinBox* zoneHours_ = nullptr;
  QSpinBox* zoneMinutes_ = nullptr;
  TCoordinate lat_;
  TCoordinate lon_;
  QListWidget* countries_ = nullptr;
  QListWidget* placeList_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace morvelt
