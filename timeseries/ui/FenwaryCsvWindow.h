#pragma once
// Tool window "Data CSV": the range CSV of the last range search and the transit agenda made
// from it for a period and a speed class, saved under its generated name.

#include <QWidget>
#include <functional>

#include "timeseries/TransitAgenda.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace morvelt {

class IMessages;

class TFenwaryCsvWindow : public QWidget {
  Q_OBJECT
 public:
  // The calendar's day and the first and last day of the loaded data.
  using TSpan =
      std::function<void(std::int64_t& reference, std::int64_t& first, std::int64_t& last)>;
  using TChooseSave = std::function<QString(const QString& proposed)>;

  TFenwaryCsvWindow(IMessages& messages, TSpan span, QWidget* parent = nullptr);

  void setChooseSave(TChooseSave choose) { chooseSave_ = std::move(choose); }
  void setStartFolder(const QString& folder) { folder_ = folder; }
  void setRangeCsv(const QStringList& lines);
  // "CSV >>": the agenda from the range CSV memo.
  void generate();
  // "Crear [ ].csv".
  void exportAgenda();
  // "Crear .ics": the agenda's contacts as calendar events (UTC, from their first day).
  void exportCalendar();
  QPushButton* buttonCalendar() const { return ics_; }
  const QString& fileName() const { return fileName_; }

  QPushButton* buttonGenerate() const { return gen_; }
  QPushButton* buttonExport() const { return export_; }
  QComboBox* comboTransit() const { return transit_; }
  QComboBox* comboReport() const { return report_; }
  QPlainTextEdit* memoInfo() const { return info_; }
  QPlainTextEdit* memoCsv() const { return csv_; }
  QPlainTextEdit* memoResults() const { return results_; }

 private:
  IMessages& messages_;
  TSpan span_;
  TChooseSave chooseSave_;
  QString folder_;
  QString fileName_;
  QPushButton* gen_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* ics_ = nullptr;
  std::vector<TAgendaEntry> entries_;
  QComboBox* transit_ = nullptr;
  QComboBox* report_ = nullptr;
  QPlainTextEdit* info_ = nullptr;
  QPlainTextEdit* csv_ = nullptr;
  QPlainTextEdit* results_ = nullptr;
};

}  // namespace morvelt
