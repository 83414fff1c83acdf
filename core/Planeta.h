#pragma once
#include <cstdint>
#include <string>

namespace morvelt {

// What every list shows in place of the position of an item without one.
inline constexpr const char* kNoPositionText = "—";

// One item inside a chart.
struct TPlaneta {
  std::int32_t index = 0;     // item index 0..26
  std::int32_t quadrant = 0;  // 1..4, house system 15 only
  std::int32_t sign = 1;      // 1..12 (one-based, unlike cusps)
  std::int32_t aux1 = 0;
  std::int32_t dir = 1;  // +1 direct, -1 retrograde
  std::int32_t aux2 = 0;
  std::int32_t aux3 = 0;
  std::string abbr;
  std::string half;      // "AO" or "DO", house system 15 only
  std::string occupied;  // houses where the item counts as placed, joined by ", "
  std::string ruled;     // houses the item rules, joined by ", "
  double lon = 0.0;      // ecliptic longitude used everywhere
  double ra = 0.0;
  double decl = 0.0;
  // house system 15 only
  double meridianDistance = 0.0;
  double ascensionalDifference = 0.0;
  double quadrantProportion = 0.0;
  double semiArc = 0.0;
  double spare = 0.0;
  double lonComputed = 0.0;
  double lat = 0.0;
  // house system 15 only
  double poleHeight = 0.0;
  double ascDiffUnderPole = 0.0;
  double obliqueAscension = 0.0;
  double speed = 0.0;  // longitude speed, degrees per day
  // False when the ephemeris could not give this item a position (a date outside every data
  // file): the numbers above then mean nothing, and no list, drawing, aspect or count uses them.
  bool available = true;
};

// An id with a value; the classical-planet order lists are made of them.
struct TIdObject {
  std::int32_t id = 0;
  double value = 0.0;
};

}  // namespace morvelt
