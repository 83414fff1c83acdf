#pragma once
// Ludrix: day-by-day calculations for Radix 1 over a span of dates. "CC" runs the transit
// contact search that writes the daily contact file and the lunar contact search; "CLM" shows
// the month table of the Moon with biorhythms and number cycles. Long runs work on threads of
// their own; this window only shows their progress and results.

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "core/DataAstro.h"
#include "timeseries/DailyContacts.h"
#include "timeseries/Ludrix.h"
#include "timeseries/MonthTable.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextBrowser;

namespace morvelt {

class TFormPreview;
class TFormWait;

struct TAppState;

class TFormLudrix : public QWidget {
  Q_OBJECT
 public:
  // Proposes a file name to save under; returns the chosen path or empty when cancelled.
  using TChooseSave = std::function<QString(const QString& proposed)>;

  TFormLudrix(TAppState& app, QWidget* parent = nullptr);
  ~TFormLudrix() override;

  void setChooseSave(TChooseSave choose) { chooseSave_ = std::move(choose); }

  // F7: shows the window; the first time the month table of the event moment's month is
  // computed.
  void showFromMain();
  // The refresh entry of the main window's module order.
  void refreshFromMain();
  bool everShown() const { return everShown_; }

  // Buttons of the two modes.
  void runTransitContacts();  // "Trán."
  void runLunarContacts();    // "Lun."
  void runMonthTable();       // "CLM"
  void stop();                // "Parar"
  bool running() const { return worker_.joinable(); }
  // Waits for a run to end (tests and shutdown).
  void waitForRun();

  TLudrixState& state() { return state_; }
  QString reportText() const;
  // "Imprimir": the report shown through the preview window (output kind 1 for the month
  // tables, 7 for the contact reports). preparePrint fills the preview without showing it;
  // false when there is no report.
  void printReport();
  bool preparePrint();
  int printKind() const { return printKind_; }
  TFormPreview* preview() const { return preview_; }
  QString statusText() const;
  QListWidget* listNatal() const { return natal_; }
  QListWidget* listTransit() const { return transit_; }
  QListWidget* listAspects() const { return aspects_; }
  QPushButton* buttonTransit() const { return btnTran_; }
  QPushButton* buttonLunar() const { return btnLun_; }
  QPushButton* buttonStop() const { return btnStop_; }
  QPushButton* buttonMonth() const { return btnClm_; }
  QPushButton* buttonDay() const { return btnDay_; }
  // The wait window shown while a run works.
  TFormWait* waitWindow() const { return waitWindow_; }
  QComboBox* comboKind() const { return kind_; }
  QComboBox* comboHour() const { return hour_; }
  QDateEdit* dateFirst() const { return first_; }
  QDateEdit* dateLast() const { return last_; }
  QCheckBox* checkNatalAspects() const { return onlyNatal_; }
  QCheckBox* checkHide() const { return hide_; }
  QPushButton* groupButton(const QString& list, const QString& caption) const;
  const TDailyContactsResult& lastResult() const { return result_; }

 signals:
  // A run ended (after its report was shown).
  void runFinished();

 private:
  // "Archivo ... creado!" with the time taken, or why the file could not be written.
  void tellFileWritten(const QString& path, bool written, const QString& error,
                       const std::string& elapsed);
  void build();
  QWidget* buildLists();
  QWidget* buildOptions();
  void fillLists();
  void readLists();
  void readOptions();
  void showLists();
  void setRunning(bool on, const QString& caption);
  void startWorker(std::function<void()> work);
  void progress(std::int64_t done, std::int64_t total, const QString& text);
  void finishTransit(const TDailyContactsResult& result, const QString& path, bool written,
                     const QString& error, std::int64_t ms);
  void finishLunar(std::int64_t lines, const QString& path, bool written, const QString& error,
                   std::int64_t ms, bool stopped);
  void finishMonths(const std::vector<TMonthTable>& tables, std::int64_t ms);
  void showDayDetails();
  QString savePath(const QString& proposed);
  QString recordName() const;
  std::int64_t eventDay() const;

  TAppState& app_;
  TLudrixState state_;
  TChooseSave chooseSave_;
  TDataAstro natalCopy_;
  std::unique_ptr<TPlaceClock> clock_;  // the event place's clock by date, opened when first used
  std::thread worker_;
  std::atomic<bool> stop_{false};
  TDailyContactsResult result_;
  bool busy_ = false;
  bool everShown_ = false;

  QListWidget* natal_ = nullptr;
  QListWidget* transit_ = nullptr;
  QListWidget* aspects_ = nullptr;
  QWidget* lists_ = nullptr;
  QDateEdit* first_ = nullptr;
  QDateEdit* last_ = nullptr;
  QComboBox* hour_ = nullptr;
  QComboBox* kind_ = nullptr;
  QCheckBox* onlyNatal_ = nullptr;
  QCheckBox* showEmpty_ = nullptr;
  QCheckBox* hide_ = nullptr;
  QCheckBox* adjust_ = nullptr;
  QCheckBox* numbers_ = nullptr;
  QSpinBox* pseudoBase_ = nullptr;
  QPushButton* btnClmMode_ = nullptr;
  QPushButton* btnCcMode_ = nullptr;
  QPushButton* btnTran_ = nullptr;
  QPushButton* btnLun_ = nullptr;
  QPushButton* btnStop_ = nullptr;
  QPushButton* btnClm_ = nullptr;
  QPushButton* btnDay_ = nullptr;
  QWidget* ccPanel_ = nullptr;
  QWidget* clmPanel_ = nullptr;
  TFormWait* waitWindow_ = nullptr;
  QLabel* status_ = nullptr;
  QTextBrowser* report_ = nullptr;
  QPushButton* print_ = nullptr;
  TFormPreview* preview_ = nullptr;
  int printKind_ = 1;  // kPrintLudrixMes
};

}  // namespace morvelt
