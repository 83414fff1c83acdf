#include "records/RecordsStore.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/Messages.h"
#include "core/AtomicFile.h"
#include "core/Evento.h"
#include "records/DecimalText.h"
#include "records/PlaceZone.h"
#include "records/RecordsRows.h"
#include "records/RecordsSql.h"

namespace morvelt {
namespace {

namespace fs = std::filesystem;
namespace sql = records_sql;
using records_rows::kLargestId;

constexpr const char kSqlite2Header[] = "** This file contains an SQLite 2";
constexpr const char kSqlite3Header[] = "SQLite format 3";  // followed by a NUL byte

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}
// The id the file gave the row just inserted. A file whose ids reached the largest a record
// can hold takes no more rows: the write is undone rather than stored with an id that would turn
// negative, and would have the file refused the next time it is opened.
std::int32_t insertedId(SQLite::Database& db) {
  const std::int64_t id = db.getLastInsertRowid();
  if (id > kLargestId)
    throw SQLite::Exception(
        "el archivo no admite más registros de este tipo: sus identificadores "
        "llegaron a 2147483647");
  return static_cast<std::int32_t>(id);
}

void bindOptionalId(SQLite::Statement& q, int index, std::int32_t id) {
  if (id > 0)
    q.bind(index, id);
  else
    q.bind(index);  // NULL: the file assigns the next id
}

// The indexes of a new file, added to an older one opened for writing. A file another program
// holds locked just goes without them this time.
void addIndexes(SQLite::Database& db) {
  try {
    SQLite::Transaction t(db);
    for (const char* statement : sql::kIndexes) db.exec(statement);
    t.commit();
  } catch (const SQLite::Exception&) {
  }
}

bool writable(const std::string& path) {
  const fs::path folder = fs::absolute(fs::path(path)).parent_path();
  // The rollback journal lives beside the file, so its folder must take new files too.
  return ::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

// --- helpers ---------------------------------------------------------------------------------

std::string containsPattern(const std::string& text) {
  std::string p = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') p += '\\';
    p += c;
  }
  p += '%';
  return p;
}

std::string idListJson(const std::vector<std::int32_t>& ids) {
  std::string s = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(ids[i]);
  }
  s += ']';
  return s;
}

std::string upperSpanish(const std::string& text) {
  std::string s = text;
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'a' && c <= 'z') {
      s[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < s.size()) {
      // Latin-1 letters à..þ (except ÷) sit 0x20 above their capitals in UTF-8 too.
      auto d = static_cast<unsigned char>(s[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) s[i + 1] = static_cast<char>(d - 0x20);
      ++i;
    }
  }
  return s;
}

// --- the file --------------------------------------------------------------------------------

TRecordsStore::TRecordsStore(IMessages* messages) : messages_(messages) {}

void TRecordsStore::setAtlasPath(const std::string& path, const std::string& userCountry) {
  atlasPath_ = path;
  userCountry_ = userCountry;
  placeZones_.reset();
  atlas_.reset();
}

TPlaceZones& TRecordsStore::placeZones() {
  if (!placeZones_) {
    atlas_ = std::make_unique<TAtlas>();
    if (!atlasPath_.empty() && atlas_->open(atlasPath_) && !userCountry_.empty())
      atlas_->setUserCountry(userCountry_);
    if (!zoneDb_) zoneDb_ = std::make_unique<TTimeZoneDb>();
    placeZones_ = std::make_unique<TPlaceZones>(*atlas_, *zoneDb_);
  }
  return *placeZones_;
}

TRecordsStore::~TRecordsStore() = default;

bool TRecordsStore::isOpen() const { return db_ != nullptr; }

void TRecordsStore::close() {
  prepared_.clear();
  dataVersion_.reset();
  if (db_) ++opens_;
  db_.reset();
  path_.clear();
  readOnly_ = false;
}

