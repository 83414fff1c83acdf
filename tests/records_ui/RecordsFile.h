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
  // A birth the charts can use: 1 Jan 2000 12:00 local time at a place one hour east.
  void birth(std::int32_t personId) {
    if (placeId_ <= 0) {
      TLugarGeo l;
      l.nombre = "Madrid";
      l.idPais = store.insertPais("España");
      l.tz = 1.0;
      l.lat = 40.4;
      l.lon = 3.7;
      placeId_ = store.insertLugarGeo(l);
    }
    TEvento e;
    e.id = 0;
    e.idPersona = personId;
    e.idLugarGeo = placeId_;
    e.isNatal = 1;
    e.nombre = "Nacimiento";
    e.dateEvento = 36526.5;
    TPersonaRow row = *store.personaRow(personId);
    row.idEventoNatal = store.insertEvento(e);
    store.updatePersona(row);
  }
  void closeStore() { store.close(); }

  QTemporaryDir dir;
  std::string path;
  TRecordsStore store;

 private:
  std::int32_t placeId_ = -1;
};

}  // namespace morvelt::testing
