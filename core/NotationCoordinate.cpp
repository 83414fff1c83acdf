/*
 * Prints geographic coordinates and hour values as degree, minute and second texts. splitDms cuts
 * the absolute value once. carrySeconds then re-checks the seconds against the printed precision,
 * and coordinateText applies the chosen notation and suffix to that body. Both place helpers use
 * notation 0 with whole seconds.
 */
#include "core/NotationCoordinate.h"

#include <cmath>

#include "core/NumberText.h"

namespace morvelt {
namespace {

struct TDms {
  long long degrees = 0;
  long long minutes = 0;
  double seconds = 0.0;
};

TDms splitDms(double a) {
  // Whole micro-seconds of arc first, far below any printed decimal, so that 12° 30' 30"
  // is not split into 12° 30' 29.99999".
  const double total = std::round(a * 3600.0 * 1e6) / 1e6;
  TDms p;
  p.degrees = static_cast<long long>(std::floor(total / 3600.0));
  const double rest = total - static_cast<double>(p.degrees) * 3600.0;
  p.minutes = static_cast<long long>(std::floor(rest / 60.0));
  p.seconds = rest - static_cast<double>(p.minutes) * 60.0;
  // Seconds at or above 59.9 are moved into the minute here, whatever the later precision.
  if (p.seconds >= 59.9) {
    p.seconds = 0.0;
    ++p.minutes;
  }
  return p;
}

// Seconds that print as 60 at the chosen precision belong to the next minute, and 60 minutes
// to the next degree; otherwise 59.96" would print as 60" with 0 decimals.
void carrySeconds(TDms& p, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // For 59.96 with 0 decimals, the rounded value is 60, so it carries to the next minute.
  if (std::round(p.seconds * scale) / scale >= 60.0) {
    p.seconds = 0.0;
    ++p.minutes;
  }
  if (p.minutes >= 60) {
    p.minutes -= 60;
    ++p.degrees;
  }
}

}  // namespace

std::string coordinateText(double x, int limit, int decimals, int suffix, int notation,
                           char decimalMark) {
  TDms p = splitDms(std::fabs(x));
  std::string body;
  switch (notation) {
    case 0:
    case 5: {
      carrySeconds(p, decimals);
      // A degree value equal to limit prints as 0: a longitude of 180 with limit 180 shows as 00°.
      if (p.degrees == limit) p.degrees = 0;
      const char* unit = notation == 0 ? "° " : "h ";
      body = zeroPad(p.degrees, 2) + unit +
             (notation == 0 ? std::to_string(p.minutes) : zeroPad(p.minutes, 2)) + "' " +
             formatFixed(p.seconds, decimals, decimalMark) + "\"";
      break;
    }
    case 1:
      // Seconds are rounded into the minutes at 30, and the next lines carry 60 minutes into a
      // degree.
      if (std::trunc(p.seconds) >= 30) ++p.minutes;
      if (p.minutes >= 60) {
        p.minutes -= 60;
        ++p.degrees;
      }
      if (p.degrees == limit) p.degrees = 0;
      body = zeroPad(p.degrees, 2) + "° " +
             formatFixed(static_cast<double>(p.minutes), 2, decimalMark) + "'";
      break;
    case 2:
      // Notation 2 prints the signed value itself, not the split parts.
      body = formatFixed(x, decimals, decimalMark);
      break;
    default:
      return {};
  }
  switch (suffix) {
    case kSuffixEastWest:
      // The body is built from the absolute value, so the direction comes only from the suffix.
      return body + (x >= 0 ? " Este" : " Oeste");
    case kSuffixNorthSouth:
      return body + (x >= 0 ? " Norte" : " Sur");
    case kSuffixSignPrefix:
      return (x >= 0 ? "+ " : "- ") + body;
    default:
      return body;
  }
}

std::string placeLatitudeText(double latitude) {
  return "Lat. " + coordinateText(latitude, 180, 0, kSuffixNorthSouth, 0);
}

std::string placeLongitudeText(double longitudeEast) {
  // The screen value is east positive, so a negative value gets " Oeste".
  return "Lon. " + coordinateText(longitudeEast, 180, 0, kSuffixEastWest, 0);
}

}  // namespace morvelt
