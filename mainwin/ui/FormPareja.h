#pragma once
// "Carta compuesta y Davison": two records of the file, the midpoint composite or the Davison
// chart of the pair worked out and shown beside both births, and made Radix 2 on request so that
// every module studies it.

#include <QWidget>
#include <cstdint>

#include "core/DataRegistro.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace morvelt {

class IMessages;
struct TAppState;
class TChartSlots;
class TRecordsStore;

inline constexpr const char* kParejaTitle = "Carta compuesta y Davison";

class TFormPareja : public QWidget {
  Q_OBJECT
 public:
  TFormPareja(TAppState& state, TChartSlots& charts, TRecordsStore& store,
              QWidget* parent = nullptr);
  // The record lists again from the file (the window does it when shown).
  void reloadRecords();
  // "Calcular": the chart of the pair into the table. False with a message when two different
  // records are not chosen.
  bool calculate();
  // "Llevar a Radix 2".
  void toRadix2();

  QComboBox* recordA() const { return a_; }
  QComboBox* recordB() const { return b_; }
  QRadioButton* compositeButton() const { return composite_; }
  QRadioButton* davisonButton() const { return davison_; }
  QTableWidget* table() const { return table_; }
  QLabel* summary() const { return summary_; }
  const TDataRegistro& result() const { return result_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool chosenIds(std::int32_t& a, std::int32_t& b);
  void fillTable();

  TAppState& state_;
  TChartSlots& charts_;
  TRecordsStore& store_;
  IMessages& messages_;
  TDataRegistro first_, second_, result_;
  QComboBox* a_ = nullptr;
  QComboBox* b_ = nullptr;
  QRadioButton* composite_ = nullptr;
  QRadioButton* davison_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* radix2_ = nullptr;
};

}  // namespace morvelt