std::string TRecordsStore::openFailureText(TRecordsOpenStatus status, const std::string& path) {
  switch (status) {
    case TRecordsOpenStatus::kOk:
      return {};
    case TRecordsOpenStatus::kSqlite2:
      return "El archivo de datos " + path +
             " tiene el formato antiguo SQLite 2, que este programa no puede leer.\r"
             "El archivo no se ha modificado. Abre otro archivo de datos o crea uno nuevo.";
    case TRecordsOpenStatus::kMissing:
      break;
    case TRecordsOpenStatus::kNotRecords:
      return "El archivo \r\r" + path +
             "\r\rno es un archivo de datos de Morvelt: le faltan las tablas o las columnas de "
             "los registros.\rEl archivo no se ha modificado.";
    case TRecordsOpenStatus::kDamaged:
      return "El archivo de datos \r\r" + path +
             "\r\restá dañado o incompleto y no se puede leer.\rEl archivo no se ha modificado.";
    case TRecordsOpenStatus::kLocked:
      return "El archivo de datos \r\r" + path +
             "\r\restá bloqueado por otro programa. Ciérralo allí y vuelve a intentarlo.";
    case TRecordsOpenStatus::kFolder:
      return "La ruta \r\r" + path + "\r\res una carpeta, no un archivo de datos.";
    case TRecordsOpenStatus::kUnreadable:
      return "No tienes permiso para leer el archivo de datos \r\r" + path + ".";
    case TRecordsOpenStatus::kUnfinishedChange:
      return "El archivo de datos \r\r" + path +
             "\r\rtiene un cambio sin terminar: un programa que lo estaba guardando se cerró "
             "antes de acabar y dejó el archivo " +
             path +
             "-journal.\rPara recuperarlo, ábrelo en Morvelt (o en otro programa que use "
             "SQLite) con permiso de escritura en su carpeta: el cambio sin terminar se deshace "
             "y el archivo queda como estaba antes de él. No borres el archivo -journal: "
             "sin él el cambio a medias quedaría en el archivo.\rEl archivo no se ha "
             "modificado.";
    case TRecordsOpenStatus::kIdsOutOfRange:
      return "El archivo de datos \r\r" + path +
             "\r\rtiene identificadores de registros fuera del rango que Morvelt admite "
             "(de -2147483648 a 2147483647) y no se puede abrir.\rEl archivo no se ha "
             "modificado.";
  }
  return "El archivo de datos \r\r" + upperSpanish(path) +
         "\r\r no se encuentra en la última ubicación registrada.";
}

TRecordsOpenStatus TRecordsStore::inspectFile(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return TRecordsOpenStatus::kMissing;
  if (fs::is_directory(path, ec)) return TRecordsOpenStatus::kFolder;
  if (!fs::is_regular_file(path, ec)) return TRecordsOpenStatus::kNotRecords;
  const auto size = fs::file_size(path, ec);
  if (ec) return TRecordsOpenStatus::kNotRecords;
  if (::access(path.c_str(), R_OK) != 0) return TRecordsOpenStatus::kUnreadable;

  std::array<unsigned char, 100> h{};
  std::ifstream in(path, std::ios::binary);
  if (!in) return TRecordsOpenStatus::kUnreadable;
  in.read(reinterpret_cast<char*>(h.data()), h.size());
  const auto got = static_cast<std::size_t>(in.gcount());

  if (got >= sizeof kSqlite2Header - 1 &&
      std::memcmp(h.data(), kSqlite2Header, sizeof kSqlite2Header - 1) == 0)
    return TRecordsOpenStatus::kSqlite2;
  // An empty file would pass for an empty database; it holds no records tables either way.
  const bool sqlite3 = got >= sizeof kSqlite3Header &&
                       std::memcmp(h.data(), kSqlite3Header, sizeof kSqlite3Header) == 0;
  if (!sqlite3) return TRecordsOpenStatus::kNotRecords;
  if (got < h.size()) return TRecordsOpenStatus::kDamaged;

  std::uint32_t pageSize = (std::uint32_t{h[16]} << 8) | h[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return TRecordsOpenStatus::kDamaged;
  // A file cut short loses whole pages: its size no longer matches the page count it records.
  if (size % pageSize != 0) return TRecordsOpenStatus::kDamaged;
  const std::uint32_t changeCounter = bigEndian32(&h[24]);
  const std::uint32_t pageCount = bigEndian32(&h[28]);
  const std::uint32_t validFor = bigEndian32(&h[92]);
  if (pageCount > 0 && validFor == changeCounter &&
      std::uint64_t{pageCount} * pageSize > std::uint64_t{size})
    return TRecordsOpenStatus::kDamaged;
  return TRecordsOpenStatus::kOk;
}

namespace {

// "file:" URI of a path for a read that must not touch the folder: "%", "?" and "#" would be
// read as parts of the URI.
std::string readOnlyUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : fs::absolute(fs::path(path)).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  return uri + "?mode=ro&immutable=1";
}

// The columns the program reads: a file whose tables have the right names but other columns is
// no records file.
bool hasRecordColumns(SQLite::Database& db) {
  for (const auto& [table, columns] : sql::kRequiredColumns) {
    SQLite::Statement q(db, sql::kCountColumns);
    q.bind(1, table);
    q.bind(2, columns);
    if (!q.executeStep()) return false;
    int wanted = 1;
    for (const char* c = columns; *c; ++c) wanted += *c == ',' ? 1 : 0;
    if (q.getColumn(0).getInt() != wanted) return false;
  }
  return true;
}

}  // namespace

