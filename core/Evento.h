#pragma once
#include <cstdint>
#include <string>

namespace morvelt {

inline constexpr std::int32_t kNewEventId = -100;

// An event: a dated moment at a place, the birth of a person being one of them.
struct TEvento {
  std::int32_t id = kNewEventId;
  std::int32_t idLugarGeo = -1;
  std::int32_t idPersona = 0;
  double tz = 0.0;          // hours; copied from the event's place on loading
  double dst = 0.0;         // hours
  double dateEvento = 0.0;  // local date-time as a desktop day number
  double jd = 0.0;          // Julian day (UT), filled by the calculation
  std::uint8_t loadFlag = 0;
  std::uint8_t isNatal = 0;
  std::uint8_t isGMT = 0;
  std::uint8_t isUT = 1;
  std::uint8_t isAC = 1;
  std::uint8_t isMS = 0;
  std::uint8_t isDST = 0;
  std::string nombre;
  std::string descripcion;
  std::uint8_t extraFlag = 0;
};

// A new, not yet stored event for a person: the default place and zone, the moment given
// (the caller passes "now"), with the milliseconds dropped.
TEvento newEvento(std::int32_t personId, std::int32_t defaultPlaceId, double defaultTz,
                  double dateNow);

}  // namespace morvelt
