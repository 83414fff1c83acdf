#pragma once
// Fenwary: the trend agenda. Loads daily contact files, filters their contacts by year, period,
// transit and natal items and transit angles, and shows after every change the day chart with
// its peaks, the item and angle charts, the information labels and its tool windows (days,
// contacts of the day, trend graph, contact ranges and the agenda CSV).

#include <QRect>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <thread>

#include "text/ArchetypeTexts.h"
#include "timeseries/Fenwary.h"

class QCalendarWidget;
class QChartView;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;

namespace morvelt {

struct TAppState;
class TFenwaryCsvWindow;
class TFenwaryDayContactsWindow;
class TFenwaryDaysWindow;
class TFenwaryRangesWindow;
class TFenwaryTrendGraph;

class TFormFenwary : public QWidget {
  Q_OBJECT
 public:
  using TChooseFiles = std::function<QStringList(const QString& startFolder)>;
  using TDayChosen = std::function<void(std::int32_t day)>;

  TFormFenwary(TAppState& app, const TArchetypeTexts* texts, QWidget* parent = nullptr);
  ~TFormFenwary() override;

  void setChooseFiles(TChooseFiles choose) { chooseFiles_ = std::move(choose); }
  // A click on a day: the events window goes to that day at 12 h.
  void setDayChosen(TDayChosen hook) { dayChosen_ = std::move(hook); }

  void showFromMain(const QRect& anchor = {});
  // Ctrl+F8: only the day chart.
  void setOnlyGraph(bool on);
  bool onlyGraph() const { return onlyGraph_; }
  // The layouts of "Arq." (archetype lists widened) and "Tend." (item and angle charts shown).
  void setArqLayout(bool on);
  void setTendLayout(bool on);
  QPushButton* buttonArq() const { return btnArq_; }
  QPushButton* buttonTends() const { return btnTends_; }
  QWidget* leftPanel() const { return left_; }
  QWidget* itemCharts() const { return itemCharts_; }
  QTabWidget* tabs() const { return tabs_; }

  // "Data": loads files (asked through the chooser) on a worker; returns when done.
  void loadFiles(const QStringList& paths);
  void clearData();    // "Limpiar"
  void rangeSearch();  // "Detallar"
  void chooseDay(std::int32_t day);
  bool loading() const { return loader_.joinable(); }

  const TFenwaryData& data() const { return data_; }
  const TFenwaryAggregates& aggregates() const { return agg_; }
  const TFenwaryFilter& filter() const { return filter_; }
  // Names of the files whose contacts are loaded, in loading order.
  const QStringList& loadedFiles() const { return files_; }
  QListWidget* listYears() const { return years_; }
  QListWidget* listTransit() const { return tra_; }
  QListWidget* listNatal() const { return nat_; }
  QListWidget* listAngles() const { return ang_; }
  QListWidget* listArchTransit() const { return archTra_; }
  QListWidget* listArchNatal() const { return archNat_; }
  QListWidget* listArchAngles() const { return archAng_; }
  // The texts of the fixed archetype file, read at every load; empty when the file is missing.
  const TArchetypeTexts& archetypes() const { return arq_; }
  QPushButton* periodButton(int tag) const;
  QPushButton* groupButton(const QString& list, const QString& caption) const;
  QPushButton* buttonData() const { return btnData_; }
  QPushButton* buttonClean() const { return btnClean_; }
  QSpinBox* spinPeak() const { return peak_; }
  QCheckBox* checkMedia() const { return media_; }
  QLabel* labelSummary() const { return summary_; }
  QLabel* labelData() const { return dataLbl_; }
  QLabel* labelVisible() const { return visibleLbl_; }
  QLabel* labelSum() const { return sumLbl_; }
  QLabel* labelPeaks() const { return peaksLbl_; }
  QLabel* labelMax() const { return maxLbl_; }
  QChartView* dayChart() const { return dayChart_; }
  QChartView* natalChart() const { return natChart_; }
  QChartView* transitChart() const { return traChart_; }
  QChartView* angleChart() const { return angChart_; }
  QCalendarWidget* calendar() const { return calendar_; }
  TFenwaryRangesWindow* rangesWindow() const { return ranges_; }
  TFenwaryCsvWindow* csvWindow() const { return csv_; }
  TFenwaryDaysWindow* daysWindow() const { return days_; }
  TFenwaryDayContactsWindow* dayContactsWindow() const { return dayContacts_; }
  TFenwaryTrendGraph* trendGraph() const { return trend_; }

