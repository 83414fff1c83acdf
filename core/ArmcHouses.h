#pragma once
// The two house systems Morvelt works out itself from the ARMC ("ARMC.PP Eclip." and
// "ARMC.PP Asc."), and the mundane positions that go with the second one.

#include <array>

#include "core/DataAstro.h"

namespace morvelt {

// Twelve cusps, house 1 first.
using TCuspArray = std::array<double, kHouseCount>;

// The equator divided into twelve 30-degree arcs from the ARMC: cusp 10 = ARMC, cusp 11 = ARMC+30,
// cusp 1 = ARMC+90 and so on, each with its opposite.
void armcDivisionCusps(double armc, TCuspArray& cusps);

// The ARMC divisions carried to the ecliptic through poles of growing height: cusp 10 is the MC,
// cusp 1 the Ascendant, cusps 11, 12, 2, 3 use 1/3 and 2/3 of the pole; 4 to 9 are opposites.
void armcPoleCusps(double armc, double geoLat, double obliquity, TCuspArray& cusps);

// Mundane positions of every item from its right ascension and declination, against the ARMC
// divisions of the chart's ARMC (the cusps of house system 15; any system for the speculum). Fills
// quadrant, meridian distance, ascensional difference, semi-arc, proportional position, pole
// height, ascensional difference under the pole, the "AO"/"DO" half and the oblique value, then
// marks the chart.
void computeMundanePositions(TDataAstro& chart, double geoLat);

}  // namespace morvelt
