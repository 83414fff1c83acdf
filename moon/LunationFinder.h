#pragma once
// Finds new moons, full moons and the Sun's sign ingresses by root finding on the elongation (or
// the Sun's longitude), so each moment is exact to a fraction of a second with a handful of
// ephemeris calls per event.

#include <cstdint>
#include <vector>

#include "core/Ephemeris.h"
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
  struct TSample {
    double lon = 0.0;
    double speed = 0.0;  // degrees per day
  };
  TSample body(double jdUt, int body);
  // Moment (JD UT) near `guess` at which f = angle(t) - target crosses zero; angle is the
  // Moon-Sun elongation (elongation = true) or the Sun's longitude.
  double refine(double guess, double target, bool elongation);
  double angleAt(double jdUt, bool elongation, double& speed);
  TEfem eventAt(double jdUt, int group, double target);

  TEphemeris& eph_;
  std::int64_t calls_ = 0;
  bool ok_ = true;
};

// Wraps an angle difference into [-180, 180).
double wrap180(double degrees);

}  // namespace morvelt
