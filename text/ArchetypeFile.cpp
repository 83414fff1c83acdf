/*
 * Wraps one SQLite 3 archetype database. open keeps the connection only after the file's first
 * bytes and its header table have been checked. Every reading or writing member returns empty or
 * false while no database is open. Reads turn each text column into UTF-8. Text writes address
 * rows by the rowid that rows() captured, so a position always means an index in rows() order.
 * SQLite failures in members are caught and recorded in lastError_; the static create reports
 * through its error argument instead.
 */
#include "text/ArchetypeFile.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/Latin1.h"
#include "text/ArchetypeSql.h"

namespace morvelt {

namespace sql = archetype_sql;
namespace fs = std::filesystem;

namespace {

// inspectFile compares these against the first bytes of the file; at most 40 bytes are read, which
// covers both prefixes.
constexpr const char kSqlite2Header[] = "** This file contains an SQLite 2";
constexpr const char kSqlite3Header[] = "SQLite format 3";

// Files written by older tools may hold Latin-1 texts; the program works in UTF-8.
std::string textOf(const SQLite::Column& c) {
  // A NULL column reads as an empty string. Text that is not valid UTF-8 is taken as Latin-1 and
  // converted.
  if (c.isNull()) return {};
  std::string s = c.getString();
  return isValidUtf8(s) ? s : latin1ToUtf8(s);
}

std::string tempPathBeside(const std::string& target) {
  std::random_device rd;
  for (int attempt = 0; attempt < 20; ++attempt) {
    // The candidate is target plus ".tmp" and a random number below 1000000. After 20 names that
    // already exist, it gives up with an empty string, which create reports as a failure.
    const std::string candidate = target + ".tmp" + std::to_string(rd() % 1000000);
    if (!fs::exists(candidate)) return candidate;
  }
  return {};
}

}  // namespace

TArchetypeFile::TArchetypeFile() = default;
TArchetypeFile::~TArchetypeFile() = default;

TArqOpenStatus TArchetypeFile::inspectFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload keeps a failing check from throwing. A directory or an unreadable path
  // also counts as kMissing.
  if (!fs::is_regular_file(path, ec)) return TArqOpenStatus::kMissing;
  std::ifstream in(path, std::ios::binary);
  char head[40] = {};
  in.read(head, sizeof head);
  // gcount limits the view to the bytes actually read. A file shorter than the SQLite 3 prefix
  // therefore gives kNotArchetype.
  const std::string_view bytes(head, static_cast<std::size_t>(in.gcount()));
  if (bytes.starts_with(kSqlite2Header)) return TArqOpenStatus::kSqlite2;
  if (!bytes.starts_with(kSqlite3Header)) return TArqOpenStatus::kNotArchetype;
  return TArqOpenStatus::kOk;
}

std::string TArchetypeFile::openFailureText(TArqOpenStatus status, const std::string& path) {
  switch (status) {
    case TArqOpenStatus::kOk:
      return {};
    case TArqOpenStatus::kMissing:
      return "No se encontró el archivo de arquetipos \"" + path + "\".";
    case TArqOpenStatus::kSqlite2:
      return "El archivo de arquetipos \"" + path +
             "\" tiene el formato antiguo SQLite 2, que este programa no puede leer.";
    case TArqOpenStatus::kNotArchetype:
      return "El archivo \"" + path + "\" no es un archivo de arquetipos válido.";
  }
  return {};
}

TArqOpenStatus TArchetypeFile::open(const std::string& path) {
  // Closing first means a failed open leaves the object closed, not still attached to the previous
  // file.
  close();
  const TArqOpenStatus inspected = inspectFile(path);
  if (inspected != TArqOpenStatus::kOk) {
    lastError_ = openFailureText(inspected, path);
    return inspected;
  }
  // Write access is decided up front, and the database is then opened read-only to match. setText
  // and writeTexts refuse early on such a file.
  const bool readOnly = ::access(path.c_str(), W_OK) != 0;
  try {
    auto db = std::make_unique<SQLite::Database>(
        path, readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE);
    SQLite::Statement q(*db, sql::kCountTable);
    q.bind(1, sql::kInfoTable);
    // The header-table count must be exactly 1. A valid SQLite file without _Info_Data is
    // therefore refused like a non-database.
    if (!q.executeStep() || q.getColumn(0).getInt() != 1) {
      lastError_ = openFailureText(TArqOpenStatus::kNotArchetype, path);
      return TArqOpenStatus::kNotArchetype;
    }
    // db_ is assigned only after the header check, so isOpen() is never true for a refused file.
    db_ = std::move(db);
    path_ = path;
    readOnly_ = readOnly;
    lastError_.clear();
    return TArqOpenStatus::kOk;
  } catch (const SQLite::Exception&) {
    lastError_ = openFailureText(TArqOpenStatus::kNotArchetype, path);
    return TArqOpenStatus::kNotArchetype;
  }
}