 signals:
  void loadFinished();

 private:
  void build();
  QWidget* buildTop();
  QWidget* buildPeriods();
  QWidget* buildFilters();
  QWidget* buildCharts();
  QWidget* filterList(const QString& title, const char* name, QListWidget** list,
                      const std::vector<std::string_view>& groups, int columns);
  void groupClicked(QListWidget* list, const std::string& caption);
  void fillLists();
  void yearsChanged();
  void periodChosen(int tag);
  // The calendar turns to the month where the chosen period starts.
  void showPeriodMonth();
  void recompute();
  void readFilter();
  void showCharts();
  void showLabels();
  void finishLoad(std::vector<TContactFileLoad> loads, QStringList names, std::int64_t ms);
  void archSelectionChanged(QListWidget* arch, QListWidget* filter);
  void loadArchetypes();
  void enableControls(bool on);

  TAppState& app_;
  const TArchetypeTexts* texts_;
  TArchetypeTexts arq_;
  TChooseFiles chooseFiles_;
  TDayChosen dayChosen_;
  TFenwaryData data_;
  QStringList files_;
  TFenwaryFilter filter_;
  TFenwaryAggregates agg_;
  TOverallMax overall_;
  std::vector<std::uint16_t> natTokens_;
  std::vector<std::uint16_t> traTokens_;
  int period_ = 1;
  std::int32_t day_ = 0;
  bool busy_ = false;
  bool onlyGraph_ = false;
  QString lastFolder_;
  std::thread loader_;
  std::atomic<bool> stopLoad_{false};

  QPushButton* btnData_ = nullptr;
  QPushButton* btnClean_ = nullptr;
  QPushButton* btnInfo_ = nullptr;
  QLabel* summary_ = nullptr;
  QSpinBox* peak_ = nullptr;
  QCheckBox* media_ = nullptr;
  QPushButton* btnAxis_ = nullptr;
  QPushButton* btnArq_ = nullptr;
  QPushButton* btnTends_ = nullptr;
  QSplitter* split_ = nullptr;
  QListWidget* years_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
  QListWidget* tra_ = nullptr;
  QListWidget* nat_ = nullptr;
  QPushButton* onlyItems_ = nullptr;  // natal "SP"
  // The keys "Detallar" pairs up: the archetype list's selection, else the filter list's.
  std::vector<std::string> detailKeys(const QListWidget* arch, const QListWidget* filter) const;
  QListWidget* ang_ = nullptr;
  QListWidget* archTra_ = nullptr;
  QListWidget* archNat_ = nullptr;
  QListWidget* archAng_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QWidget* left_ = nullptr;
  QWidget* itemCharts_ = nullptr;
  QChartView* dayChart_ = nullptr;
  QChartView* natChart_ = nullptr;
  QChartView* traChart_ = nullptr;
  QChartView* angChart_ = nullptr;
  QLabel* dataLbl_ = nullptr;
  QLabel* visibleLbl_ = nullptr;
  QLabel* sumLbl_ = nullptr;
  QLabel* peaksLbl_ = nullptr;
  QLabel* maxLbl_ = nullptr;
  QLabel* loadLbl_ = nullptr;
  QProgressBar* loadBar_ = nullptr;
  TFenwaryRangesWindow* ranges_ = nullptr;
  TFenwaryCsvWindow* csv_ = nullptr;
  TFenwaryDaysWindow* days_ = nullptr;
  TFenwaryDayContactsWindow* dayContacts_ = nullptr;
  QWidget* trendWindow_ = nullptr;
  TFenwaryTrendGraph* trend_ = nullptr;
};

}  // namespace morvelt
