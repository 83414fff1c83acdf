/*
 * Splits angles into degree, minute, second and millisecond parts and prints them. splitAngle does
 * the cutting and rounding that degreeText, and through it positionText, rely on.
 * signDecanDwadText derives three sign indices from a longitude.
 */
#include "core/NotationAngle.h"

#include <cmath>
#include <cstdint>

#include "core/NumberText.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

// 3,600,000 milliseconds of arc per degree.
constexpr std::int64_t kMsPerDegree = 3600 * 1000;

// Each step adds at most one unit, so a single carry per level is enough.
void carry(TAngleParts& p) {
  if (p.seconds >= 60) {
    p.seconds -= 60;
    ++p.minutes;
  }
  if (p.minutes >= 60) {
    p.minutes -= 60;
    ++p.degrees;
  }
}

}  // namespace

TAngleParts splitAngle(double x, bool withinSign, bool keepSeconds, bool keepMilliseconds) {
  TAngleParts p;
  p.valueSign = x >= 0 ? 1 : -1;
  double a = std::fabs(x);
  if (withinSign) {
    // Whole signs are removed, so the rest stays within the sign.
    p.signIndex = static_cast<int>(std::trunc(a / 30.0));
    a -= 30.0 * p.signIndex;
  }
  // Truncating in whole milliseconds of arc, with a margin far below a millisecond, gives the
  // same parts as truncating degree, minute, second in turn on exact values, without the binary
  // noise that turns 15.1° into 15° 5' 59.999".
  const auto total = static_cast<std::int64_t>(std::floor(a * kMsPerDegree + 1e-5));
  // 15.1 gives a total of 54,360,000, which splits as 15°, 906 % 60 = 6', 54360 % 60 = 0", 0 ms.
  p.degrees = static_cast<int>(total / kMsPerDegree);
  p.minutes = static_cast<int>(total / 60000 % 60);
  p.seconds = static_cast<int>(total / 1000 % 60);
  p.milliseconds = static_cast<int>(total % 1000);
  if (!keepMilliseconds) {
    // Strictly above 500, so exactly 500 ms rounds down.
    if (p.milliseconds > 500) ++p.seconds;
    p.milliseconds = 0;
    carry(p);
  }
  if (!keepSeconds) {
    if (p.seconds > 30) ++p.minutes;
    p.seconds = 0;
    carry(p);
  }
  return p;
}

std::string degreeText(double x, bool withinSign, bool withSeconds, bool withMilliseconds) {
  // Milliseconds are shown only as a decimal of the seconds.
  withMilliseconds = withMilliseconds && withSeconds;
  const TAngleParts p = splitAngle(x, withinSign, withSeconds, withMilliseconds);
  std::string text = std::to_string(p.degrees) + "° " + std::to_string(p.minutes) + "'";
  if (withSeconds) {
    text += ' ';
    text += std::to_string(p.seconds);
    if (withMilliseconds) text += "." + zeroPad(p.milliseconds, 3);
    text += '"';
  }
  return text;
}

std::string positionText(double x, int mode, int kind, char decimalMark) {
  // In-sign mode drops whole signs first: 45.5 becomes 15.5.
  const double v = mode == kPositionInSign ? x - 30.0 * std::trunc(x / 30.0) : x;
  switch (kind) {
    case 0:
      return degreeText(v, false, true);
    case 1:
      return formatFixed(v, 4, decimalMark);
    case 2:
      return degreeText(v, false, false);
    case 3:
      return degreeText(v, false, true, true);
    case 4:
      return (v > 0 ? "+ " : "- ") + degreeText(v, false, true, true);
    case 5:
      return (v > 0 ? "+ " : "- ") + degreeText(v, false, true);
    default:
      return {};
  }
}

// For 45°: sign 2, d = 15, decan 1, decan sign 6, dwad sign 2 + 6 = 8.
std::string signDecanDwadText(double x) {
  int s = static_cast<int>(std::trunc(x / 30.0)) + 1;
  const double d = x - 30.0 * (s - 1);
  // 360° itself belongs to Aries again
  s = (s - 1) % 12 + 1;
  const int decan = d < 10 ? 0 : (d < 20 ? 1 : 2);
  // Each decan moves four signs on, wrapping past 12.
  int decanSign = s + 4 * decan;
  if (decanSign > 12) decanSign -= 12;
  int dwadSign = s + static_cast<int>(std::trunc(d / 2.5));
  if (dwadSign > 12) dwadSign -= 12;
  std::string text(signAbbr(s - 1));
  text += ',';
  text += signAbbr(decanSign - 1);
  text += ',';
  text += signAbbr(dwadSign - 1);
  return text;
}

}  // namespace morvelt
