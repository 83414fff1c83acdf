#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Casa.h"
#include "core/Evento.h"
#include "core/HouseSystems.h"
#include "core/Items.h"
#include "core/Planeta.h"

namespace morvelt {

// What a dynamic method did to a chart, as numbers: reports and prompts read them, and the
// notation layer writes the one-line description from them.
struct TDynamicValues {
  std::int32_t method = -1;  // -1: the chart was computed for its own moment
  std::int32_t direction = 1;
  // Degrees every item moved: the symbolic, solar or primary arc; for methods 3 to 6 the
  // subtracted value negated. 0 where the method moves nothing by one arc (1, 2, 9).
  double arc = 0.0;
  double subtracted = 0.0;      // methods 3-6: the node, the ayanamsa or the custom value
  double symbolicKey = 0.0;     // method 0
  std::int32_t multiplier = 0;  // method 9
  TEvento progressed;           // methods 1, 2 and 7: the progressed moment
};

// One computed chart. Its cusps and items are created once and only ever overwritten, so a
// reference to an item or cusp stays valid across recalculations.
class TDataAstro {
 public:
  TDataAstro();
  TDataAstro(const TDataAstro&) = delete;
  TDataAstro& operator=(const TDataAstro&) = delete;

  // Copies every computed value into this chart's own objects.
  void assignValues(const TDataAstro& other);

  std::string label;  // description of a dynamic chart, empty for a natal one
  std::int32_t counter = 0;
  std::int32_t mundaneDone = 0;
  // 1 when the chart was derived by a dynamic method rather than computed for its own moment.
  std::int32_t isDynamic = 0;
  double asc = 0.0;
  double geoLon = 0.0;
  double geoLat = 0.0;
  double armc = 0.0;
  double obliquity = 0.0;
  double deltaT = 0.0;  // seconds
  double mc = 0.0;
  // The house system the ephemeris really used; differs from the requested one when it could
  // not compute that system (Placidus or Koch inside the polar circles).
  std::int32_t houseSystemRequested = 0;
  std::int32_t houseSystemUsed = 0;
  TDynamicValues dynamic;

  std::array<TCasa, kHouseCount> casas;
  // The ARMC-based systems see the very same cusps through their own list.
  std::array<TCasa*, kHouseCount> casasArmc{};
  std::array<TPlaneta, kItemCount> planetas;
  std::array<TIdObject, kClassicalCount> classicalOrder;
  std::array<TIdObject, kClassicalCount> classicalAux;
  std::vector<TIdObject> extra;

  bool houseSystemFellBack() const { return houseSystemUsed != houseSystemRequested; }
  // Items without a position (outside the ephemeris files' range), in item order.
  int unavailableCount() const;
};

}  // namespace morvelt
