/*
 * Paints the harmonic overlay on a wheel frame and the heptagram pictures: the per-chart heptagram
 * view and the 54-entry catalogue. A THeptaFigure holds a centre, radius, cycle and style.
 * drawChain joins its vertices by the chain's step, drawVertexGlyphs labels each vertex with its
 * planet, and drawHeptagram adds the circle, pole mark, title and identification around those two.
 * paintHeptagramView chooses which charts become figures and sets them side by side;
 * paintHeptagramCatalogue lays every catalogue cycle on a 9 by 6 grid. Each public painter saves
 * the painter state first and restores it on every return path.
 */
#include "drawing/OverlayPaint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>
#include <cmath>

#include "core/Items.h"
#include "core/Signs.h"
#include "drawing/GlyphFont.h"
#include "drawing/Wheel.h"
#include "drawing/WheelColours.h"

namespace morvelt {
namespace {

// The packed colour keeps red in the low byte, green in the next and blue in the third; the top
// byte is ignored.
QColor qcolour(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Goes through polarPoint, so overlay points land exactly where the wheel places the same percent
// and angle.
QPointF at(const TWheelFrame& f, int percent, double angle) {
  const TPixel px = polarPoint(f.centre, f.radius, percent, angle);
  return QPointF(px.x, px.y);
}

// Screen y grows downward, so the sine is subtracted: 90 degrees is straight up and 270 straight
// down.
QPointF onCircle(QPointF centre, double radius, double angleDeg) {
  const double t = angleDeg * M_PI / 180.0;
  return {centre.x() + radius * std::cos(t), centre.y() - radius * std::sin(t)};
}

// Sizes of zero or below are raised to 1 point.
QFont sans(int points, bool bold = false) {
  QFont f;
  f.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(points > 0 ? points : 1);
  f.setBold(bold);
  return f;
}

QFont glyphs(int points) {
  QFont f(QString::fromLatin1(kGlyphFontFamily));
  f.setPointSizeF(points > 0 ? points : 1);
  return f;
}

// Centres horizontally on the bounding width and lowers the baseline by half of ascent minus
// descent, so the text's middle sits on c.
void centredText(QPainter& p, QPointF c, const QString& text) {
  const QFontMetricsF fm(p.font(), p.device());
  const QRectF box = fm.boundingRect(text);
  p.drawText(QPointF(c.x() - box.width() / 2, c.y() + fm.ascent() / 2 - fm.descent() / 2), text);
}

// One heptagram of seven planets: vertices from the base angle (the pole at the bottom), the
// chain lines, the glyphs and the optional marks.
struct THeptaFigure {
  QPointF centre;
  double radius = 0;
  THeptaCycle cycle{};
  std::uint32_t colour = 0;
  int width = 2;
  int chain = kChainDivina;
  int fontSize = 20;
};

constexpr double kBaseAngle = 270.0;  // the pole at the bottom of the figure

// Vertex i lies i sevenths of a turn past the base angle, counter-clockwise on screen; vertex 0,
// which carries cycle[0] (the pole), is the bottom point.
QPointF vertex(const THeptaFigure& f, int i) {
  return onCircle(f.centre, f.radius, kBaseAngle + i * 360.0 / 7.0);
}

// Segment i joins vertex i*step to vertex (i+1)*step modulo 7; because 7 is prime, any step from 1
// to 6 visits all seven vertices in seven lines, e.g. step 3 gives 0,3,6,2,5,1,4 and back to 0.
void drawChain(QPainter& p, const THeptaFigure& f) {
  p.setPen(QPen(qcolour(f.colour), f.width));
  const int step = heptaChainStep(f.chain);
  for (int i = 0; i < 7; ++i) p.drawLine(vertex(f, i * step % 7), vertex(f, (i + 1) * step % 7));
}

// Labels sit at radius plus 1.1 font sizes: radius 100 and font 20 put them 122 pixels out. From
// size 20 up the planet symbol is drawn in its item colour; smaller sizes use bold abbreviations
// in the figure colour.
void drawVertexGlyphs(QPainter& p, const THeptaFigure& f, const TDataAstro* chart, bool signs,
                      bool houses, bool dots) {
  for (int i = 0; i < 7; ++i) {
    // Cycle labels run 1..7 and item indices 0..6, so label 1 is item 0.
    const int item = f.cycle[i] - 1;
    const QPointF v = vertex(f, i);
    if (dots) {
      p.setPen(Qt::NoPen);
      p.setBrush(qcolour(itemColour(item)));
      p.drawEllipse(v, 3.5, 3.5);
      p.setBrush(Qt::NoBrush);
    }
    const double out = f.radius + f.fontSize * 1.1;
    if (f.fontSize >= 20) {
      p.setFont(glyphs(f.fontSize));
      p.setPen(qcolour(itemColour(item)));
      centredText(p, onCircle(f.centre, out, kBaseAngle + i * 360.0 / 7.0),
                  glyphText(itemGlyph(item)));
    } else {
      p.setFont(sans(f.fontSize, true));
      p.setPen(qcolour(f.colour));
      centredText(p, onCircle(f.centre, out, kBaseAngle + i * 360.0 / 7.0),
                  QString::fromUtf8(itemAbbr(item).data(), int(itemAbbr(item).size())));
    }
    // Without a chart, only the planet label is drawn.
    if (!chart) continue;
    const TPlaneta& pl = chart->planetas[item];
    QString extra;
    if (signs) extra = glyphText(signGlyph(signOf(pl.lon)));
    // The sign glyph goes one font size further out along the same angle; the house text then sits
    // 0.8 font sizes lower on screen, not further out along the radius.
    const QPointF below = onCircle(f.centre, out + f.fontSize * 1.0, kBaseAngle + i * 360.0 / 7.0);
    if (!extra.isEmpty()) {
      p.setFont(glyphs(std::max(8, f.fontSize / 2)));
      p.setPen(qcolour(signGlyphColour(signOf(pl.lon), 0)));
      centredText(p, below, extra);
    }
    // Written as "occupied / ruled", and only when at least one of the two is non-empty.
    if (houses && (!pl.ruled.empty() || !pl.occupied.empty())) {
      p.setFont(sans(8));
      p.setPen(Qt::darkGray);
      const QString h = QString::fromStdString(pl.occupied) + QStringLiteral(" / ") +
                        QString::fromStdString(pl.ruled);
      centredText(p, below + QPointF(0, f.fontSize * 0.8), h);
    }
  }
}

// Drawing order is circle, chain lines, vertex labels, pole mark, title with sequence, then
// identification, so labels and marks sit above the lines.
void drawHeptagram(QPainter& p, const THeptagramView& v, const THeptaFigure& f,
                   const TDataAstro* chart, const QString& title) {
  if (v.circle) {
    p.setPen(QPen(qcolour(v.colourCircle), v.circleWidth));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(f.centre, f.radius, f.radius);
  }
  drawChain(p, f);
  drawVertexGlyphs(p, f, chart, v.signs, v.houses, v.dots);
  const auto id = identifyHeptagram(f.cycle);
  // The mark appears only on identified cycles numbered above 3; entries 1-3, the panharmonic
  // class, and unidentified cycles get none.
  if (v.poleMark && id && id->number > 3) {
    p.setPen(Qt::NoPen);
    p.setBrush(qcolour(v.colourPole));
    p.drawEllipse(vertex(f, 0), 5, 5);
    p.setBrush(Qt::NoBrush);
  }
  // The title: the kind and the seven glyphs of the sequence in grey.
  const double top = f.centre.y() - f.radius - 3.2 * f.fontSize;
  p.setFont(sans(12, true));
  p.setPen(Qt::black);
  centredText(p, QPointF(f.centre.x(), top), title);
  p.setFont(glyphs(16));
  p.setPen(Qt::gray);
  QString seq;
  for (int label : f.cycle) seq += glyphText(itemGlyph(label - 1));
  centredText(p, QPointF(f.centre.x(), top + 24), seq);
  if (v.identification && id) {
    p.setFont(sans(10));
    p.setPen(Qt::gray);
    centredText(p, QPointF(f.centre.x(), f.centre.y() + f.radius + 3.4 * f.fontSize),
                QString::fromStdString(heptagramLabel(id->number)));
  }
}

}  // namespace

// Each line runs between two angles at one shared percent. Filled circles use their own pixel
// radius, while every outlined circle uses the single orb radius derived from plan.orbDegrees.
void paintHarmonics(QPainter& p, const TWheelFrame& frame, const THarmonicsPlan& plan) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const TOverlayLine& l : plan.lines) {
    // Widths below 1 are drawn as 1.
    p.setPen(QPen(qcolour(l.colour), std::max(1, l.width)));
    p.drawLine(at(frame, l.percent, l.angle1), at(frame, l.percent, l.angle2));
  }
  const int orbRadius = orbChordRadius(plan.orbDegrees, frame.radius);
  for (const TOverlayCircle& c : plan.circles) {
    const QPointF centre = at(frame, c.percent, c.angle);
    if (c.filled) {
      p.setPen(Qt::NoPen);
      p.setBrush(qcolour(c.colour));
      p.drawEllipse(centre, c.radiusPixels, c.radiusPixels);
    } else {
      p.setPen(QPen(qcolour(c.colour), 1));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(centre, orbRadius, orbRadius);
    }
  }
  p.restore();
}

