#pragma once
// Exact-longitude searches: the moment a moving body reaches a longitude. The rule is a stepper
// on a grid of whole seconds (an hour while far, then a minute, then a second; the Moon with its
// own thresholds), and its answer is fully determined by that grid. The engine gives the very
// same moment while skipping grid points that provably cannot change the outcome: from the
// distance now and a bound on the body's speed, no point before a certain one can fall into the
// next band, so the stepper's walk up to there is known without computing it.

#include <cstdint>
#include <functional>
#include <vector>

namespace morvelt {

// Longitude of the moving body (degrees, 0..360) at a Julian day in UT. Counted by the caller.
class ILongitudeSource {
 public:
  virtual ~ILongitudeSource() = default;
  virtual double longitude(double jdUt) = 0;
};

class TEphemeris;

// The ephemeris as a longitude source for one item, counting the positions it computes. Each
// worker thread builds its own (the library keeps its state per thread).
class TEphemerisLongitude : public ILongitudeSource {
 public:
  TEphemerisLongitude(TEphemeris& ephemeris, int item) : eph_(ephemeris), item_(item) {}
  double longitude(double jdUt) override;
  std::int64_t calls() const { return calls_; }
  bool ok() const { return ok_; }

 private:
  TEphemeris& eph_;
  int item_;
  std::int64_t calls_ = 0;
  bool ok_ = true;
};

// Items searched: 0 Sun, 1 Moon, 2..9 Mercury..Pluto (the library's body numbers too).
inline constexpr int kContactBodyCount = 10;
// Greatest geocentric longitude speed of an item, degrees per day, with a margin; a test checks
// the ephemeris never exceeds them over 1800-2200.
double maxLongitudeSpeed(int item);

inline constexpr std::int64_t kMaxSearchSteps = 1000000;

struct TSearchResult {
  double jdUt = 0.0;
  std::int64_t steps = 0;  // stepper steps the answer stands for
  bool capped = false;     // the step limit ended the walk
};

// The stepper as the rule states it: one longitude per grid point. direction +1 or -1.
TSearchResult literalSearch(ILongitudeSource& source, int item, int direction, double jdStart,
                            double target);
// The same answer with far fewer longitudes.
TSearchResult fastSearch(ILongitudeSource& source, int item, int direction, double jdStart,
                         double target);

// The advance between consecutive searches of a range: 1.5 days for the Sun to Mars, 10 days
// for the slower planets.
double searchAdvanceDays(int item);

// "Rango": every contact from 1 January of firstYear, 00:00 UT, up to the end of lastYear, in
// moment order. `cancelled` is asked between contacts; `progress` gets the moment reached.
std::vector<double> rangeContacts(ILongitudeSource& source, int item, double target, int firstYear,
                                  int lastYear, const std::function<bool()>& cancelled = {},
                                  const std::function<void(double)>& progress = {});
// "Siguiente" (+1) / "Anterior" (-1): the one contact after advancing from the moment.
double nextContact(ILongitudeSource& source, int item, double target, double jdFrom, int direction);

}  // namespace morvelt
