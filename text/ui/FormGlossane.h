#pragma once
// Glossane: browse the archetype files of the archetype folder, see their header and permissions,
// edit single texts, and move all texts of a file out to a text file and back in.

#include <QWidget>
#include <functional>

#include "text/Glossane.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace morvelt {

class IMessages;
struct TFolders;
struct TSettings;

class TFormGlossane : public QWidget {
  Q_OBJECT
 public:
  // Chooses the file to import, starting in a folder; empty when the user cancels.
  using TChooseFile = std::function<QString(const QString& startFolder)>;

  TFormGlossane(TDM_Terms& terms, const TSettings& settings, const TFolders& folders,
                IMessages& messages, QWidget* parent = nullptr);

  // "%s. %s, %s [ -seleccione archivo ARQ- ]" until a file is opened, then its file name.
  QString titleText() const;
  // Scans the folder again and shows the class picker with nothing chosen.
  void rescan();
  void setChooseFile(TChooseFile choose) { chooseFile_ = std::move(choose); }
  // Where "Export CSV" writes: "Plantilla.txt" in the documents folder.
  QString exportPath() const;

  TGlossane& logic() { return logic_; }
  QRadioButton* radioClass(int clase) const { return clase == 0 ? rbMaster_ : rbClass1_; }
  QListWidget* listFiles() const { return lbFiles_; }
  QListWidget* listTables() const { return lbTables_; }
  QListWidget* listRows() const { return lbRows_; }
  QPlainTextEdit* editor() const { return editor_; }
  QPlainTextEdit* familyView() const { return family_; }
  QPushButton* buttonSave() const { return save_; }
  QPushButton* buttonImport() const { return import_; }
  QPushButton* buttonUndoImport() const { return undoImport_; }
  QPushButton* buttonExport() const { return export_; }
  QLabel* labelNombre() const { return nombre_; }
  QLabel* labelAutor() const { return autor_; }
  QLabel* labelArchivo() const { return archivo_; }
  QLabel* labelVersion() const { return version_; }
  QLabel* labelUrl() const { return url_; }
  QLabel* labelStatus() const { return status_; }

 private:
  void classChosen(int clase);
  void fileChosen(int row);
  void tableChosen(int row);
  void rowChosen(int row);
  void editorChanged();
  void saveClicked();
  void exportClicked();
  void importClicked();
  void undoImportClicked();
  void showHeader();
  void showTables();
  void showRows();
  void updateSave();
  // Before another entry, table, file or class replaces an edited text: the user saves it,
  // discards it or stays (false) where he was.
  bool settleEdit();
  void showCurrentChoice();

  TDM_Terms& terms_;
  const TSettings& settings_;
  const TFolders& folders_;
  IMessages& messages_;
  TGlossane logic_;
  TChooseFile chooseFile_;
  bool busy_ = false;
  int fileRow_ = -1;  // the files list's row of the open file

  QButtonGroup* classGroup_ = nullptr;
  QRadioButton* rbMaster_ = nullptr;
  QRadioButton* rbClass1_ = nullptr;
  QListWidget* lbFiles_ = nullptr;
  QListWidget* lbTables_ = nullptr;
  QListWidget* lbRows_ = nullptr;
  QPlainTextEdit* editor_ = nullptr;
  QPlainTextEdit* family_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* import_ = nullptr;
  QPushButton* undoImport_ = nullptr;
  QPushButton* export_ = nullptr;
  QLabel* nombre_ = nullptr;
  QLabel* autor_ = nullptr;
  QLabel* archivo_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* url_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace morvelt
