#pragma once
// Brisolde, the list-profiles window: the affinity of a main record with every record of a
// profile list, their synastry (or each record's natal aspects) with the "Búsqueda" tool window,
// and the sign tendencies of the list with an optional control group.

#include <QMainWindow>
#include <atomic>
#include <functional>
#include <thread>

#include "profiles/Brisolde.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;

namespace morvelt {

struct TAppState;
class TFormBusqueda;
class TFormWait;
class TTextTableModel;

// A calculated list the control group may take as its reference population.
struct TReferenceList {
  std::string name;
  std::vector<const TDataRegistro*> records;
};

inline constexpr const char* kBrisoldeTitle = "Brisolde";

struct TBrisoldeHooks {
  // A double click on a grid row: that record goes into the main window's current slot.
  std::function<void(std::int32_t id)> loadRecord;
  // "Oc.Nomb." of the main window.
  std::function<bool()> namesHidden;
  // The main window's calculated profile lists, offered as reference populations.
  std::function<std::vector<TReferenceList>()> referenceLists;
  // Where to save an export (a proposed path in, the chosen one out; empty: cancelled). Without
  // it a file dialog asks.
  std::function<QString(const QString& proposed)> chooseSaveFile;
};

class TFormBrisolde : public QMainWindow {
  Q_OBJECT
 public:
  enum TPage : int { kPageAffinity = 0, kPageSynastry = 1, kPageTendencies = 2 };

  TFormBrisolde(TAppState& app, TBrisoldeHooks hooks = {}, QWidget* parent = nullptr);
  ~TFormBrisolde() override;
  enum TTable : int { kTableSigns = 0, kTableHouses = 1, kTableSectors = 2 };

  // The main window's "Cargar": the records of a calculated list (owned by the main window).
  void loadList(const std::string& name, const std::vector<const TDataRegistro*>& records);
  // The loaded list was deleted.
  void clearList();
  void renameList(const std::string& name);
  // After every chart calculation: unless fixed, the natal subject becomes the main record;
  // when it changed and a list is loaded while the window shows, the synastry is calculated
  // again.
  void refreshAfterRecalc();
  // Ctrl+F5 and the module button: the views prepared, the original size with "Tam.orig.".
  void showFromMain();
  // "Calcular" of the synastry page; false when nothing ran or it was stopped.
  bool calculate();
  void search();
  // "Grupo de control" of the tendency page: runs on a thread of its own behind the wait window;
  // the tables fill when it ends.
  void buildControlGroup();
  bool controlRunning() const { return controlWorker_.joinable(); }
  // Asks the run to stop and waits for it (the window keeps drawing meanwhile).
  void stopControlGroup();
  // Keeps the interface going until the run has ended (tests, closing).
  void waitForControlGroup();
  // "Exportar CSV" and "Informe"; false when nothing was written.
  bool exportCsv();
  bool saveReport();
  std::string reportText() const;
  // The default place and size, remembered at creation.
  QRect defaultGeometry() const { return defaultGeometry_; }
  // Worker threads of the long loops (0: every core).
  void setThreads(int threads) { threads_ = threads; }
  // Left edge and width follow the main window: it starts 10 pixels inside its right edge.
  void placeBeside(int mainWindowWidth);

  TBrisolde& model() { return model_; }
  TFormBusqueda* searchWindow() const { return busqueda_; }
  QTabWidget* pages() const { return pages_; }
  QTableWidget* affinityGrid() const { return sgAffinity_; }
  QTableWidget* tallyGrid() const { return sgTendAspects_; }
  QTableView* contactGrid() const { return sgSinastria_; }
  QTableWidget* tendencyGrid() const { return sgTendencias_; }
  QLabel* listLabel() const { return labelList_; }
  QLabel* mainLabel() const { return labelMain_; }
  QAbstractButton* affinityModeButton(int mode) const;
  QToolButton* searchToggle() const { return buscar_; }
  QCheckBox* filterSelectedBox() const { return cbFilterSelected_; }
  QCheckBox* weightedBox() const { return cbWeighted_; }
  QRadioButton* discreteButton() const { return rbDiscrete_; }
  QRadioButton* normalButton() const { return rbNormal_; }
  QPushButton* controlButton() const { return controlButton_; }
  QSpinBox* controlSets() const { return controlSets_; }
  QComboBox* tableChoice() const { return cbTable_; }
  QComboBox* referenceChoice() const { return cbReference_; }
  QPushButton* exportButton() const { return exportButton_; }
  QPushButton* reportButton() const { return reportButton_; }
  TFormWait* controlWaitWindow() const { return controlWait_; }
  // Fills the reference choice from the main window's lists.
  void refreshReferences();
  QCheckBox* restoreBox() const { return cbFormRestore_; }

 private:
  QWidget* buildAffinityPage();
  QWidget* buildSynastryPage();
  QWidget* buildTendencyPage();
  void wireSearchWindow();
  void updateSearchWindowVisibility();
  void resetSynastry();
  void mainRecordChanged();

  void fillAffinity();
  void fillTallies();
  void fillContacts();
  void fillTendencies();
  void fillFactorTable(TFactorTable table);
  void finishControlGroup(TControlGroup group);
  void referenceChosen(int index);
  QString saveTarget(const QString& proposed, const QString& filter);
  void loadRecordAt(int position);
  bool namesHidden() const { return hooks_.namesHidden && hooks_.namesHidden(); }

  TAppState& app_;
  TBrisoldeHooks hooks_;
  TBrisolde model_;
  QRect defaultGeometry_;
  int threads_ = 0;
  bool busy_ = false;

  QLabel* labelList_ = nullptr;
  QLabel* labelMain_ = nullptr;
  QCheckBox* cbFormRestore_ = nullptr;
  QTabWidget* pages_ = nullptr;
  std::array<QToolButton*, 3> affinityModes_{};
  QTableWidget* sgAffinity_ = nullptr;
  QToolButton* buscar_ = nullptr;
  QCheckBox* cbFilterSelected_ = nullptr;
  QCheckBox* cbWeighted_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTableWidget* sgTendAspects_ = nullptr;
  QTableView* sgSinastria_ = nullptr;
  TTextTableModel* contacts_ = nullptr;
  std::vector<TContact> contactRows_;
  QRadioButton* rbDiscrete_ = nullptr;
  QRadioButton* rbNormal_ = nullptr;
  QPushButton* controlButton_ = nullptr;
  QSpinBox* controlSets_ = nullptr;
  QCheckBox* cbShowControl_ = nullptr;
  QLabel* controlInfo_ = nullptr;
  QComboBox* cbTable_ = nullptr;
  QComboBox* cbReference_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QPushButton* reportButton_ = nullptr;
  TFormWait* controlWait_ = nullptr;
  std::vector<TReferenceList> references_;
  std::thread controlWorker_;
  std::atomic<bool> controlStop_{false};
  QTableWidget* sgTendencias_ = nullptr;
  TFormBusqueda* busqueda_ = nullptr;
};

}  // namespace morvelt