namespace {

// A rollback journal beside the file: a write that was under way, or one a program killed while
// writing left behind ("hot"). SQLite puts the file back as it was before that write when it is
// next opened with the right to write; until then the file's own pages may hold the unfinished
// change, so its size and page count say nothing about damage.
bool hasJournal(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path + "-journal", ec);
  return !ec && size > 0;
}

// The file's header says it keeps its changes in a -wal file (bytes 18 and 19 are 2).
bool inWalMode(const std::string& path) {
  std::array<unsigned char, 20> h{};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(h.data()), h.size());
  return in.gcount() == static_cast<std::streamsize>(h.size()) && h[18] == 2 && h[19] == 2;
}

// Lets SQLite roll back a hot journal: opening with the right to write and reading the schema is
// what does it. False when it could not (another program holds the file, or it cannot be written).
bool rollBackJournal(const std::string& path, int busyTimeoutMs) {
  try {
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    db.setBusyTimeout(busyTimeoutMs);
    SQLite::Statement q(db, "select count(*) from sqlite_master");
    q.executeStep();
    return true;
  } catch (const SQLite::Exception&) {
    return false;
  }
}

}  // namespace

TRecordsOpenStatus TRecordsStore::openQuietly(const std::string& path, TRecordsOpenMode mode) {
  close();
  const TRecordsOpenStatus inspected = inspectFile(path);
  const bool journal = hasJournal(path);
  if (inspected != TRecordsOpenStatus::kOk &&
      !(inspected == TRecordsOpenStatus::kDamaged && journal))
    return inspected;
  const bool readOnly = mode == TRecordsOpenMode::kReadOnly || !writable(path);
  TRecordsOpenStatus status = openDatabase(path, mode, readOnly);
  if (status != TRecordsOpenStatus::kUnfinishedChange) return status;
  // A change left unfinished: undone when the file may be written (as any program using
  // SQLite does on opening it), then the file is read as its last complete change left it.
  if (!writable(path) || !rollBackJournal(path, busyTimeoutMs_)) return status;
  status = openDatabase(path, mode, readOnly);
  return status;
}

