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
  // Fields whose stored text is no usable number (latitude beyond ±90, "NaN", "-1e309"): they
  // read as 0, and a chart of this place must not be computed as if they were.
  bool badLat = false;
  bool badLon = false;
  bool badTz = false;
  bool usable() const { return !badLat && !badLon && !badTz; }
};

}  // namespace morvelt
