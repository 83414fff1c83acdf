#pragma once
// A records file of n people written in one transaction, with names that repeat (ties in name
// order), accented and lower-case letters (byte order), groups 0..6 and both sexes.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QTemporaryDir>
#include <string>

#include "records/RecordsStore.h"

namespace morvelt::testing {

class TGeneratedRecords {
 public:
  explicit TGeneratedRecords(int people, const std::string& name = "Generado.zkd") {
    path = dir.filePath(QString::fromStdString(name)).toStdString();
    TRecordsStore::writeEmptyFile(path);
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    SQLite::Transaction t(db);
    SQLite::Statement q(db, "insert into Personas values (?, ?, ?, ?, 0, 0, 0, ?, '')");
    static const char* const kFirst[] = {"Nombre", "Ñandú", "álvaro", "Zoe", "nombre"};
    for (int p = 1; p <= people; ++p) {
      // Ids out of name order, so the order of ties shows.
      q.bind(1, (p * 7919) % 1000003);
      q.bind(2, std::string(kFirst[p % 5]) + std::to_string(p % 37));
      q.bind(3, "Apellido" + std::to_string(p % 11));
      q.bind(4, p % 7);
      q.bind(5, p % 3 - 1);
      q.exec();
      q.reset();
    }
    t.commit();
  }

  QTemporaryDir dir;
  std::string path;
};

}  // namespace morvelt::testing
