#pragma once
// The one-line descriptions a dynamic chart carries as its title.

#include <string>
#include <string_view>

#include "core/Evento.h"

namespace morvelt {

// Numbers that the descriptions print as "%f": two decimals, as the program always showed them.
std::string descriptionNumber(double value);

// "Clave 12. 30° 0' x año tróp."
std::string symbolicDescription(double key);
// "Dir.Sec.AS. ene 5 2024 14:05:09": the progressed moment in Greenwich time.
std::string secondaryDescription(bool armcMethod, const TEvento& progressedEvent);
// "Dracónica Nodo Medio. 125.35 = 125° 21'" and the like, for methods 3 to 6; "" for others.
std::string subtractionDescription(int method, double value);
// "Arco Solar: 45.12 = 45° 7'"
std::string solarArcDescription(double arc);
// "Dir.Prim.PT.D: 30.55 = 30° 33'", or for a converse direction "Dir.Prim.PT.C: -30.55 = -30° 33'"
std::string primaryDescription(double arc, int direction);
// "Ana Ruiz. Divisional=12"
std::string divisionalDescription(std::string_view natalName, int multiplier);

}  // namespace morvelt
