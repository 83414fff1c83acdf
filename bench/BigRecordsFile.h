#pragma once
// The records file of 100 000 people the benchmarks of big files read, in the example file's
// schema: every person has a natal event and one more event; names repeat so the name order has
// ties. bench_record_grid --make-file PATH writes one for looking at the program by hand.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>

#include "records/RecordsStore.h"

namespace bench {

inline constexpr int kBigPeople = 100000;
inline constexpr int kBigPlaces = 5000;
inline constexpr int kBigCountries = 200;

inline void writeBigRecordsFile(const std::string& path) {
  morvelt::TRecordsStore::writeEmptyFile(path);
  SQLite::Database db(path, SQLite::OPEN_READWRITE);
  SQLite::Transaction t(db);
  SQLite::Statement country(db, "insert into Paises values (?, ?)");
  for (int c = 1; c <= kBigCountries; ++c) {
    country.bind(1, c);
    country.bind(2, "País " + std::to_string(c));
    country.exec();
    country.reset();
  }
  SQLite::Statement place(db, "insert into LugaresGeo values (?, ?, ?, 0, ?, ?, ?, '')");
  for (int l = 1; l <= kBigPlaces; ++l) {
    place.bind(1, l);
    place.bind(2, 1 + l % kBigCountries);
    place.bind(3, "Lugar " + std::to_string(l));
    place.bind(4, std::to_string(l % 25 - 12));
    place.bind(5, std::to_string(-60 + (l % 120)) + ",25");
    place.bind(6, std::to_string(-170 + (l % 340)) + ".5");
    place.exec();
    place.reset();
  }
  SQLite::Statement person(db, "insert into Personas values (?, ?, ?, ?, 0, 0, ?, ?, '')");
  SQLite::Statement event(
      db, "insert into Eventos values (?, ?, ?, ?, 'Nacimiento', 0, 1, 1, 0, 1, 0, ?, '0', '')");
  for (int p = 1; p <= kBigPeople; ++p) {
    person.bind(1, p);
    person.bind(2, "Nombre" + std::to_string(p % 997));
    person.bind(3, "Apellido" + std::to_string(p % 4001));
    person.bind(4, p % 5);
    person.bind(5, 2 * p);
    person.bind(6, p % 2);
    person.exec();
    person.reset();
    for (int k = 0; k < 2; ++k) {
      event.bind(1, 2 * p + k);
      event.bind(2, 1 + (p * 7 + k) % kBigPlaces);
      event.bind(3, p);
      event.bind(4, k == 0 ? 1 : 0);
      event.bind(5, std::to_string(10000 + p % 40000) + ".5");
      event.exec();
      event.reset();
    }
  }
  t.commit();
}

}  // namespace bench
