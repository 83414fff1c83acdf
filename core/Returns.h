#pragma once
// Solar and lunar returns: the moments the Sun (the Moon) comes back to a longitude, found by
// stepping through the span and bisecting each crossing down to the second.

#include <string>
#include <vector>

#include "core/DataRegistro.h"
#include "core/Ephemeris.h"

namespace morvelt {

struct TReturnSearch {
  std::vector<double> jdUt;  // in moment order, each within a second of the exact return
  std::string error;         // the library's reason when it refused; the list stops there
  bool ok() const { return error.empty(); }
};

// The moments in [fromJdUt, toJdUt) at which the body's apparent geocentric longitude (body 0
// the Sun, 1 the Moon) equals target degrees.
TReturnSearch findReturns(TEphemeris& ephemeris, int body, double target, double fromJdUt,
                          double toJdUt);

// The return's chart subject: the moment (kept in Greenwich time) at the place given, shown in
// the place's zone; named "Revolución solar 2025: Ana Pérez" ("Revolución lunar 2025-03: ...").
void setReturnSubject(int body, double jdUt, const TLugarGeo& place, const std::string& personName,
                      TDataRegistro& out);
std::string returnLabel(int body, double jdUt, const std::string& personName);

}  // namespace morvelt
