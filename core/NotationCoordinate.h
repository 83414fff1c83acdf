#pragma once
// Geographic coordinates and hour angles in degrees-minutes-seconds texts.

#include <string>

namespace morvelt {

// Suffix kinds: none, " Este"/" Oeste", " Norte"/" Sur", or a "+ "/"- " prefix.
enum TCoordinateSuffix : int {
  kSuffixNone = 0,
  kSuffixEastWest = 1,
  kSuffixNorthSouth = 2,
  kSuffixSignPrefix = 3
};

// Notations:
// 0 "%.2d° %.0f' %.Nf\"" (degrees, whole minutes, seconds with N decimals);
// 1 "%.2d° %.2f'" (degrees, whole minutes, the seconds rounded into them at 30");
// 2 the signed value with N decimals;
// 5 "%.2dh %.2d' %.Nf\"", the value read as hours.
// Degrees that reach `limit` (90 for latitudes, 180 for longitudes) print as 0. Any other
// notation gives an empty text.
std::string coordinateText(double x, int limit, int decimals, int suffix, int notation,
                           char decimalMark = '.');

// The place dialog's lines: "Lat. 40° 25' 0\" Norte", "Lon. 03° 42' 12\" Oeste" (longitude east
// positive, as shown on screen).
std::string placeLatitudeText(double latitude);
std::string placeLongitudeText(double longitudeEast);

}  // namespace morvelt
