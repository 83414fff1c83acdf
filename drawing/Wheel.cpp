/*
 * Paints a chart wheel and its side texts into a rectangle, with printing, image and clipboard
 * variants built on top. paintWheel hands heptagram input to the heptagram view; otherwise
 * layoutWheel computes every position once, and TWheelPainter draws them in a fixed order:
 * background, zodiac ring, axes, inner rings, cusps, aspects, items and overlay, then each chart's
 * header and lists. Fonts live in TFace entries cached for one paint. Every text goes through
 * drawText, which draws one-character symbols by glyph index and draws outlines when textAsPaths
 * is set. Hover regions and counts are returned from the layout, not produced by painting.
 */
#include "drawing/Wheel.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/AspectKinds.h"
#include "core/NotationAge.h"
#include "core/NotationAngle.h"
#include "core/NotationCoordinate.h"
#include "core/NotationDate.h"
#include "core/NotationLabels.h"
#include "core/Signs.h"
#include "drawing/GlyphFont.h"
#include "drawing/OverlayPaint.h"
#include "drawing/ScreenScale.h"
#include "drawing/WheelLayout.h"

namespace morvelt {
namespace {

// Date and time of the header lines, joined by " DHG ".
constexpr int kHeaderDateFormat = 3;  // "mmm d yyyy"
constexpr int kHeaderTimeFormat = 8;  // "h:nn:ss"

// Same packing as the option colours: red in the low byte, blue in the third.
QColor qcolour(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QString qs(const std::string& s) { return QString::fromStdString(s); }
// Converts with the view's length, since a string_view need not be null-terminated.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QPointF pt(TPixel p) { return QPointF(p.x, p.y); }

// A font with its metrics, made once per paint. The Windows faces the wheel names are mapped by
// the font system to the nearest installed face; the glyph font is our own.
struct TFace {
  QFont font;
  QFontMetricsF fm;
  // Symbols are drawn by glyph index straight from the font's character map: the text shaper
  // treats some of their codes as invisible controls (173 is the soft hyphen, Vesta's glyph).
  QRawFont raw;
  // Only symbol faces (kind 0) get a raw font; text faces keep an invalid QRawFont, so symbol()
  // returns 0 for them.
  TFace(const QFont& f, QPaintDevice* device, bool symbols)
      : font(f, device), fm(font, device), raw(symbols ? QRawFont::fromFont(font) : QRawFont()) {}
  // The font's glyph for a one-character symbol text; 0 when it is drawn as ordinary text.
  quint32 symbol(const QString& text) const {
    // Texts longer than one character, and characters whose index list is empty or starts with 0,
    // fall back to ordinary text drawing.
    if (!raw.isValid() || text.size() != 1) return 0;
    const auto indexes = raw.glyphIndexesForString(text);
    return indexes.isEmpty() ? 0 : indexes.front();
  }
};

QFont textFont(const char* family, int points, bool bold = false, bool italic = false) {
  QFont f;
  // DejaVu Sans is listed as the fallback family when the named face is missing.
  f.setFamilies({QString::fromLatin1(family), QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(points > 0 ? points : 1);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QFont glyphFont(int points) {
  QFont f(QString::fromLatin1(kGlyphFontFamily));
  f.setPointSizeF(points > 0 ? points : 1);
  return f;
}

class TWheelPainter {
 public:
  TWheelPainter(QPainter& p, const QRect& rect, const TWheelInput& in, const TWheelLayout& L)
      : p_(p), rect_(rect), in_(in), o_(in.options), L_(L), device_(p.device()) {}

  void paint();

 private:
  // Faces are cached by (family kind, size, style) for the length of one paint.
  const TFace& face(int kind, int points, bool bold = false, bool italic = false) {
    // The key packs kind from bit 16 up, points in bits 2-15, bold in bit 0 and italic in bit 1;
    // tahoma(9, true), for example, gives 65536 + 36 + 2 = 65574.
    const int key = (kind << 16) | (points << 2) | (bold ? 1 : 0) | (italic ? 2 : 0);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    // Kind 0 is the glyph font, 1 Tahoma, 2 MS Sans Serif, and any other value Arial.
    QFont f = kind == 0 ? glyphFont(points)
                        : textFont(kind == 1   ? "Tahoma"
                                   : kind == 2 ? "MS Sans Serif"
                                               : "Arial",
                                   points, bold, italic);
    // Map entries never move when more are inserted, so callers can safely hold several returned
    // references at once, as positionList does.
    return faces_.try_emplace(key, f, device_, kind == 0).first->second;
  }
  const TFace& glyphFace(int points) { return face(0, points); }
  const TFace& tahoma(int points, bool italic = false) { return face(1, points, false, italic); }

  std::uint32_t sc(std::uint32_t colour, bool background = false) const {
    return schemeColour(colour, o_.TipViewColor, background);
  }
  // Converts a percent of the frame radius to pixels.
  int px(int percent) const { return radiusPixels(L_.frame.radius, percent); }
  QPointF polar(int percent, double angle) const {
    return pt(polarPoint(L_.frame.centre, L_.frame.radius, percent, angle));
  }
  QRectF circleRect(int percent) const {
    const double r = px(percent);
    return QRectF(L_.frame.centre.x - r, L_.frame.centre.y - r, 2 * r, 2 * r);
  }
  void circle(int percent, const QPen& pen, const QBrush& brush) {
    p_.setPen(pen);
    p_.setBrush(brush);
    p_.drawEllipse(circleRect(percent));
  }
  // Annular sector between two radii, from screen angle a0 over span degrees.
  void sector(int outer, int inner, double a0, double span, const QColor& fill) {
    QPainterPath path;
    const QRectF ro = circleRect(outer), ri = circleRect(inner);
    // Qt arcs are measured in degrees counter-clockwise from three o'clock. The path follows the
    // outer arc forward, returns along the inner arc backward, and closes, giving one ring slice.
    path.arcMoveTo(ro, a0);
    path.arcTo(ro, a0, span);
    path.arcTo(ri, a0 + span, -span);
    path.closeSubpath();
    p_.fillPath(path, fill);
  }
  void radial(int from, int to, double angle, const QPen& pen) {
    p_.setPen(pen);
    p_.drawLine(polar(from, angle), polar(to, angle));
  }

  // Text centred on a point; glyphs by their ink so that symbols of any shape sit in the middle.
  void centred(const TFace& f, const QString& text, QPointF at, std::uint32_t colour,
               bool byInk = false) {
    // Ink centring uses the raw glyph box for symbols and the tight text box otherwise. An empty
    // ink box, as for a blank, falls back to centring by advance.
    if (byInk) {
      const quint32 g = f.symbol(text);
      const QRectF ink = g ? f.raw.boundingRect(g) : f.fm.tightBoundingRect(text);
      if (ink.width() > 0 || ink.height() > 0) {
        drawText(f, QPointF(at.x() - ink.center().x(), at.y() - ink.center().y()), text, colour);
        return;
      }
    }
    const double w = f.fm.horizontalAdvance(text);
    drawText(f, QPointF(at.x() - w / 2.0, at.y() + (f.fm.ascent() - f.fm.descent()) / 2.0), text,
             colour);
  }
  // Text with its top-left corner at (x, top); returns the advance.
  double textAt(const TFace& f, const QString& text, double x, double top, std::uint32_t colour) {
    // Returns the advance so callers can chain pieces along one line.
    drawText(f, QPointF(x, top + f.fm.ascent()), text, colour);
    return f.fm.horizontalAdvance(text);
  }
  // Pictures read elsewhere (SVG) cannot count on our fonts being installed there: their texts
  // are drawn as outlines.
  void drawText(const TFace& f, QPointF baseline, const QString& text, std::uint32_t colour) {
    // A symbol becomes either a filled glyph outline or a one-glyph run placed at the baseline.
    if (const quint32 g = f.symbol(text)) {
      if (o_.textAsPaths) {
        p_.fillPath(f.raw.pathForGlyph(g).translated(baseline), qcolour(colour));
        return;
      }
      QGlyphRun run;
      run.setRawFont(f.raw);
      run.setGlyphIndexes({g});
      run.setPositions({QPointF(0, 0)});
      p_.setPen(qcolour(colour));
      p_.drawGlyphRun(baseline, run);
      return;
    }
    if (o_.textAsPaths) {
      QPainterPath path;
      path.addText(baseline, f.font, text);
      p_.fillPath(path, qcolour(colour));
      return;
    }
    p_.setFont(f.font);
    p_.setPen(qcolour(colour));
    p_.drawText(baseline, text);
  }

  void background();
  void noRecord();
  void zodiacRing();
  void axes(const TDataAstro& chart, bool rx1);
  void innerRings();
  void cusps(const TDataAstro& chart, int chartNo);
  void aspects();
  void items(int chartNo);
  void humanFigure();
  double header(const TDataRegistro& subject, int chartNo);
  double positionStep();
  double cuspStep();
  double listSqueeze(const TDataRegistro& subject, int chartNo, bool withCusps, double top);
  double positionList(const TDataRegistro& subject, int chartNo, double x, double y,
                      double squeeze);
  double cuspList(const TDataAstro& chart, double x, double y, double squeeze);
  double descriptions(const TDataAstro& chart, int chartNo, double x, double y);
  void horizonShading();

  QPainter& p_;
  QRect rect_;
  const TWheelInput& in_;
  const TWheelOptions& o_;
  const TWheelLayout& L_;
  QPaintDevice* device_;
  // Set by background(). zodiacRing compares the centre disc colour with it and skips a fill that
  // would not show.
  std::uint32_t background_ = kColourWhite;
  std::map<int, TFace> faces_;
};

void TWheelPainter::background() {
  // ViewBackColor selects light grey instead of white, mapped through the colour scheme as a
  // background.
  background_ = sc(o_.ViewBackColor ? kColourLightGrey : kColourWhite, true);
  p_.fillRect(rect_, qcolour(background_));
}

void TWheelPainter::noRecord() {
  const TFace& f = face(3, 18);
  centred(f, QString::fromUtf8(kMsgSelectRecord), pt(L_.frame.centre), sc(kColourRed));
}

void TWheelPainter::zodiacRing() {
  const int outer = o_.SignoPorIni, inner = o_.SignoPorEnd;
  const QPen black(qcolour(sc(kColourBlack)), 1);
  const std::uint32_t ring = sc(kColourWhite, true);
  const double rho = L_.rho;
  // The picture is that of a ring-coloured disc, sectors flooded inside the ring and a centre
  // disc over the inner ends of the boundary lines; only the areas that show are filled, since
  // filling is what a paint spends its time on.
  const bool sectors = o_.FillAreas && outer > inner;
  for (int s = 0; s < kSignCount; ++s) {
    // Sign s covers 30 degrees starting at rho + 30*s.
    const auto c = sectors ? sc(sectorColour(s, o_.EsquemaColor, o_.ColorS), true) : ring;
    sector(outer, inner, wheelNorm(rho + 30.0 * s), 30.0, qcolour(c));
  }
  // The centre disc: black in the inverse scheme, the ring colour otherwise.
  const std::uint32_t centre = o_.TipViewColor == kSchemeInverse ? kColourBlack : ring;
  circle(inner, black, centre == background_ ? QBrush(Qt::NoBrush) : QBrush(qcolour(centre)));
  if (o_.ViewGrados) {
    const QPen silver(qcolour(sc(kColourSilver)), 1);
    circle(inner - 2, silver, Qt::NoBrush);
    // One tick per degree; d 0 and d 360 fall on the same line.
    for (int d = 0; d <= 360; ++d) radial(inner - 2, inner, wheelNorm(rho + d), silver);
  }
  for (int s = 0; s < kSignCount; ++s) radial(inner, outer, screenAngle(30.0 * s, rho), black);
  circle(outer, black, Qt::NoBrush);
  // Sign glyphs are two points smaller than SignoTamanoFont and are skipped when that leaves no
  // size.
  if (o_.ViewSignoGlifo && o_.SignoTamanoFont - 2 > 0) {
    const TFace& f = glyphFace(o_.SignoTamanoFont - 2);
    for (int s = 0; s < kSignCount; ++s) {
      // Each glyph sits 15 degrees into its sign, at the sign's middle.
      const double m = wheelNorm(rho + 30.0 * s + 15.0);
      centred(f, glyphText(signGlyph(s)), polar(L_.signGlyphRadius, m),
              sc(signGlyphRingColour(s, o_.EsquemaColor)), true);
    }
  }
}

void TWheelPainter::axes(const TDataAstro& chart, bool rx1) {
  const int b = o_.SignoPorIni;
  // Radix 1 is navy and Radix 2 red; intercambiarRx swaps the two colours.
  const bool navy = rx1 != o_.intercambiarRx;
  const QColor colour = qcolour(sc(navy ? kColourNavy : kColourRed));
  const TFace& dotFace = glyphFace(13);
  const QRectF dot = dotFace.fm.boundingRect(QStringLiteral("."));
  // The arrow half-size is three quarters of a whole quarter of the dot width, and at least 3: a
  // dot 10 wide gives 10/4 = 2, so 6.
  double e = (static_cast<int>(dot.width()) / 4) * 3;
  if (e < 3) e = 3;
  const double penWidth = std::max(1, static_cast<int>(dot.height()) / 5);
  auto arrow = [&](QPointF tip, double angle, bool outward) {
    const double t = angle * M_PI / 180.0;
    const QPointF dir(std::cos(t), -std::sin(t));  // outward on the screen
    const QPointF perp(-dir.y(), dir.x());
    // An outward arrow has its base inside the tip, so it points away from the centre; an inward
    // arrow has its base beyond the tip.
    const QPointF base = outward ? tip - dir * e : tip + dir * e;
    QPolygonF tri;
    tri << tip << base + perp * e << base - perp * e;
    p_.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.setBrush(colour);
    p_.drawPolygon(tri);
  };
  // Cusps 1, 4, 7 and 10 are the axes; each gets a line from the ring edge 13 percent further out.
  const int ends[] = {0, 3, 6, 9};
  for (int h : ends) {
    const double a = screenAngle(chart.casas[h].lon, L_.rho);
    radial(b, b + 13, a, QPen(colour, 1));
    const QPointF outer = polar(b + 13, a);
    const double r = px(2);
    // Cusp 1 ends in an outward arrow and cusp 7 in an inward one at 11 percent. Cusp 4 ends in a
    // circle filled with the axis-IV colour, cusp 10 in a white one, each 2% of the radius wide.
    switch (h) {
      case 0:
        arrow(outer, a, true);
        break;
      case 6:
        arrow(polar(b + 11, a), a, false);
        break;
      case 3:
        p_.setPen(QPen(colour, 2));
        p_.setBrush(qcolour(sc(kColourAxisCircleIV, true)));
        p_.drawEllipse(outer, r, r);
        break;
      default:
        p_.setPen(QPen(colour, 2));
        p_.setBrush(qcolour(sc(kColourWhite, true)));
        p_.drawEllipse(outer, r, r);
        break;
    }
  }
}

void TWheelPainter::innerRings() {
  const QPen black(qcolour(sc(kColourBlack)), 1);
  const std::uint32_t disc = sc(o_.ViewBackColor ? kColourLightGrey : kColourWhite, true);
  const std::uint32_t centre = o_.TipViewColor == kSchemeInverse ? kColourBlack : disc;
  const double rho = L_.rho;
  if (o_.ViewDeca) {
    const int c = L_.innerRings.decaOuter;
    circle(c, black, QBrush(qcolour(disc)));
    if (o_.FillAreas) {
      for (int s = 0; s < kSignCount; ++s)
        for (int d = 0; d < 3; ++d) {
          // Decanate d of sign s takes the colour of sign (s + 4d) % 12: sign 0 gives colours 0, 4
          // and 8.
          const auto col = sectorColour((s + 4 * d) % 12, o_.EsquemaColor, o_.ColorS);
          sector(c, c - 5, wheelNorm(rho + 30.0 * s + 10.0 * d), 10.0, qcolour(sc(col, true)));
        }
    }
    circle(c - 5, black, QBrush(qcolour(centre)));
    // 36 ticks mark every 10 degrees.
    for (int j = 0; j < 36; ++j) radial(c - 5, c, wheelNorm(rho + 10.0 * j), black);
  }
  if (o_.ViewDodeca) {
    const int c = L_.innerRings.dodecaOuter;
    circle(c, black, QBrush(qcolour(disc)));
    if (o_.FillAreas) {
      for (int s = 0; s < kSignCount; ++s)
        for (int j = 0; j < 12; ++j) {
          // The twelve 2.5-degree parts of sign s take the colours of signs s, s+1 and onward,
          // wrapped modulo 12; 144 ticks mark them.
          const auto col = sectorColour((s + j) % 12, o_.EsquemaColor, o_.ColorS);
          sector(c, c - 3, wheelNorm(rho + 30.0 * s + 2.5 * j), 2.5, qcolour(sc(col, true)));
        }
    }
    circle(c - 3, black, QBrush(qcolour(centre)));
    for (int j = 0; j < 144; ++j) radial(c - 3, c, wheelNorm(rho + 2.5 * j), black);
  }
}

void TWheelPainter::cusps(const TDataAstro& chart, int chartNo) {
  const bool rx1 = chartNo == 0;
  const int outer = rx1 ? o_.CuspRx1Ini : o_.CuspRx2Ini;
  const int inner = rx1 ? o_.CuspRx1End : o_.CuspRx2End;
  const QPen black(qcolour(sc(kColourBlack)), 1);
  // The outer circle is optional, while the inner circle is always drawn.
  if (rx1 ? o_.ViewCircleRx1 : o_.ViewCircleRx2) circle(outer, black, Qt::NoBrush);
  circle(inner, black, Qt::NoBrush);
  const auto& marks = rx1 ? L_.cuspsRx1 : L_.cuspsRx2;
  const TFace& number = face(2, rx1 ? o_.IdCuspRx1SF : o_.IdCuspRx2SF, true);
  const bool showPos = rx1 ? o_.ViewPosCuspRx1 : o_.ViewPosCuspRx2;
  const bool signOnly = rx1 ? o_.ViewOGCuspRx1 : o_.ViewOGCuspRx2;
  const int q = rx1 ? o_.PosCuspRx1 : o_.PosCuspRx2;
  const int s = rx1 ? o_.CuspRx1SF : o_.CuspRx2SF;
  for (const auto& m : marks) {
    p_.setPen(QPen(qcolour(m.lineColour), 1));
    p_.drawLine(pt(m.outer), pt(m.inner));
    centred(number, qs(houseLabel(m.cusp + 1, o_.ViewCuspRom)), pt(m.number), m.numberColour);
    // Without positions only the cusp line and house number are drawn.
    if (!showPos) continue;
    const TCasa& c = chart.casas[m.cusp];
    const std::uint32_t colour = sc(signGlyphColour(c.sign, o_.EsquemaColor));
    centred(glyphFace(s), glyphText(signGlyph(c.sign)), polar(q, m.angle), colour, true);
    if (signOnly) continue;
    const TAngleParts parts = splitAngle(c.lon, true, false, false);
    const int k = s / 2;
    // The degree and minute texts sit half the font size, in degrees, on either side of the sign
    // glyph, and d swaps the sides at 180. With size 12 at angle 100, degrees go at 106 and
    // minutes at 94; at angle 200, degrees go at 194 and minutes at 206.
    const int d = m.angle < 180.0 ? 1 : -1;
    centred(tahoma(s), QString::number(parts.degrees) + QChar(0xB0),
            polar(q, wheelNorm(m.angle + d * k)), colour);
    centred(tahoma(s), QString::number(parts.minutes) + QChar('\''),
            polar(q, wheelNorm(m.angle - d * k)), colour);
  }
}

void TWheelPainter::aspects() {
  // The aspect glyph size is clamped to 1..60 points.
  const int glyphSize = std::clamp(o_.FontSizeGlifo, 1, 60);
  for (const auto& line : L_.aspects) {
    const QColor colour = qcolour(line.colour);
    // Flat caps: round ones send every line through the general stroker, several times slower.
    p_.setPen(QPen(colour, line.width, Qt::SolidLine, Qt::FlatCap));
    p_.drawLine(pt(line.p1), pt(line.p2));
    if (line.marked) {
      // Marked lines ring both ends with circles of radius width + 1, and at least 2.
      const double r = std::max(2, line.width + 1);
      p_.setBrush(Qt::NoBrush);
      p_.setPen(QPen(colour, 1));
      p_.drawEllipse(pt(line.p1), r, r);
      p_.drawEllipse(pt(line.p2), r, r);
    }
    // The glyph is drawn only for lines that carry an aspect.
    if (o_.ViewIconAsp && line.aspect) {
      const auto& info = infoAspecto(line.aspect->kind);
      centred(glyphFace(glyphSize), glyphText(info.glyphCode), pt(line.middle), line.colour, true);
    }
  }
}

void TWheelPainter::items(int chartNo) {
  const TFace& glyph = glyphFace(o_.ItemGligoTamanoFont);
  const int s = o_.ItemPosTamano;
  const double a = chartNo == 0 ? 0.85 : 0.75;
  const double b = chartNo == 0 ? 0.6 : 0.65;
  for (const auto& m : L_.items) {
    if (m.chart != chartNo) continue;
    const QColor colour = qcolour(m.colour);
    const double glyphAngle = screenAngle(m.displayLon, L_.rho);
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour);
    p_.drawEllipse(pt(m.dot), L_.dotRadius, L_.dotRadius);
    p_.setPen(QPen(colour, 1));
    p_.drawLine(pt(m.dot), pt(m.leaderEnd));
    centred(glyph, glyphText(itemGlyph(m.item)), pt(m.glyph), m.colour, true);
    // u is added to ring percents, so its sign decides whether the text stack grows outward or
    // toward the centre. With size 10 on chart 0 and u = -1, degrees go at ring-12, minutes at
    // ring-18, the sign at ring-23 and "r" at ring-27.
    const int u = m.direction;
    // With positions hidden, the retrograde mark falls back to 7 percent from the ring.
    int last = m.ring + 7 * u;
    if (o_.ViewPosRx) {
      const TAngleParts parts = splitAngle(m.lon, true, false, false);
      const int rDeg = m.ring + u * (static_cast<int>(std::trunc(a * s)) + 4);
      const int rMin = rDeg + u * static_cast<int>(std::trunc(b * s));
      centred(tahoma(s), QString::number(parts.degrees) + QChar(0xB0), polar(rDeg, glyphAngle),
              m.colour);
      centred(tahoma(s), QString::number(parts.minutes) + QChar('\''), polar(rMin, glyphAngle),
              m.colour);
      last = rMin;
      if (o_.ViewSignoItem) {
        const int rSign = rMin + u * static_cast<int>(std::trunc(0.5 * s));
        centred(glyphFace(s), glyphText(signGlyph(signOf(m.lon))), polar(rSign, glyphAngle),
                m.colour, true);
        last = rSign;
      }
    }
    if (o_.ViewRetro && m.retrograde) {
      const int rr = last + u * static_cast<int>(std::trunc(0.4 * s));
      centred(tahoma(s), QStringLiteral("r"), polar(rr, glyphAngle), m.colour);
    }
  }
}

void TWheelPainter::humanFigure() {
  const TFace& f = glyphFace(o_.GlifoSERSF);
  const QPointF at(L_.frame.centre.x, L_.frame.centre.y - mulDiv(o_.GlifoSERSF, 500, 1000));
  centred(f, QStringLiteral(")"), at, sc(kColourNavy), true);
}

// The place lines of a header: "place,country", then "Lon:… W, Lat:… N".
void placeLines(std::vector<std::pair<QString, std::uint32_t>>& lines, const TLugarGeo& place) {
  // A place with no id and no name adds no lines.
  if (place.id < 0 && place.nombre.empty()) return;
  lines.push_back({qs(place.nombre + "," + place.pais), kColourBlack});
  // Positive longitudes are written West and positive latitudes North.
  const std::string lon =
      coordinateText(place.lon, 180, 0, kSuffixNone, 0) + (place.lon >= 0 ? " W" : " E");
  const std::string lat =
      coordinateText(place.lat, 90, 0, kSuffixNone, 0) + (place.lat >= 0 ? " N" : " S");
  lines.push_back({qs("Lon:" + lon + ", Lat:" + lat), kColourBlack});
}

QString localText(const TEvento& e) {
  return qs(eventDateText(e, kHeaderDateFormat, false) + " DHG " +
            eventDateText(e, kHeaderTimeFormat, false));
}
QString gmtText(const TEvento& e) {
  return qs(eventDateText(e, kHeaderDateFormat, true) + " " +
            eventDateText(e, kHeaderTimeFormat, true) + " UT/GMT");
}

// Age of Radix 2 counted from Radix 1; negative when Radix 2 lies before it.
QString ageDifference(const TDataRegistro& rx1, const TDataRegistro& rx2) {
  return qs(ageText(eventLocalDate(rx2.evento), eventLocalDate(rx1.evento), true, false, true));
}

// Lines of at most `width` pixels: broken at blanks, and inside a word only when the word alone
// is wider. A header never runs past the edge of the picture.
QStringList wrapToWidth(const QFontMetricsF& fm, const QString& text, double width) {
  QStringList out;
  QString line;
  // Words are added while the line fits; an empty candidate, from repeated blanks, is always
  // accepted.
  for (const QString& word : text.split(QLatin1Char(' '))) {
    const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (fm.horizontalAdvance(candidate) <= width || candidate.isEmpty()) {
      line = candidate;
      continue;
    }
    if (!line.isEmpty()) out << line;
    line = word;
    // A word wider than the line is cut into the longest prefixes that fit, down to single
    // characters, and the rest carries on to the next line.
    while (line.size() > 1 && fm.horizontalAdvance(line) > width) {
      int n = line.size() - 1;
      while (n > 1 && fm.horizontalAdvance(line.left(n)) > width) --n;
      out << line.left(n);
      line = line.mid(n);
    }
  }
  // At least one line is always returned, even for empty text.
  if (!line.isEmpty() || out.isEmpty()) out << line;
  return out;
}

double TWheelPainter::header(const TDataRegistro& subject, int chartNo) {
  const TFace& f = tahoma(10);
  const double step = f.fm.height();
  const bool rx1 = chartNo == 0;
  // The Radix 2 column starts one sample string's advance left of the right edge, so its position
  // depends on the font, not on the texts.
  const double x = rx1 ? rect_.left() + 5
                       : rect_.right() - f.fm.horizontalAdvance(QStringLiteral(
                                             "aaazzzzzzzaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"));
  double y = rect_.top() + 3;
  std::vector<std::pair<QString, std::uint32_t>> lines;
  if (rx1) {
    if (o_.ViewNameRx1) lines.push_back({qs(subject.data.displayName), kColourBlue});
    if (o_.NacLoc) lines.push_back({localText(subject.evento), kColourBlack});
    if (o_.NacGMT) lines.push_back({gmtText(subject.evento), kColourMaroon});
    if (o_.LugNac) placeLines(lines, subject.lugar);
  } else {
    if (o_.ViewEvento) {
      const QString name = qs(subject.data.displayName);
      const QString age = o_.ViewEdad && in_.rx1 ? ageDifference(*in_.rx1, subject) : QString();
      const double room = rect_.right() - 3 - x;
      // Name and age share a line only when both, plus a 5-pixel gap, fit; in that case they are
      // drawn here and not wrapped.
      if (f.fm.horizontalAdvance(name) + 5 + f.fm.horizontalAdvance(age) <= room) {
        const double w = textAt(f, name, x, y, sc(kColourBlue));
        if (!age.isEmpty()) textAt(f, age, x + w + 5, y, sc(kColourBlack));
        y += step;
      } else {
        // No room for both on one line: the age goes under the name.
        lines.push_back({name, kColourBlue});
        if (!age.isEmpty()) lines.push_back({age, kColourBlack});
      }
      if (!subject.astro().label.empty())
        lines.push_back({qs(subject.astro().label), kColourMaroon});
    } else if (o_.ViewEdad && in_.rx1) {
      lines.push_back({ageDifference(*in_.rx1, subject), kColourBlack});
    }
    if (o_.ViewTraLoc) lines.push_back({localText(subject.evento), kColourBlack});
    if (o_.ViewTraGMT) lines.push_back({gmtText(subject.evento), kColourMaroon});
    if (o_.LugDin) placeLines(lines, subject.lugar);
  }
  // At least 20 pixels of width are kept, so wrapping always has room to work.
  const double room = std::max(20.0, rect_.right() - 3 - x);
  for (const auto& [text, colour] : lines) {
    for (const QString& piece : wrapToWidth(f.fm, text, room)) {
      textAt(f, piece, x, y, sc(colour));
      y += step;
    }
  }
  // Returns the y below the last line, where the lists begin.
  return y;
}

double TWheelPainter::positionStep() {
  // A row is the larger of 80% of the glyph height and the text height plus 2.
  return std::max(glyphFace(14).fm.height() * 0.8, tahoma(9).fm.height() + 2);
}

double TWheelPainter::cuspStep() { return tahoma(10).fm.height() + 1; }

// With every item listed a low wheel (1366x768) had no room left for the last houses: the rows
// close up to fit the height, down to a limit where the glyphs would touch.
double TWheelPainter::listSqueeze(const TDataRegistro& subject, int chartNo, bool withCusps,
                                  double top) {
  constexpr double kTightest = 0.75;
  const auto& filter = chartNo == 0 ? in_.filterRx1 : in_.filterRx2;
  // The title rows counted here must match what positionList and cuspList draw for non-dynamic
  // charts.
  const bool titled = !subject.astro().isDynamic;
  double fixed = 4 + (titled ? tahoma(10).fm.height() : 0);
  int shown = 0;
  for (int i = 0; i < kItemCount; ++i) shown += filter.items[i].shown ? 1 : 0;
  double rows = shown * positionStep();
  if (withCusps) {
    fixed += 4 + (titled ? tahoma(10).fm.height() : 0);
    // Six cusp rows, each pairing two opposite houses.
    rows += 6 * cuspStep();
  }
  const double room = rect_.bottom() - top - fixed;
  // 400 pixels of rows in 320 pixels of room gives 0.8; 200 pixels of room would give 0.5, raised
  // to 0.75; no shown rows or enough room gives 1.
  if (rows <= 0 || room >= rows) return 1.0;
  return std::max(kTightest, room / rows);
}

double TWheelPainter::positionList(const TDataRegistro& subject, int chartNo, double x, double y,
                                   double squeeze) {
  const TDataAstro& chart = subject.astro();
  const auto& filter = chartNo == 0 ? in_.filterRx1 : in_.filterRx2;
  const TFace& glyph = glyphFace(14);
  const TFace& sign = glyphFace(12);
  const TFace& text = tahoma(9);
  const TFace& italic = tahoma(9, true);
  // Only the row spacing shrinks; fonts keep their size.
  const double step = positionStep() * squeeze;
  y += 4;
  if (!chart.isDynamic) {
    const int zodiac = chartNo == 0 ? in_.zodiacRx1 : in_.zodiacRx2;
    // Zodiac 1 is labelled "Ascensional"; any other value "Tropical".
    textAt(tahoma(10), zodiac == 1 ? QStringLiteral("Ascensional") : QStringLiteral("Tropical"), x,
           y, sc(kColourBlack));
    y += tahoma(10).fm.height();
  }
  const double glyphWidth = glyph.fm.height();
  for (int i = 0; i < kItemCount; ++i) {
    if (!filter.items[i].shown) continue;
    const TPlaneta& pl = chart.planetas[i];
    const double mid = y + step / 2.0;
    const std::uint32_t colour = sc(wheelItemColour(i, o_.EsquemaColor));
    centred(glyph, glyphText(itemGlyph(i)), QPointF(x + glyphWidth / 2.0, mid), colour, true);
    // Negative speed counts as retrograde: " r" is appended and the text turns italic.
    const bool retro = pl.speed < 0.0;
    QString pos = qs(positionText(pl.lon, kPositionInSign, 2));
    if (retro) pos += QStringLiteral(" r");
    const TFace& f = retro ? italic : text;
    const double tx = x + glyphWidth + 2;
    const double w = textAt(f, pos, tx, mid - f.fm.height() / 2.0, sc(kColourBlack));
    const int s = signOf(pl.lon);
    // The sign glyph follows the measured text, 4 pixels after it.
    centred(sign, glyphText(signGlyph(s)), QPointF(tx + w + 4 + sign.fm.height() / 2.0, mid),
            sc(signGlyphColour(s, o_.EsquemaColor)), true);
    y += step;
  }
  return y;
}

double TWheelPainter::cuspList(const TDataAstro& chart, double x, double y, double squeeze) {
  const TFace& text = tahoma(10);
  const TFace& glyph = glyphFace(11);
  y += 4;
  if (!chart.isDynamic) {
    // The house system index is clamped into the table.
    const int sys = std::clamp(chart.houseSystemUsed, 0, kHouseSystemCount - 1);
    textAt(text, qs(kHouseSystems[sys].name), x, y, sc(kColourBlack));
    y += text.fm.height();
  }
  const double step = cuspStep() * squeeze;
  const double gw = glyph.fm.height();
  // Row i shows house i and its opposite house i+6 with their sign glyphs, followed by house i's
  // longitude.
  for (int i = 0; i < 6; ++i) {
    const double mid = y + step / 2.0;
    const double top = mid - text.fm.height() / 2.0;
    double cx = x;
    auto house = [&](int h) {
      cx += textAt(text, qs(houseLabel(h + 1, o_.ViewCuspRom)), cx, top, sc(kColourBlack)) + 2;
      const int s = chart.casas[h].sign;
      centred(glyph, glyphText(signGlyph(s)), QPointF(cx + gw / 2.0, mid),
              sc(signGlyphColour(s, o_.EsquemaColor)), true);
      cx += gw + 2;
    };
    house(i);
    cx += textAt(text, QStringLiteral("-"), cx, top, sc(kColourGrey)) + 2;
    house(i + 6);
    textAt(text, qs(": " + positionText(chart.casas[i].lon, kPositionInSign, 2)), cx, top,
           sc(kColourBlack));
    y += step;
  }
  return y;
}

double TWheelPainter::descriptions(const TDataAstro& chart, int chartNo, double x, double y) {
  const auto& filter = chartNo == 0 ? in_.filterRx1 : in_.filterRx2;
  // Glyphs are 60% of the wheel sizes and rows 80% of the item glyph size, at least 1 pixel: size
  // 20 gives 12-point glyphs and 16-pixel rows.
  const TFace& glyph = glyphFace(static_cast<int>(std::trunc(0.6 * o_.ItemGligoTamanoFont)));
  const TFace& sign = glyphFace(static_cast<int>(std::trunc(0.6 * o_.SignoTamanoFont)));
  const TFace& text = tahoma(o_.ItemPosTamano);
  const double step = std::max(1, static_cast<int>(std::trunc(0.8 * o_.ItemGligoTamanoFont)));
  const int lang = o_.IdLanguage;
  y += 20;
  for (int i = 0; i < kItemCount; ++i) {
    if (!filter.items[i].shown) continue;
    const double mid = y + step / 2.0;
    const int s = signOf(chart.planetas[i].lon);
    double cx = x;
    centred(glyph, glyphText(itemGlyph(i)), QPointF(cx + glyph.fm.height() / 2.0, mid),
            sc(wheelItemColour(i, o_.EsquemaColor)), true);
    cx += glyph.fm.height() + 1;
    centred(sign, glyphText(signGlyph(s)), QPointF(cx + sign.fm.height() / 2.0, mid),
            sc(signGlyphColour(s, o_.EsquemaColor)), true);
    cx += sign.fm.height() + 3;
    const QString line =
        qs(itemName(i, lang)) + QChar(' ') + qs(wordIn(lang)) + QChar(' ') + qs(signName(s, lang));
    textAt(text, line, cx, mid - text.fm.height() / 2.0, sc(kColourBlack));
    y += step;
  }
  return y;
}

void TWheelPainter::horizonShading() {
  // The lower half of the rectangle is hatched and outlined in grey. Being drawn last, it lies
  // over everything in that half.
  const QRectF lower(rect_.left(), rect_.top() + rect_.height() / 2.0, rect_.width(),
                     rect_.height() / 2.0);
  const QColor grey = qcolour(sc(kColourGrey));
  p_.setPen(QPen(grey, 1));
  p_.setBrush(QBrush(grey, Qt::FDiagPattern));
  p_.drawRect(lower);
}

void TWheelPainter::paint() {
  p_.save();
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setRenderHint(QPainter::TextAntialiasing, true);
  background();
  // Without a record, only the message is drawn.
  if (!L_.hasRecord) {
    noRecord();
    p_.restore();
    return;
  }
  const TDataRegistro& rx1 = *in_.rx1;
  // The second chart is used only when the layout placed it.
  const TDataRegistro* rx2 = L_.hasRx2 ? in_.rx2 : nullptr;
  zodiacRing();
  if (o_.ViewEjesNat) axes(rx1.astro(), true);
  if (o_.ViewEjesDin && rx2) axes(rx2->astro(), false);
  innerRings();
  if (o_.ViewPosCuspNat) cusps(rx1.astro(), 0);
  aspects();
  // With two charts a circle on the Radix 1 item ring parts the two charts' bands.
  if (rx2) circle(L_.rx1ItemRing, QPen(qcolour(sc(kColourBlack)), 1), Qt::NoBrush);
  items(0);
  if (rx2) items(1);
  if (o_.ViewSerHumano) humanFigure();
  // The overlay is drawn after the items, so it lies over them.
  if (in_.harmonics) paintHarmonics(p_, L_.frame, planHarmonics(*in_.harmonics, L_.rho));

  // Side texts: each chart's header, then its lists under it.
  double y = header(rx1, 0);
  const double x1 = rect_.left() + 5;
  if (o_.ViewPos) {
    // The squeeze is measured from the bottom of the header, where the lists start.
    const double squeeze = listSqueeze(rx1, 0, o_.ViewPosCuspNat, y);
    y = positionList(rx1, 0, x1, y, squeeze);
    if (o_.ViewPosCuspNat) y = cuspList(rx1.astro(), x1, y, squeeze);
  }
  // Descriptions start under the lists; their end y is not used.
  if (o_.ViewDescItems) descriptions(rx1.astro(), 0, x1, y);
  if (rx2) {
    double y2 = header(*rx2, 1);
    // The list column uses its own shorter sample string, so it starts to the right of the Radix 2
    // header column.
    const double x2 =
        rect_.right() - tahoma(10).fm.horizontalAdvance(QStringLiteral("aaaaaaaaaaaaaaaaaa"));
    if (o_.ViewPos) {
      // The Radix 2 cusp list appears only when both cusp options are on.
      const bool cuspsListed = o_.ViewPosCuspDin && o_.ViewPosCuspNat;
      const double squeeze = listSqueeze(*rx2, 1, cuspsListed, y2);
      y2 = positionList(*rx2, 1, x2, y2, squeeze);
      if (cuspsListed) y2 = cuspList(rx2->astro(), x2, y2, squeeze);
    }
    // Radix 2 cusps are drawn after its items and lists, so they lie over the items on the wheel.
    if (o_.ViewPosCuspDin) cusps(rx2->astro(), 1);
    if (o_.ViewDescItems) descriptions(rx2->astro(), 1, x2, y2);
  }
  if (o_.horizonShading) horizonShading();
  p_.restore();
}

}  // namespace

TWheelResult paintWheel(QPainter& painter, const QRect& rect, const TWheelInput& in) {
  if (in.heptagram) {
    paintHeptagramView(painter, rect, *in.heptagram);
    return {};
  }
  QPaintDevice* device = painter.device();
  // Falls back to 96 DPI when the painter has no device.
  const int dpiY = device ? device->logicalDpiY() : 96;
  const TWheelLayout layout = layoutWheel(in, rect.left(), rect.top(), rect.left() + rect.width(),
                                          rect.top() + rect.height(), dpiY);
  TWheelPainter(painter, rect, in, layout).paint();
  TWheelResult result;
  // The hover regions and counts come straight from the layout, for hitTest and the analysis
  // window.
  result.regions = layout.regions;
  result.aspectCount = layout.aspectCount;
  result.placesRx1 = layout.placesRx1;
  result.placesRx2 = layout.placesRx2;
  return result;
}

void paintWheelAsOnScreen(QPainter& painter, const QRect& target, const QSize& screenSize,
                          const TWheelInput& in) {
  paintAsOnScreen(painter, target, screenSize,
                  [&in](QPainter& p, const QRect& r) { paintWheel(p, r, in); });
}

QSize printedWheelScreenSize(const QSize& target, double dpi) {
  // An empty target or a non-positive DPI yields an empty size, which callers treat as nothing to
  // draw.
  if (target.isEmpty() || dpi <= 0) return {};
  // Converts the target to 96-DPI pixels: 2400x3000 at 300 DPI gives 768x960. The width is then
  // limited by the height times kPrintedWidthPerHeight and divided by kPrintedTextScale.
  const double width96 = target.width() * 96.0 / dpi;
  const double height96 = target.height() * 96.0 / dpi;
  const double width = std::min(width96, height96 * kPrintedWidthPerHeight) / kPrintedTextScale;
  return QSize(static_cast<int>(std::lround(width)),
               static_cast<int>(std::lround(width / kPrintedWidthPerHeight)));
}

void paintWheelForPrint(QPainter& painter, const QRect& target, const TWheelInput& in) {
  const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
  const QSize screen = printedWheelScreenSize(target.size(), dpi);
  if (screen.isEmpty()) return;
  // At the page's top, not centred in it: the rest of the page stays free below the chart.
  const double fit =
      std::min(double(target.width()) / screen.width(), double(target.height()) / screen.height());
  const QRect top(target.left(), target.top(), target.width(),
                  static_cast<int>(std::lround(screen.height() * fit)));
  paintWheelAsOnScreen(painter, top, screen, in);
}

QImage renderWheelImage(const QSize& size, const TWheelInput& in, TWheelResult* result, int dpi) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // Dots per metre are dpi / 0.0254: 96 DPI gives 3780.
  const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  QPainter painter(&image);
  TWheelResult r = paintWheel(painter, QRect(QPoint(0, 0), size), in);
  // The painter is ended before the image is returned, so all drawing has reached the image.
  painter.end();
  if (result) *result = std::move(r);
  return image;
}

bool copyWheelImage(const QImage& image) {
  // The clipboard requires a GUI application; in a core-only application the call returns false.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setImage(image);
  return true;
}

}  // namespace morvelt