void TArchetypeFile::close() {
  db_.reset();
  path_.clear();
  readOnly_ = false;
}

std::optional<TInfoPlantillaArq> TArchetypeFile::info() {
  if (!db_) return std::nullopt;
  try {
    SQLite::Statement q(*db_, sql::kSelectInfo);
    // A missing header row gives nothing without touching lastError_.
    if (!q.executeStep()) return std::nullopt;
    TInfoPlantillaArq h;
    h.path = path_;
    // The column order here must match the bind order in create: Clase, ToClase, the seven texts,
    // then the four flags.
    h.Clase = q.getColumn(0).getInt();
    h.ToClase = q.getColumn(1).getInt();
    h.Nombre = textOf(q.getColumn(2));
    h.Autor = textOf(q.getColumn(3));
    h.Owner = textOf(q.getColumn(4));
    h.Version = textOf(q.getColumn(5));
    h.Url = textOf(q.getColumn(6));
    h.Alcance = textOf(q.getColumn(7));
    h.Contexto = textOf(q.getColumn(8));
    h.CanEdit = q.getColumn(9).getInt();
    h.CanCopy = q.getColumn(10).getInt();
    h.CanDelete = q.getColumn(11).getInt();
    h.ForceInfo = q.getColumn(12).getInt();
    return h;
  } catch (const SQLite::Exception& e) {
    lastError_ = e.what();
    return std::nullopt;
  }
}

std::vector<std::string> TArchetypeFile::tables() {
  std::vector<std::string> out;
  if (!db_) return out;
  try {
    SQLite::Statement q(*db_, sql::kSelectTables);
    while (q.executeStep()) {
      std::string name = q.getColumn(0).getString();
      // The header table is left out, so only text tables are listed.
      if (name != sql::kInfoTable) out.push_back(std::move(name));
    }
  } catch (const SQLite::Exception& e) {
    lastError_ = e.what();
  }
  return out;
}

bool TArchetypeFile::hasTable(const std::string& table) {
  if (!db_) return false;
  try {
    SQLite::Statement q(*db_, sql::kCountTable);
    q.bind(1, table);
    return q.executeStep() && q.getColumn(0).getInt() == 1;
  } catch (const SQLite::Exception& e) {
    lastError_ = e.what();
    return false;
  }
}

std::vector<TArqRow> TArchetypeFile::rows(const std::string& table) {
  std::vector<TArqRow> out;
  // The table must exist before its name is built into a statement.
  if (!db_ || !hasTable(table)) return out;
  try {
    SQLite::Statement q(*db_, sql::selectRows(table));
    // rowid first, then the table's own columns: id, title, text.
    if (q.getColumnCount() < 4) return out;
    while (q.executeStep()) {
      TArqRow r;
      r.rowid = q.getColumn(0).getInt64();
      r.id = q.getColumn(1).getInt64();
      r.title = textOf(q.getColumn(2));
      r.text = textOf(q.getColumn(3));
      out.push_back(std::move(r));
    }
  } catch (const SQLite::Exception& e) {
    lastError_ = e.what();
    // Rows read before the failure are dropped, so a partial table never comes back.
    out.clear();
  }
  return out;
}

bool TArchetypeFile::setText(const std::string& table, int position, const std::string& text) {
  if (!db_ || position < 0) return false;
  if (readOnly_) {
    lastError_ = "El archivo \"" + path_ + "\" es de solo lectura.";
    return false;
  }
  // position indexes rows() order and is turned into that row's rowid. For example, position 2 of
  // a five-row table updates all[2].rowid, whatever its id says. A missing table gives no rows, so
  // any position returns false at the next check.
  const std::vector<TArqRow> all = rows(table);
  if (position >= static_cast<int>(all.size())) return false;
  try {
    SQLite::Statement names(*db_, sql::selectRows(table));
    // Column 3 of the row query is the text column. Its real name is read back rather than
    // assumed, so tables whose text column is named differently are still updated.
    const std::string column = names.getColumnName(3);
    SQLite::Statement u(*db_, sql::updateText(table, column));
    u.bind(1, text);
    u.bind(2, static_cast<std::int64_t>(all[static_cast<std::size_t>(position)].rowid));
    u.exec();
    lastError_.clear();
    return true;
  } catch (const SQLite::Exception& e) {
    lastError_ = e.what();
    return false;
  }
}

