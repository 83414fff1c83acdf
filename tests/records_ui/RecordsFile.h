#pragma once
// A records file of its own for each test, made through the store in a temporary folder.

#include <QTemporaryDir>
#include <string>

#include "records/RecordsStore.h"

namespace morvelt::testing {

class TRecordsFile {
 public:
  explicit TRecordsFile(const std::string& name = "Pruebas.zkd") {
    path = dir.filePath(QString::fromStdString(name)).toStdString();
    TRecordsStore::writeEmptyFile(path);
    store.open(path);
  }
  // Adds a person without events; returns its id.
  std::int32_t person(const std::string& nombre, const std::string& apellido, int group = 0,
                      int sexo = 0) {
    TPersonaRow r;
    r.nombre = nombre;
    r.apellido = apellido;
    r.isMain = group;
    r.sexo = sexo;
    return store.insertPersona(r);
  }
  void event(std::int32_t personId) {
    TEvento e;
    e.id = 0;
    e.idPersona = personId;
    e.nombre = "Evento";
    store.insertEvento(e);
  }
  void closeStore() { store.close(); }

  QTemporaryDir dir;
  std::string path;
  TRecordsStore store;
};

}  // namespace morvelt::testing
