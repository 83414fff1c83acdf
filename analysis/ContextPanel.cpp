/*
 * Turns the wheel region under the mouse (an item, house or cusp position, sign or aspect) into
 * panel lines, then paints or measures them. contextLines sends each region kind to itemLines,
 * houseLines, signLines or aspectLines. Each of these reads the chart records, the shown-item
 * lists and the archetype texts from the TContextInput. Every resulting line carries text, style
 * flags and coloured glyphs. paintContextPanel lays these lines out top to bottom, and
 * contextPlainText flattens them to text without glyphs.
 */
#include "analysis/ContextPanel.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <cmath>

#include "analysis/ItemTables.h"
#include "analysis/KestraneHints.h"
#include "analysis/NormalMembership.h"
#include "core/AspectKinds.h"
#include "core/Dignities.h"
#include "core/NotationAngle.h"
#include "core/NotationLabels.h"
#include "core/NumberText.h"
#include "core/Signs.h"
#include "drawing/GlyphFont.h"
#include "drawing/WheelColours.h"
#include "text/ArchetypeTexts.h"

namespace morvelt {

namespace {

// Padding in pixels at the panel's left, right, top and bottom.
constexpr int kMargin = 6;
const char* const kTextFont = "Tahoma";

TContextLine text(std::string s, bool bold = false) {
  TContextLine l;
  l.text = std::move(s);
  l.bold = bold;
  return l;
}

// Wrapped lines break at word boundaries within the panel width instead of being cut to one line.
TContextLine wrapped(std::string s) {
  TContextLine l = text(std::move(s));
  l.wrap = true;
  return l;
}

TContextGlyph glyphOfItem(int item, int colourSet) {
  return {itemGlyph(item), wheelItemColour(item, colourSet)};
}

TContextGlyph signGlyphOf(int sign, int colourSet) {
  return {signGlyph(sign), signGlyphColour(sign, colourSet)};
}

// The decan's sign moves four signs per ten degrees. At 15° into a sign the second decan adds 4,
// so sign 11 gives (11 + 4) % 12 = 3.
int decanSign(double lon) {
  const int s = signOf(lon);
  const double d = std::fmod(lon, 30.0);
  return (s + 4 * (d < 10 ? 0 : d < 20 ? 1 : 2)) % 12;
}

// The sign is split into twelve parts of 2.5°. At 15° into the sign the part is 6, so sign 2 gives
// sign 8; the modulo wraps past the twelfth sign.
int dwadSign(double lon) {
  const int s = signOf(lon);
  return (s + static_cast<int>(std::trunc(std::fmod(lon, 30.0) / 2.5))) % 12;
}

// Sign, decan and dwad glyphs, in the order the caption names them.
TContextLine sigDecDodLine(double lon, int colourSet) {
  TContextLine l = text("Sig.   Dec. Dodec.  ");
  l.glyphs = {signGlyphOf(signOf(lon), colourSet), signGlyphOf(decanSign(lon), colourSet),
              signGlyphOf(dwadSign(lon), colourSet)};
  return l;
}

// Scans a comma-separated house list for one number. A part that does not parse is skipped and the
// scan goes on; "1,10,12" holds 10 but not 2.
bool houseListed(const std::string& list, int house) {
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string part = list.substr(start, end - start);
    try {
      // std::stoi skips leading blanks and stops at the first non-digit, so " 3" matches house 3.
      if (!part.empty() && std::stoi(part) == house) return true;
    } catch (const std::exception&) {
    }
    // Moves past the comma. After the last part this steps beyond the end of the string and ends
    // the loop.
    start = end + 1;
  }
  return false;
}

const TViewList* shownOf(const TContextInput& in, int chart) {
  return chart == 0 ? in.shownRx1 : in.shownRx2;
}

// With no view list, every item counts as shown.
bool listed(const TContextInput& in, int chart, int item) {
  const TViewList* v = shownOf(in, chart);
  return !v || (*v)[item].shown;
}

// An empty record is treated like a missing chart, so callers only need a null check.
const TDataRegistro* subjectOf(const TContextInput& in, int chart) {
  const TDataRegistro* s = chart == 0 ? in.rx1 : in.rx2;
  return s && !s->isEmpty() ? s : nullptr;
}

const char* chartTag(int chart) { return chart == 0 ? "Rx1" : "Rx2"; }

// With no archetype texts loaded, every lookup returns an empty string.
std::string arqText(const TContextInput& in, TArqFamily f, int number, int position) {
  return in.archetypes ? in.archetypes->text(f, number, position) : std::string();
}

// Builds the lines for one item: chart tag, large glyph with its houses, name and sign, motion,
// sign number, sign/decan/dwad glyphs, dignity, archetype texts, house roles and
// normal-distribution membership. An item with no position on this date gets a single line and
// stops there.
void itemLines(std::vector<TContextLine>& out, const TDataRegistro& subject, int chart, int item,
               const TContextInput& in) {
  const TPlaneta& p = subject.astro().planetas[item];
  if (!p.available) {
    out.push_back(text(std::string(itemName(item)) + ": " + kNoPositionText +
                       " (sin posición en esta fecha)"));
    return;
  }
  const int s = signOf(p.lon);
  // House data is shown only when the wheel draws that chart's cusps.
  const bool cusps = chart == 0 ? in.cuspsRx1 : in.cuspsRx2;
  TContextLine tag = text(chartTag(chart));
  tag.small = true;
  out.push_back(tag);
  TContextLine head;
  head.glyphs = {glyphOfItem(item, in.colourSet)};
  head.glyphSize = 26;
  if (cusps) {
    // An item that rules no house (Quirón, the nodes, the asteroids) says nothing of ruling,
    // instead of an empty "Rige:".
    if (!p.ruled.empty()) head.text = "  Rige: " + houseListText(p.ruled, in.roman);
    head.text += "   Ocupa: " + houseListText(p.occupied, in.roman);
  }
  out.push_back(head);
  out.push_back(text(std::string(itemName(item)) + ". " + std::string(signName(s)), true));
  // Either a negative direction or a negative speed marks the item as retrograde.
  out.push_back(text(p.dir < 0 || p.speed < 0 ? "Retrógrado" : "Directo"));
  TContextLine signLine = text(std::string(signName(s)) + ". Signo no. " + std::to_string(s + 1));
  signLine.glyphs = {signGlyphOf(s, in.colourSet)};
  out.push_back(signLine);
  out.push_back(sigDecDodLine(p.lon, in.colourSet));
  // The dignity line needs the dignity matrix; without it the line is left out.
  if (in.matDig) {
    const int state = dignityOf(*in.matDig, item, s);
    out.push_back(text("Dignidad planetaria: " + std::string(kDignityNames[state]) + " " +
                       dignityMark(state, true, TDignityMarkStyle::Symbol)));
  }
  if (in.archetype) {
    for (int n = 1; n <= 3; ++n) {
      const std::string t = arqText(in, TArqFamily::kItems, n, item);
      if (!t.empty()) out.push_back(wrapped(t));
    }
  }
  if (cusps) {
    if (!p.ruled.empty())
      out.push_back(text("Regente de " + houseListText(p.ruled, in.roman) + " "));
    if (!p.occupied.empty())
      out.push_back(text("Ocupante de " + houseListText(p.occupied, in.roman) + " "));
  }
  // Writes two lines: membership in the item's own sign and in the neighbouring sign, each with
  // its mark.
  const TNormalMembership m = normalMembership(p.lon, in.desviacion);
  out.push_back(text("Distribución normal:"));
  out.push_back(text("   " + membershipPart(m.own, m.sign, m.mark, in.decimalMark)));
  out.push_back(
      text("   " + membershipPart(m.neighbourValue, m.neighbour, m.neighbourMark, in.decimalMark)));
}

// Builds the lines for one house of a chart: cusp position and sign, a second sign when one is
// set, the sign/decan/dwad glyphs, its rulers, its occupants from both charts, and the house
// archetype texts.
void houseLines(std::vector<TContextLine>& out, const TDataRegistro& subject, int chart, int house,
                const TContextInput& in) {
  const TDataAstro& a = subject.astro();
  const TCasa& c = a.casas[house];
  const std::string label = houseLabel(house + 1, in.roman);
  TContextLine tag = text(chartTag(chart));
  tag.small = true;
  out.push_back(tag);
  out.push_back(text("Casa " + label, true));
  out.push_back(text("Cúspide Casa " + label + "   " + positionText(c.lon, kPositionInSign, 2)));
  TContextLine signLine =
      text(std::string(signName(c.sign)) + ". Signo no. " + std::to_string(c.sign + 1));
  signLine.glyphs = {signGlyphOf(c.sign, in.colourSet)};
  out.push_back(signLine);
  // A second sign is written only when it is a valid sign index.
  if (c.secondSign >= 0 && c.secondSign < kSignCount)
    out.push_back(text("Con influencia de " + std::string(signName(c.secondSign))));
  out.push_back(sigDecDodLine(c.lon, in.colourSet));

  out.push_back(text("Planeta(s) regente (dispositor):"));
  bool any = false;
  for (int i = 0; i < kItemCount; ++i) {
    // Rulers come from each shown item's own comma list of ruled houses, compared 1-based.
    if (!listed(in, chart, i) || !houseListed(a.planetas[i].ruled, house + 1)) continue;
    TContextLine l = text(std::string(itemName(i)) + ". " + chartTag(chart));
    l.glyphs = {glyphOfItem(i, in.colourSet)};
    out.push_back(l);
    any = true;
  }
  if (!any) out.push_back(text("   -"));
  out.push_back(text("Planeta(s) ocupante(s):"));
  // any restarts for the occupants and is shared by the items of both charts, so "   -" appears
  // only when neither chart has an occupant there.
  any = false;
  for (int i = 0; i < kItemCount; ++i) {
    if (!listed(in, chart, i) || !houseListed(a.planetas[i].occupied, house + 1)) continue;
    TContextLine l = text(std::string(itemName(i)) + ". " + chartTag(chart));
    l.glyphs = {glyphOfItem(i, in.colourSet)};
    out.push_back(l);
    any = true;
  }
  // The items of the other chart that fall into this chart's house.
  const int other = 1 - chart;
  if (const TDataRegistro* o = subjectOf(in, other)) {
    for (int i = 0; i < kItemCount; ++i) {
      if (!listed(in, other, i)) continue;
      // Occupancy of the other chart's item is measured against this chart's cusps, using the cusp
      // orb and the conjunction orb.
      const THouseSet houses =
          occupiedHouses(a, o->astro().planetas[i].lon, in.cuspOrb, in.orbConjPlaOcu);
      if (!houses.contains(house + 1)) continue;
      TContextLine l = text(std::string(itemName(i)) + ". " + chartTag(other));
      l.glyphs = {glyphOfItem(i, in.colourSet)};
      out.push_back(l);
      any = true;
    }
  }
  if (!any) out.push_back(text("   -"));
  if (in.archetype) {
    for (int n = 1; n <= 3; ++n) {
      const std::string t = arqText(in, TArqFamily::kCasas, n, house);
      if (!t.empty()) out.push_back(wrapped(t));
    }
  }
}

// Builds the lines for one sign: heading glyph, degree range, archetype key and vibration texts,
// the cusps of both charts that fall in the sign, and each chart's shown items in it.
void signLines(std::vector<TContextLine>& out, int s, const TContextInput& in) {
  const std::string name(signName(s));
  TContextLine head = text(name, true);
  head.glyphs = {signGlyphOf(s, in.colourSet)};
  head.glyphSize = 26;
  out.push_back(head);
  // For example, sign index 3 gives "De 90° a 120°".
  out.push_back(text("Signo no. " + std::to_string(s + 1) + ". De " + std::to_string(30 * s) +
                     "° a " + std::to_string(30 * s + 30) + "°"));
  if (in.archetype) {
    const std::string key = arqText(in, TArqFamily::kSignos, 1, s);
    if (!key.empty()) out.push_back(wrapped(key));
  }
  out.push_back(text("Alta vibración", true));
  // The vibration texts are pushed even when empty, unlike the key text above, which requires
  // in.archetype and a non-empty text.
  out.push_back(wrapped(arqText(in, TArqFamily::kSignos, 2, s)));
  out.push_back(text("Baja vibración", true));
  out.push_back(wrapped(arqText(in, TArqFamily::kSignos, 3, s)));

  bool anyCusp = false;
  for (int chart = 0; chart < 2; ++chart) {
    const TDataRegistro* subject = subjectOf(in, chart);
    // Cusps are listed only for charts whose cusps the wheel draws.
    if (!subject || !(chart == 0 ? in.cuspsRx1 : in.cuspsRx2)) continue;
    for (int h = 0; h < kHouseCount; ++h) {
      if (subject->astro().casas[h].sign != s) continue;
      out.push_back(text("Cúspide Casa " + std::to_string(h + 1) + ". " + chartTag(chart)));
      anyCusp = true;
    }
  }
  if (!anyCusp) out.push_back(text("-No hay cúspides en " + name + "-"));

  bool anyItem = false;
  for (int chart = 0; chart < 2; ++chart) {
    const TDataRegistro* subject = subjectOf(in, chart);
    if (!subject) continue;
    TContextLine l = text("Planetas en " + name + ". " + chartTag(chart));
    for (int i = 0; i < kItemCount; ++i)
      if (listed(in, chart, i) && subject->astro().planetas[i].available &&
          signOf(subject->astro().planetas[i].lon) == s)
        l.glyphs.push_back(glyphOfItem(i, in.colourSet));
    if (l.glyphs.empty()) continue;
    // the caption first, the glyphs on the next line
    TContextLine glyphs;
    // The glyphs move to a line of their own. clear() makes sure the moved-from vector is empty,
    // so the caption line carries text only.
    glyphs.glyphs = std::move(l.glyphs);
    l.glyphs.clear();
    out.push_back(l);
    out.push_back(glyphs);
    anyItem = true;
  }
  if (!anyItem) out.push_back(text("-No hay planetas en " + name + "-"));
}

std::string pointName(const TDataRegistro* subject, bool cusp, int index, bool roman) {
  if (cusp) return "Casa " + houseLabel(index + 1, roman);
  (void)subject;
  return std::string(itemName(index));
}

// Builds the lines for the aspect whose identification text equals the region's text. The key's
// first character picks the list: '1' natal, '2' dynamic, anything else the cross list. Each
// matching aspect with both charts loaded gets its own block. The first block sits under a heading
// with the kind's name, and later blocks follow a dashed line.
void aspectLines(std::vector<TContextLine>& out, const std::string& key, const TContextInput& in) {
  if (!in.aspects || key.empty()) return;
  const TAspectList* list = key[0] == '1'   ? &in.aspects->natal
                            : key[0] == '2' ? &in.aspects->dynamic
                                            : &in.aspects->cross;
  bool first = true;
  for (const TDataAspecto& a : *list) {
    if (a.keyText() != key) continue;
    // Which chart each point belongs to, and whether it is a cusp.
    int chart1 = a.combination == 2 ? 1 : 0;
    int chart2 = a.combination == 1 ? 0 : 1;
    bool cusp1 = false;
    bool cusp2 = a.pairType == 2;
    if (a.combination == 3 && a.pairType == 2) {
      chart1 = 1;  // the dynamic item against a natal cusp
      chart2 = 0;
    }
    if (a.pairType == 3) cusp2 = true;
    const TDataRegistro* s1 = subjectOf(in, chart1);
    const TDataRegistro* s2 = subjectOf(in, chart2);
    // Both charts must be present; otherwise the aspect is skipped, and no heading is written for
    // it.
    if (!s1 || !s2) continue;
    if (first) out.push_back(text(":::  " + std::string(aspectName(a.kind)) + "  :::", true));
    if (!first) out.push_back(text("--------------------------"));
    first = false;
    TContextLine l =
        text("(" + std::to_string(chart1 + 1) + ") " + pointName(s1, cusp1, a.first, in.roman) +
             " " + std::string(aspectName(a.kind)) + " (" + std::to_string(chart2 + 1) + ") " +
             pointName(s2, cusp2, a.second, in.roman));
    // The first end is always an item, so its glyph leads the line.
    l.glyphs = {glyphOfItem(a.first, in.colourSet)};
    l.wrap = true;
    out.push_back(l);
    for (auto [subject, cusp, index] :
         {std::tuple{s1, cusp1, a.first}, std::tuple{s2, cusp2, a.second}}) {
      // Ruling and occupation are listed only for item ends.
      if (cusp) continue;
      const TPlaneta& p = subject->astro().planetas[index];
      if (!p.ruled.empty())
        out.push_back(text("  " + std::string(itemName(index)) + ": Regente de " +
                           houseListText(p.ruled, in.roman) + " "));
      if (!p.occupied.empty())
        out.push_back(text("  " + std::string(itemName(index)) + ": Ocupante de " +
                           houseListText(p.occupied, in.roman) + " "));
    }
    const TInfoAspecto& info = infoAspecto(a.kind);
    // Shows the measured separation beside the kind's exact angle, which is rounded to whole
    // degrees.
    out.push_back(text(". Valor ángulo: " + positionText(a.separation, kPositionCircle, 2) + " (" +
                       formatFixed(info.angle, 0) + "°)"));
    out.push_back(text(". Fuerza: " + formatFixed(a.strength, 6, in.decimalMark) + "%"));
    out.push_back(text(". Peso ponderado: " + formatFixed(a.pp, 2, in.decimalMark) + " de " +
                       std::to_string(a.weight)));
    // The orb shows the absolute deviation as an angle and, in brackets, the signed deviation as a
    // number.
    out.push_back(text(". Orbe: " + positionText(std::fabs(a.deviation), kPositionCircle, 2) +
                       " (" + formatFixed(a.deviation, 2, in.decimalMark) + ")"));
    out.push_back(text(". Orbe máx.: " + positionText(a.orb, kPositionCircle, 2)));
  }
}

QFont textFont(const TContextLine& l) {
  QFont f(QString::fromLatin1(kTextFont));
  f.setPointSize(l.small ? 8 : 9);
  f.setBold(l.bold);
  return f;
}

}  // namespace

