/*
 * Gives each subject its own chart object and copies values between subjects without replacing
 * that object.
 */
#include "core/DataRegistro.h"

namespace morvelt {

TDataRegistro::TDataRegistro() : astro_(std::make_unique<TDataAstro>()) { evento.idPersona = 0; }

void TDataRegistro::assign(const TDataRegistro& other) {
  if (&other == this) return;
  data = other.data;
  evento = other.evento;
  lugar = other.lugar;
  astro_->assignValues(*other.astro_);
}

}  // namespace morvelt
