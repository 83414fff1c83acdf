/*
 * Paints the lunation wheel in layers, each helper drawing one ring or mark through TGeometry,
 * which turns a radius fraction and a clock angle into a point. paintMoonCycle first works out
 * both phases with moonCyclePhases, picks colours with lookOf and sizes the wheel to the rect. It
 * then calls the helpers from the back layer to the front, because later strokes cover earlier
 * ones. Signs, items, aspects and cusps place a longitude by its distance past the new moon's
 * longitude, so that degree sits at the top. Phases and days run on the cycle's own angle. All
 * drawing sits inside one save and restore.
 */
#include "moon/paint/MoonCycle.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/Angles.h"
#include "core/AspectKinds.h"
#include "core/NotationAngle.h"
#include "core/Signs.h"
#include "drawing/GlyphFont.h"
#include "drawing/WheelColours.h"

namespace morvelt {
namespace {

// Radii as fractions of the wheel's radius, from the outside in.
constexpr double kHexOuter = 1.0, kHexSplit = 0.905, kHexInner = 0.86;
// The eight phase sectors fill the band from kPhaseInner out to kHexInner, and the gap between
// 0.72 and 0.74 keeps them apart from the zodiac.
constexpr double kPhaseInner = 0.74;
constexpr double kZodiacOuter = 0.72, kZodiacInner = 0.60;
// Radix 2 glyphs sit on a ring outside the Radix 1 glyphs, and aspect lines are chords of the
// kAspectRadius circle.
constexpr double kRx2Glyphs = 0.545, kRx1Glyphs = 0.465, kAspectRadius = 0.40;
// Radius of the Moon disc; the pointer lines and axis lines start just outside it.
constexpr double kMoonDisc = 0.15;

// One name per 45-degree sector, in clockwise order from the new moon at the top.
constexpr const char* kPhaseNames[8] = {"Nueva", "Creciente",   "C. creciente", "Gibosa",
                                        "Llena", "Diseminante", "C. menguante", "Balsámica"};
// Indexed by house number 1..12; entry 0 is unused so that kRoman[h] needs no offset.
constexpr const char* kRoman[13] = {"",    "I",    "II", "III", "IV", "V",  "VI",
                                    "VII", "VIII", "IX", "X",   "XI", "XII"};

// Unpacks a colour stored with red in the lowest byte, green next and blue in the third, so
// 0x0000FF is pure red and 0xFF0000 pure blue; the top byte is ignored.
QColor colourOf(std::uint32_t c, int alpha = 255) {
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), alpha);
}

// The two looks: a night sky, and Tovrix's parchment.
struct TLook {
  // back1 is the gradient's centre colour and back2 its edge; moonDark and moonLit paint the Moon;
  // colectivo and personal colour the two pointers and their hexagram lines.
  QColor back1, back2, ink, faint, ring, moonDark, moonLit, colectivo, personal;
};

// esquema 1 gives the parchment colours, and every other value gives the night sky.
TLook lookOf(int esquema, bool fondo) {
  TLook l;
  if (esquema == 1) {
    l = {QColor(250, 244, 228), QColor(232, 220, 190), QColor(70, 45, 25),
         QColor(150, 120, 90),  QColor(244, 236, 214), QColor(95, 80, 70),
         QColor(255, 250, 225), QColor(200, 40, 30),   QColor(20, 110, 170)};
  } else {
    l = {QColor(28, 40, 86),    QColor(8, 12, 32),    QColor(226, 230, 245),
         QColor(120, 132, 175), QColor(20, 28, 62),   QColor(40, 44, 60),
         QColor(250, 246, 222), QColor(255, 196, 60), QColor(120, 220, 255)};
  }
  if (!fondo) {
    // Without the background the drawing sits on paper: dark ink, light rings.
    l.back1 = l.back2 = Qt::white;
    l.ink = QColor(30, 30, 40);
    l.faint = QColor(150, 150, 160);
    l.ring = QColor(246, 246, 250);
  }
  return l;
}

