#pragma once
// A birth read from another program's file (AAF or CSV), before its place and clock are
// resolved: what the line says, and the line itself for the lists that show it.

#include <optional>
#include <string>

#include "core/DayNumber.h"

namespace morvelt {

struct TBirthSource {
  int line = 0;      // from 1
  std::string text;  // the line (or chunk) as written
  std::string nombre;
  std::string apellido;
  int sexo = -1;         // -1 not said, 0 female, 1 male
  TCivilDateTime local;  // the clock time at the place (seconds, no milliseconds)
  bool timeKnown = false;
  std::string place;
  std::string country;  // an ISO code or a country name, as the atlas reads them
  // Exact data some files carry; each may be missing.
  std::optional<double> jdUt;
  std::optional<double> lat;
  std::optional<double> lonEast;
  std::optional<double> offsetHours;  // the clock's full offset east of Greenwich
};

// A line that cannot become a record, and why (shown to the user, never guessed around).
struct TBirthProblem {
  int line = 0;
  std::string text;
  std::string reason;
};

}  // namespace morvelt
