/*
 * Finds when a moving angle reaches a target longitude, either over a span of whole years or as
 * the nearest crossing from a moment in one direction, and words why a search stopped early. Year
 * starts are turned into Julian days by counting civil days from 30 December 1899 and adding that
 * day's Julian day. rangeContacts chains findCrossings one year at a time.
 */
#include "analysis/search/ContactSearch.h"

#include <algorithm>

#include "core/DayNumber.h"
#include "core/NotationDate.h"

namespace morvelt {

double julianDayOfYear(int year) {
  // Counts the days from 30 December 1899 to 1 January of year, then shifts the count onto the
  // Julian day scale.
  return double(daysFromCivil(year, 1, 1) - daysFromCivil(1899, 12, 30)) + kJulianDayOfDayZero;
}

TCrossings rangeContacts(IMovingAngle& planet, double target, int firstYear, int lastYear,
                         const std::function<bool()>& cancelled,
                         const std::function<void(double)>& progress) {
  TCrossings all;
  const std::vector<double> targets{target};
  // A year at a time, only so that the window can show where the search is.
  for (int year = firstYear; year <= lastYear; ++year) {
    // Each call covers 1 January of year up to 1 January of the next year.
    TCrossings part =
        findCrossings(planet, julianDayOfYear(year), julianDayOfYear(year + 1), targets, cancelled);
    all.crossings.insert(all.crossings.end(), part.crossings.begin(), part.crossings.end());
    all.end = part.end;
    all.reached = part.reached;
    // end and reached always come from the last year searched, so searchEndText can report where
    // the search stopped. An incomplete year stops the loop before progress is reported for it.
    if (!part.complete()) break;
    if (progress) progress(part.reached);
  }
  return all;
}

TCrossings nearestContact(IMovingAngle& planet, double target, double jdFrom, int direction,
                          const std::function<bool()>& cancelled) {
  return nearestCrossing(planet, jdFrom, direction, target, kNearestLimitDays, cancelled);
}

std::string searchEndText(const TCrossings& result, double jdFrom) {
  const auto date = [](double jd) {
    return formatDateTime("d mmm yyyy", fromLinearDays(jd - kJulianDayOfDayZero));
  };
  switch (result.end) {
    case TEventsEnd::kEphemerisEnd:
      return "Las efemérides no alcanzan el " + date(result.reached) +
             ": la búsqueda se detuvo ahí.";
    case TEventsEnd::kLimit:
      // The nearest-search limit in days is divided by 365.25 and truncated to whole years.
      return "Ningún contacto en " + std::to_string(int(kNearestLimitDays / 365.25)) +
             " años a partir del " + date(jdFrom) + ".";
    default:
      return {};
  }
}

}  // namespace morvelt