TRecordsOpenStatus TRecordsStore::openDatabase(const std::string& path, TRecordsOpenMode mode,
                                               bool readOnly) {
  try {
    // A file in WAL mode without a -wal file opened only to read goes through a URI with
    // immutable=1: SQLite then creates no -wal or -shm file beside it, so a tool that only
    // looks leaves nothing behind, and such a file has no rollback journal that could hold an
    // unfinished change. Every other file is opened so that SQLite sees its journal and takes
    // the usual shared lock while reading: a file in rollback mode whose writer was killed must
    // not be read with that writer's uncommitted rows.
    std::error_code ec;
    std::unique_ptr<SQLite::Database> db;
    if (mode == TRecordsOpenMode::kReadOnly && inWalMode(path) && !fs::exists(path + "-wal", ec))
      db = std::make_unique<SQLite::Database>(readOnlyUri(path),
                                              SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    else
      db = std::make_unique<SQLite::Database>(
          path, readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE);
    db->setBusyTimeout(busyTimeoutMs_);
    db->exec(sql::kCacheSize);
    {
      SQLite::Statement tables(*db, sql::kCountRecordTables);
      if (!tables.executeStep() || tables.getColumn(0).getInt() != sql::kRecordTableCount)
        return TRecordsOpenStatus::kNotRecords;
    }
    if (!hasRecordColumns(*db)) return TRecordsOpenStatus::kNotRecords;
    {
      SQLite::Statement check(*db, sql::kQuickCheck);
      if (!check.executeStep() || check.getColumn(0).getString() != "ok")
        return TRecordsOpenStatus::kDamaged;
    }
    {
      SQLite::Statement ids(*db, sql::kIdsOutOfRange);
      if (ids.executeStep() && ids.getColumn(0).getInt() != 0)
        return TRecordsOpenStatus::kIdsOutOfRange;
    }
    if (!readOnly) addIndexes(*db);
    db_ = std::move(db);
    path_ = path;
    readOnly_ = readOnly;
    ++opens_;
    dataVersion_ = std::make_unique<SQLite::Statement>(*db_, sql::kDataVersion);
    return TRecordsOpenStatus::kOk;
  } catch (const SQLite::Exception& e) {
    if (e.getExtendedErrorCode() == SQLITE_READONLY_ROLLBACK)
      return TRecordsOpenStatus::kUnfinishedChange;
    const int code = e.getErrorCode() & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return TRecordsOpenStatus::kLocked;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return TRecordsOpenStatus::kDamaged;
    if (code == SQLITE_PERM || code == SQLITE_AUTH) return TRecordsOpenStatus::kUnreadable;
    return TRecordsOpenStatus::kNotRecords;
  }
}

TRecordsOpenStatus TRecordsStore::open(const std::string& path, TRecordsOpenMode mode) {
  const TRecordsOpenStatus status = openQuietly(path, mode);
  if (status != TRecordsOpenStatus::kOk && messages_) {
    if (status == TRecordsOpenStatus::kSqlite2)
      messages_->error(openFailureText(status, path));
    else
      messages_->warning(openFailureText(status, path));
  }
  return status;
}

bool TRecordsStore::writeEmptyFile(const std::string& target, std::string* error) {
  const std::string temp = makeTempFileBeside(target, error);
  if (temp.empty()) return false;
  try {
    {
      SQLite::Database db(temp, SQLite::OPEN_READWRITE);
      SQLite::Transaction t(db);
      for (const char* statement : sql::kSchema) db.exec(statement);
      for (const char* statement : sql::kIndexes) db.exec(statement);
      SQLite::Statement v(db, sql::kInsertVersion);
      v.bind(1, sql::kSchemaVersion);
      v.exec();
      t.commit();
    }
    if (replaceFile(temp, target, error)) return true;
  } catch (const SQLite::Exception& e) {
    if (error) *error = e.what();
  }
  ::unlink(temp.c_str());
  return false;
}

bool TRecordsStore::createNew(const std::string& target, const std::string& templatePath) {
  std::string error;
  bool ok = false;
  std::error_code ec;
  if (!templatePath.empty() && fs::is_regular_file(templatePath, ec))
    ok = copyFileAtomic(templatePath, target, &error);
  else
    ok = writeEmptyFile(target, &error);
  if (!ok) {
    if (messages_)
      messages_->error("No se pudo crear el archivo de datos " + target + ".\r" + error);
    return false;
  }
  return open(target) == TRecordsOpenStatus::kOk;
}

bool TRecordsStore::copyTo(const std::string& target) {
  if (!db_) return false;
  if (sameFile(path_, target)) return true;
  std::string error;
  // Through SQLite's backup: the copy holds the file as this connection reads it, changes still
  // in a -wal file included (the main file's bytes alone would miss them). Made beside the
  // target and put in place whole, so a failed copy never replaces what was there.
  const std::string temp = makeTempFileBeside(target, &error);
  bool copied = false;
  if (!temp.empty()) {
    try {
      SQLite::Database copy(temp, SQLite::OPEN_READWRITE);
      sqlite3_backup* backup =
          sqlite3_backup_init(copy.getHandle(), "main", db_->getHandle(), "main");
      if (!backup) throw SQLite::Exception(copy.getHandle(), sqlite3_errcode(copy.getHandle()));
      const int stepped = sqlite3_backup_step(backup, -1);
      const int finished = sqlite3_backup_finish(backup);
      if (stepped != SQLITE_DONE) throw SQLite::Exception(sqlite3_errstr(stepped), stepped);
      if (finished != SQLITE_OK) throw SQLite::Exception(sqlite3_errstr(finished), finished);
      // A copy of a file in WAL mode would be in WAL mode too; it is a file of its own, kept
      // whole in one file like every file this program makes.
      copy.exec("PRAGMA journal_mode=DELETE");
      copied = true;
    } catch (const SQLite::Exception& e) {
      error = e.what();
    }
    if (copied) copied = replaceFile(temp, target, &error);
    if (!copied) ::unlink(temp.c_str());
  }
  if (!copied) {
    if (messages_)
      messages_->error("No se pudo copiar el archivo de datos a " + target + ".\r" + error);
    return false;
  }
  return open(target) == TRecordsOpenStatus::kOk;
}

SQLite::Statement& TRecordsStore::prepared(const char* statement) {
  for (auto& [text, q] : prepared_) {
    if (text != statement) continue;
    q->tryReset();
    q->clearBindings();
    return *q;
  }
  prepared_.emplace_back(statement, std::make_unique<SQLite::Statement>(*db_, statement));
  return *prepared_.back().second;
}

// --- writes ----------------------------------------------------------------------------------

bool TRecordsStore::refuseReadOnly() {
  if (messages_)
    messages_->error("El archivo de datos " + path_ +
                     " está abierto solo para lectura.\rNo se guardó ningún cambio.");
  return false;
}

void TRecordsStore::reportWriteError(const std::string& what) {
  if (messages_)
    messages_->error("No se pudo guardar el cambio en el archivo de datos " + path_ +
                     ".\rEl archivo queda como estaba.\r(" + what + ")");
}

bool TRecordsStore::write(const std::function<void()>& body) {
  if (!db_) return false;
  if (readOnly_) return refuseReadOnly();
  try {
    if (batchDepth_ > 0) {
      body();
      return true;
    }
    SQLite::Transaction t(*db_);
    body();
    t.commit();
    return true;
  } catch (const SQLite::Exception& e) {
    batchFailed_ = batchDepth_ > 0;
    // A file deleted, moved or replaced while open also answers "read-only"; the user must be
    // told what really happened, not to fix a permission.
    if (e.getExtendedErrorCode() == SQLITE_READONLY_DBMOVED) {
      if (messages_)
        messages_->error("El archivo de datos " + path_ +
                         " fue borrado, movido o reemplazado mientras estaba abierto.\rNo se "
                         "guardó ningún cambio. Vuelve a abrir el archivo de datos.");
      return false;
    }
    if ((e.getErrorCode() & 0xff) == SQLITE_READONLY) return refuseReadOnly();
    reportWriteError(e.what());
    return false;
  }
}

std::uint64_t TRecordsStore::dataStamp() {
  std::int64_t version = -1;
  std::int64_t changes = -1;
  if (db_ && dataVersion_) {
    try {
      dataVersion_->reset();
      if (dataVersion_->executeStep()) version = dataVersion_->getColumn(0).getInt64();
      dataVersion_->reset();
    } catch (const SQLite::Exception&) {
      // Unknown: count it as a change, so nobody keeps rows that may be stale.
      version = lastVersion_ + 1;
    }
    // The version only moves for other connections' commits; this store's own writes show in
    // its count of changed rows.
    changes = db_->getTotalChanges();
  }
  if (version != lastVersion_ || changes != lastChanges_ || opens_ != lastOpens_) {
    lastVersion_ = version;
    lastChanges_ = changes;
    lastOpens_ = opens_;
    ++stamp_;
  }
  return stamp_;
}

bool TRecordsStore::writeBatch(const std::function<bool()>& writes) {
  if (!db_) return false;
  if (readOnly_) return refuseReadOnly();
  if (batchDepth_ > 0) return writes();
  try {
    SQLite::Transaction t(*db_);
    batchDepth_ = 1;
    batchFailed_ = false;
    bool ok = false;
    try {
      ok = writes() && !batchFailed_;
    } catch (...) {
      batchDepth_ = 0;
      throw;
    }
    batchDepth_ = 0;
    if (!ok) return false;  // the transaction rolls back on leaving
    t.commit();
    return true;
  } catch (const SQLite::Exception& e) {
    batchDepth_ = 0;
    reportWriteError(e.what());
    return false;
  }
}

std::int32_t TRecordsStore::insertPais(const std::string& nombre, std::int32_t id) {
  std::int32_t stored = -1;
  const bool ok = write([&] {
    SQLite::Statement q(*db_, sql::kInsertCountry);
    bindOptionalId(q, 1, id);
    q.bind(2, nombre);
    q.exec();
    stored = insertedId(*db_);
  });
  return ok ? stored : -1;
}

bool TRecordsStore::renamePais(std::int32_t id, const std::string& nombre) {
  return write([&] {
    SQLite::Statement q(*db_, sql::kRenameCountry);
    q.bind(1, nombre);
    q.bind(2, id);
    q.exec();
  });
}

bool TRecordsStore::deletePais(std::int32_t id) {
  return write([&] {
    SQLite::Statement q(*db_, sql::kDeleteCountry);
    q.bind(1, id);
    q.exec();
  });
}

std::int32_t TRecordsStore::insertLugarGeo(const TLugarGeo& l) {
  std::int32_t stored = -1;
  const bool ok = write([&] {
    SQLite::Statement q(*db_, sql::kInsertPlace);
    bindOptionalId(q, 1, l.id);
    q.bind(2, l.idPais);
    q.bind(3, l.nombre);
    q.bind(4, formatDecimalText(l.tz));
    q.bind(5, formatDecimalText(l.lat));
    q.bind(6, formatDecimalText(l.lon));
    q.bind(7, l.descripcion);
    q.exec();
    stored = insertedId(*db_);
  });
  return ok ? stored : -1;
}

bool TRecordsStore::updateLugarGeo(const TLugarGeo& l) {
  return write([&] {
    SQLite::Statement q(*db_, sql::kUpdatePlace);
    q.bind(1, l.idPais);
    q.bind(2, l.nombre);
    q.bind(3, formatDecimalText(l.tz));
    q.bind(4, formatDecimalText(l.lat));
    q.bind(5, formatDecimalText(l.lon));
    q.bind(6, l.descripcion);
    q.bind(7, l.id);
    q.exec();
  });
}

bool TRecordsStore::deleteLugarGeo(std::int32_t id) {
  return write([&] {
    SQLite::Statement q(*db_, sql::kDeletePlace);
    q.bind(1, id);
    q.exec();
  });
}

std::int32_t TRecordsStore::insertPersona(const TPersonaRow& r) {
  std::int32_t stored = -1;
  const bool ok = write([&] {
    SQLite::Statement q(*db_, sql::kInsertPerson);
    bindOptionalId(q, 1, r.id);
    q.bind(2, r.nombre);
    q.bind(3, r.apellido);
    q.bind(4, r.isMain);
    q.bind(5, r.idEventoNatal);
    q.bind(6, r.sexo);
    q.bind(7, r.observacion);
    q.exec();
    stored = insertedId(*db_);
  });
  return ok ? stored : -1;
}

bool TRecordsStore::updatePersona(const TPersonaRow& r) {
  return write([&] {
    SQLite::Statement q(*db_, sql::kUpdatePerson);
    q.bind(1, r.nombre);
    q.bind(2, r.apellido);
    q.bind(3, r.isMain);
    q.bind(4, r.idEventoNatal);
    q.bind(5, r.sexo);
    q.bind(6, r.observacion);
    q.bind(7, r.id);
    q.exec();
  });
}

std::int32_t TRecordsStore::insertEvento(const TEvento& e, int isHora) {
  std::int32_t stored = -1;
  const bool ok = write([&] {
    SQLite::Statement q(*db_, sql::kInsertEvent);
    bindOptionalId(q, 1, e.id);
    q.bind(2, e.idLugarGeo);
    q.bind(3, e.idPersona);
    q.bind(4, int{e.isNatal});
    q.bind(5, e.nombre);
    q.bind(6, int{e.isGMT});
    q.bind(7, int{e.isAC});
    q.bind(8, int{e.isUT});
    q.bind(9, int{e.isMS});
    q.bind(10, isHora);
    q.bind(11, int{e.isDST});
    q.bind(12, formatDecimalText(e.dateEvento));
    q.bind(13, formatDecimalText(e.dst));
    q.bind(14, e.descripcion);
    q.exec();
    stored = insertedId(*db_);
  });
  return ok ? stored : -1;
}

bool TRecordsStore::updateEvento(const TEvento& e) {
  return write([&] {
    SQLite::Statement q(*db_, sql::kUpdateEvent);
    q.bind(1, e.idLugarGeo);
    q.bind(2, e.idPersona);
    q.bind(3, int{e.isNatal});
    q.bind(4, e.nombre);
    q.bind(5, int{e.isGMT});
    q.bind(6, int{e.isAC});
    q.bind(7, int{e.isUT});
    q.bind(8, int{e.isMS});
    q.bind(9, int{e.isDST});
    q.bind(10, formatDecimalText(e.dateEvento));
    q.bind(11, formatDecimalText(e.dst));
    q.bind(12, e.descripcion);
    q.bind(13, e.id);
    q.exec();
  });
}

namespace {
void runWithIds(SQLite::Database& db, const char* statement, const std::vector<std::int32_t>& ids) {
  SQLite::Statement q(db, statement);
  q.bind(1, idListJson(ids));
  q.exec();
}
}  // namespace

bool TRecordsStore::deletePersons(const std::vector<std::int32_t>& ids) {
  return write([&] { runWithIds(*db_, sql::kDeletePersons, ids); });
}

bool TRecordsStore::deleteEventsOfPersons(const std::vector<std::int32_t>& ids) {
  return write([&] { runWithIds(*db_, sql::kDeleteEventsOfPersons, ids); });
}

bool TRecordsStore::deletePersonsWithEvents(const std::vector<std::int32_t>& ids) {
  return write([&] {
    runWithIds(*db_, sql::kDeletePersons, ids);
    runWithIds(*db_, sql::kDeleteEventsOfPersons, ids);
  });
}

bool TRecordsStore::deleteEvents(const std::vector<std::int32_t>& ids) {
  return write([&] { runWithIds(*db_, sql::kDeleteEvents, ids); });
}

bool TRecordsStore::setGroupMark(std::int32_t mark, const std::vector<std::int32_t>& ids) {
  return write([&] {
    SQLite::Statement q(*db_, sql::kSetGroupMark);
    q.bind(1, mark);
    q.bind(2, idListJson(ids));
    q.exec();
  });
}

TRead<std::string> TRecordsStore::schemaVersion() {
  if (!db_) return records_rows::notOpenError();
  try {
    SQLite::Statement q(*db_, sql::kSelectVersion);
    if (q.executeStep()) return q.getColumn(0).getString();
    return TRecordsError{TRecordsErrorKind::kFailed,
                         "El archivo de datos " + path_ + " no tiene fila de versión.",
                         {}};
  } catch (const SQLite::Exception& e) {
    return records_rows::readError(e, path_);
  }
}

}  // namespace morvelt
