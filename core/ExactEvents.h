#pragma once
// The exact-event engine: the moments at which a moving angle (a planet's longitude, the Moon's
// elongation from the Sun, a lot) reaches given longitudes, to the second.
//
// Why not a stepper: a walk that stops at the first grid moment within some arc answers early
// (by the time the body needs to cover that arc, hours near a station), and any fixed jump longer
// than a retrograde loop steps over the crossings inside it. Here the span is cut into pieces on
// which the angle moves one way only: a grid short enough that the speed changes sign at most
// once between two samples (shorter than the body's shortest retrograde or direct run), and each
// sign change of the speed (a station) found and made a cut of its own. On such a piece the
// angle sweeps a short arc monotonically, so a target is crossed exactly when the wrapped
// distance changes sign; that sign change is then refined by Newton's method on the speed the
// same call returns, kept inside its bracket by bisection. A station that only touches a target
// leaves the sign unchanged and is no crossing.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace morvelt {

class TEphemeris;

// An angle and its speed at a moment.
struct TMotion {
  double lon = 0.0;    // degrees, 0..360
  double speed = 0.0;  // degrees per day
};

// A moving angle as a function of time (Julian day, UT). Nothing where it cannot be computed
// (outside the ephemeris' range): the engine stops there and says so.
class IMovingAngle {
 public:
  virtual ~IMovingAngle() = default;
  virtual std::optional<TMotion> at(double jdUt) = 0;
  // Days between samples: shorter than the shortest run between two stations, and short enough
  // that the angle sweeps well under 90 degrees.
  virtual double sampleDays() const = 0;
};

// The geocentric tropical longitude of a body of the library (0 Sun, 1 Moon, 2 Mercury ... 9
// Pluto), counting the positions it asks for. One per thread, like the ephemeris.
class TBodyLongitude : public IMovingAngle {
 public:
  TBodyLongitude(TEphemeris& ephemeris, int body) : eph_(ephemeris), body_(body) {}
  std::optional<TMotion> at(double jdUt) override;
  double sampleDays() const override;
  std::int64_t calls() const { return calls_; }

 private:
  TEphemeris& eph_;
  int body_;
  std::int64_t calls_ = 0;
};

// The Moon's longitude less the Sun's: 0 at new moon, 180 at full moon. Never stations.
class TMoonElongation : public IMovingAngle {
 public:
  explicit TMoonElongation(TEphemeris& ephemeris) : eph_(ephemeris) {}
  std::optional<TMotion> at(double jdUt) override;
  double sampleDays() const override { return 5.0; }
  std::int64_t calls() const { return calls_; }

 private:
  TEphemeris& eph_;
  std::int64_t calls_ = 0;
};

// Sample step of a body's longitude, days (see IMovingAngle::sampleDays).
double bodySampleDays(int body);

// Wraps an angle difference into [-180, 180).
double wrapDegrees(double degrees);

struct TCrossing {
  double jdUt = 0.0;
  std::size_t target = 0;   // index into the targets asked for
  bool retrograde = false;  // the angle was moving backwards through the target
  // The piece it was refined in: the angle moves one way only between these moments.
  double bracketFrom = 0.0, bracketTo = 0.0;
};

// The moment in [from, to] at which the angle passes the target, given a piece on which it moves
// one way only and the wrapped distance changes sign: Newton's method on the speed, kept in the
// bracket by bisection, to a hundredth of a second. Nothing when the angle could not be computed.
std::optional<double> refineCrossing(IMovingAngle& angle, double from, const TMotion& atFrom,
                                     double to, const TMotion& atTo, double target);

enum class TEventsEnd {
  kDone,          // the whole span was searched
  kEphemerisEnd,  // the angle could not be computed at `reached` (outside the ephemeris)
  kLimit,         // a nearest-crossing search looked as far as it may without finding one
  kCancelled,
};

struct TCrossings {
  std::vector<TCrossing> crossings;  // in moment order
  TEventsEnd end = TEventsEnd::kDone;
  double reached = 0.0;  // moment the search got to (where it failed, for kEphemerisEnd)
  bool complete() const { return end == TEventsEnd::kDone; }
};

// Every crossing of any target with from <= moment < to. `cancelled` is asked between pieces.
TCrossings findCrossings(IMovingAngle& angle, double jdFrom, double jdTo,
                         const std::vector<double>& targets,
                         const std::function<bool()>& cancelled = {});

// A nearest-crossing search looks this far (days) before giving up: longer than Pluto's
// period, so every longitude a planet can reach is crossed inside it.
inline constexpr double kNearestLimitDays = 300.0 * 365.25;
// Crossings closer than this to the starting moment count as the moment itself, not as before
// or after it: a contact chosen in a list becomes the event moment to the second, and the next
// search from there must not give it again.
inline constexpr double kSameMomentDays = 1.0 / 86400.0;

// The nearest crossing of the target strictly after (direction +1) or before (-1) the moment.
// At most one crossing; none with kLimit or kEphemerisEnd when there is no answer.
TCrossings nearestCrossing(IMovingAngle& angle, double jdFrom, int direction, double target,
                           double limitDays = kNearestLimitDays,
                           const std::function<bool()>& cancelled = {});

}  // namespace morvelt
