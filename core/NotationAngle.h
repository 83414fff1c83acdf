#pragma once
// Angles and zodiac positions as the lists, reports and exports print them.

#include <string>

namespace morvelt {

// An angle cut into its parts; every part is an absolute value, the sign is kept apart.
struct TAngleParts {
  int valueSign = 1;  // +1 when the angle is >= 0, else -1
  int signIndex = 0;  // zodiac sign 0..11 (from Aries), only when split within the sign
  int degrees = 0;
  int minutes = 0;
  int seconds = 0;
  int milliseconds = 0;
};

// Parts are truncated, then the dropped precision is rounded into the last kept part: without
// milliseconds more than 500 ms add a second, without seconds more than 30" add a minute, and
// the carries run up to the degrees but never into the next sign (29° 59' 45" in a sign shows
// as 30° 0' without seconds).
TAngleParts splitAngle(double x, bool withinSign, bool keepSeconds, bool keepMilliseconds);

// "%d° %d'", then " %d\"" with seconds, or " %d.%03d\"" with seconds and milliseconds.
std::string degreeText(double x, bool withinSign, bool withSeconds, bool withMilliseconds = false);

// Position modes: the whole circle, or the degrees within the sign.
enum TPositionMode : int { kPositionCircle = 0, kPositionInSign = 1 };
// Position kinds:
// 0 degrees with seconds, 1 "%.4f", 2 degrees without seconds, 3 degrees with seconds and
// milliseconds, 4 "+ "/"- " and degrees with seconds and milliseconds, 5 as 4 without
// milliseconds. Any other kind gives an empty text.
inline constexpr int kPositionKindCount = 6;
std::string positionText(double x, int mode, int kind, char decimalMark = '.');

// "Ari,Leo,Tau": sign, decan sign and dwad sign of a longitude, as sign abbreviations.
std::string signDecanDwadText(double x);

}  // namespace morvelt
