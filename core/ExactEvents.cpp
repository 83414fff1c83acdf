#include "core/ExactEvents.h"

#include <algorithm>
#include <cmath>

#include "core/Ephemeris.h"

namespace morvelt {
namespace {

constexpr double kSecond = 1.0 / 86400.0;
// Crossings are refined until Newton's last correction is under a hundredth of a second, so the
// moment is good to the second with room to spare; stations only cut pieces, and ten seconds
// off a station moves the longitude there by far less than a thousandth of an arc second.
constexpr double kCrossingTolerance = 0.01 * kSecond;
constexpr double kStationTolerance = 10.0 * kSecond;
constexpr int kMaxIterations = 100;
// A nearest-crossing search walks in chunks of this many samples.
constexpr double kChunkSamples = 40.0;

struct TSample {
  double jd = 0.0;
  TMotion m;
};

bool retrogradeAt(const TMotion& m) { return m.speed < 0.0; }

// The last moment before the station between two samples whose speeds differ in sign: the cut
// between the two pieces. Regula falsi on the speed with the Illinois halving (so both ends of
// the bracket move), each point kept a little inside the bracket so that it always shrinks, until
// the bracket is ten seconds wide. The seconds between the cut and the true station move the angle
// by far less than a thousandth of an arc second. Nothing when the angle could not be computed.
std::optional<TSample> stationBetween(IMovingAngle& angle, TSample a, TSample b) {
  double ga = a.m.speed, gb = b.m.speed;
  int side = 0;
  for (int i = 0; i < kMaxIterations && b.jd - a.jd > kStationTolerance; ++i) {
    const double margin = 0.25 * kStationTolerance;
    double t = ga == gb ? 0.5 * (a.jd + b.jd) : (a.jd * gb - b.jd * ga) / (gb - ga);
    t = std::clamp(t, a.jd + margin, b.jd - margin);
    const auto m = angle.at(t);
    if (!m) return std::nullopt;
    if (retrogradeAt(*m) == retrogradeAt(a.m)) {
      a = {t, *m};
      ga = m->speed;
      if (side == -1) gb *= 0.5;
      side = -1;
    } else {
      b = {t, *m};
      gb = m->speed;
      if (side == 1) ga *= 0.5;
      side = 1;
    }
  }
  return a;
}

// Newton's method on f(t) = wrapped distance to the target, with the speed as f', kept inside
// the bracket [lo, hi] (where f changes sign) by bisection whenever a Newton step would leave it
// or would not shrink the error fast enough (as rtsafe does).
std::optional<double> refineSigned(IMovingAngle& angle, const TSample& lo, double fLo,
                                   const TSample& hi, double fHi, double target) {
  // Orient so that f(xl) < 0 <= f(xh).
  double xl = fLo < 0.0 ? lo.jd : hi.jd;
  double xh = fLo < 0.0 ? hi.jd : lo.jd;
  // First guess by straight-line interpolation: exact enough that Newton takes two or three
  // steps more.
  double t = lo.jd + (hi.jd - lo.jd) * fLo / (fLo - fHi);
  double dxOld = std::fabs(hi.jd - lo.jd);
  double dx = dxOld;
  auto m = angle.at(t);
  if (!m) return std::nullopt;
  double f = wrapDegrees(m->lon - target);
  double df = m->speed;
  for (int i = 0; i < kMaxIterations; ++i) {
    const bool outside = ((t - xh) * df - f) * ((t - xl) * df - f) > 0.0;
    if (outside || std::fabs(2.0 * f) > std::fabs(dxOld * df)) {
      dxOld = dx;
      dx = 0.5 * (xh - xl);
      t = xl + dx;
    } else {
      dxOld = dx;
      dx = f / df;
      t -= dx;
    }
    if (std::fabs(dx) < kCrossingTolerance) return t;
    m = angle.at(t);
    if (!m) return std::nullopt;
    f = wrapDegrees(m->lon - target);
    df = m->speed;
    if (f < 0.0)
      xl = t;
    else
      xh = t;
  }
  return t;
}

// The crossings of one piece on which the angle moves one way only and sweeps a short arc.
// False when the angle could not be computed inside it.
bool piece(IMovingAngle& angle, const TSample& a, const TSample& b,
           const std::vector<double>& targets, std::vector<TCrossing>& out) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const double fa = wrapDegrees(a.m.lon - targets[i]);
    const double fb = wrapDegrees(b.m.lon - targets[i]);
    // A sign change of more than half a turn is the far side (target + 180) wrapping round.
    if ((fa < 0.0) == (fb < 0.0) || std::fabs(fb - fa) >= 180.0) continue;
    const auto t = refineSigned(angle, a, fa, b, fb, targets[i]);
    if (!t) return false;
    out.push_back({*t, i, fb < fa, a.jd, b.jd});
  }
  return true;
}

void sortByMoment(std::vector<TCrossing>& c) {
  std::stable_sort(c.begin(), c.end(),
                   [](const TCrossing& x, const TCrossing& y) { return x.jdUt < y.jdUt; });
}

}  // namespace

double wrapDegrees(double degrees) {
  double a = std::fmod(degrees + 180.0, 360.0);
  if (a < 0.0) a += 360.0;
  return a - 180.0;
}