// Angles grow clockwise from the top (the new moon), as the cycle reads.
class TGeometry {
 public:
  TGeometry(QPointF centre, double radius) : c_(centre), r_(radius) {}
  // Angle 0 is the top and 90 the right; y is subtracted because screen y grows downward. Any
  // angle works, negative or above 360, since only sin and cos see it.
  QPointF at(double fraction, double angle) const {
    const double a = angle * kDegToRad;
    return {c_.x() + fraction * r_ * std::sin(a), c_.y() - fraction * r_ * std::cos(a)};
  }
  QRectF circle(double fraction) const {
    const double d = fraction * r_;
    return {c_.x() - d, c_.y() - d, 2 * d, 2 * d};
  }
  // A ring sector between two radii from angle a to angle b (clockwise).
  QPainterPath sector(double inner, double outer, double a, double b) const {
    QPainterPath p;
    // Qt arc angles start at three o'clock and run counter-clockwise, so clock angle a becomes 90
    // - a. The outer arc sweeps negatively (clockwise) from a to b, arcTo adds the straight edge
    // in to the inner circle, and the inner arc runs back from b to a.
    const double qa = 90.0 - a;
    p.arcMoveTo(circle(outer), qa);
    p.arcTo(circle(outer), qa, -(b - a));
    p.arcTo(circle(inner), 90.0 - b, b - a);
    p.closeSubpath();
    return p;
  }
  double radius() const { return r_; }
  QPointF centre() const { return c_; }

 private:
  QPointF c_;
  double r_;
};

QFont textFont(double px, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // Rounded to whole pixels and kept at least 1, so a very small wheel never asks for size 0.
  f.setPixelSize(std::max(1, int(std::lround(px))));
  f.setBold(bold);
  return f;
}

QFont glyphFont(double px) {
  QFont f(QString::fromLatin1(kGlyphFontFamily));
  f.setPixelSize(std::max(1, int(std::lround(px))));
  return f;
}

void centredText(QPainter& p, QPointF at, const QString& text) {
  const QFontMetricsF m(p.font());
  // The box is the text's width plus 2 px on each side, centred on at, so AlignCenter puts the
  // middle of the text on the point.
  const QRectF box(at.x() - m.horizontalAdvance(text) / 2 - 2, at.y() - m.height() / 2,
                   m.horizontalAdvance(text) + 4, m.height());
  p.drawText(box, Qt::AlignCenter, text);
}

double positive(double a) {
  // Folds any angle into [0, 360): -30 gives 330, and 725 gives 5.
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360.0 : a;
}

// Where a moment falls in the cycle: piecewise even in time between new, full and new moon.
double cycleAngle(const TMoonCycleInput& in, double day) {
  // Example with start 0, full 14.8 and end 29.5: day 7.4 gives 90, and day 22.15 gives 180 + 180
  // * 7.35 / 14.7 = 270. The guards keep the divisions off empty halves; when both halves are
  // empty the angle is 0.
  if (in.fullDay > in.startDay && day <= in.fullDay)
    return 180.0 * (day - in.startDay) / (in.fullDay - in.startDay);
  if (in.endDay > in.fullDay) return 180.0 + 180.0 * (day - in.fullDay) / (in.endDay - in.fullDay);
  return 0.0;
}

void paintBackground(QPainter& p, const QRectF& rect, const TGeometry& g, const TLook& look) {
  if (look.back1 == look.back2) {
    p.fillRect(rect, look.back1);
    return;
  }
  // The gradient reaches back2 at 0.7 of the rect's longer side from the wheel's centre; beyond
  // that, Qt's default pad spread keeps back2.
  QRadialGradient grad(g.centre(), std::max(rect.width(), rect.height()) * 0.7);
  grad.setColorAt(0.0, look.back1);
  grad.setColorAt(1.0, look.back2);
  p.fillRect(rect, grad);
}

void paintHexagramRing(QPainter& p, const TGeometry& g, const TLook& look, double pen,
                       const TTrigramPair& current) {
  // Each cell spans 360 / kHexagramCount degrees, starting at the top and running clockwise.
  constexpr double cell = 360.0 / kHexagramCount;
  p.setFont(textFont(g.radius() * 0.03));
  for (int i = 0; i < kHexagramCount; ++i) {
    const double a = i * cell, b = a + cell;
    // The cell's pair is read at the phase 360 minus its middle angle. paintMoonCycle turns the
    // current phase into nowAngle with the same mapping, so the C pointer falls in the cell built
    // from that phase.
    const TTrigramPair t = trigramsOfPhase(360.0 - (a + cell / 2));
    // The upper trigram colours the outer band and the lower trigram the inner band.
    const QColor up = colourOf(trigram(t.upper).colour, 215);
    const QColor low = colourOf(trigram(t.lower).colour, 235);
    p.setPen(QPen(look.back2, pen * 0.15));
    p.setBrush(up);
    p.drawPath(g.sector(kHexSplit, kHexOuter, a, b));
    p.setBrush(low);
    p.drawPath(g.sector(kHexInner, kHexSplit, a, b));
    p.setPen(QColor(255, 255, 255, 230));
    centredText(p, g.at((kHexOuter + kHexSplit) / 2, a + cell / 2),
                QString::number(hexagramOf(t.upper, t.lower).number));
    // The cell whose pair equals the current collective pair gets an outline over both of its
    // bands.
    if (t == current) {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(look.colectivo, pen * 0.5));
      p.drawPath(g.sector(kHexInner, kHexOuter, a, b));
    }
  }
}

