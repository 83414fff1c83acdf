#pragma once
#include <memory>

#include "core/Data.h"
#include "core/DataAstro.h"
#include "core/Evento.h"
#include "core/LugarGeo.h"

namespace morvelt {

// One chart subject: a person header, the event of the chart, its place and the computed chart.
class TDataRegistro {
 public:
  TDataRegistro();
  TDataRegistro(const TDataRegistro&) = delete;
  TDataRegistro& operator=(const TDataRegistro&) = delete;

  // Deep copy of values into this subject's existing objects; identities are kept.
  void assign(const TDataRegistro& other);

  bool isEmpty() const { return data.id == -1; }
  bool isNow() const { return data.id == 0; }

  TData data;
  TEvento evento;
  TLugarGeo lugar;
  TDataAstro& astro() { return *astro_; }
  const TDataAstro& astro() const { return *astro_; }

 private:
  std::unique_ptr<TDataAstro> astro_;
};

}  // namespace morvelt
