#pragma once
// "Detalles Aspectos": the aspects of Rx1, of Rx2 and between both charts, one page each, sorted
// and with the columns the user switches on; in grey mode a click on lines marks those aspects on
// the wheel.

#include <QWidget>
#include <array>

#include "analysis/AspectLists.h"
#include "analysis/ui/AspectToolHost.h"
#include "analysis/ui/CsvSave.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace morvelt {

struct TAppState;
struct TKestraneState;

class TFormDetallesAspectos : public QWidget {
  Q_OBJECT
 public:
  TFormDetallesAspectos(TAppState& app, TKestraneState& state, TAspectToolHost host,
                        QWidget* parent = nullptr);

  // Every page built again from the charts, the filters and the list options.
  void refresh();
  const TAspectPageList& page(int p) const { return pages_[p]; }

  QTabWidget* pages() const { return tabs_; }
  QListWidget* pageList(int p) const { return lists_[p]; }
  QLabel* summary(int p) const { return summaries_[p]; }
  QComboBox* criterionBox() const { return criterion_; }
  QRadioButton* directionButton(bool descending) const { return descending ? desc_ : asc_; }
  // 0 "Fuerza", 1 "RF", 2 "Orb.", 3 "P.Plant.", 4 "P. pond."
  QCheckBox* columnBox(int column) const { return columns_[column]; }
  // "CSV" (the page shown) and each page's "CSV Data".
  QPushButton* csvButton() const { return csv_; }
  QPushButton* csvDataButton(int p) const { return csvData_[p]; }
  void setCsvChooser(TCsvPathChooser chooser) { chooser_ = std::move(chooser); }

 private:
  void optionsChanged();
  void linesClicked(int page);
  void exportList();
  void exportInventory(int page);
  TAspectListOptions listOptions() const;

  TAppState& app_;
  TKestraneState& state_;
  TAspectToolHost host_;
  int busy_ = 0;
  std::array<TAspectPageList, kAspectPageCount> pages_;
  QTabWidget* tabs_ = nullptr;
  std::array<QListWidget*, kAspectPageCount> lists_{};
  std::array<QLabel*, kAspectPageCount> summaries_{};
  QComboBox* criterion_ = nullptr;
  QRadioButton* desc_ = nullptr;
  QRadioButton* asc_ = nullptr;
  std::array<QCheckBox*, 5> columns_{};
  QPushButton* csv_ = nullptr;
  std::array<QPushButton*, kAspectPageCount> csvData_{};
  TCsvPathChooser chooser_;
};

}  // namespace morvelt
