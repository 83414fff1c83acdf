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
#include "records/RecordsSql.h"

namespace morvelt {
namespace {

namespace fs = std::filesystem;
namespace sql = records_sql;

// Records hold their ids in 32 bits.
constexpr std::int64_t kLargestId = std::numeric_limits<std::int32_t>::max();

constexpr const char kSqlite2Header[] = "** This file contains an SQLite 2";
constexpr const char kSqlite3Header[] = "SQLite format 3";  // followed by a NUL byte

// Columns are found by name without regard to case, as the file's own statements do.
int columnIndex(SQLite::Statement& q, const char* name) {
  const int n = q.getColumnCount();
  for (int i = 0; i < n; ++i)
    if (strcasecmp(q.getColumnName(i), name) == 0) return i;
  return -1;
}

std::string textAt(SQLite::Statement& q, int i) {
  if (i < 0) return {};
  SQLite::Column c = q.getColumn(i);
  return c.isNull() ? std::string() : c.getString();
}

std::int32_t intAt(SQLite::Statement& q, int i, std::int32_t fallback = 0) {
  if (i < 0) return fallback;
  SQLite::Column c = q.getColumn(i);
  return c.isNull() ? fallback : c.getInt();
}

std::string textOf(SQLite::Statement& q, const char* name) {
  return textAt(q, columnIndex(q, name));
}

std::int32_t intOf(SQLite::Statement& q, const char* name, std::int32_t fallback = 0) {
  return intAt(q, columnIndex(q, name), fallback);
}

// Flags are true only when stored as 1.
std::uint8_t flagOf(SQLite::Statement& q, const char* name) { return intOf(q, name) == 1 ? 1 : 0; }

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Puts a reused statement back to its start when a read is done, so it holds no read lock on the
// file between uses.
struct TResetOnExit {
  SQLite::Statement& q;
  ~TResetOnExit() { q.tryReset(); }
};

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

// Day numbers beyond about 5400 BC and 5400 AD: no ephemeris reaches them.
constexpr double kDayNumberLimit = 2.7e6;

TEventDate eventDateStateOf(const std::string& text) {
  if (text.empty()) return TEventDate::kMissing;
  const auto day = parseDecimalText(text);
  return day && std::isfinite(*day) && std::fabs(*day) < kDayNumberLimit ? TEventDate::kStored
                                                                         : TEventDate::kUnreadable;
}

// The numbers of a place and the largest magnitude each can have.
struct TPlaceLimit {
  const char* column;
  double limit;
  const char* field;
};
constexpr TPlaceLimit kPlaceLimits[] = {
    {"TZ", 14.0, "zona horaria (TZ)"},
    {"Lat", 90.0, "latitud (Lat)"},
    {"Lon", 180.0, "longitud (Lon)"},
};

TEvento readEvento(SQLite::Statement& q, TEvento e) {
  e.id = intOf(q, "IdEvento", e.id);
  e.idLugarGeo = intOf(q, "Id_LugarGeo", e.idLugarGeo);
  e.idPersona = intOf(q, "Id_Persona", e.idPersona);
  // An empty date keeps the moment the event was created with; so does a text that is no day
  // number of the calendars the program knows (eventDateState tells them apart).
  if (eventDateStateOf(textOf(q, "DateEvento")) == TEventDate::kStored)
    e.dateEvento = *parseDecimalText(textOf(q, "DateEvento"));
  const std::string dst = textOf(q, "DST");
  if (!dst.empty()) e.dst = decimalTextOr(dst, e.dst);
  e.isNatal = flagOf(q, "Is_Natal");
  e.isGMT = flagOf(q, "Is_GMT");
  e.isUT = flagOf(q, "Is_UT");
  e.isAC = flagOf(q, "Is_AC");
  e.isMS = flagOf(q, "Is_MS");
  e.isDST = flagOf(q, "Is_DST");
  e.nombre = textOf(q, "Nombre");
  e.descripcion = textOf(q, "DescEvento");
  e.loadFlag = 0;
  return e;
}

// Where a place's columns sit in a statement: found once for a list of thousands of places
// rather than by name on every row.
struct TLugarColumns {
  explicit TLugarColumns(SQLite::Statement& q)
      : id(columnIndex(q, "IdLugarGeo")),
        pais(columnIndex(q, "Id_Pais")),
        nombre(columnIndex(q, "Nombre")),
        desc(columnIndex(q, "DescLugarGeo")),
        tz(columnIndex(q, "TZ")),
        lat(columnIndex(q, "Lat")),
        lon(columnIndex(q, "Lon")) {}
  int id, pais, nombre, desc, tz, lat, lon;
};

TLugarGeo readLugar(SQLite::Statement& q, const TLugarColumns& c) {
  TLugarGeo l;
  l.id = intAt(q, c.id, -1);
  l.idPais = intAt(q, c.pais, -1);
  l.nombre = textAt(q, c.nombre);
  l.descripcion = textAt(q, c.desc);
  // A text that is no usable number reads as 0 (placeProblem names it).
  const auto field = [&](int column, double limit) {
    const auto v = parseDecimalText(textAt(q, column));
    return v && std::isfinite(*v) && std::fabs(*v) <= limit ? *v : 0.0;
  };
  l.tz = field(c.tz, kPlaceLimits[0].limit);
  l.lat = field(c.lat, kPlaceLimits[1].limit);
  l.lon = field(c.lon, kPlaceLimits[2].limit);
  return l;
}

TLugarGeo readLugar(SQLite::Statement& q) { return readLugar(q, TLugarColumns(q)); }

TPersonaItem readPersonaItem(SQLite::Statement& q) {
  TPersonaItem p;
  p.id = intOf(q, "IdPersona");
  p.sexo = intOf(q, "Sexo");
  p.nombre = textOf(q, "Nombre");
  p.apellido = textOf(q, "Apellido");
  p.displayName = displayNameOf(p.nombre, p.apellido);
  p.isMain = intOf(q, "IsMain");
  return p;
}

const char* nameStatement(TNameTable table) {
  switch (table) {
    case TNameTable::kPersonas:
      return sql::kNameOfPerson;
    case TNameTable::kEventos:
      return sql::kNameOfEvent;
    case TNameTable::kPaises:
      return sql::kNameOfCountry;
    case TNameTable::kGruposPersonas:
      return sql::kNameOfPersonGroup;
    case TNameTable::kGruposEventos:
      return sql::kNameOfEventGroup;
  }
  return nullptr;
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

TRecordsOpenStatus TRecordsStore::openQuietly(const std::string& path, TRecordsOpenMode mode) {
  close();
  const TRecordsOpenStatus inspected = inspectFile(path);
  if (inspected != TRecordsOpenStatus::kOk) return inspected;
  const bool readOnly = mode == TRecordsOpenMode::kReadOnly || !writable(path);
  try {
    // A file opened only to read goes through a URI with immutable=1: SQLite then creates no
    // -wal or -shm file beside a file in WAL mode, so a tool that only looks leaves nothing
    // behind. Not when a -wal file is there (it holds committed rows the read must see), and not
    // for a file the user merely cannot write, whose changes by other programs must be seen.
    std::error_code ec;
    std::unique_ptr<SQLite::Database> db;
    if (mode == TRecordsOpenMode::kReadOnly && !fs::exists(path + "-wal", ec))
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
  const std::string source = path_;
  if (sameFile(source, target)) return true;
  std::string error;
  // Every write is committed when it returns, so the bytes on disk are a whole database.
  if (!copyFileAtomic(source, target, &error)) {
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

// --- persons ---------------------------------------------------------------------------------

bool TRecordsStore::forEachPersonBirth(const std::function<void(const TPersonBirth&)>& visit) {
  if (!db_) return false;
  try {
    SQLite::Statement& q = prepared(sql::kSelectPersonBirths);
    TResetOnExit done{q};
    TPersonBirth b;
    auto text = [&q](int i) {
      const SQLite::Column c = q.getColumn(i);
      return c.isNull() ? std::string() : c.getString();
    };
    auto number = [&q](int i, std::int32_t fallback) {
      const SQLite::Column c = q.getColumn(i);
      return c.isNull() ? fallback : c.getInt();
    };
    while (q.executeStep()) {
      b.person.id = number(0, 0);
      b.person.nombre = text(1);
      b.person.apellido = text(2);
      b.person.sexo = number(3, 0);
      b.person.isMain = number(4, 0);
      b.person.displayName = displayNameOf(b.person.nombre, b.person.apellido);
      b.hasBirth = !q.getColumn(5).isNull();
      const std::string date = text(6);
      b.dateReadable = b.hasBirth && eventDateStateOf(date) == TEventDate::kStored;
      b.dateEvento = b.dateReadable ? *parseDecimalText(date) : 0.0;
      b.isGMT = number(7, 0) == 1 ? 1 : 0;
      b.hasPlace = b.hasBirth && !q.getColumn(8).isNull();
      b.lugar = text(9);
      b.pais = text(10);
      b.lat = decimalTextOr(text(11), 0.0);
      b.lon = decimalTextOr(text(12), 0.0);
      b.tz = decimalTextOr(text(13), 0.0);
      visit(b);
    }
    return true;
  } catch (const SQLite::Exception&) {
    return false;
  }
}

std::vector<TPersonaItem> TRecordsStore::loadPersonList(bool withNow) {
  std::vector<TPersonaItem> list;
  if (withNow) {
    TPersonaItem now;
    now.id = 0;
    now.displayName = kNowDisplayName;
    now.isMain = -1;
    list.push_back(now);
  }
  if (!db_) return list;
  try {
    SQLite::Statement q(*db_, sql::kSelectAllPersons);
    while (q.executeStep()) list.push_back(readPersonaItem(q));
  } catch (const SQLite::Exception&) {
  }
  return list;
}

namespace {

// "where ..." of the record-list filter and the values to bind to it, in order.
struct TFilterClause {
  std::string where;
  std::vector<std::string> values;
  std::optional<std::int32_t> sexo;

  explicit TFilterClause(const TPersonaFilter& filter) {
    std::vector<const char*> conditions;
    if (!filter.nombre.empty()) {
      conditions.push_back(sql::kFilterNombreLike);
      values.push_back(containsPattern(filter.nombre));
    }
    if (!filter.apellido.empty()) {
      conditions.push_back(sql::kFilterApellidoLike);
      values.push_back(containsPattern(filter.apellido));
    }
    // While a name is typed the group pickers do not count.
    if (filter.nombre.empty() && filter.apellido.empty() && !filter.grupos.empty()) {
      conditions.push_back(filter.gruposNot ? sql::kFilterGroupNotIn : sql::kFilterGroupIn);
      values.push_back(idListJson(filter.grupos));
    }
    for (std::size_t i = 0; i < conditions.size(); ++i) {
      where += i == 0 ? " where " : " and ";
      where += conditions[i];
    }
    sexo = filter.sexo;
    if (sexo) {
      where += conditions.empty() ? " where " : " and ";
      where += sql::kFilterSexo;
    }
  }

  void bind(SQLite::Statement& q) const {
    int index = 1;
    for (const std::string& v : values) q.bind(index++, v);
    if (sexo) q.bind(index, *sexo);
  }
};

}  // namespace

std::vector<TPersonaItem> TRecordsStore::filterPersons(const TPersonaFilter& filter) {
  std::vector<TPersonaItem> list;
  if (!db_) return list;
  const TFilterClause clause(filter);
  try {
    SQLite::Statement q(*db_, sql::kFilterPersonsHead + clause.where + sql::kFilterPersonsOrder);
    clause.bind(q);
    while (q.executeStep()) list.push_back(readPersonaItem(q));
  } catch (const SQLite::Exception&) {
  }
  return list;
}

std::vector<std::int32_t> TRecordsStore::filterPersonIds(const TPersonaFilter& filter) {
  std::vector<std::int32_t> ids;
  if (!db_) return ids;
  const TFilterClause clause(filter);
  try {
    SQLite::Statement q(*db_, sql::kFilterPersonIdsHead + clause.where + sql::kFilterPersonsOrder);
    clause.bind(q);
    while (q.executeStep()) ids.push_back(q.getColumn(0).getInt());
  } catch (const SQLite::Exception&) {
  }
  return ids;
}

std::vector<TPersonaItem> TRecordsStore::personItems(const std::vector<std::int32_t>& ids) {
  std::vector<TPersonaItem> list;
  if (!db_ || ids.empty()) return list;
  try {
    SQLite::Statement& q = prepared(sql::kSelectPersonItems);
    TResetOnExit done{q};
    q.bind(1, idListJson(ids));
    list.reserve(ids.size());
    while (q.executeStep()) {
      TPersonaItem p;
      p.id = q.getColumn(0).getInt();
      p.nombre = q.getColumn(1).getString();
      p.apellido = q.getColumn(2).getString();
      p.displayName = displayNameOf(p.nombre, p.apellido);
      p.isMain = q.getColumn(3).getInt();
      p.sexo = q.getColumn(4).getInt();
      list.push_back(std::move(p));
    }
  } catch (const SQLite::Exception&) {
  }
  return list;
}

std::optional<TPersonaRow> TRecordsStore::personaRow(std::int32_t id) {
  if (!db_) return std::nullopt;
  try {
    SQLite::Statement& q = prepared(sql::kSelectPersonRow);
    TResetOnExit qDone{q};
    q.bind(1, id);
    if (!q.executeStep()) return std::nullopt;
    TPersonaRow r;
    r.id = intOf(q, "IdPersona");
    r.nombre = textOf(q, "Nombre");
    r.apellido = textOf(q, "Apellido");
    r.isMain = intOf(q, "IsMain");
    r.idEventoNatal = intOf(q, "Id_EventoNatal", -1);
    r.sexo = intOf(q, "Sexo", -1);
    r.observacion = textOf(q, "Observacion");
    return r;
  } catch (const SQLite::Exception&) {
    return std::nullopt;
  }
}

int TRecordsStore::eventCount(std::int32_t personId) {
  if (!db_) return 0;
  try {
    SQLite::Statement& q = prepared(sql::kCountEventsOfPerson);
    TResetOnExit qDone{q};
    q.bind(1, personId);
    // No events gives no group and so no row at all.
    return q.executeStep() ? intOf(q, "cantidad") : 0;
  } catch (const SQLite::Exception&) {
    return 0;
  }
}

namespace {
// The id after the last one, or 0 when the last is the largest a record can hold: the insert
// then refuses the row (see insertedId).
std::int32_t nextId(SQLite::Database* db, const char* statement) {
  if (!db) return 1;
  try {
    SQLite::Statement q(*db, statement);
    if (q.executeStep() && !q.getColumn(0).isNull()) {
      const std::int64_t last = q.getColumn(0).getInt64();
      return last < kLargestId ? static_cast<std::int32_t>(last + 1) : 0;
    }
  } catch (const SQLite::Exception&) {
  }
  return 1;
}
}  // namespace

std::int32_t TRecordsStore::nextPersonaId() { return nextId(db_.get(), sql::kLastPersonId); }

std::int32_t TRecordsStore::nextEventoId() { return nextId(db_.get(), sql::kLastEventId); }

void TRecordsStore::fillNowSubject(TDataRegistro& subject, const TNewEventDefaults& defaults) {
  subject.data = TData{};
  subject.data.id = 0;
  subject.data.displayName = kNowDisplayName;
  subject.data.nombre = kNowDisplayName;
  subject.data.apellido.clear();
  subject.data.sexo = "-";
  subject.evento = newEvento(0, defaults.lugarGeoId, defaults.tz, defaults.now);
  subject.lugar = TLugarGeo{};
  if (defaults.lugarGeoId >= 0) {
    if (auto l = lugar(defaults.lugarGeoId)) subject.lugar = *l;
  }
}

bool TRecordsStore::loadSubject(TDataRegistro& subject, std::int32_t personId, bool anonymous,
                                const TNewEventDefaults& defaults) {
  if (personId <= 0 || !db_) {
    fillNowSubject(subject, defaults);
    return personId <= 0;
  }
  try {
    SQLite::Statement& h = prepared(sql::kSelectPersonHeader);
    TResetOnExit hDone{h};
    h.bind(1, personId);
    if (!h.executeStep()) {
      fillNowSubject(subject, defaults);
      return false;
    }
    TData data;
    data.id = personId;
    data.nombre = textOf(h, "nombre");
    data.apellido = textOf(h, "apellido");
    data.sexo = intOf(h, "sexo") == 1 ? "m" : "f";
    if (anonymous) {
      data.nombre = kAnonymousName;
      data.apellido = kAnonymousName;
    }
    data.displayName = displayNameOf(data.nombre, data.apellido);
    const std::int32_t natalId = intOf(h, "id_eventonatal", -1);

    TEvento e = newEvento(personId, defaults.lugarGeoId, defaults.tz, defaults.now);
    SQLite::Statement& q = prepared(sql::kSelectEvent);
    TResetOnExit qDone{q};
    q.bind(1, natalId);
    if (q.executeStep()) e = readEvento(q, e);

    TLugarGeo place;
    if (auto l = lugar(e.idLugarGeo)) {
      place = *l;
      // With Is_DST set, DST holds what the clock differed from the place's standard zone on
      // that date (summer time, war time, local mean time); other rows read as they always did.
      e.tz = eventOffsetHours(e, place);
    }
    subject.data = data;
    subject.evento = e;
    subject.lugar = place;
    return true;
  } catch (const SQLite::Exception&) {
    fillNowSubject(subject, defaults);
    return false;
  }
}

std::vector<TSubjectRow> TRecordsStore::loadSubjects(const std::vector<std::int32_t>& ids,
                                                     bool anonymous,
                                                     const TNewEventDefaults& defaults) {
  std::vector<TSubjectRow> rows(ids.size());
  // Rows that stay unread are the chart of the moment, as loadSubject leaves them.
  TDataRegistro now;
  fillNowSubject(now, defaults);
  for (TSubjectRow& r : rows) {
    r.data = now.data;
    r.evento = now.evento;
    r.lugar = now.lugar;
  }
  if (!db_) return rows;
  try {
    SQLite::Statement q(*db_, sql::kSelectSubjectsOfList);
    q.bind(1, idListJson(ids));
    while (q.executeStep()) {
      const int pos = intOf(q, "ListPos", -1);
      const std::int32_t id = intOf(q, "P_Id", -1);
      if (pos < 0 || pos >= static_cast<int>(rows.size()) || id <= 0) continue;
      TSubjectRow& r = rows[static_cast<std::size_t>(pos)];
      r.found = true;
      r.data = TData{};
      r.data.id = id;
      r.data.nombre = anonymous ? kAnonymousName : textOf(q, "P_Nombre");
      r.data.apellido = anonymous ? kAnonymousName : textOf(q, "P_Apellido");
      r.data.sexo = intOf(q, "P_Sexo") == 1 ? "m" : "f";
      r.data.displayName = displayNameOf(r.data.nombre, r.data.apellido);
      r.evento = newEvento(id, defaults.lugarGeoId, defaults.tz, defaults.now);
      r.lugar = TLugarGeo{};
      if (intOf(q, "IdEvento", -1) >= 0 || !textOf(q, "IdEvento").empty())
        r.evento = readEvento(q, r.evento);
      if (intOf(q, "L_Id", -1) >= 0 && !textOf(q, "L_Id").empty()) {
        r.lugar.id = intOf(q, "L_Id", -1);
        r.lugar.idPais = intOf(q, "L_Pais", -1);
        r.lugar.nombre = textOf(q, "L_Nombre");
        r.lugar.descripcion = textOf(q, "L_Desc");
        r.lugar.tz = decimalTextOr(textOf(q, "L_TZ"), 0.0);
        r.lugar.lat = decimalTextOr(textOf(q, "L_Lat"), 0.0);
        r.lugar.lon = decimalTextOr(textOf(q, "L_Lon"), 0.0);
        r.evento.tz = eventOffsetHours(r.evento, r.lugar);
      } else if (r.evento.id == kNewEventId && r.evento.idLugarGeo >= 0) {
        // No natal event: the new one sits at the default place, as a single load puts it.
        r.lugar = now.lugar;
        if (r.lugar.id >= 0) r.evento.tz = r.lugar.tz;
      }
    }
  } catch (const SQLite::Exception&) {
  }
  return rows;
}

std::string TRecordsStore::nameById(TNameTable table, std::int32_t id) {
  const char* statement = nameStatement(table);
  if (!db_ || !statement) return {};
  try {
    SQLite::Statement& q = prepared(statement);
    TResetOnExit qDone{q};
    q.bind(1, id);
    return q.executeStep() ? textOf(q, "Nombre") : std::string();
  } catch (const SQLite::Exception&) {
    return {};
  }
}

// --- events ----------------------------------------------------------------------------------

std::optional<TEvento> TRecordsStore::evento(std::int32_t id) {
  if (!db_) return std::nullopt;
  try {
    SQLite::Statement& q = prepared(sql::kSelectEvent);
    TResetOnExit qDone{q};
    q.bind(1, id);
    if (!q.executeStep()) return std::nullopt;
    return readEvento(q, TEvento{});
  } catch (const SQLite::Exception&) {
    return std::nullopt;
  }
}

std::vector<TEvento> TRecordsStore::eventsOfPerson(std::int32_t personId) {
  std::vector<TEvento> list;
  if (!db_) return list;
  try {
    SQLite::Statement& q = prepared(sql::kSelectEventsOfPerson);
    TResetOnExit qDone{q};
    q.bind(1, personId);
    while (q.executeStep()) list.push_back(readEvento(q, TEvento{}));
  } catch (const SQLite::Exception&) {
  }
  return list;
}

std::vector<TEvento> TRecordsStore::eventsAtPlace(std::int32_t placeId) {
  std::vector<TEvento> list;
  if (!db_) return list;
  try {
    SQLite::Statement& q = prepared(sql::kSelectEventsAtPlace);
    TResetOnExit qDone{q};
    q.bind(1, placeId);
    while (q.executeStep()) list.push_back(readEvento(q, TEvento{}));
  } catch (const SQLite::Exception&) {
  }
  return list;
}

// --- places and countries --------------------------------------------------------------------

std::optional<TLugarGeo> TRecordsStore::lugar(std::int32_t id) {
  if (!db_) return std::nullopt;
  try {
    SQLite::Statement& q = prepared(sql::kSelectPlace);
    TResetOnExit qDone{q};
    q.bind(1, id);
    if (!q.executeStep()) return std::nullopt;
    TLugarGeo l = readLugar(q);
    l.pais = nameById(TNameTable::kPaises, l.idPais);
    return l;
  } catch (const SQLite::Exception&) {
    return std::nullopt;
  }
}

TEventDate TRecordsStore::eventDateState(std::int32_t eventId) {
  if (!db_) return TEventDate::kMissing;
  try {
    SQLite::Statement q(*db_, sql::kSelectEvent);
    q.bind(1, eventId);
    if (!q.executeStep()) return TEventDate::kMissing;
    return eventDateStateOf(textOf(q, "DateEvento"));
  } catch (const SQLite::Exception&) {
    return TEventDate::kUnreadable;
  }
}

std::string TRecordsStore::placeProblem(std::int32_t placeId) {
  if (!db_) return {};
  try {
    SQLite::Statement q(*db_, sql::kSelectPlace);
    q.bind(1, placeId);
    if (!q.executeStep()) return {};
    for (const TPlaceLimit& p : kPlaceLimits) {
      const std::string text = textOf(q, p.column);
      if (text.empty()) continue;
      const auto v = parseDecimalText(text);
      if (!v || !std::isfinite(*v) || std::fabs(*v) > p.limit)
        return std::string(p.field) + " \"" + text + "\"";
    }
    return {};
  } catch (const SQLite::Exception&) {
    return {};
  }
}

std::vector<TLugarItem> TRecordsStore::placesWithCountry(const std::string& nameFilter,
                                                         std::int32_t countryId) {
  std::vector<TLugarItem> list;
  if (!db_) return list;
  std::string statement = sql::kPlacesWithCountryHead;
  if (!nameFilter.empty()) statement += sql::kPlaceNameLike;
  if (countryId > 0) statement += sql::kPlaceCountryIs;
  statement += sql::kPlacesWithCountryTail;
  try {
    SQLite::Statement q(*db_, statement);
    int index = 1;
    if (!nameFilter.empty()) q.bind(index++, containsPattern(nameFilter));
    if (countryId > 0) q.bind(index, countryId);
    const TLugarColumns columns(q);
    const int pais = columnIndex(q, "paisT");
    while (q.executeStep()) {
      TLugarItem item;
      item.lugar = readLugar(q, columns);
      item.lugar.pais = textAt(q, pais);
      list.push_back(std::move(item));
    }
  } catch (const SQLite::Exception&) {
  }
  return list;
}

std::vector<TLugarItem> TRecordsStore::placesWithEventCounts(const std::string& nameFilter,
                                                             std::int32_t countryId) {
  std::vector<TLugarItem> list = placesWithCountry(nameFilter, countryId);
  const auto& counts = placeEventCounts();
  for (TLugarItem& item : list) {
    const auto it = counts.find(item.lugar.id);
    item.cantidad = it == counts.end() ? 0 : it->second;
  }
  return list;
}

const std::unordered_map<std::int32_t, std::int32_t>& TRecordsStore::placeEventCounts() {
  // The counts only change with the file's rows: every key typed in the place filter reuses
  // them until something is written.
  const std::uint64_t stamp = dataStamp();
  if (placeCountsStamp_ == stamp && stamp != 0) return placeCounts_;
  placeCounts_.clear();
  placeCountsStamp_ = 0;
  if (!db_) return placeCounts_;
  try {
    SQLite::Statement& q = prepared(sql::kPlaceEventCounts);
    TResetOnExit done{q};
    while (q.executeStep()) placeCounts_[q.getColumn(0).getInt()] = q.getColumn(1).getInt();
    placeCountsStamp_ = stamp;
  } catch (const SQLite::Exception&) {
    placeCounts_.clear();
  }
  return placeCounts_;
}

std::vector<TLugarGeo> TRecordsStore::placesOfCountry(std::int32_t countryId) {
  std::vector<TLugarGeo> list;
  if (!db_) return list;
  try {
    SQLite::Statement q(*db_, sql::kSelectPlacesOfCountry);
    q.bind(1, countryId);
    while (q.executeStep()) list.push_back(readLugar(q));
  } catch (const SQLite::Exception&) {
  }
  return list;
}

std::vector<TPaisItem> TRecordsStore::countries(const std::string& nameFilter) {
  std::vector<TPaisItem> list;
  if (!db_) return list;
  try {
    SQLite::Statement q(*db_, nameFilter.empty() ? sql::kCountriesAll : sql::kCountriesLike);
    if (!nameFilter.empty()) q.bind(1, containsPattern(nameFilter));
    while (q.executeStep()) list.push_back({intOf(q, "IdPais"), textOf(q, "Nombre")});
  } catch (const SQLite::Exception&) {
  }
  return list;
}

namespace {
int countOf(SQLite::Database* db, const char* statement) {
  if (!db) return 0;
  try {
    SQLite::Statement q(*db, statement);
    return q.executeStep() ? q.getColumn(0).getInt() : 0;
  } catch (const SQLite::Exception&) {
    return 0;
  }
}
}  // namespace

int TRecordsStore::placeCount() { return countOf(db_.get(), sql::kCountPlaces); }
int TRecordsStore::personCount() { return countOf(db_.get(), sql::kCountPersons); }

int TRecordsStore::countryCount() { return countOf(db_.get(), sql::kCountCountries); }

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

std::string TRecordsStore::schemaVersion() {
  if (!db_) return {};
  try {
    SQLite::Statement q(*db_, sql::kSelectVersion);
    return q.executeStep() ? q.getColumn(0).getString() : std::string();
  } catch (const SQLite::Exception&) {
    return {};
  }
}

}  // namespace morvelt
