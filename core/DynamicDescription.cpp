/*
 * Builds the title lines of dynamic charts from their numbers, each a fixed Spanish head followed
 * by the value with two decimals and, for angles, in degrees and minutes. Only the divisional line
 * starts with a name.
 */
#include "core/DynamicDescription.h"

#include "core/ChartCalc.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/NumberText.h"

namespace morvelt {
namespace {

std::string degrees(double x) { return degreeText(x, false, false); }

}  // namespace

std::string descriptionNumber(double value) { return formatFixed(value, 2); }

std::string symbolicDescription(double key) {
  // The degrees per year are 360 / key: key 12 shows 30°.
  return "Clave " + formatFixed(key, 0) + ". " + degrees(360.0 / key) + " x año tróp.";
}

std::string secondaryDescription(bool armcMethod, const TEvento& progressedEvent) {
  return std::string(armcMethod ? "Dir.Sec.MC(ARMC 361°)" : "Dir.Sec.AS") + ". " +
         formatDateTime("mmm d yyyy h:nn:ss", universalDayNumber(progressedEvent));
}

std::string subtractionDescription(int method, double value) {
  const char* head = nullptr;
  // The cases are the method numbers of the draconic, sidereal and ayanamsa methods.
  switch (method) {
    case 3:
      head = "Dracónica Nodo Medio";
      break;
    case 4:
      head = "Dracónica Nodo Verdadero";
      break;
    case 5:
      head = "Sideral (Fagan/Bradley)";
      break;
    case 6:
      head = "Ayanamsa";
      break;
    default:
      return {};
  }
  return std::string(head) + ". " + descriptionNumber(value) + " = " + degrees(value);
}

std::string solarArcDescription(double arc) {
  return "Arco Solar: " + descriptionNumber(arc) + " = " + degrees(arc);
}

std::string primaryDescription(double arc, int direction) {
  // Any direction that is not positive is written as converse.
  if (direction > 0) return "Dir.Prim.PT.D: " + descriptionNumber(arc) + " = " + degrees(arc);
  return "Dir.Prim.PT.C: " + descriptionNumber(arc) + " = -" + degrees(arc);
}

std::string divisionalDescription(std::string_view natalName, int multiplier) {
  return std::string(natalName) + ". Divisional=" + std::to_string(multiplier);
}

}  // namespace morvelt