void paintPhases(QPainter& p, const TGeometry& g, const TLook& look, bool names) {
  for (int i = 0; i < 8; ++i) {
    const double a = i * 45.0, mid = a + 22.5;
    // Lighter where more of the Moon is lit.
    const double lit = (1.0 - std::cos(mid * kDegToRad)) / 2.0;
    QColor c = look.ring;
    // Blends ring toward moonLit by lit * 0.35. The first sector's middle at 22.5 degrees gives
    // lit 0.038, and the fifth at 202.5 gives 0.962, so at most 35% of moonLit shows through.
    c = QColor::fromRgbF(c.redF() + (look.moonLit.redF() - c.redF()) * lit * 0.35,
                         c.greenF() + (look.moonLit.greenF() - c.greenF()) * lit * 0.35,
                         c.blueF() + (look.moonLit.blueF() - c.blueF()) * lit * 0.35);
    p.setPen(QPen(look.faint, 0.8));
    p.setBrush(c);
    p.drawPath(g.sector(kPhaseInner, kHexInner, a, a + 45.0));
    // With names off, only the sectors are drawn.
    if (!names) continue;
    p.setPen(look.ink);
    p.setFont(textFont(g.radius() * 0.028));
    // Each name sits 0.012 inside the middle of the band.
    centredText(p, g.at((kPhaseInner + kHexInner) / 2 - 0.012, mid),
                QString::fromUtf8(kPhaseNames[i]));
  }
}

void paintDays(QPainter& p, const TGeometry& g, const TLook& look, const TMoonCycleInput& in) {
  // A lunation that is empty or reversed has no days to mark.
  if (in.endDay <= in.startDay) return;
  p.setFont(textFont(g.radius() * 0.022));
  // Ticks start at the first whole day number after startDay (10.0 and 10.6 both give 11) and are
  // counted from 1 there. Each tick goes through cycleAngle, so the spacing differs between the
  // waxing and waning halves when their lengths differ.
  const double first = std::floor(in.startDay) + 1.0;
  int n = 1;
  for (double d = first; d < in.endDay; d += 1.0, ++n) {
    const double a = cycleAngle(in, d);
    p.setPen(QPen(look.ink, 1.0));
    p.drawLine(g.at(kHexInner, a), g.at(kHexInner - 0.018, a));
    // Only odd counts get a number (1, 3, 5, and so on); every day keeps its tick.
    if (n % 2 == 1 || n == 1) centredText(p, g.at(kHexInner - 0.035, a), QString::number(n));
  }
}

void paintZodiac(QPainter& p, const TGeometry& g, const TLook& look, const TMoonCycleInput& in,
                 const TMoonCycleOptions& o) {
  // esquema 1 picks the Tovrix colour set, and any other value picks Morvelt.
  const int set = o.esquema == 1 ? kSetTovrix : kSetMorvelt;
  for (int s = 0; s < 12; ++s) {
    // Sign s begins at s * 30 minus the new moon's longitude. With startLon 100, sign 3 begins at
    // -10, so the new moon sits 10 degrees into it at the top, and longitudes grow clockwise.
    const double a = s * 30.0 - in.startLon;
    p.setPen(QPen(look.faint, 0.8));
    // Sectors are more transparent without the background: alpha 110 instead of 150.
    p.setBrush(colourOf(sectorColour(s, set, morveltSectorDefaults()), o.fondo ? 150 : 110));
    p.drawPath(g.sector(kZodiacInner, kZodiacOuter, a, a + 30.0));
    p.setPen(colourOf(signGlyphColour(s, set)));
    p.setFont(glyphFont(g.radius() * 0.075));
    centredText(p, g.at((kZodiacInner + kZodiacOuter) / 2, a + 15.0), glyphText(signGlyph(s)));
    p.setPen(QPen(look.ink, 0.8));
    // Decanate ticks at 10 and 20 degrees into the sign hang from the outer edge; ticks every 2.5
    // degrees rise from the inner edge.
    if (o.decanato)
      for (int d = 1; d < 3; ++d)
        p.drawLine(g.at(kZodiacOuter, a + d * 10.0), g.at(kZodiacOuter - 0.025, a + d * 10.0));
    if (o.dodeca)
      for (int d = 1; d < 12; ++d)
        p.drawLine(g.at(kZodiacInner, a + d * 2.5), g.at(kZodiacInner + 0.012, a + d * 2.5));
  }
}

