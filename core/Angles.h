#pragma once
// Angle helpers shared by the chart calculation, the dynamic methods and house placement.

namespace morvelt {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

// Reduces an angle into (0, 360]. A result within 0.001 of zero becomes 0.00001, so a position
// is never exactly 0: other parts of the program read 0 as "not computed".
double normAngle(double degrees);

// Arctangent of y/x in [0, 2*pi] (radians); the angle of the point (x, y) measured from the
// x axis. Note the argument order: x first.
double atan2Full(double x, double y);

// Arcsine argument folded back into [-1, 1] the way the mundane positions need it: beyond 1 the
// fractional excess is reflected (1.2 -> 0.8), keeping the sign.
double foldUnit(double x);

}  // namespace morvelt
