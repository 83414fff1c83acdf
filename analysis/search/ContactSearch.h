#pragma once
// Planet contacts of "Calcular": the exact moments at which a transiting planet reaches a target
// longitude, over a span of years ("Rango") or the one nearest before or after a moment
// ("Anterior"/"Siguiente"). Every moment comes from the exact-event engine: a true crossing,
// to the second; a search that cannot finish says so instead of listing a made-up moment.

#include <functional>
#include <string>

#include "core/ExactEvents.h"

namespace morvelt {

class TEphemeris;

// Planets searched from the command line: 0 Sun, 1 Moon, 2..9 Mercury..Pluto (the library's
// body numbers too). The window offers the seven classical ones.
inline constexpr int kContactBodyCount = 10;

// Julian day (UT) of 1 January, 00:00, of a year of the Gregorian calendar.
double julianDayOfYear(int year);

// "Rango": every contact from 1 January of firstYear, 00:00 UT, to the end of 31 December of
// lastYear, in moment order. `progress` hears the moment reached about once a year of search.
TCrossings rangeContacts(IMovingAngle& planet, double target, int firstYear, int lastYear,
                         const std::function<bool()>& cancelled = {},
                         const std::function<void(double)>& progress = {});

// "Siguiente" (+1) / "Anterior" (-1): the nearest contact strictly after / before the moment.
TCrossings nearestContact(IMovingAngle& planet, double target, double jdFrom, int direction,
                          const std::function<bool()>& cancelled = {});

// Why a search ended early, for the window's message (empty when it finished or was stopped):
// "Las efemérides no alcanzan el 6 ene 5401: la búsqueda se detuvo ahí." or "Ningún contacto en
// 300 años a partir del ...".
std::string searchEndText(const TCrossings& result, double jdFrom);

}  // namespace morvelt
