/*
 * Builds a plain-text inventory of the first chart of a prompt input, with CRLF breaks. It lists
 * the name, birth date and place, and each shown item with its sign and houses. The cusps and the
 * selected natal aspects follow when chosen. The options also decide whether positions and each
 * aspect's strength, PP and orb appear.
 */
#include "text/ChartInventory.h"

#include "core/AspectKinds.h"
#include "core/HouseSystems.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/NumberText.h"
#include "core/Signs.h"

namespace morvelt {

namespace {

constexpr const char* kBr = "\r\n";

std::string itemLine(const TDataRegistro& r, int item, const TInventoryOptions& o) {
  const TPlaneta& p = r.astro().planetas[std::size_t(item)];
  std::string line(itemName(item));
  line += ' ';
  if (o.positions) line += promptPosition(p.lon, o.degreeFormat, o.decimalMark) + " ";
  // One is subtracted from the item's sign before it is named; the cusp lines below pass their
  // sign unchanged.
  line += std::string(signName(p.sign - 1)) + ", Ocupa " + p.occupied;
  if (!p.ruled.empty()) line += ", Rige " + p.ruled;
  return line + ".";
}

std::string aspectLines(const TPromptInput& in, const TInventoryOptions& o) {
  std::string out;
  int n = 0;
  // Aspects follow the order of the selection keys, not of in.natal. Because of the break, each
  // key prints at most the first aspect whose key text matches it. A key with no match adds no
  // line and uses no number.
  for (const std::string& key : in.selection.natal)
    for (const TDataAspecto& a : in.natal) {
      if (a.keyText() != key) continue;
      out += std::to_string(++n) + ") " + std::string(itemName(a.first)) + " " +
             upperKindName(a.kind) + " ";
      // Item-to-item pairs name the second item; otherwise second is a house index shown 1-based,
      // so 0 prints "Casa 1".
      out += a.pairType == kItemItem ? std::string(itemName(a.second))
                                     : "Casa " + std::to_string(a.second + 1);
      out += ".";
      // The user's decimal mark goes into the number only, never into the full stop after it.
      if (o.fuerza) out += " Fuerza " + formatFixed(double(a.strength), 0) + "%.";
      if (o.pesoPond) out += " PP " + formatFixed(double(a.pp), 2, o.decimalMark) + ".";
      if (o.orbe) out += " Orbe " + degreeText(double(a.deviation), false, false) + ".";
      out += kBr;
      break;
    }
  return out;
}

}  // namespace

std::string chartInventory(const TPromptInput& in, const TInventoryOptions& o) {
  const TDataRegistro& r = in.rx1;
  std::string out = r.data.nombre + " " + r.data.apellido + kBr;
  out += "Nace un " + eventDateText(r.evento, 0, false) + " " + eventDateText(r.evento, 7, false) +
         kBr;
  out += "En " + r.lugar.nombre + "," + r.lugar.pais + kBr;
  out += kBr;
  for (int i = 0; i < kItemCount; ++i)
    if (in.natalItems[std::size_t(i)].shown) out += itemLine(r, i, o) + kBr;
  out += kBr;
  if (o.cusps) {
    const int system = r.astro().houseSystemUsed;
    out += "Domificación sistema casas " +
           std::string(system >= 0 && system < kHouseSystemCount
                           ? kHouseSystems[std::size_t(system)].name
                           : "") +
           kBr;
    for (int h = 0; h < kHouseCount; ++h) {
      const TCasa& c = r.astro().casas[std::size_t(h)];
      out += "Cúspide casa " + std::to_string(h + 1) + " ";
      if (o.positions) out += promptPosition(c.lon, o.degreeFormat, o.decimalMark) + " ";
      out += std::string(signName(c.sign)) + "." + kBr;
    }
  }
  if (o.aspects) out += std::string(kBr) + "Aspectos Natales" + kBr + aspectLines(in, o);
  return out;
}

}  // namespace morvelt
