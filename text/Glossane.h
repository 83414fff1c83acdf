#pragma once
// What the Glossane window does, without the window: pick a class, open one of its files, walk
// its tables and rows, edit a text under the file's permissions, and move all texts out to a
// text file and back in.

#include <string>
#include <vector>

#include "core/Latin1.h"
#include "text/ArchetypeFile.h"
#include "text/DMTerms.h"

namespace morvelt {

inline constexpr const char* kGlossaneModuleName = "Glossane";
inline constexpr int kArqEditorMaxLength = 500;
// Beside an archetype file: its texts as they were before the last "Cargar Txt".
inline constexpr const char* kArqImportBackupSuffix = ".antes_de_cargar.txt";

class TGlossane {
 public:
  TGlossane(TDM_Terms& terms, std::string user) : terms_(terms), user_(std::move(user)) {}
  TGlossane(const TGlossane&) = delete;
  TGlossane& operator=(const TGlossane&) = delete;

  const std::string& user() const { return user_; }
  void setUser(std::string user) { user_ = std::move(user); }

  // Scans the folder again; the class choice and the open file are dropped.
  void rescan();

  // Class picker: -1 none chosen, 0 "Plantillas maestras", 1 "Clase 1".
  int clase() const { return clase_; }
  void chooseClass(int clase);
  // Files of the chosen class, as positions in the data module's header list.
  const std::vector<int>& classFiles() const { return classFiles_; }
  const TInfoPlantillaArq& header(int listPosition) const;

  // Opens the file at a position of the class list: its tables listed, the first table and its
  // first row chosen. False (the reason in lastError) when it cannot be opened.
  bool openFile(int listPosition);
  bool isOpen() const { return open_; }
  const TInfoPlantillaArq& info() const { return info_; }
  // File name (without folder) of the open file.
  std::string fileName() const;
  std::string statusText() const;
  const std::string& lastError() const { return lastError_; }

  const std::vector<std::string>& tables() const { return tables_; }
  int table() const { return table_; }
  std::string tableName() const;
  void chooseTable(int index);
  // Column 1 of every row of the chosen table.
  std::vector<std::string> rowTitles() const;
  int row() const { return row_; }
  void chooseRow(int position);
  // Column 2 of the chosen row.
  std::string rowText() const;

  bool editAllowed() const;
  bool saveEnabled(const std::string& editorText) const;
  // Stores the cleaned editor text into the chosen row. False when saving is not allowed or the
  // write failed.
  bool save(const std::string& editorText);

  // The same row in the three tables of the chosen table's family.
  std::string familyView() const;

  // "Export CSV": every text of the open file into target.
  bool exportTo(const std::string& target);
  // "Cargar Txt" in two steps, so the window can ask in between: prepareImport reads source
  // and works out what would change (false with lastError when nothing would: the reason is
  // named); importQuestion says it; applyImport first keeps the current texts beside the file
  // (importBackupPath) and then writes the new ones (only where the file may be edited).
  bool prepareImport(const std::string& source);
  std::string importQuestion() const;
  bool applyImport();
  // Both steps without asking.
  bool importFrom(const std::string& source);
  int lastImportCount() const { return importCount_; }
  // "Deshacer carga": the texts kept by the last import go back into the file.
  bool canUndoImport() const;
  bool undoImport();
  std::string importBackupPath() const;

 private:
  void loadRows();
  void textsChanged();

  struct TImportPlan {
    bool ready = false;
    std::string source;
    int count = 0;
    TTextEncoding encoding = TTextEncoding::kAscii;
    std::vector<std::string> errors;
    TArqTexts texts;
  };

  TDM_Terms& terms_;
  std::string user_;
  int clase_ = -1;
  std::vector<int> classFiles_;
  bool open_ = false;
  TInfoPlantillaArq info_;
  std::vector<std::string> tables_;
  int table_ = -1;
  std::vector<TArqRow> rows_;
  int row_ = -1;
  std::string lastError_;
  int importCount_ = 0;
  TImportPlan plan_;
};

}  // namespace morvelt
