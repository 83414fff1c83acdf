#pragma once
// Charts of a relationship made from two charts: the midpoint composite (each pair of points
// met at its near midpoint, the cusps raised from the composite MC at the mean latitude) and the
// Davison chart (the chart of the midpoint in time and in space).

#include <string>

#include "core/ChartCalc.h"
#include "core/DataRegistro.h"

namespace morvelt {

// Midpoint of two longitudes on the shorter arc between them, 0..360. For points exactly
// opposite, the one 90 degrees after a.
double nearMidpoint(double a, double b);

// The composite of two computed charts: items at the near midpoints of each pair (latitudes and
// speeds averaged), the mean obliquity, the ARMC of the composite MC and the cusps of the house
// system at the mean latitude, then the house placement of the calculator. An item missing in
// either chart is missing in the composite. False when no cusps could be raised.
bool compositeChart(TChartCalc& calc, const TDataAstro& a, const TDataAstro& b, int houseSystem,
                    TDataAstro& out);

// The moment and place of a Davison chart: the mean of the two Julian days (UT), the mean
// latitude and the near midpoint of the longitudes (stored west positive, as places are).
struct TDavisonPoint {
  double jdUt = 0.0;
  double lat = 0.0;
  double lonWest = 0.0;
};
TDavisonPoint davisonPoint(double jdUtA, double latA, double lonWestA, double jdUtB, double latB,
                           double lonWestB);

// Sets the subject's event and place to the Davison point of two computed subjects (the event in
// Greenwich time), named after both; the caller computes it.
void setDavisonSubject(const TDataRegistro& a, const TDataRegistro& b, TDataRegistro& out);

// "Compuesta: Ana Pérez / Juan Gil" and "Davison: Ana Pérez / Juan Gil".
std::string compositeLabel(const TDataRegistro& a, const TDataRegistro& b);
std::string davisonLabel(const TDataRegistro& a, const TDataRegistro& b);

}  // namespace morvelt
