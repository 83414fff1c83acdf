#pragma once
#include <cstdint>
#include <string>

namespace morvelt {

// A place of the records file; a plain value copied by assignment.
struct TLugarGeo {
  std::int32_t id = -1;  // IdLugarGeo; -1 or less = none
  std::int32_t spare = 0;
  std::int32_t idPais = -1;
  std::string nombre;
  std::string pais;  // country name, looked up from Id_Pais
  std::string descripcion;
  double tz = 0.0;   // hours, east of Greenwich positive
  double lat = 0.0;  // degrees, north positive
  double lon = 0.0;  // degrees, as stored in the records file (west positive)
};

}  // namespace morvelt
