/*
 * Builds an unstored event for a person; fields not set here, such as dst and the flags, keep the
 * struct's defaults.
 */
#include "core/Evento.h"

#include "core/DayNumber.h"

namespace morvelt {

TEvento newEvento(std::int32_t personId, std::int32_t defaultPlaceId, double defaultTz,
                  double dateNow) {
  TEvento e;
  e.id = kNewEventId;
  e.idLugarGeo = defaultPlaceId;
  e.idPersona = personId;
  e.tz = defaultTz;
  e.dateEvento = dropMilliseconds(dateNow);
  return e;
}

}  // namespace morvelt
