/*
 * Paints a hexagram card on a QPainter: a paper background, then one of three layouts chosen by
 * page. 'A' and 'B' pick their pages; any other value paints the main page. Each layout measures
 * in u, a hundredth of the inner height, so the card scales with its rectangle. Text goes through
 * textLine, which shrinks or wraps it and advances a running y, so lines stack downward. Lines,
 * colours and words come from the trigram, hexagram and key-phrase tables. The painter state is
 * saved first and restored last, so the caller's pen, brush and hints are kept.
 */
#include "moon/paint/HexagramPicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>

#include "moon/Hexagram.h"

namespace morvelt {
namespace {

QColor colourOf(std::uint32_t c) {
  // Colours are stored red in the low byte: 0x3366CC gives red 0xCC, green 0x66, blue 0x33.
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A string_view need not end in a null, so its length is passed.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

QFont font(double px, bool bold = false, bool italic = false) {
  QFont f(QStringLiteral("DejaVu Serif"));
  // Pixel sizes are truncated and never go below 1.
  f.setPixelSize(std::max(1, int(px)));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

const QColor kPaper(251, 246, 233);
const QColor kPaperEdge(226, 212, 180);
const QColor kInk(60, 42, 28);
const QColor kMuted(130, 105, 80);

void paper(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, kPaper);
  g.setColorAt(1, kPaperEdge);
  p.fillRect(r, g);
  p.setPen(QPen(kMuted, 2));
  p.setBrush(Qt::NoBrush);
  // The frame is drawn 6 px inside the gradient's edge.
  p.drawRect(r.adjusted(6, 6, -6, -6));
}

// The six lines: the upper trigram's three on top, the lower's below, each in its colour.
void hexagramLines(QPainter& p, const QRectF& box, int upper, int lower) {
  // Six equal bands counted from the bottom; each bar fills 58% of its band and is centred in it.
  const double step = box.height() / 6.0;
  const double thick = step * 0.58;
  for (int i = 0; i < 6; ++i) {
    // Bands 0-2 are the lower trigram and 3-5 the upper; i % 3 picks that trigram's own line from
    // its bottom.
    const int tri = i < 3 ? lower : upper;
    const bool whole = trigram(tri).lines[static_cast<std::size_t>(i % 3)];
    // Example: a box 120 high gives step 20 and thick 11.6, so band 0's bar runs from bottom -
    // 15.8 to bottom - 4.2.
    const double y = box.bottom() - (i + 1) * step + (step - thick) / 2;
    const QColor c = colourOf(trigram(tri).colour);
    QLinearGradient g(0, y, 0, y + thick);
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    if (whole) {
      p.drawRoundedRect(QRectF(box.left(), y, box.width(), thick), thick * 0.2, thick * 0.2);
    } else {
      // A broken line is two bars of 42% at the ends, leaving a gap of 16% in the middle.
      const double w = box.width() * 0.42;
      p.drawRoundedRect(QRectF(box.left(), y, w, thick), thick * 0.2, thick * 0.2);
      p.drawRoundedRect(QRectF(box.right() - w, y, w, thick), thick * 0.2, thick * 0.2);
    }
  }
}

// One line of text at y, which moves below it. A text wider than the rectangle is set smaller,
// down to two thirds of its size, and only then broken into lines that y makes room for: in a
// box one line high the long names ("La fuerza domesticadora de lo grande") lost their second
// line and ran into the next.
void textLine(QPainter& p, const QRectF& r, double& y, double px, const QString& text,
              const QColor& c, bool bold = false, bool italic = false,
              Qt::Alignment align = Qt::AlignHCenter) {
  // Text uses 94% of the width, centred in the rectangle.
  const double room = r.width() * 0.94;
  QFont f = font(px, bold, italic);
  const double wide = QFontMetricsF(f, p.device()).horizontalAdvance(text);
  double size = px;
  if (wide > room) {
    // A little under the room: the laid-out line is wider than the measured one by its hinting.
    size = std::max(px * 2.0 / 3.0, px * room * 0.95 / wide);
    f = font(size, bold, italic);
  }
  p.setFont(f);
  p.setPen(c);
  const QRectF bound =
      QFontMetricsF(f, p.device())
          .boundingRect(QRectF(r.left(), y, room, 1e6), int(align) | Qt::TextWordWrap, text);
  // Each line gets at least 1.5 px. Otherwise it gets the wrapped height plus the gap between 1.5
  // px and 1.2 times the size used, so shrunk text keeps its full-size spacing.
  const double height = std::max(px * 1.5, bound.height() + (px * 1.5 - size * 1.2));
  const QRectF line(r.left() + (r.width() - room) / 2, y, room, height);
  p.drawText(line, int(align | Qt::AlignVCenter) | Qt::TextWordWrap, text);
  y += height;
}

QString imageTitle(int upper, int lower) {
  return qs(trigram(upper).name) + QStringLiteral(" sobre ") + qs(trigram(lower).name);
}

void mainPage(QPainter& p, const QRectF& r, int upper, int lower) {
  const THexagrama& h = hexagramOf(upper, lower);
  // From the top: number, 44 u of lines, name, keyword, image title and key line.
  const double u = r.height() / 100.0;
  double y = r.top() + 4 * u;
  textLine(p, r, y, 9 * u, QString::number(h.number), kInk, true);
  const double w = r.width() * 0.46;
  // hexagramLines does not move y, so y jumps 50 u to clear the 2 u gap and the 44 u figure.
  hexagramLines(p, QRectF(r.center().x() - w / 2, y + 2 * u, w, 44 * u), upper, lower);
  y += 50 * u;
  textLine(p, r, y, 5.2 * u, qs(h.name), kInk, true);
  // The keyword takes the lower trigram's colour.
  textLine(p, r, y, 6.2 * u, qs(upperCaseSpanish(h.keyword)), colourOf(trigram(lower).colour),
           true);
  y += 1 * u;
  textLine(p, r, y, 3.6 * u, imageTitle(upper, lower), kMuted, false, true);
  textLine(p, r, y, 3.8 * u, QString::fromStdString(mainKeyLine(upper, lower)), kInk);
}

void pageA(QPainter& p, const QRectF& r, int upper, int lower) {
  const THexagrama& h = hexagramOf(upper, lower);
  const double u = r.height() / 100.0;
  const double side = 16 * u;
  // A small figure at the top left, 16 u high and 0.9 of that wide; the heading text sits to its
  // right.
  hexagramLines(p, QRectF(r.left() + 6 * u, r.top() + 6 * u, side * 0.9, side), upper, lower);
  QRectF head(r.left() + 6 * u + side, r.top() + 5 * u, r.width() - side - 12 * u, 20 * u);
  double y = head.top();
  textLine(p, head, y, 4.4 * u, QStringLiteral("%1  %2").arg(h.number).arg(qs(h.name)), kInk, true,
           false, Qt::AlignLeft);
  textLine(p, head, y, 4.8 * u, qs(upperCaseSpanish(h.keyword)), colourOf(trigram(lower).colour),
           true, false, Qt::AlignLeft);
  textLine(p, head, y, 3.2 * u, QString::fromStdString(mainKeyLine(upper, lower)), kMuted, false,
           true, Qt::AlignLeft);
  // The key words start at a fixed 26 u, whatever height the heading took.
  y = r.top() + 26 * u;
  textLine(p, r, y, 3.6 * u, QStringLiteral("Palabras Clave"), kInk, true);
  // Two columns: the verbs of the lower trigram, the "con" phrases of the upper one.
  const QRectF left(r.left() + 6 * u, y, r.width() / 2 - 8 * u, 60 * u);
  const QRectF right(r.center().x() + 2 * u, y, r.width() / 2 - 8 * u, 60 * u);
  double yl = left.top(), yr = right.top();
  textLine(p, left, yl, 3.0 * u, qs(trigram(lower).name) + QStringLiteral(" (inferior)"),
           colourOf(trigram(lower).colour), true, false, Qt::AlignLeft);
  textLine(p, right, yr, 3.0 * u, qs(trigram(upper).name) + QStringLiteral(" (superior)"),
           colourOf(trigram(upper).colour), true, false, Qt::AlignLeft);
  // Row i pairs the lower trigram's i-th verb with the upper's i-th "con" phrase. Each column
  // advances its own y, so a wrapped entry shifts only its column.
  for (int i = 0; i < 8; ++i) {
    textLine(p, left, yl, 3.0 * u, qs(keyPhrases(lower).pairs[static_cast<std::size_t>(i)][0]),
             kInk, false, false, Qt::AlignLeft);
    textLine(p, right, yr, 3.0 * u, qs(keyPhrases(upper).pairs[static_cast<std::size_t>(i)][1]),
             kInk, false, false, Qt::AlignLeft);
  }
  // The further pairs start 2 u below the taller column.
  y = std::max(yl, yr) + 2 * u;
  for (int i = 0; i < 3; ++i) {
    const auto& f = keyPhrases(lower).further[static_cast<std::size_t>(i)];
    const auto& g = keyPhrases(upper).further[static_cast<std::size_t>(i)];
    // The upper phrase is lower-cased so it reads on after the verb as one sentence.
    textLine(p, r, y, 3.0 * u, qs(f[0]) + QStringLiteral(" ") + qs(g[1]).toLower(), kMuted, false,
             true);
  }
}

void trigramCard(QPainter& p, const QRectF& box, int n, const QString& role) {
  const TTrigram& t = trigram(n);
  // Cards use their own unit, a fortieth of the card's height.
  const double u = box.height() / 40.0;
  p.setPen(QPen(colourOf(t.colour), 2));
  p.setBrush(QColor(255, 255, 255, 120));
  p.drawRoundedRect(box, 8, 8);
  const double side = 9 * u;
  // Three lines of the trigram alone.
  const QRectF lines(box.left() + 3 * u, box.top() + 3 * u, side * 1.2, side);
  const double step = lines.height() / 3.0;
  p.setPen(Qt::NoPen);
  p.setBrush(colourOf(t.colour));
  for (int i = 0; i < 3; ++i) {
    // Lines count from the bottom; each bar is 60% of its band, starting 20% into it.
    const double y = lines.bottom() - (i + 1) * step + step * 0.2;
    if (t.lines[static_cast<std::size_t>(i)]) {
      p.drawRect(QRectF(lines.left(), y, lines.width(), step * 0.6));
    } else {
      p.drawRect(QRectF(lines.left(), y, lines.width() * 0.42, step * 0.6));
      p.drawRect(QRectF(lines.right() - lines.width() * 0.42, y, lines.width() * 0.42, step * 0.6));
    }
  }
  QRectF text(lines.right() + 3 * u, box.top() + 2 * u, box.width() - lines.width() - 8 * u,
              box.height() - 4 * u);
  double y = text.top();
  textLine(p, text, y, 3.4 * u, role + QStringLiteral(": ") + qs(t.name), colourOf(t.colour), true,
           false, Qt::AlignLeft);
  // The labelled correspondences, in the order they are printed.
  const std::pair<const char*, std::string_view> rows[] = {
      {"Atributo", t.attribute}, {"Familia", t.family}, {"Dirección", t.direction},
      {"Cuerpo", t.body},        {"Animal", t.animal},  {"Verbo", t.verb},
      {"Objeto", t.object},
  };
  for (const auto& [label, value] : rows)
    textLine(p, text, y, 2.7 * u, QString::fromUtf8(label) + QStringLiteral(": ") + qs(value), kInk,
             false, false, Qt::AlignLeft);
}

void pageB(QPainter& p, const QRectF& r, int upper, int lower) {
  const THexagrama& h = hexagramOf(upper, lower);
  const double u = r.height() / 100.0;
  double y = r.top() + 5 * u;
  textLine(p, r, y, 4.4 * u, QStringLiteral("%1  %2").arg(h.number).arg(qs(h.name)), kInk, true);
  textLine(p, r, y, 3.6 * u, QStringLiteral("Correspondencias · ") + imageTitle(upper, lower),
           kMuted, false, true);
  // Two cards of 36 u, upper above lower and 3 u apart; the verb-and-object phrase follows below
  // them.
  const QRectF top(r.left() + 6 * u, y + 2 * u, r.width() - 12 * u, 36 * u);
  trigramCard(p, top, upper, QStringLiteral("Superior"));
  const QRectF bottom(top.left(), top.bottom() + 3 * u, top.width(), 36 * u);
  trigramCard(p, bottom, lower, QStringLiteral("Inferior"));
  y = bottom.bottom() + 2 * u;
  textLine(p, r, y, 3.4 * u, QString::fromStdString(trigramPhrase(upper, lower)), kInk, true);
}

}  // namespace

void paintHexagramPicture(QPainter& painter, const QRectF& rect, int upper, int lower, char page) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paper(painter, rect);
  // Layouts work inside a 10 px margin, clear of the frame drawn 6 px in.
  const QRectF inner = rect.adjusted(10, 10, -10, -10);
  if (page == 'A')
    pageA(painter, inner, upper, lower);
  else if (page == 'B')
    pageB(painter, inner, upper, lower);
  else
    mainPage(painter, inner, upper, lower);
  painter.restore();
}

}  // namespace morvelt
