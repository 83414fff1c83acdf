#pragma once
// "Revoluciones solares y lunares": the moment the Sun (the Moon) comes back to its place in a
// record's birth, for a chosen year (month), at the birth place or at a place of the atlas (a
// relocated return); a return becomes Radix 2 so that every module studies it.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/DataRegistro.h"
#include "records/Atlas.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace morvelt {

struct TAppState;
class TAtlasSearchPanel;
class TChartSlots;
class TRecordsStore;

inline constexpr const char* kRevolucionesTitle = "Revoluciones solares y lunares";

class TFormRevoluciones : public QWidget {
  Q_OBJECT
 public:
  TFormRevoluciones(TAppState& state, TChartSlots& charts, TRecordsStore& store, int currentYear,
                    QWidget* parent = nullptr);
  void reloadRecords();
  // "Buscar": the returns of the year (month) chosen. False with a message when they cannot be
  // found (no record, no birth, a refused calculation).
  bool search();
  // The return of a row becomes Radix 2 (double click, "Llevar a Radix 2").
  void toRadix2(int row);
  // A place of the atlas for the return (the atlas panel's choice).
  void setAtlasPlace(const TAtlasPlace& place);

  QComboBox* record() const { return record_; }
  QComboBox* body() const { return body_; }
  QSpinBox* year() const { return year_; }
  QComboBox* month() const { return month_; }
  QRadioButton* birthPlace() const { return birthPlace_; }
  QRadioButton* otherPlace() const { return otherPlace_; }
  TAtlasSearchPanel* atlasPanel() const { return atlas_; }
  QTableWidget* table() const { return table_; }
  const std::vector<double>& moments() const { return moments_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TLugarGeo placeAt(double jdUt);
  void bodyChanged();

  TAppState& state_;
  TChartSlots& charts_;
  TRecordsStore& store_;
  TDataRegistro natal_;
  std::vector<double> moments_;
  std::optional<TAtlasPlace> place_;
  QComboBox* record_ = nullptr;
  QComboBox* body_ = nullptr;
  QSpinBox* year_ = nullptr;
  QComboBox* month_ = nullptr;
  QRadioButton* birthPlace_ = nullptr;
  QRadioButton* otherPlace_ = nullptr;
  QLabel* placeLabel_ = nullptr;
  TAtlasSearchPanel* atlas_ = nullptr;
  QTableWidget* table_ = nullptr;
};

}  // namespace morvelt
