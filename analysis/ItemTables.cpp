/*
 * Builds the text rows of the "Detalles" and "Speculum" tables from a record's chart, keeping only
 * items whose shown flag is set in the filter list. Positions go through positionText with the
 * range and format the options choose, and detallesRows passes each item's occupied and ruled
 * house lists through houseListText for roman labels. Items without a position get kNoPositionText
 * in every value cell.
 */
#include "analysis/ItemTables.h"

#include "analysis/NormalMembership.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/NotationLabels.h"
#include "core/NumberText.h"
#include "core/Signs.h"

namespace morvelt {

namespace {

// Position kinds of positionText for the four listed formats.
constexpr int kFormatKinds[kPositionFormatCount] = {0, 1, 2, 3};

std::string position(double lon, const TDetallesOptions& o) {
  // A format outside 0..3 falls back to format 0; circle picks the 0..360 range, otherwise the
  // position within its sign.
  const int format = o.format >= 0 && o.format < kPositionFormatCount ? o.format : 0;
  return positionText(lon, o.circle ? kPositionCircle : kPositionInSign, kFormatKinds[format],
                      o.decimalMark);
}

}  // namespace

std::string_view positionFormatCaption(int format) {
  static constexpr std::array<std::string_view, kPositionFormatCount> captions{"° ' \"", "#,##",
                                                                               "° '", "° ' \" ,##"};
  return format >= 0 && format < kPositionFormatCount ? captions[format] : std::string_view();
}

// Splits on commas, drops leading spaces of each part and joins the parts again with ", ". Only a
// part made only of digits becomes houseLabel(n, true); any other part is copied as it is. E.g.
// "1, 10" gives houseLabel(1, true) + ", " + houseLabel(10, true). Empty input gives an empty
// string.
std::string houseListText(const std::string& houses, bool roman) {
  if (!roman) return houses;
  std::string out;
  std::size_t start = 0;
  while (start < houses.size()) {
    std::size_t end = houses.find(',', start);
    if (end == std::string::npos) end = houses.size();
    std::string part = houses.substr(start, end - start);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    if (!out.empty()) out += ", ";
    int n = 0;
    // Starting false for an empty part means ",," copies that part empty instead of labelling
    // house 0.
    bool digits = !part.empty();
    for (char c : part) {
      if (c < '0' || c > '9')
        digits = false;
      else
        n = n * 10 + (c - '0');
    }
    out += digits ? houseLabel(n, true) : part;
    // Steps past the comma; after the last part start exceeds the size and the loop ends, so a
    // trailing comma adds no empty part.
    start = end + 1;
  }
  return out;
}

std::vector<TDetallesRow> detallesRows(const TDataRegistro& subject, const TViewList& filter,
                                       const TDetallesOptions& o) {
  std::vector<TDetallesRow> rows;
  const TDataAstro& chart = subject.astro();
  for (int i = 0; i < kItemCount; ++i) {
    // Hidden items are skipped, so a row's index is not its item number.
    if (!filter[i].shown) continue;
    const TPlaneta& p = chart.planetas[i];
    TDetallesRow r;
    r.item = houseListText(p.occupied, o.roman) + " " + std::string(itemName(i)) + " " +
             houseListText(p.ruled, o.roman);
    if (p.available) {
      r.pos = position(p.lon, o);
      r.sigDecDod = signDecanDwadText(p.lon);
      r.dist = membershipText(normalMembership(p.lon, o.desviacion), o.decimalMark);
    } else {
      r.pos = r.sigDecDod = r.dist = kNoPositionText;
    }
    rows.push_back(std::move(r));
  }
  // Cusp rows leave the "Dist. Normal" cell empty.
  if (o.cusps) {
    for (int h = 0; h < kHouseCount; ++h) {
      const TCasa& c = chart.casas[h];
      TDetallesRow r;
      r.item = "Casa " + houseLabel(h + 1, o.roman) + ". " + std::string(signName(c.sign));
      // A second sign is added only when it lies within 0..kSignCount-1; a negative value means
      // none.
      if (c.secondSign >= 0 && c.secondSign < kSignCount)
        r.item += ", " + std::string(signName(c.secondSign));
      r.pos = position(c.lon, o);
      r.sigDecDod = signDecanDwadText(c.lon);
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

std::vector<TSpeculumRow> speculumRows(const TDataRegistro& subject, const TViewList& filter,
                                       char decimalMark) {
  std::vector<TSpeculumRow> rows;
  const TDataAstro& chart = subject.astro();
  // The mundane columns are filled only when mundaneDone is exactly 1; otherwise cells 5 to 7 stay
  // empty strings.
  const bool mundane = chart.mundaneDone == 1;
  for (int i = 0; i < kItemCount; ++i) {
    if (!filter[i].shown) continue;
    const TPlaneta& p = chart.planetas[i];
    TSpeculumRow r;
    r[0] = std::string(itemAbbr(i));
    if (!p.available) {
      // An item without position gets kNoPositionText in every cell after its abbreviation,
      // mundane cells included.
      for (std::size_t c = 1; c < r.size(); ++c) r[c] = kNoPositionText;
      rows.push_back(std::move(r));
      continue;
    }
    r[1] = positionText(p.lon, kPositionCircle, 0, decimalMark);
    r[2] = positionText(p.lat, kPositionCircle, 5, decimalMark);
    r[3] = positionText(p.ra, kPositionCircle, 0, decimalMark);
    r[4] = positionText(p.decl, kPositionCircle, 5, decimalMark);
    if (mundane) {
      r[5] = positionText(p.meridianDistance, kPositionCircle, 0, decimalMark) + " (" +
             std::to_string(p.quadrant) + ")";
      r[6] = formatFixed(p.quadrantProportion, 4, decimalMark);
      r[7] =
          positionText(p.obliqueAscension, kPositionCircle, 0, decimalMark) + " (" + p.half + ")";
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

std::string speculumCaption(const TDataRegistro& subject) {
  return eventDateText(subject.evento, 11, false);
}

}  // namespace morvelt
