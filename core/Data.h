#pragma once
#include <cstdint>
#include <string>

namespace morvelt {

// Person header of a chart subject; the same shape names any row looked up by id.
struct TData {
  std::int32_t id = -1;  // -1 empty, 0 the chart of the moment
  std::int32_t spare1 = 0;
  std::int32_t spare2 = 0;
  std::string displayName = "[ - ]";
  std::string nombre;
  std::string apellido;
  std::string sexo;  // "m", "f", or "-" for the chart of the moment
};

// "first name, one blank, surname"
inline std::string displayNameOf(const std::string& nombre, const std::string& apellido) {
  return nombre + " " + apellido;
}

}  // namespace morvelt