// An unhandled region kind, an id out of range, a missing chart, no region, or an aspect with no
// match all leave the list empty. An empty list becomes the single kContextNone line.
std::vector<TContextLine> contextLines(const TInfoRectDraw* region, const TContextInput& in) {
  std::vector<TContextLine> out;
  if (region) {
    switch (region->kind) {
      case kHoverItem:
        if (const TDataRegistro* s = subjectOf(in, region->chart);
            s && region->id >= 0 && region->id < kItemCount)
          itemLines(out, *s, region->chart, region->id, in);
        break;
      case kHoverHouse:
      case kHoverCuspPos:
        if (const TDataRegistro* s = subjectOf(in, region->chart);
            s && region->id >= 0 && region->id < kHouseCount)
          houseLines(out, *s, region->chart, region->id, in);
        break;
      case kHoverSign:
        if (region->id >= 0 && region->id < kSignCount) signLines(out, region->id, in);
        break;
      case kHoverAspect:
        aspectLines(out, region->text, in);
        break;
      default:
        break;
    }
  }
  if (out.empty()) out.push_back(text(kContextNone));
  return out;
}

// Returns the total height in pixels, including the top and bottom margins. With a null painter
// nothing is drawn.
int paintContextPanel(QPainter* painter, int width, const std::vector<TContextLine>& lines,
                      bool background) {
  // Measuring and drawing walk the same steps, so the height matches what is drawn.
  if (painter && background) painter->fillRect(QRect(0, 0, width, 4000), QColor(255, 255, 225));
  int y = kMargin;
  for (const TContextLine& l : lines) {
    if (l.separator) {
      if (painter) {
        painter->setPen(QColor(160, 160, 160));
        painter->drawLine(kMargin, y + 3, width - kMargin, y + 3);
      }
      // A separator takes 7 pixels, with its rule drawn 3 pixels down.
      y += 7;
      continue;
    }
    int x = kMargin;
    int lineHeight = 0;
    const QFont tf = textFont(l);
    const QFontMetrics tm(tf);
    QFont gf(QString::fromLatin1(kGlyphFontFamily));
    // The glyph font size is set in pixels, 4 more than the line's glyphSize.
    gf.setPixelSize(l.glyphSize + 4);
    const QFontMetrics gm(gf);
    // "Sig.   Dec. Dodec." names the glyphs that follow it; elsewhere the glyph leads.
    const bool captionFirst = l.text.rfind("Sig.", 0) == 0;
    auto drawGlyphs = [&] {
      for (const TContextGlyph& g : l.glyphs) {
        const QString s = glyphText(g.code);
        if (painter) {
          painter->setFont(gf);
          // The colour holds red in its lowest byte, then green, then blue.
          painter->setPen(QColor(g.colour & 0xFF, (g.colour >> 8) & 0xFF, (g.colour >> 16) & 0xFF));
          painter->drawText(x, y + gm.ascent(), s);
        }
        // x advances the same way when measuring, with 3 pixels between glyphs.
        x += gm.horizontalAdvance(s) + 3;
      }
      if (!l.glyphs.empty()) lineHeight = std::max(lineHeight, gm.height());
    };
    const QString s = QString::fromStdString(l.text);
    auto drawText = [&] {
      if (s.isEmpty()) return;
      // The text box is at least 20 pixels wide, even when glyphs have pushed x close to the right
      // edge.
      const int avail = std::max(20, width - kMargin - x);
      QRect box = tm.boundingRect(QRect(x, y, avail, 10000),
                                  l.wrap ? Qt::TextWordWrap : Qt::TextSingleLine, s);
      // A single-line text beside a large glyph sits on the glyph's middle.
      const int top =
          l.glyphs.empty() || l.wrap ? y : y + std::max(0, (lineHeight - box.height()) / 2);
      if (painter) {
        painter->setFont(tf);
        painter->setPen(l.small ? QColor(110, 110, 110) : QColor(0, 0, 0));
        painter->drawText(QRect(x, top, avail, box.height() + 2),
                          l.wrap ? Qt::TextWordWrap : Qt::TextSingleLine, s);
      }
      x += box.width() + 4;
      // The line height includes any downward shift of centred text.
      lineHeight = std::max(lineHeight, box.height() + (top - y));
    };
    if (captionFirst) {
      drawText();
      drawGlyphs();
    } else {
      drawGlyphs();
      drawText();
    }
    // Each row is at least one text line high, with 2 pixels between rows.
    y += std::max(lineHeight, tm.height()) + 2;
  }
  return y + kMargin;
}

// Separators become a dashed line and glyphs are dropped; every line ends with a newline.
std::string contextPlainText(const std::vector<TContextLine>& lines) {
  std::string out;
  for (const TContextLine& l : lines) {
    if (l.separator) {
      out += "--------------------------\n";
      continue;
    }
    out += l.text;
    out += '\n';
  }
  return out;
}

}  // namespace morvelt
