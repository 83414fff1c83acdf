#pragma once
// Solar and lunar eclipses from the ephemeris' own eclipse search: the kind, the moment of
// greatest eclipse, the magnitude and, for a solar eclipse, the place where it is greatest.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ephemeris.h"

namespace morvelt {

enum class TEclipseBody { kSolar, kLunar };
enum class TEclipseKind { kTotal, kAnnular, kHybrid, kPartial, kPenumbral };

struct TEclipse {
  TEclipseBody body = TEclipseBody::kSolar;
  TEclipseKind kind = TEclipseKind::kPartial;
  double jdUt = 0.0;  // greatest eclipse
  // Solar: the magnitude where the eclipse is greatest. Lunar: the umbral magnitude, or the
  // penumbral one for a penumbral eclipse (its umbral magnitude is below zero).
  double magnitude = 0.0;
  // Solar only: where the eclipse is greatest (longitude east positive); central says the axis
  // of the Moon's shadow touches the Earth there, so the eclipse is central at that point.
  bool hasPlace = false;
  bool central = false;
  double lat = 0.0;
  double lonEast = 0.0;
};

// "total", "annular", "hybrid", "partial", "penumbral": the command line's words.
std::string_view eclipseKindKey(TEclipseKind kind);
// "Eclipse total de Sol", "Eclipse híbrido de Sol", "Eclipse penumbral de Luna", ...
std::string eclipseTitle(const TEclipse& eclipse);

struct TEclipseSearch {
  std::vector<TEclipse> eclipses;  // in moment order
  std::string error;               // the library's reason when it refused; the list stops there
  bool ok() const { return error.empty(); }
};

// The eclipses whose greatest moment lies in [fromJdUt, toJdUt).
TEclipseSearch findEclipses(TEphemeris& ephemeris, double fromJdUt, double toJdUt, bool solar,
                            bool lunar);

// Eclipses looked up by the lunation they belong to, for lists of new and full moons that may
// span centuries. A lunation far from the Moon's nodes (the Moon's latitude beyond any eclipse
// limit) costs one position; only the others ask the eclipse search, from just before them.
class TEclipseCalendar {
 public:
  explicit TEclipseCalendar(TEphemeris& ephemeris) : ephemeris_(ephemeris) {}
  // The solar eclipse of the new moon (the lunar eclipse of the full moon) at that moment (Julian
  // day UT), when it has one.
  std::optional<TEclipse> atLunation(double jdUt, bool newMoon);
  // The same for a desktop day number in UT.
  std::optional<TEclipse> atLunationDay(double dayNumberUt, bool newMoon);
  // What lunation lists add to the line of a lunation with an eclipse: "  [Eclipse total de
  // Sol]"; empty for the others.
  std::string markOfDay(double dayNumberUt, bool newMoon);
  // The library's reason when a lunation could not be looked at (it then shows no mark).
  const std::string& error() const { return error_; }

 private:
  std::optional<TEclipse> search(double jdUt, bool newMoon);
  TEphemeris& ephemeris_;
  // Answers by lunation (its moment to the minute, and the kind).
  std::map<std::pair<long long, bool>, std::optional<TEclipse>> known_;
  std::string error_;
};

}  // namespace morvelt