double bodySampleDays(int body) {
  // The shortest retrograde runs: Mercury about 20 days, Venus 40, Mars 58, Jupiter to Pluto
  // over 110; direct runs are longer. The Sun and the Moon never station; the Moon's step keeps
  // its brackets under about 32 degrees.
  static constexpr std::array<double, 10> kDays{10.0, 2.0,  5.0,  10.0, 15.0,
                                                30.0, 30.0, 30.0, 30.0, 30.0};
  return body >= 0 && body < int(kDays.size()) ? kDays[std::size_t(body)] : 30.0;
}

std::optional<TMotion> TBodyLongitude::at(double jdUt) {
  ++calls_;
  std::array<double, 6> xx{};
  if (!eph_.calc(jdUt + eph_.deltaT(jdUt), body_, kFlagSpeed, xx)) return std::nullopt;
  return TMotion{xx[0], xx[3]};
}

double TBodyLongitude::sampleDays() const { return bodySampleDays(body_); }

std::optional<TMotion> TMoonElongation::at(double jdUt) {
  calls_ += 2;
  const double jdEt = jdUt + eph_.deltaT(jdUt);
  std::array<double, 6> sun{}, moon{};
  if (!eph_.calc(jdEt, 0, kFlagSpeed, sun) || !eph_.calc(jdEt, 1, kFlagSpeed, moon))
    return std::nullopt;
  double elongation = std::fmod(moon[0] - sun[0], 360.0);
  if (elongation < 0.0) elongation += 360.0;
  return TMotion{elongation, moon[3] - sun[3]};
}

std::optional<double> refineCrossing(IMovingAngle& angle, double from, const TMotion& atFrom,
                                     double to, const TMotion& atTo, double target) {
  const double fa = wrapDegrees(atFrom.lon - target), fb = wrapDegrees(atTo.lon - target);
  if ((fa < 0.0) == (fb < 0.0)) return std::nullopt;
  return refineSigned(angle, {from, atFrom}, fa, {to, atTo}, fb, target);
}

TCrossings findCrossings(IMovingAngle& angle, double jdFrom, double jdTo,
                         const std::vector<double>& targets,
                         const std::function<bool()>& cancelled) {
  TCrossings r;
  r.reached = jdFrom;
  if (!(jdTo > jdFrom)) return r;
  const auto first = angle.at(jdFrom);
  if (!first) {
    r.end = TEventsEnd::kEphemerisEnd;
    return r;
  }
  // Evenly spaced samples no further apart than the angle's step.
  const auto n = std::int64_t(std::ceil((jdTo - jdFrom) / angle.sampleDays()));
  TSample prev{jdFrom, *first};
  for (std::int64_t i = 1; i <= n; ++i) {
    if (cancelled && cancelled()) {
      r.end = TEventsEnd::kCancelled;
      break;
    }
    const double t = i == n ? jdTo : jdFrom + (jdTo - jdFrom) * double(i) / double(n);
    const auto m = angle.at(t);
    if (!m) {
      r.end = TEventsEnd::kEphemerisEnd;
      r.reached = t;
      break;
    }
    const TSample cur{t, *m};
    bool ok = true;
    if (retrogradeAt(prev.m) != retrogradeAt(cur.m)) {
      const auto s = stationBetween(angle, prev, cur);
      ok = s && piece(angle, prev, *s, targets, r.crossings) &&
           piece(angle, *s, cur, targets, r.crossings);
    } else {
      ok = piece(angle, prev, cur, targets, r.crossings);
    }
    if (!ok) {
      r.end = TEventsEnd::kEphemerisEnd;
      r.reached = t;
      break;
    }
    prev = cur;
    r.reached = t;
  }
  sortByMoment(r.crossings);
  return r;
}

TCrossings nearestCrossing(IMovingAngle& angle, double jdFrom, int direction, double target,
                           double limitDays, const std::function<bool()>& cancelled) {
  const bool forward = direction >= 0;
  const double chunk = kChunkSamples * angle.sampleDays();
  const std::vector<double> targets{target};
  TCrossings r;
  for (double done = 0.0; done < limitDays; done += chunk) {
    const double a = forward ? jdFrom + done : jdFrom - done - chunk;
    const double b = a + chunk;
    TCrossings part = findCrossings(angle, a, b, targets, cancelled);
    const auto& c = part.crossings;
    // The first crossing after the moment, or the last one before it.
    if (forward) {
      const auto it = std::find_if(c.begin(), c.end(), [&](const TCrossing& x) {
        return x.jdUt > jdFrom + kSameMomentDays;
      });
      if (it != c.end()) r.crossings.push_back(*it);
    } else {
      const auto it = std::find_if(c.rbegin(), c.rend(), [&](const TCrossing& x) {
        return x.jdUt < jdFrom - kSameMomentDays;
      });
      if (it != c.rend()) r.crossings.push_back(*it);
    }
    r.reached = part.reached;
    if (!r.crossings.empty()) return r;
    if (!part.complete()) {
      r.end = part.end;
      return r;
    }
  }
  r.end = TEventsEnd::kLimit;
  r.reached = forward ? jdFrom + limitDays : jdFrom - limitDays;
  return r;
}

}  // namespace morvelt
