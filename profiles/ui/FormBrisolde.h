#pragma once
// Brisolde, the list-profiles window: the affinity of a main record with every record of a
// profile list, their synastry (or each record's natal aspects) with the "Búsqueda" tool window,
// and the sign tendencies of the list with an optional control group.

#include <QMainWindow>
#include <functional>

#include "profiles/Brisolde.h"

class QAbstractButton;
class QCheckBox;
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
class TTextTableModel;

inline constexpr const char* kBrisoldeTitle = "Brisolde";

struct TBrisoldeHooks {
  // A double click on a grid row: that record goes into the main window's current slot.
  std::function<void(std::int32_t id)> loadRecord;
  // "Oc.Nomb." of the main window.
  std::function<bool()> namesHidden;
};

class TFormBrisolde : public QMainWindow {
  Q_OBJECT
 public:
  enum TPage : int { kPageAffinity = 0, kPageSynastry = 1, kPageTendencies = 2 };

  TFormBrisolde(TAppState& app, TBrisoldeHooks hooks = {}, QWidget* parent = nullptr);
  ~TFormBrisolde() override;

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
  // "Grupo de control" of the tendency page.
  void buildControlGroup();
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
  QTableWidget* sgTendencias_ = nullptr;
  TFormBusqueda* busqueda_ = nullptr;
};

}  // namespace morvelt