TArqTexts TArchetypeFile::readTexts() {
  TArqTexts texts;
  for (int t = 0; t < kArqTableCount; ++t) {
    for (TArqRow& r : rows(std::string(kArqTableNames[t])))
      texts[t].push_back({std::move(r.title), std::move(r.text)});
  }
  return texts;
}

bool TArchetypeFile::writeTexts(const TArqTexts& texts) {
  if (!db_) return false;
  if (readOnly_) {
    lastError_ = "El archivo \"" + path_ + "\" es de solo lectura.";
    return false;
  }
  try {
    // An exception leaves the transaction uncommitted, and its destructor rolls every update back.
    SQLite::Transaction transaction(*db_);
    for (int t = 0; t < kArqTableCount; ++t) {
      const std::string table(kArqTableNames[t]);
      const std::vector<TArqRow> all = rows(table);
      // Missing or empty tables are skipped before the column-name query is built for them.
      if (all.empty()) continue;
      SQLite::Statement names(*db_, sql::selectRows(table));
      SQLite::Statement u(*db_, sql::updateText(table, names.getColumnName(3)));
      // Example: a table with 12 rows and a list of 10 updates rows 0..9; rows 10 and 11 keep
      // their text.
      const std::size_t n = std::min(all.size(), texts[t].size());
      for (std::size_t i = 0; i < n; ++i) {
        u.bind(1, texts[t][i].text);
        u.bind(2, static_cast<std::int64_t>(all[i].rowid));
        u.exec();
        // The reset lets the same prepared update run again with the next binds.
        u.reset();
      }
    }
    transaction.commit();
    lastError_.clear();
    return true;
  } catch (const SQLite::Exception& e) {
    lastError_ = e.what();
    return false;
  }
}

bool TArchetypeFile::create(const std::string& path, const TInfoPlantillaArq& h,
                            const TArqTexts& texts, std::string* error) {
  // The temporary file sits beside the target so the final rename stays within one directory.
  const std::string temp = tempPathBeside(path);
  if (temp.empty()) {
    if (error) *error = "No se pudo crear un archivo temporal junto a \"" + path + "\".";
    return false;
  }
  try {
    {
      // The inner scope closes the database before the rename, so the file is complete and closed
      // when it takes the target's place.
      SQLite::Database db(temp, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      SQLite::Transaction transaction(db);
      db.exec(sql::kCreateInfo);
      SQLite::Statement i(db, sql::kInsertInfo);
      i.bind(1, h.Clase);
      i.bind(2, h.ToClase);
      i.bind(3, h.Nombre);
      i.bind(4, h.Autor);
      i.bind(5, h.Owner);
      i.bind(6, h.Version);
      i.bind(7, h.Url);
      i.bind(8, h.Alcance);
      i.bind(9, h.Contexto);
      i.bind(10, h.CanEdit);
      i.bind(11, h.CanCopy);
      i.bind(12, h.CanDelete);
      i.bind(13, h.ForceInfo);
      i.exec();
      for (int t = 0; t < kArqTableCount; ++t) {
        db.exec(sql::createTextTable(kArqTableNames[t]));
        SQLite::Statement ins(db, sql::insertText(kArqTableNames[t]));
        for (std::size_t n = 0; n < texts[t].size(); ++n) {
          // Each row's id is its 0-based position, matching how setText and applyArchetypeImport
          // count entries.
          ins.bind(1, static_cast<std::int64_t>(n));
          ins.bind(2, texts[t][n].title);
          ins.bind(3, texts[t][n].text);
          ins.exec();
          ins.reset();
        }
      }
      transaction.commit();
    }
    std::error_code ec;
    // The rename replaces any existing file at path. On failure the message is set and control
    // falls through to removing the temporary file.
    fs::rename(temp, path, ec);
    if (!ec) return true;
    if (error) *error = "No se pudo escribir \"" + path + "\": " + ec.message();
  } catch (const SQLite::Exception& e) {
    if (error) *error = e.what();
  }
  std::error_code ignored;
  // Reached after a rename failure or an SQLite exception. The temporary file is removed and its
  // removal error ignored.
  fs::remove(temp, ignored);
  return false;
}

std::optional<TInfoPlantillaArq> TArchetypeFile::readInfo(const std::string& path) {
  TArchetypeFile f;
  // The local file closes when f goes out of scope. A failed open gives nothing, and its error
  // text is discarded.
  if (f.open(path) != TArqOpenStatus::kOk) return std::nullopt;
  return f.info();
}

}  // namespace morvelt
