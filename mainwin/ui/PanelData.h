#pragma once
// Page "Data" of the main window: the records file, the filter, the record grid and the record
// commands. Everything it shows comes from TRecordList; the widgets only forward the user's
// commands to it and draw its rows.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/ChartCalc.h"
#include "mainwin/RecordList.h"
#include "records/RecordsStore.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace morvelt {

struct TAppState;
class TFormProfileLists;
class TRecordGridModel;

class TPanelData : public QWidget {
  Q_OBJECT
 public:
  // What a file dialog is asked for.
  enum class TFileAsk { kOpen, kNew, kCopy };
  // Returns the chosen path, or an empty text when the user cancelled.
  using TFileChooser =
      std::function<QString(TFileAsk ask, const QString& folder, const QString& proposedName)>;

  explicit TPanelData(TAppState& state, QWidget* parent = nullptr);
  ~TPanelData() override;

  // Opens the records file the settings name (FileZKD): at start-up with the light reset.
  void openDataFile(TResetKind reset);

  TRecordList& recordList() { return list_; }
  TRecordsStore& store() { return store_; }
  TChartCalc& calc() { return calc_; }
  QLabel* labelFile() const { return labelFile_; }
  QTableView* grid() const { return grid_; }
  TFormProfileLists* profileWindow() const { return profiles_; }
  TAppState& state() { return state_; }
  // "Oc.Nomb.": names are hidden in the grid and records load anonymously.
  bool namesHidden() const;

  // Tests and other front ends answer the file dialogs themselves.
  void setFileChooser(TFileChooser chooser) { chooser_ = std::move(chooser); }

  // Commands, as the buttons run them.
  void openFileCommand();  // "Abrir"
  void newFileCommand();   // "Nuevo"
  void copyFileCommand();  // "Copiar"
  void createRecord();     // "Crear"
  void editRecord();       // "Editar"
  void deleteRecords();    // "Eliminar"
  void assignGroup(int group);

  // The grid follows the profile lists window ("Ver Listas" released: the loaded list shows).
  void setProfileView(bool showLoadedList);
  // Redraws the grid and the information line from the list.
  void refreshGrid();
  // A record went into a chart slot: "Eliminar" waits until a row is chosen again, so a record
  // just loaded is not deleted by a stray click.
  void recordLoaded();

 signals:
  // Double click or Enter on grid row `row`: its record goes into the current chart slot.
  void recordActivated(int row);
  // After "Abrir", "Nuevo" and "Copiar": the chart of the moment goes into the current slot,
  // as "LR" does.
  void nowRequested();
  // A record was saved by the record window; the charts reload it when it is loaded.
  void recordSaved(std::int32_t id);
  // After "Eliminar": the chart slots let go of the deleted records.
  void recordsDeleted();
  // Another records file is open (or none): slots, lists and selection start anew.
  void dataFileOpened(bool open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void connectControls();
  void syncFilterControls();
  void updateEnabling();
  void updatePanels();
  void updateNotice();
  void runQuery();
  void onRowSelected();
  void activateCurrentRow();
  void showGroupMenu(const QPoint& pos);
  void afterFileCommand(const QString& path);
  QString askFile(TFileAsk ask, const QString& proposed);
  QString currentFolder() const;

  TAppState& state_;
  TRecordsStore store_;
  TChartCalc calc_;
  TRecordList list_;
  TFileChooser chooser_;
  bool syncing_ = false;
  bool justLoaded_ = false;

  QWidget* panelFile_ = nullptr;
  QWidget* panelFilter_ = nullptr;
  QWidget* panelDataReg_ = nullptr;
  QWidget* panelNotice_ = nullptr;
  QLabel* labelFile_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* copy_ = nullptr;
  QLineEdit* firstName_ = nullptr;
  QLineEdit* lastName_ = nullptr;
  QComboBox* groups_[kGroupPickerCount] = {};
  QCheckBox* groupNot_ = nullptr;
  QButtonGroup* sex_ = nullptr;
  QCheckBox* hideNames_ = nullptr;
  QCheckBox* all_ = nullptr;
  QPushButton* search_ = nullptr;
  QPushButton* showAll_ = nullptr;
  QPushButton* clearSearch_ = nullptr;
  QPushButton* selectAll_ = nullptr;
  QPushButton* selectNone_ = nullptr;
  QToolButton* selected_ = nullptr;
  QCheckBox* viewGroup_ = nullptr;
  QToolButton* profileButton_ = nullptr;
  QLabel* info_ = nullptr;
  QTableView* grid_ = nullptr;
  TRecordGridModel* model_ = nullptr;
  QMenu* groupMenu_ = nullptr;
  QPushButton* create_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
  QLabel* notice_ = nullptr;
  QPushButton* noticeClose_ = nullptr;
  TFormProfileLists* profiles_ = nullptr;
};

}  // namespace morvelt
