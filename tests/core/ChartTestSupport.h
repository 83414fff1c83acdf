#pragma once
// Small helpers shared by the chart calculation tests.

#include <cmath>

#include "core/DataRegistro.h"
#include "core/DayNumber.h"

namespace morvelt::test {

// One arc-second tenth, in degrees: the agreement asked of every position.
inline constexpr double kTenthArcSecond = 0.1 / 3600.0;

// Signed difference a - b folded into (-180, 180].
inline double angleDiff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// A subject at a local moment and place; longitude given east positive as people write it.
inline void setMoment(TDataRegistro& s, const TCivilDateTime& local, double tz, bool gmt,
                      double lat, double lonEast) {
  s.evento.dateEvento = encodeDayNumber(local);
  s.evento.tz = tz;
  s.evento.isGMT = gmt ? 1 : 0;
  s.lugar.lat = lat;
  s.lugar.lon = -lonEast;  // stored west positive
}

}  // namespace morvelt::test
