#pragma once
// One archetype file (".arq"): an SQLite 3 database with the header table _Info_Data and twelve
// text tables. Every read and write of an archetype file goes through this class, so no other
// unit ever sees SQL.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/Archetype.h"

namespace SQLite {
class Database;
}

namespace morvelt {

enum class TArqOpenStatus {
  kOk,
  kMissing,       // no file at the path
  kSqlite2,       // the old SQLite 2 format: refused, never touched
  kNotArchetype,  // not a database, damaged, or a database without the header table
};

// One row of a text table as stored: its row id (where it is written back to), column 0,
// column 1 and column 2.
struct TArqRow {
  std::int64_t rowid = 0;
  std::int64_t id = 0;
  std::string title;
  std::string text;
};

class TArchetypeFile {
 public:
  TArchetypeFile();
  ~TArchetypeFile();
  TArchetypeFile(const TArchetypeFile&) = delete;
  TArchetypeFile& operator=(const TArchetypeFile&) = delete;

  // Opens path (closing the file open before). A file that cannot be written opens read-only.
  TArqOpenStatus open(const std::string& path);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  bool isReadOnly() const { return readOnly_; }
  const std::string& path() const { return path_; }
  // Why the last operation failed (empty after a success).
  const std::string& lastError() const { return lastError_; }

  // The header row; nothing when the file has none.
  std::optional<TInfoPlantillaArq> info();
  // The file's tables in name order, without the header table.
  std::vector<std::string> tables();
  bool hasTable(const std::string& table);
  // Rows of a table in table order; empty when the table does not exist or has fewer than three
  // columns.
  std::vector<TArqRow> rows(const std::string& table);
  // Column 2 of row `position` (0-based, table order). False when there is no such row or the
  // file refuses the write.
  bool setText(const std::string& table, int position, const std::string& text);

  // The twelve text tables (a missing table gives an empty list).
  TArqTexts readTexts();
  // Rewrites column 2 of every row of the twelve tables from the lists: row n of a table takes
  // the text of entry n of its list (rows beyond the list keep their text). All or nothing.
  bool writeTexts(const TArqTexts& texts);

  // Writes a new archetype file at path (replacing an existing one only once the new file is
  // complete): the header row and the twelve tables, each row with its position as id.
  static bool create(const std::string& path, const TInfoPlantillaArq& info, const TArqTexts& texts,
                     std::string* error = nullptr);
  // Opens, reads the header and closes; nothing when the file is not an archetype file.
  static std::optional<TInfoPlantillaArq> readInfo(const std::string& path);
  // Looks at a file's first bytes only.
  static TArqOpenStatus inspectFile(const std::string& path);
  // The text shown for a failed open.
  static std::string openFailureText(TArqOpenStatus status, const std::string& path);

 private:
  std::unique_ptr<SQLite::Database> db_;
  std::string path_;
  std::string lastError_;
  bool readOnly_ = false;
};

}  // namespace morvelt
