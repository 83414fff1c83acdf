/*
 * Writes and reads the SQLite ephemeris file. Moments and longitudes are stored as decimal text
 * through formatDecimalText and read back through parseDecimalText. writeEphemerisFile builds the
 * whole database under a temporary name and renames it into place. readEphemerisGroup first
 * classifies the file with TRecordsStore::inspectFile, then reads one event group read-only,
 * refuses the whole file if any row's numbers are unusable, and sorts the rows in memory.
 * ensureEphemerisFile copies the shipped file into the user's folder only when none is there yet.
 */
#include "moon/EphemerisFile.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "records/DecimalText.h"
#include "records/RecordsStore.h"

namespace morvelt {
namespace {

namespace fs = std::filesystem;

// One exec call runs all three statements, so each is ended by its semicolon. Because fecha and
// the positions are TEXT columns, the index orders moments as text, not as numbers.
constexpr const char* kSchema =
    "CREATE TABLE Efemerides (idefem INTEGER PRIMARY KEY, idgrupo INTEGER, idasp INTEGER, "
    "idp1 INTEGER, idp2 INTEGER, fecha TEXT, posp1 TEXT, posp2 TEXT);"
    "CREATE INDEX EfemeridesFecha ON Efemerides (idgrupo, fecha);"
    "CREATE TABLE Version (version INTEGER);";
// The eight placeholders are bound in column order, 1 to 8, by writeEphemerisFile.
constexpr const char* kInsert =
    "INSERT INTO Efemerides (idefem, idgrupo, idasp, idp1, idp2, fecha, posp1, posp2) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
// Lunations are between the Sun (0) and the Moon (1); the Sun's ingresses have no second body.
constexpr const char* kSelectGroup =
    "SELECT idefem, idgrupo, idasp, idp1, idp2, fecha, posp1, posp2 FROM Efemerides "
    "WHERE idp1 = 0 AND idp2 = ? AND idgrupo = ?";

// The message goes to *error only when the caller passed somewhere to put it. Callers here use
// fail for that side effect and drop its return value.
std::string fail(std::string* error, std::string text) {
  if (error) *error = text;
  return text;
}

// A moment of the years the program can show (1 to 9999); a longitude of the zodiac. A damaged
// row read as a fallback number would put a lunation in 1899 or a Sun at -1e308.
bool validMoment(const std::optional<double>& day) {
  // An empty optional fails first. The accepted span runs from the day number of 1 January of year
  // 1 up to, but not including, 1 January 10000.
  return day && std::isfinite(*day) && *day >= encodeDate(1, 1, 1) &&
         *day < encodeDate(10000, 1, 1);
}
bool validLongitude(const std::optional<double>& lon) {
  // Both 0 and 360 are accepted. NaN and infinities are refused by isfinite.
  return lon && std::isfinite(*lon) && *lon >= 0.0 && *lon <= 360.0;
}

// "la fila dañada con idefem 7", "las filas dañadas con idefem 3, 8 y 11"; past ten rows the
// rest are counted ("... 10 y 4 más").
std::string damagedRowsText(const std::vector<int>& ids) {
  // With ids {3, 8, 11} the text ends "con idefem 3, 8 y 11". With twelve ids, the ten first are
  // all joined by commas, because the last index is never reached, and " y 2 más" follows.
  constexpr std::size_t kNamed = 10;
  std::string text =
      ids.size() == 1 ? "la fila dañada con idefem " : "las filas dañadas con idefem ";
  for (std::size_t i = 0; i < ids.size() && i < kNamed; ++i) {
    if (i > 0) text += i + 1 == ids.size() ? " y " : ", ";
    text += std::to_string(ids[i]);
  }
  if (ids.size() > kNamed) text += " y " + std::to_string(ids.size() - kNamed) + " más";
  return text;
}

}  // namespace

bool writeEphemerisFile(const std::string& path, const std::vector<TEfem>& rows,
                        std::string* error) {
  // A leftover temporary file from a failed run is removed first, because OPEN_CREATE would reopen
  // it and the CREATE TABLE statements in kSchema would then throw.
  const std::string temp = path + ".tmp";
  std::error_code ec;
  fs::remove(temp, ec);
  try {
    {
      // The inner scope closes the statements and the database before the rename, so the file that
      // is moved is complete and no longer open.
      SQLite::Database db(temp, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      db.exec(kSchema);
      SQLite::Statement version(db, "INSERT INTO Version (version) VALUES (?)");
      version.bind(1, kEphemerisSchemaVersion);
      version.exec();
      // All inserts commit together. If an exception leaves this scope before commit, the
      // transaction is rolled back and the catch below removes the temporary file.
      SQLite::Transaction tx(db);
      SQLite::Statement insert(db, kInsert);
      // Each row's own idefem is ignored; the rows are numbered 1, 2, 3… in the order of `rows`.
      int id = 0;
      for (const TEfem& r : rows) {
        insert.bind(1, ++id);
        insert.bind(2, r.idgrupo);
        insert.bind(3, r.idasp);
        insert.bind(4, r.idp1);
        insert.bind(5, r.idp2);
        insert.bind(6, formatDecimalText(r.fecha));
        insert.bind(7, formatDecimalText(r.posp1));
        insert.bind(8, formatDecimalText(r.posp2));
        insert.exec();
        // The reset lets the same prepared statement run again with the next row's bindings.
        insert.reset();
      }
      tx.commit();
    }
    // The existing file at `path` is replaced only here, after the new one is complete. A failed
    // rename throws and goes through the same cleanup.
    fs::rename(temp, path);
    return true;
  } catch (const std::exception& e) {
    fs::remove(temp, ec);
    fail(error, e.what());
    return false;
  }
}

std::optional<std::vector<TEfem>> readEphemerisGroup(const std::string& path, int group,
                                                     std::string* error) {
  // The file kind is checked before SQLite opens it. Any status other than missing or SQLite 2 is
  // reported as "not an ephemeris file".
  switch (TRecordsStore::inspectFile(path)) {
    case TRecordsOpenStatus::kOk:
      break;
    case TRecordsOpenStatus::kMissing:
      fail(error, "No existe el archivo de efemérides \"" + path + "\".");
      return std::nullopt;
    case TRecordsOpenStatus::kSqlite2:
      fail(error, "El archivo de efemérides \"" + path +
                      "\" tiene el formato antiguo SQLite 2 y no se puede leer.");
      return std::nullopt;
    default:
      fail(error, "El archivo \"" + path + "\" no es un archivo de efemérides.");
      return std::nullopt;
  }
  try {
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    SQLite::Statement q(db, kSelectGroup);
    // The query fixes idp1 to the Sun. For example, group 1 (new moons) binds idp2 = 1 (the Moon),
    // and the Sun's ingress group binds -1.
    q.bind(1, group == kGrupoSol ? -1 : 1);
    q.bind(2, group);
    std::vector<TEfem> rows;
    std::vector<int> damaged;
    while (q.executeStep()) {
      TEfem r;
      r.idefem = q.getColumn(0).getInt();
      r.idgrupo = q.getColumn(1).getInt();
      r.idasp = q.getColumn(2).getInt();
      r.idp1 = q.getColumn(3).getInt();
      r.idp2 = q.getColumn(4).getInt();
      const auto fecha = parseDecimalText(q.getColumn(5).getString());
      const auto posp1 = parseDecimalText(q.getColumn(6).getString());
      const auto posp2 = parseDecimalText(q.getColumn(7).getString());
      // An unusable row is only recorded here; reading goes on so that the message can name every
      // damaged idefem.
      if (!validMoment(fecha) || !validLongitude(posp1) || !validLongitude(posp2)) {
        damaged.push_back(r.idefem);
        continue;
      }
      r.fecha = *fecha;
      r.posp1 = *posp1;
      r.posp2 = *posp2;
      rows.push_back(r);
    }
    // One damaged row is enough to refuse the whole file, so no lunation list is built from
    // partial data.
    if (!damaged.empty()) {
      fail(error, "El archivo de efemérides \"" + path + "\" tiene " + damagedRowsText(damaged) +
                      ": su momento o sus posiciones no son números válidos. No se usa el "
                      "archivo.");
      return std::nullopt;
    }
    // Newest first; ordered here because the moments are texts in the file.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TEfem& a, const TEfem& b) { return a.fecha > b.fecha; });
    // The sort is stable, so rows with equal moments keep the order in which the query returned
    // them.
    return rows;
  } catch (const std::exception& e) {
    // Any SQLite error while reading, such as a missing table or column, is reported as a file of
    // the wrong kind, with the library's message in parentheses.
    fail(error, "El archivo \"" + path + "\" no es un archivo de efemérides (" + e.what() + ").");
    return std::nullopt;
  }
}

std::optional<std::string> ensureEphemerisFile(const std::string& dataDir,
                                               const std::string& tundrelDir) {
  std::error_code ec;
  // A failure to create the folder is ignored here; the copy further on then fails and the
  // function returns nothing.
  fs::create_directories(tundrelDir, ec);
  const std::string source = (fs::path(dataDir) / kEphemerisFileName).string();
  const std::string target = (fs::path(tundrelDir) / kEphemerisFileName).string();
  // An existing target is never overwritten. A missing source, a source that is not a regular
  // file, or a filesystem error while checking gives nothing.
  if (fs::exists(target, ec) || !fs::is_regular_file(source, ec)) return std::nullopt;
  // A failed copy also returns nothing, so the caller learns a path only when a file was written.
  if (!copyFileAtomic(source, target)) return std::nullopt;
  return target;
}

}  // namespace morvelt