void paintHeptagramView(QPainter& p, const QRect& rect, const THeptagramView& v) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(rect, Qt::white);
  // Without a first record, only the select-record message is drawn, as the wheel does.
  if (!v.rx1 || v.rx1->isEmpty()) {
    p.setFont(sans(14, true));
    p.setPen(Qt::black);
    centredText(p, QPointF(rect.center()), QString::fromUtf8(kMsgSelectRecord));
    p.restore();
    return;
  }
  struct TPart {
    const TDataRegistro* chart;
    THeptaOptions options;
    std::uint32_t colour;
    const char* title;
  };
  std::vector<TPart> parts;
  // Superposed mode draws a single figure: the evolutionary one only when superposedCosmic is off
  // and a non-empty second chart exists, otherwise the cosmic one.
  if (v.superposed) {
    const bool cos = v.superposedCosmic || !v.rx2 || v.rx2->isEmpty();
    parts.push_back({cos ? v.rx1 : v.rx2, cos ? v.cosmicOptions : v.evoOptions,
                     cos ? v.colourCos : v.colourEvo, cos ? "Cósmico" : "Evolutivo"});
  } else {
    // Otherwise up to two figures are drawn. With both switches off, parts stays empty and only
    // the white background is painted.
    if (v.cosmic) parts.push_back({v.rx1, v.cosmicOptions, v.colourCos, "Cósmico"});
    if (v.evolutionary && v.rx2 && !v.rx2->isEmpty())
      parts.push_back({v.rx2, v.evoOptions, v.colourEvo, "Evolutivo"});
  }
  // Keeping n at least 1 keeps the cell width finite even when parts is empty.
  const int n = std::max<int>(1, static_cast<int>(parts.size()));
  const double cellW = rect.width() / double(n);
  for (int k = 0; k < static_cast<int>(parts.size()); ++k) {
    const TPart& part = parts[k];
    THeptaFigure f;
    // Width 800 with two parts gives 400-pixel cells centred at x 200 and 600, each 52% of the
    // height down.
    f.centre = QPointF(rect.left() + cellW * (k + 0.5), rect.top() + rect.height() * 0.52);
    // The radius is 30% of the smaller of cell width and height, and never below 20 pixels.
    f.radius = std::max(20.0, std::min(cellW, double(rect.height())) * 0.30);
    f.cycle = heptagramSequence(part.chart->astro(), part.options);
    f.fontSize = v.glyphSize;
    if (!v.superposed) {
      f.colour = part.colour;
      f.chain = v.chain;
      // Single-chain mode takes its line width from the first entry of chainWidths.
      f.width = v.chainWidths[0];
      drawHeptagram(p, v, f, &part.chart->astro(),
                    QStringLiteral("Heptagrama - Cadena %1 - %2")
                        .arg(QString::fromUtf8(heptaChainName(v.chain).data()).section(' ', 1),
                             QString::fromUtf8(part.title)));
      continue;
    }
    // The three chains, each on its own circle.
    const double full = f.radius;
    for (int c = 0; c < 3; ++c) {
      THeptaFigure g = f;
      g.radius = full * v.chainPercents[c] / 100.0;
      g.chain = c;
      g.colour = v.chainColours[c];
      g.width = v.chainWidths[c];
      g.fontSize = v.chainFontSizes[c];
      if (c == 0) {
        drawHeptagram(p, v, g, &part.chart->astro(),
                      QStringLiteral("Superpuesto - %1").arg(QString::fromUtf8(part.title)));
      } else {
        if (v.circle) {
          p.setPen(QPen(qcolour(v.colourCircle), v.circleWidth));
          p.drawEllipse(g.centre, g.radius, g.radius);
        }
        drawChain(p, g);
      }
    }
  }
  p.restore();
}