struct TPlaced {
  // Index into the chart's arrays; lon keeps the true longitude for the degree text and the ticks.
  int item;
  double lon;
  double shown;  // angle after spreading
};

// Glyphs closer than `gap` degrees are pushed apart, in longitude order.
void spread(std::vector<TPlaced>& v, double gap) {
  if (v.size() < 2) return;
  std::sort(v.begin(), v.end(),
            [](const TPlaced& a, const TPlaced& b) { return a.shown < b.shown; });
  // After sorting by shown angle, every neighbour pair is checked in each of eight passes,
  // including the last item with the first across the wrap. A pair closer than gap moves apart by
  // half the shortfall each way, so 10 and 12 with gap 6 become 8 and 14. With eight passes, a
  // tight cluster may still end closer than gap. Shown angles may leave [0, 360).
  for (int pass = 0; pass < 8; ++pass)
    for (std::size_t i = 0; i < v.size(); ++i) {
      TPlaced& a = v[i];
      TPlaced& b = v[(i + 1) % v.size()];
      double d = positive(b.shown - a.shown);
      if (v.size() == 1 || d >= gap) continue;
      const double push = (gap - d) / 2;
      a.shown -= push;
      b.shown += push;
    }
}

std::vector<TPlaced> placeItems(const TMoonChart& chart, const TMoonCycleInput& in,
                                const TMoonCycleOptions& o) {
  std::vector<TPlaced> v;
  for (int i = 0; i < kItemCount; ++i)
    if (o.items[static_cast<std::size_t>(i)]) {
      // Only items switched on in o.items are placed. shown starts at the same zodiac-relative
      // angle that paintZodiac uses and is moved only when ajusGlifo is on.
      const double a = chart.lon[static_cast<std::size_t>(i)] - in.startLon;
      v.push_back({i, chart.lon[static_cast<std::size_t>(i)], a});
    }
  if (o.ajusGlifo) spread(v, 6.0);
  return v;
}

void paintItems(QPainter& p, const TGeometry& g, const TLook& look, const TMoonChart& chart,
                const std::vector<TPlaced>& items, double radius, const TMoonCycleOptions& o) {
  const int set = o.esquema == 1 ? kSetTovrix : kSetMorvelt;
  for (const TPlaced& it : items) {
    const QColor c = colourOf(wheelItemColour(it.item, set));
    // itemGlifo picks the symbol font; otherwise the bold abbreviation from itemAbbr is drawn.
    if (o.itemGlifo) {
      p.setFont(glyphFont(g.radius() * 0.052));
      p.setPen(c);
      centredText(p, g.at(radius, it.shown), glyphText(itemGlyph(it.item)));
    } else {
      p.setFont(textFont(g.radius() * 0.026, true));
      p.setPen(c);
      centredText(p, g.at(radius, it.shown),
                  QString::fromUtf8(itemAbbr(it.item).data(), int(itemAbbr(it.item).size())));
    }
    if (o.itemPos) {
      p.setFont(textFont(g.radius() * 0.019));
      p.setPen(look.ink);
      QString pos = QString::fromStdString(degreeText(it.lon, true, false));
      if (chart.retro[static_cast<std::size_t>(it.item)]) pos += QStringLiteral(" R");
      centredText(p, g.at(radius - 0.042, it.shown), pos);
    }
  }
}

// Item ticks on the zodiac's inner edge, at the true places (the glyphs may have moved).
void paintTicks(QPainter& p, const TGeometry& g, const TMoonChart& chart,
                const std::vector<TPlaced>& items, const TMoonCycleInput& in, int set) {
  for (const TPlaced& it : items) {
    p.setPen(QPen(colourOf(wheelItemColour(it.item, set)), 2.0));
    const double a = chart.lon[static_cast<std::size_t>(it.item)] - in.startLon;
    p.drawLine(g.at(kZodiacInner, a), g.at(kZodiacInner - 0.025, a));
  }
}

