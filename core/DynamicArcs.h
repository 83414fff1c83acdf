#pragma once
// The arithmetic of the dynamic methods: arcs, directed longitudes and the charts that only move
// longitudes. No ephemeris here, so each rule can be checked on its own.

#include "core/DataAstro.h"

namespace morvelt {

inline constexpr double kTropicalYearDays = 365.242197;
// Degrees per day of a primary direction: one Naibod degree (360/365.242197) per year.
inline constexpr double kPrimaryArcPerDay = 0.0026986129978703497;

// Age in tropical years between two ephemeris-time Julian days.
double tropicalYears(double jdEtNatal, double jdEtTarget);

// Symbolic direction: |years| x direction x 360 / key.
double symbolicArc(double years, double key, int direction);
// Symbolic direction by houses: the key counts house widths instead of degrees; the walk runs
// forward (1 -> 2 -> 3 ...) or backward (1 -> 12 -> 11 ...) with the sign of years x direction.
double symbolicArcByHouses(const TDataAstro& natal, double years, double key, int direction);

// Solar arc in right ascension between natal and progressed Sun, the shorter way (0..180).
double rightAscensionArc(double raProgressedSun, double raNatalSun);

// Solar arc in longitude: how far the Sun travelled from the natal to the progressed position in
// the direction of the progression, signed by that direction.
double solarArc(double natalSun, double progressedSun, int direction);

// Primary arc under the topocentric pole between two ephemeris-time Julian days.
double primaryArc(double jdEtNatal, double jdEtTarget, int direction);
// Ecliptic longitude reached by an oblique ascension (or descension) D under a pole of the given
// height; `ascending` for an item in the "AO" half, otherwise the obliquity enters negated.
double primaryDirectedLongitude(double d, double poleHeight, double obliquity, bool ascending);

// Longitude multiplied within its sign: (lon - sign start) x multiplier + sign start, normalised.
double divisionalLongitude(double lon, int sign0, int multiplier);

// The natal chart with every item, cusp, the Ascendant and the MC moved by `arc` (subtract a
// value by passing it negated). Signs follow, right ascensions and declinations are recomputed
// from the moved longitudes, second signs become -1; the rest is the natal chart's.
void shiftedChart(const TDataAstro& natal, double arc, TDataAstro& out);

// The divisional chart: items multiplied within their signs (direct, right ascension and
// declination following), the Ascendant cusp likewise, the other cusps 30 degrees apart from it.
void divisionalChart(const TDataAstro& natal, int multiplier, TDataAstro& out);

// Parts of Fortune and Spirit from the chart's Ascendant, Sun and Moon, and Priapus from the
// lunar apogees; used after a method has moved the angles.
void refreshDerivedItems(TDataAstro& chart);

}  // namespace morvelt
