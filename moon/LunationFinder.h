#pragma once
// Finds new moons, full moons and the Sun's sign ingresses with the exact-event engine: the
// crossings of the Moon's elongation through 0 and 180 degrees (or of the Sun's longitude through
// the sign starts), each exact to a fraction of a second with a handful of ephemeris calls. It
// reaches wherever the ephemeris does, not only the years of the data file.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Ephemeris.h"
#include "core/ExactEvents.h"
#include "moon/Efem.h"

namespace morvelt {

class TLunationFinder {
 public:
  explicit TLunationFinder(TEphemeris& ephemeris) : eph_(ephemeris) {}

  // New and full moons with from <= moment < to (day numbers, UT), in moment order. Moments are
  // rounded to the whole second; the longitudes are those of the rounded moment.
  std::vector<TEfem> lunations(double fromDay, double toDay);
  // The Sun's entries into the twelve signs with from <= moment < to, in moment order.
  std::vector<TEfem> sunIngresses(double fromDay, double toDay);

  // Position calls made so far (one per body and moment).
  std::int64_t calls() const { return calls_; }
  // False once the library refused a position; the lists then stop where it happened.
  bool ok() const { return ok_; }

 private:
  TEfem eventAt(double jdUt, int group, double target);
  std::vector<TEfem> crossings(IMovingAngle& angle, double fromDay, double toDay,
                               const std::vector<double>& targets, int groupOfFirstTarget);
  std::optional<std::array<double, 6>> body(double jdUt, int bodyNumber);

  TEphemeris& eph_;
  std::int64_t calls_ = 0;
  bool ok_ = true;
};

// Wraps an angle difference into [-180, 180).
double wrap180(double degrees);

}  // namespace morvelt