void paintAspects(QPainter& p, const TGeometry& g, const TMoonCycleInput& in,
                  const TMoonCycleOptions& o, const TMoonChart& a, const TMoonChart& b) {
  const auto& kinds = aspectos();
  for (int i = 0; i < kItemCount; ++i) {
    if (!o.items[static_cast<std::size_t>(i)]) continue;
    for (int j = 0; j < kItemCount; ++j) {
      // Within one chart only pairs with j > i count, which drops each item paired with itself and
      // each mirrored pair. Across two charts every pair counts, including the same item in both.
      if (!o.items[static_cast<std::size_t>(j)] || (&a == &b && j <= i)) continue;
      double d = std::fabs(a.lon[static_cast<std::size_t>(i)] - b.lon[static_cast<std::size_t>(j)]);
      // The separation is folded into 0..180: 350 and 10 give 340, which becomes 20.
      if (d > 180.0) d = 360.0 - d;
      // Each kind within the orb draws its own line, so two matching kinds would overlap on one
      // chord.
      for (int k = 0; k < kMoonAspectCount; ++k) {
        if (!o.aspects[static_cast<std::size_t>(k)]) continue;
        const double off = std::fabs(d - kinds[static_cast<std::size_t>(k)].angle);
        if (off > o.orbe) continue;
        // Closer aspects are drawn stronger.
        const int alpha = int(90 + 165 * (1.0 - off / std::max(1, o.orbe)));
        p.setPen(QPen(colourOf(kinds[static_cast<std::size_t>(k)].colour, alpha),
                      std::max(1.0, o.sizePen * 0.3)));
        p.drawLine(g.at(kAspectRadius, a.lon[static_cast<std::size_t>(i)] - in.startLon),
                   g.at(kAspectRadius, b.lon[static_cast<std::size_t>(j)] - in.startLon));
      }
    }
  }
}

void paintCusps(QPainter& p, const TGeometry& g, const TLook& look, const TMoonChart& chart,
                const TMoonCycleInput& in, const TMoonCycleOptions& o) {
  p.setFont(textFont(g.radius() * 0.022));
  for (int h = 1; h <= 12; ++h) {
    // cusps is read at 1..12; h % 12 + 1 wraps house 12 around to cusp 1.
    const double a = chart.cusps[static_cast<std::size_t>(h)] - in.startLon;
    const bool axis = h == 1 || h == 4 || h == 7 || h == 10;
    if (o.cuspides) {
      p.setPen(QPen(look.faint, 0.9, Qt::DashLine));
      p.drawLine(g.at(kAspectRadius, a), g.at(kZodiacInner, a));
      const double next = chart.cusps[static_cast<std::size_t>(h % 12 + 1)] - in.startLon;
      // The number sits halfway through the house, measured clockwise. Cusp 350 with next cusp 20
      // gives 350 + 30 / 2 = 365, which is 5 degrees past the top.
      const double mid = a + positive(next - a) / 2;
      p.setPen(look.faint);
      centredText(p, g.at(kAspectRadius + 0.025, mid),
                  o.cuspRom ? QString::fromLatin1(kRoman[h]) : QString::number(h));
    }
    if (o.ejes && axis) {
      p.setPen(QPen(look.ink, std::max(1.5, o.sizePen * 0.35)));
      p.drawLine(g.at(kMoonDisc + 0.02, a), g.at(kZodiacInner, a));
      // (h - 1) / 3 maps houses 1, 4, 7 and 10 to 0..3: ASC, IC, DSC, MC.
      static const char* names[] = {"ASC", "IC", "DSC", "MC"};
      p.setFont(textFont(g.radius() * 0.024, true));
      // The label sits at radius 0.57, four degrees clockwise of its axis line.
      centredText(p, g.at(kZodiacOuter + 0.0 - 0.15, a + 4.0),
                  QString::fromLatin1(names[(h - 1) / 3]));
      // Restores the smaller font set before the loop, since the next house's number reuses it.
      p.setFont(textFont(g.radius() * 0.022));
    }
  }
}

