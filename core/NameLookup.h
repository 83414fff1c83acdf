#pragma once
#include <cstdint>
#include <string>

namespace morvelt {

// Tables whose Nombre can be looked up by id.
enum class TNameTable : int {
  kPersonas = 0,
  kEventos = 1,
  kPaises = 3,
  kGruposPersonas = 4,
  kGruposEventos = 5,
};

// Implemented by the records store; the core asks names through it without knowing SQL.
class INameLookup {
 public:
  virtual ~INameLookup() = default;
  // The Nombre of the row, or an empty text when there is none.
  virtual std::string nameById(TNameTable table, std::int32_t id) = 0;
};

}  // namespace morvelt