void paintHeptagramCatalogue(QPainter& p, const QRect& rect, int chosen, int chain,
                             const QString& title) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(rect, Qt::white);
  p.setFont(sans(11, true));
  p.setPen(Qt::black);
  p.drawText(QRectF(rect.left(), rect.top(), rect.width(), 24), Qt::AlignCenter, title);
  // 9 columns by 6 rows hold exactly the 54 entries, below a 28-pixel strip for the title.
  constexpr int kColumns = 9;
  constexpr int kRows = 6;
  const double cellW = rect.width() / double(kColumns);
  const double cellH = (rect.height() - 28) / double(kRows);
  for (int h = 1; h <= kHeptagramCount; ++h) {
    // Entry 10, for example, falls in column 0 of row 1.
    const int col = (h - 1) % kColumns, row = (h - 1) / kColumns;
    const QRectF cell(rect.left() + col * cellW, rect.top() + 28 + row * cellH, cellW, cellH);
    // Only the chosen entry is highlighted; 0 or any value outside 1..54 marks none.
    if (h == chosen) p.fillRect(cell.adjusted(1, 1, -1, -1), QColor(255, 255, 128));
    THeptaFigure f;
    // The figure is shifted 6 pixels down, leaving the top-left corner for the entry number.
    f.centre = cell.center() + QPointF(0, 6);
    f.radius = std::max(6.0, std::min(cellW, cellH) * 0.30);
    f.cycle = heptagramCycle(h);
    // The colour follows the class ranges of heptagramClass: entries 1-3, 4-24, and the rest.
    f.colour = h <= 3 ? 128 : h <= 24 ? 8388608 : 8421376;
    f.width = 1;
    f.chain = chain;
    drawChain(p, f);
    p.setFont(sans(7));
    p.setPen(Qt::darkGray);
    // The catalogue shows the labels 1..7 as numbers, 7 pixels outside the circle, instead of
    // planet glyphs.
    for (int i = 0; i < 7; ++i)
      centredText(p, onCircle(f.centre, f.radius + 7, kBaseAngle + i * 360.0 / 7.0),
                  QString::number(f.cycle[i]));
    p.setFont(sans(8, true));
    p.setPen(Qt::black);
    p.drawText(cell.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(h));
  }
  p.restore();
}

}  // namespace morvelt