// The Moon as it looks at the moment: the lit part bounded by the limb and the terminator.
void paintMoon(QPainter& p, const TGeometry& g, const TLook& look, double elongation) {
  // A glow of radius 1.7 r goes first, then the dark disc, and the lit part is drawn over both.
  const double r = kMoonDisc * g.radius();
  const QPointF c = g.centre();
  QRadialGradient glow(c, r * 1.7);
  glow.setColorAt(0.55, QColor(look.moonLit.red(), look.moonLit.green(), look.moonLit.blue(), 60));
  glow.setColorAt(1.0, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(c, r * 1.7, r * 1.7);
  p.setBrush(look.moonDark);
  p.drawEllipse(c, r, r);

  const double e = positive(elongation);
  const bool waning = e > 180.0;
  // k is 1 at new moon (e 0), 0 at quarter (e 90) and -1 at full (e 180); waning angles are folded
  // back before the cosine.
  const double k = std::cos((waning ? 360.0 - e : e) * kDegToRad);  // terminator half-width / r
  QPainterPath lit;
  const QRectF disc(-r, -r, 2 * r, 2 * r);
  // The shape is built around the origin as a waxing Moon lit on the right, and the transform
  // later moves it to the centre.
  lit.moveTo(0, -r);
  lit.arcTo(disc, 90, -180);  // the right limb, top to bottom
  const double a = std::fabs(k) * r;
  const QRectF term(-a, -r, 2 * a, 2 * r);
  // Starting from the bottom, a positive k bends the terminator to the right and leaves a crescent
  // that shrinks to nothing at k 1. A negative k bends it left, widening to the whole disc at k
  // -1. k 0 gives a straight line and a half disc.
  lit.arcTo(term, -90, k > 0 ? 180 : -180);
  lit.closeSubpath();
  QTransform t;
  t.translate(c.x(), c.y());
  // Waning phases are mirrored so the lit side is on the left.
  if (waning) t.scale(-1, 1);
  // The highlight is offset upward and toward the lit side.
  QRadialGradient face(c + QPointF(waning ? -r * 0.3 : r * 0.3, -r * 0.3), r * 1.3);
  face.setColorAt(0.0, look.moonLit);
  face.setColorAt(1.0, look.moonLit.darker(125));
  p.setBrush(face);
  p.drawPath(t.map(lit));
  p.setPen(QPen(look.faint, 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r, r);
}

void paintMarker(QPainter& p, const TGeometry& g, double angle, const QColor& colour, double pen,
                 const QString& label) {
  // A dotted radial line runs from beside the Moon to the phase band's inner edge. Then comes a
  // triangle whose tip touches the ring at 1.005 and whose 5.2-degree base lies at 1.07. The label
  // sits at 1.105, which is why paintMoonCycle leaves room out to 1.16 of the radius.
  p.setPen(QPen(colour, std::max(1.0, pen * 0.3), Qt::DotLine));
  p.drawLine(g.at(kMoonDisc + 0.03, angle), g.at(kHexInner, angle));
  QPainterPath tri;
  tri.moveTo(g.at(kHexOuter + 0.005, angle));
  tri.lineTo(g.at(kHexOuter + 0.07, angle - 2.6));
  tri.lineTo(g.at(kHexOuter + 0.07, angle + 2.6));
  tri.closeSubpath();
  p.setPen(QPen(colour.darker(150), 1.0));
  p.setBrush(colour);
  p.drawPath(tri);
  p.setFont(textFont(g.radius() * 0.032, true));
  p.setPen(colour);
  centredText(p, g.at(kHexOuter + 0.105, angle), label);
}

void paintTextBlock(QPainter& p, const QRectF& box, const QStringList& lines, Qt::Alignment align,
                    const QColor& ink, double px) {
  // An empty list draws nothing; otherwise the lines are joined with newlines and wrapped inside
  // box.
  if (lines.isEmpty()) return;
  p.setFont(textFont(px));
  p.setPen(ink);
  p.drawText(box, int(align) | Qt::TextWordWrap, lines.join(QLatin1Char('\n')));
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

QString hexagramLine(const char* who, const TTrigramPair& t) {
  const THexagrama& h = hexagramOf(t.upper, t.lower);
  // Produces who, two spaces, then number · name · upper-cased key word — trigram phrase.
  return QStringLiteral("%1  %2 · %3 · %4 — %5")
      .arg(QString::fromLatin1(who))
      .arg(h.number)
      .arg(QString::fromUtf8(h.name.data(), int(h.name.size())))
      .arg(qs(upperCaseSpanish(h.keyword)))
      .arg(qs(trigramPhrase(t.upper, t.lower)));
}

void paintTrigramSwatches(QPainter& p, QPointF at, double size, const TTrigramPair& t) {
  // Draws two squares side by side, 3 px apart, with the upper trigram first.
  for (int k = 0; k < 2; ++k) {
    const int n = k == 0 ? t.upper : t.lower;
    const QRectF box(at.x() + k * (size + 3), at.y(), size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(colourOf(trigram(n).colour));
    p.drawRoundedRect(box, 2, 2);
    // The three lines of the trigram, bottom up.
    p.setBrush(Qt::white);
    for (int line = 0; line < 3; ++line) {
      const double y = box.bottom() - (line + 1) * size / 4 - size * 0.05;
      const double w = box.width() * 0.7, x = box.left() + box.width() * 0.15;
      if (trigram(n).lines[static_cast<std::size_t>(line)]) {
        p.drawRect(QRectF(x, y, w, size * 0.1));
      } else {
        p.drawRect(QRectF(x, y, w * 0.42, size * 0.1));
        p.drawRect(QRectF(x + w * 0.58, y, w * 0.42, size * 0.1));
      }
    }
  }
}

}  // namespace

std::array<bool, kMoonAspectCount> defaultMoonAspects() {
  std::array<bool, kMoonAspectCount> a{};
  // Switches on each kind whose angle is an exact multiple of 30 (150 yes, 45 no); the fmod result
  // is compared with 0 exactly.
  for (int k = 0; k < kMoonAspectCount; ++k) {
    const double angle = aspectos()[static_cast<std::size_t>(k)].angle;
    a[static_cast<std::size_t>(k)] = std::fmod(angle, 30.0) == 0.0;
  }
  return a;
}

std::array<bool, kItemCount> defaultMoonItems() {
  std::array<bool, kItemCount> a{};
  // Switches on item indexes 0 through kPluton and leaves the rest off.
  for (int i = 0; i <= kPluton; ++i) a[static_cast<std::size_t>(i)] = true;
  return a;
}

std::string moonAgeText(double startDay, double momentDay) {
  // A moment before startDay is clamped to age 0. Both parts are truncated: 12.18 days gives 12
  // days and 4.32 hours, so "12 d 04 h".
  const double age = std::max(0.0, momentDay - startDay);
  const int days = int(std::floor(age));
  const int hours = int(std::floor((age - days) * 24.0));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d d %02d h", days, hours);
  return buf;
}

TMoonCycleResult moonCyclePhases(const TMoonCycleInput& in) {
  TMoonCycleResult r;
  r.colectivoPhase = colectivoPhase(in.rx2.lon[kSol], in.rx2.lon[kLuna]);
  // Without Radix 1, both arguments are the Moon of Radix 2.
  r.personalPhase =
      personalPhase(in.rx1.present ? in.rx1.lon[kLuna] : in.rx2.lon[kLuna], in.rx2.lon[kLuna]);
  r.colectivo = trigramsOfPhase(r.colectivoPhase, THexaSource::kColectivo);
  r.personal = trigramsOfPhase(r.personalPhase, THexaSource::kPersonal);
  return r;
}

TMoonCycleResult paintMoonCycle(QPainter& p, const QRectF& rect, const TMoonCycleInput& in,
                                const TMoonCycleOptions& o) {
  // Computed first because the hexagram ring, the Moon and both pointers read it.
  const TMoonCycleResult result = moonCyclePhases(in);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Clipped to rect so pointers and labels that reach past it do not spill outside.
  p.setClipRect(rect);
  const TLook look = lookOf(o.esquema, o.fondo);
  // Room under the wheel for the two hexagram lines; pointers stand out of the outer ring.
  const double textBand = (o.colectivo || o.personal) ? rect.height() * 0.09 : 0.0;
  // The 1.16 divisor leaves room for pointer labels outside the ring. For example, 800 x 600 with
  // a band of 54 gives min(800, 546) / 2 / 1.16 = 235.3, which is the radius at zoom 125; zoom 100
  // gives 188.3.
  const double fit = std::min(rect.width(), rect.height() - textBand) / 2.0 / 1.16;
  const double radius = fit * o.zoom / 125.0;
  // The centre sits at offsetX percent of the width and offsetY percent of the height above the
  // text band.
  const QPointF centre(rect.left() + rect.width() * o.offsetX / 100.0,
                       rect.top() + (rect.height() - textBand) * o.offsetY / 100.0);
  const TGeometry g(centre, radius);
  const double pen = o.sizePen;

  paintBackground(p, rect, g, look);
  paintHexagramRing(p, g, look, pen, result.colectivo);
  paintPhases(p, g, look, o.fases);
  if (o.dias) paintDays(p, g, look, in);
  if (o.signos) paintZodiac(p, g, look, in, o);
  p.setPen(QPen(look.faint, 1.0));
  p.setBrush(Qt::NoBrush);
  // Outlines the zodiac's inner edge, even when the signs are off.
  p.drawEllipse(g.circle(kZodiacInner));

  // filterRx 1, or a missing Radix 1, takes the cusps from Radix 2; otherwise they come from Radix
  // 1.
  const TMoonChart& cuspChart = (o.filterRx == 1 || !in.rx1.present) ? in.rx2 : in.rx1;
  if (o.cuspides || o.ejes) paintCusps(p, g, look, cuspChart, in, o);
  if (o.aspectos) paintAspects(p, g, in, o, in.rx1.present ? in.rx1 : in.rx2, in.rx2);

  const int set = o.esquema == 1 ? kSetTovrix : kSetMorvelt;
  // Ticks are drawn for Radix 2 only; its glyphs use the outer ring and Radix 1's glyphs the inner
  // one.
  const auto rx2Items = placeItems(in.rx2, in, o);
  paintTicks(p, g, in.rx2, rx2Items, in, set);
  paintItems(p, g, look, in.rx2, rx2Items, kRx2Glyphs, o);
  if (in.rx1.present) {
    const auto rx1Items = placeItems(in.rx1, in, o);
    paintItems(p, g, look, in.rx1, rx1Items, kRx1Glyphs, o);
  }

  // The phase becomes a wheel angle as 360 minus it, the same mapping paintHexagramRing uses for
  // its cells; the Moon's shape and the C pointer both use this angle.
  const double nowAngle = 360.0 - result.colectivoPhase;
  paintMoon(p, g, look, nowAngle);
  if (o.edad) {
    p.setFont(textFont(radius * 0.03, true));
    p.setPen(look.ink);
    // The age sits just below the Moon, at angle 180.
    centredText(p, g.at(kMoonDisc + 0.06, 180.0),
                QStringLiteral("Edad ") + qs(moonAgeText(in.startDay, in.momentDay)));
  }
  if (o.colectivo) paintMarker(p, g, nowAngle, look.colectivo, pen, QStringLiteral("C"));
  // The P pointer appears only when Radix 1 is present.
  if (o.personal && in.rx1.present)
    paintMarker(p, g, 360.0 - result.personalPhase, look.personal, pen, QStringLiteral("P"));

  // Corner texts: the cycle on the left, the charts on the right.
  const double px = std::clamp(rect.height() * 0.018, 9.0, 16.0);
  // Each corner box is 30% of the rect each way, 8 px in from the side and 6 px down; the text
  // size is 1.8% of the height kept within 9..16 px, so a height of 600 gives 10.8.
  const QRectF left(rect.left() + 8, rect.top() + 6, rect.width() * 0.3, rect.height() * 0.3);
  const QRectF right(rect.right() - rect.width() * 0.3 - 8, rect.top() + 6, rect.width() * 0.3,
                     rect.height() * 0.3);
  QStringList cycle;
  if (o.detCiclo) {
    cycle << QStringLiteral("Novilunio  ") + qs(in.startText)
          << QStringLiteral("Plenilunio  ") + qs(in.fullText)
          << QStringLiteral("Novilunio  ") + qs(in.endText);
  }
  paintTextBlock(p, left, cycle, Qt::AlignLeft | Qt::AlignTop, look.ink, px);
  QStringList charts;
  if (in.rx1.present) {
    charts << qs(in.rx1.name);
    if (o.rx1Gmt) charts << qs(in.rx1.gmtText);
    if (o.rx1Loc) charts << qs(in.rx1.localText);
    if (o.rx1LGeo) charts << qs(in.rx1.placeText);
  }
  if (o.nomRx2) charts << qs(in.rx2.name);
  if (o.rx2Gmt) charts << qs(in.rx2.gmtText);
  if (o.rx2Loc) charts << qs(in.rx2.localText);
  if (o.rx2LGeo) charts << qs(in.rx2.placeText);
  // Drops empty entries, such as a chart without a name, so they leave no blank lines.
  charts.removeAll(QString());
  paintTextBlock(p, right, charts, Qt::AlignRight | Qt::AlignTop, look.ink, px);

  // Under the wheel: the hexagrams of the moment with the trigram words.
  double y = rect.bottom() - textBand + 4;
  // Two lines share the band, and the 2.2 divisor leaves spare room below them.
  const double line = textBand / 2.2;
  // y is captured by reference and grows by one line per call, so the personal line lands under
  // the collective one.
  const auto underLine = [&](const char* who, const TTrigramPair& t, const QColor& c) {
    const double sw = line * 0.8;
    // The font is set before measuring because the width comes from the painter's current font. w
    // covers both swatches, their 12 px gap and the text, and is used to centre the whole group.
    p.setFont(textFont(std::min(px * 1.1, line * 0.6), true));
    const QString text = hexagramLine(who, t);
    const double w = QFontMetricsF(p.font()).horizontalAdvance(text) + 2 * sw + 12;
    const double x = rect.left() + (rect.width() - w) / 2;
    paintTrigramSwatches(p, QPointF(x, y + (line - sw) / 2), sw, t);
    p.setPen(c);
    p.drawText(QRectF(x + 2 * sw + 12, y, w, line), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += line;
  };
  if (o.colectivo) underLine("Colectivo", result.colectivo, look.colectivo);
  if (o.personal && in.rx1.present) underLine("Personal", result.personal, look.personal);
  // Restores everything changed since save, the clip included.
  p.restore();
  return result;
}

}  // namespace morvelt
