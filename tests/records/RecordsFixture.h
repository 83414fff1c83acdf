#pragma once
// A small records file made fresh for each test, with the awkward rows real files carry:
// a latitude written with a comma, an event without a date, sex codes 0 and 2, quotes in names.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/RecordedMessages.h"
#include "records/RecordsStore.h"

namespace morvelt::testing_records {

namespace fs = std::filesystem;

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The person read as a chart subject into s; false (s untouched) when the read refuses it.
inline bool readInto(TRecordsStore& store, TDataRegistro& s, std::int32_t id, bool anonymous,
                     const TNewEventDefaults& defaults) {
  const auto row = store.readSubject(id, anonymous, defaults);
  if (!row) return false;
  row->copyTo(s);
  return true;
}

// Ids of the fixture rows.
struct Ids {
  static constexpr int kEspana = 1, kChile = 2, kCosta = 3;
  static constexpr int kMadrid = 10, kSantiago = 11, kOHiggins = 12, kPorciento = 13,
                       kValparaiso = 14;
  static constexpr int kAna = 1, kLuis = 2, kMaria = 3, kSinFecha = 4;
  static constexpr int kAnaNatal = 100, kAnaBoda = 101, kLuisNatal = 102, kMariaNatal = 103,
                       kSinFechaNatal = 104;
};

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "morvelt-rec-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = (fs::path(dir) / "prueba.zkd").string();
    makeFixture(file);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    if (fs::exists(file)) fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  std::string pathIn(const std::string& name) const { return (fs::path(dir) / name).string(); }

  // Rows are written with plain SQL, as another program might have left them.
  static void makeFixture(const std::string& path) {
    ASSERT_TRUE(TRecordsStore::writeEmptyFile(path));
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    db.exec("PRAGMA synchronous=OFF");
    db.exec(
        "BEGIN;"
        "insert into Paises values (1, 'España'), (2, 'Chile'), (3, 'Costa d''Marfil');"
        "insert into LugaresGeo values (10, 1, 'Madrid', 0, '1', '40,4', '3.7', 'capital');"
        "insert into LugaresGeo values (11, 2, 'Santiago', 0, '-4', '-33.45', '70.66', '');"
        "insert into LugaresGeo values (12, 2, 'O''Higgins', 0, '-4', '-34,2', '70,9', '');"
        "insert into LugaresGeo values (13, 1, '100% Lugar', 0, '1', '41', '-2', '');"
        "insert into LugaresGeo values (14, 2, 'Valparaíso', 0, '-4', '-33.05', '71.62', '');"
        "insert into Personas values (1, 'Ana', 'Zapata', 3, 0, 0, 100, 0, '');"
        "insert into Personas values (2, 'Luis', 'Álvarez', 0, 0, 0, 102, 1, '');"
        "insert into Personas values (3, 'María', 'O''Neill', 7, 0, 0, 103, 2, '');"
        "insert into Personas values (4, 'Ana', 'Blanco', 3, 0, 0, 104, -1, '');"
        // Ana: natal in local time at Madrid, with a second event there.
        "insert into Eventos values (100, 10, 1, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, "
        "'36526,5', '0', '');"
        "insert into Eventos values (101, 10, 1, 0, 'Boda', 0, 1, 1, 0, 1, 0, '40000', '', 'x');"
        // Luis: natal already in Greenwich time at Santiago.
        "insert into Eventos values (102, 11, 2, 1, 'Nacimiento', 1, 1, 1, 0, 1, 0, "
        "'29221.25', '1', '');"
        "insert into Eventos values (103, 12, 3, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, "
        "'-3000.75', '', '');"
        // An event whose date was never stored.
        "insert into Eventos values (104, 10, 4, 1, 'Nacimiento', 2, 1, 1, 0, 1, 0, '', '', '');"
        "insert into GruposPersonas values (5, 'Amigos');"
        "insert into GruposEventos values (6, 'Viajes');"
        "COMMIT;");
  }

  std::string dir;
  std::string file;
  TRecordedMessages messages;
};

}  // namespace morvelt::testing_records
