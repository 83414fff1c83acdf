/*
 * Draws a page of bar charts and tables into any rectangle, scaling every size by a unit measured
 * against a 900 x 600 design. paintDiagramPage fills the page white and writes the heading and
 * optional subheading. It then splits the remaining height among the rows by weight and each row's
 * width equally among its parts, sending each part to paintBarChart or paintTableChart. Each chart
 * first takes room for a title at the top and a legend at the bottom, and shows grey centred text
 * when it has nothing to draw. The page saves and restores the painter state around all of this.
 */
#include "analysis/DiagramPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace morvelt {
namespace {

// Drawn sizes are given for a 900 x 600 picture and scaled with the rectangle.
constexpr double kDesignWidth = 900.0;
constexpr double kDesignHeight = 600.0;

QFont font(double pixels, bool bold = false) {
  QFont f;
  f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  // Sizes are rounded to whole pixels with a floor of 1, so a very small unit never asks for a
  // size of 0.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setBold(bold);
  return f;
}

// Words break at a space; a single word in halves with a hyphen, rather than leave one letter
// alone on the second line.
QString twoLines(const QString& text) {
  // Text with a space is returned as it is and left to word wrap. Otherwise the first half takes
  // the odd letter: "Complementaria" (14 letters) becomes "Complem-" and "entaria".
  if (text.contains(QLatin1Char(' '))) return text;
  const qsizetype half = (text.size() + 1) / 2;
  return text.left(half) + QStringLiteral("-\n") + text.mid(half);
}

// A long word in a narrow column ("Complementaria") reads better smaller than cut, or else
// smaller still and on two lines; shortened only past that. Fonts come in whole pixels, so each
// size is measured rather than worked out.
void drawFitted(QPainter& p, const QRectF& inner, const QString& text, double textSize, bool strong,
                Qt::Alignment align) {
  // There are three stages. First the text shrinks on one line in 5% steps to about 75%. Next,
  // from 75% down to about 55%, the two-line form is tried, and the first size whose wrapped box
  // fits both width and height is drawn. Failing both, one line is drawn at 75% and cut with an
  // ellipsis.
  constexpr double kOneLineSmallest = 0.75;
  constexpr double kTwoLinesSmallest = 0.55;
  constexpr double kStep = 0.05;
  const Qt::Alignment placed = align | Qt::AlignVCenter;
  p.setFont(font(textSize, strong));
  // A fit at full size skips both loops, and the final drawText then draws the whole text, since
  // eliding leaves a fitting text as it is.
  bool fits = QFontMetricsF(p.font()).horizontalAdvance(text) <= inner.width();
  for (double k = 1.0 - kStep; k >= kOneLineSmallest && !fits; k -= kStep) {
    p.setFont(font(textSize * k, strong));
    fits = QFontMetricsF(p.font()).horizontalAdvance(text) <= inner.width();
  }
  const QString lines = twoLines(text);
  for (double k = kOneLineSmallest; k >= kTwoLinesSmallest && !fits; k -= kStep) {
    const QFont small = font(textSize * k, strong);
    const QRectF needed =
        QFontMetricsF(small).boundingRect(inner, placed | Qt::TextWordWrap, lines);
    if (needed.width() <= inner.width() && needed.height() <= inner.height()) {
      p.setFont(small);
      p.drawText(inner, placed | Qt::TextWordWrap, lines);
      return;
    }
  }
  // Reaching here unfit means neither stage worked, so the one-line minimum is used. When the
  // first loop did fit, the font it chose stays.
  if (!fits) p.setFont(font(textSize * kOneLineSmallest, strong));
  p.drawText(inner, placed,
             QFontMetricsF(p.font()).elidedText(text, Qt::ElideRight, inner.width()));
}

// Uses the default QLocale, so the decimal mark follows the application's locale.
QString number(double v, int decimals) { return QLocale().toString(v, 'f', decimals); }

// A step of 1, 2 or 5 times a power of ten that splits max into about five parts.
double niceStep(double max) {
  // Zero, negative or NaN max gives a step of 1. Example: max 37 gives raw 7.4 and power 1, and
  // the first multiple at least 7.4 is 10. Max 0.8 gives raw 0.16 and power 0.1, so the step is
  // 0.2.
  if (!(max > 0)) return 1.0;
  const double raw = max / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10.0 * power;
}

double total(const std::vector<double>& values) {
  double t = 0;
  for (double v : values) t += v;
  return t;
}

void drawTitle(QPainter& p, QRectF& r, const QString& title, double unit) {
  // r is taken by reference and its top moves below the title band, which is 1.3 line heights of a
  // 13-unit bold font. An empty title leaves r unchanged.
  if (title.isEmpty()) return;
  p.setFont(font(13 * unit, true));
  p.setPen(Qt::black);
  const double h = QFontMetricsF(p.font()).height() * 1.3;
  p.drawText(QRectF(r.left(), r.top(), r.width(), h), Qt::AlignCenter, title);
  r.setTop(r.top() + h);
}

void drawEmpty(QPainter& p, const QRectF& r, const QString& text, double unit) {
  p.setFont(font(12 * unit));
  p.setPen(QColor(110, 110, 110));
  p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Legend entries in one centred line under the chart; returns its height.
double drawLegend(QPainter& p, const QRectF& r,
                  const std::vector<std::pair<QString, QColor>>& items, double unit) {
  // The summed width counts one gap too many, so adding a gap back centres the entries. When they
  // are wider than r, they start at its left edge. The band sits at the bottom of r, and the
  // returned height lets the caller raise its own bottom edge.
  if (items.empty()) return 0;
  p.setFont(font(11 * unit));
  const QFontMetricsF fm(p.font());
  const double chip = fm.height() * 0.7;
  const double gap = 14 * unit;
  double width = 0;
  for (const auto& [name, colour] : items)
    width += chip + 4 * unit + fm.horizontalAdvance(name) + gap;
  double x = r.left() + std::max(0.0, (r.width() - width + gap) / 2);
  const double h = fm.height() * 1.4;
  const double y = r.bottom() - h;
  for (const auto& [name, colour] : items) {
    p.setPen(QColor(60, 60, 60));
    p.setBrush(colour);
    p.drawRect(QRectF(x, y + (h - chip) / 2, chip, chip));
    x += chip + 4 * unit;
    p.setPen(Qt::black);
    const double w = fm.horizontalAdvance(name);
    p.drawText(QRectF(x, y, w + 2, h), Qt::AlignVCenter | Qt::AlignLeft, name);
    x += w + gap;
  }
  return h;
}

}  // namespace

QColor shade(const QColor& colour, double amount) {
  // Blends linearly towards white: amount 0 gives white and 1 gives the colour itself. At 0.5,
  // (200, 0, 0) becomes (228, 128, 128). The result is opaque.
  const double a = std::clamp(amount, 0.0, 1.0);
  auto mix = [a](int c) { return static_cast<int>(std::lround(255 - (255 - c) * a)); };
  return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

void paintBarChart(QPainter& p, const QRectF& area, const TBarChart& chart, double unit) {
  QRectF r = area.adjusted(6 * unit, 4 * unit, -6 * unit, -4 * unit);
  drawTitle(p, r, chart.title, unit);
  std::vector<std::pair<QString, QColor>> legend;
  for (const TBarSeries& s : chart.series) legend.emplace_back(s.name, s.colour);
  // The legend is drawn before the bars, and the plot's bottom is raised by the legend's height.
  r.setBottom(r.bottom() - drawLegend(p, r, legend, unit));

  // The plotted values: raw, or each series as shares of its own total.
  std::vector<std::vector<double>> values;
  double max = 0;
  for (const TBarSeries& s : chart.series) {
    const double t = total(s.values);
    std::vector<double> v = s.values;
    // Each value becomes its share of its own series' total: values 1 and 3 give 25 and 75. A
    // series totalling 0 plots all zeros.
    if (chart.percentOfTotal)
      for (double& x : v) x = t > 0 ? x * 100.0 / t : 0.0;
    for (double x : v) max = std::max(max, x);
    values.push_back(std::move(v));
  }
  const std::size_t n = chart.categories.size();
  // With no positive value, or with no categories, the empty text is shown instead of axes and
  // bars.
  if (!(max > 0) || n == 0) {
    drawEmpty(p, r, chart.empty, unit);
    return;
  }
  const double step = niceStep(max);
  // The axis top is rounded up to a whole step: max 37 with step 10 gives 40, with grid lines at
  // 0, 10, 20, 30 and 40.
  const double top = std::ceil(max / step) * step;

  p.setFont(font(10 * unit));
  const QFontMetricsF fm(p.font());
  const QString topLabel =
      chart.percentOfTotal ? number(top, 0) + QStringLiteral(" %") : number(top, step < 1 ? 1 : 0);
  // The axis column is as wide as the top label plus 8 units.
  const double axisWidth = fm.horizontalAdvance(topLabel) + 8 * unit;
  const bool chips = !chart.categoryColours.empty();
  const double labelHeight = fm.height() * 1.3 + (chips ? fm.height() * 0.7 : 0);
  const QRectF plot(r.left() + axisWidth, r.top() + fm.height(), r.width() - axisWidth,
                    r.height() - fm.height() - labelHeight);
  // A plot area of 4 pixels or less in either direction draws nothing more than the title and
  // legend.
  if (plot.height() <= 4 || plot.width() <= 4) return;

  // Grid lines and their values.
  for (double v = 0; v <= top + step / 2; v += step) {
    const double y = plot.bottom() - v / top * plot.height();
    p.setPen(QPen(v == 0 ? QColor(90, 90, 90) : QColor(220, 220, 220), std::max(1.0, unit)));
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(QColor(80, 80, 80));
    const QString label =
        chart.percentOfTotal ? number(v, 0) + QStringLiteral(" %") : number(v, step < 1 ? 1 : 0);
    p.drawText(QRectF(r.left(), y - fm.height() / 2, axisWidth - 4 * unit, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, label);
  }

  // Each category gets an equal slot with 10% left on each side, and the series share the middle
  // 80%. Example: two series in a 100-pixel slot get bars 40 pixels wide, the first starting at
  // 10.
  const double slot = plot.width() / static_cast<double>(n);
  const std::size_t count = std::max<std::size_t>(1, chart.series.size());
  const double barWidth = slot * 0.8 / static_cast<double>(count);
  const QFont valueFont = font(std::min(9.0 * unit, barWidth * 0.9));
  for (std::size_t c = 0; c < n; ++c) {
    const double x0 = plot.left() + slot * static_cast<double>(c) + slot * 0.1;
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
      // A series shorter than the category list plots 0 for its missing categories.
      const double v = c < values[s].size() ? values[s][c] : 0.0;
      const double h = v / top * plot.height();
      const QRectF bar(x0 + barWidth * static_cast<double>(s), plot.bottom() - h, barWidth, h);
      p.setPen(QPen(chart.series[s].colour.darker(140), std::max(1.0, unit * 0.6)));
      p.setBrush(chart.series[s].colour);
      if (h > 0) p.drawRect(bar);
      // Value labels appear only on bars wider than 6 units. In percent mode they show the rounded
      // share, otherwise the raw value with chart.decimals. The label box is three bars wide, so
      // the text may spread over neighbouring bars.
      if (v > 0 && barWidth > 6 * unit) {
        p.setFont(valueFont);
        p.setPen(Qt::black);
        const double raw = c < chart.series[s].values.size() ? chart.series[s].values[c] : 0.0;
        const QString text = chart.percentOfTotal ? number(v, 0) : number(raw, chart.decimals);
        const QRectF label(bar.left() - barWidth, bar.top() - fm.height(), barWidth * 3,
                           fm.height());
        p.drawText(label, Qt::AlignHCenter | Qt::AlignBottom, text);
      }
    }
    // The category label is cut to the slot width with an ellipsis, and the optional colour chip
    // is drawn just below it.
    p.setFont(font(10 * unit));
    p.setPen(Qt::black);
    const QRectF label(plot.left() + slot * static_cast<double>(c), plot.bottom() + 2 * unit, slot,
                       fm.height() * 1.2);
    p.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
               fm.elidedText(chart.categories[c], Qt::ElideRight, slot));
    if (chips && c < chart.categoryColours.size()) {
      const double w = std::min(slot * 0.6, fm.height() * 1.6);
      p.setPen(QColor(90, 90, 90));
      p.setBrush(chart.categoryColours[c]);
      p.drawRect(QRectF(label.center().x() - w / 2, label.bottom(), w, fm.height() * 0.5));
    }
  }
}

void paintTableChart(QPainter& p, const QRectF& area, const TTableChart& table, double unit) {
  QRectF r = area.adjusted(6 * unit, 4 * unit, -6 * unit, -4 * unit);
  drawTitle(p, r, table.title, unit);
  r.setBottom(r.bottom() - drawLegend(p, r, table.legend, unit));
  const std::size_t rows = table.rowLabels.size();
  const std::size_t cols = table.columns.size();
  if (rows == 0 || cols == 0) {
    drawEmpty(p, r, table.empty, unit);
    return;
  }
  // Rows share the height, up to a comfortable size; the text follows the row.
  const double rowHeight = std::min(r.height() / static_cast<double>(rows + 1), 26.0 * unit);
  const double textSize = std::min(11.0 * unit, rowHeight * 0.62);
  const QFont bold = font(textSize, true);
  p.setFont(bold);
  double labelWidth = QFontMetricsF(bold).horizontalAdvance(table.corner);
  for (const QString& l : table.rowLabels)
    labelWidth = std::max(labelWidth, QFontMetricsF(bold).horizontalAdvance(l));
  // The label column fits the widest label plus 10 units, but never more than 30% of the width;
  // the rest is shared equally by the columns.
  labelWidth = std::min(labelWidth + 10 * unit, r.width() * 0.3);
  const double colWidth = (r.width() - labelWidth) / static_cast<double>(cols);
  const double height = rowHeight * static_cast<double>(rows + 1);
  // A table shorter than the area is centred vertically in it.
  const double top = r.top() + std::max(0.0, (r.height() - height) / 2);
  const QPen grid(QColor(170, 170, 170), std::max(1.0, unit * 0.6));

  auto cell = [&](std::size_t row, std::size_t col) {  // row 0 and col 0: the headers
    const double x = col == 0 ? r.left() : r.left() + labelWidth + colWidth * double(col - 1);
    return QRectF(x, top + rowHeight * double(row), col == 0 ? labelWidth : colWidth, rowHeight);
  };
  const QColor header(232, 232, 236);
  auto drawCell = [&](const QRectF& box, const QString& text, const QColor& fill, bool strong,
                      Qt::Alignment align) {
    p.setPen(grid);
    // A default QColor is invalid, so cells without a fill are painted white.
    p.setBrush(fill.isValid() ? fill : QColor(Qt::white));
    p.drawRect(box);
    p.setPen(Qt::black);
    const QRectF inner = box.adjusted(3 * unit, 0, -3 * unit, 0);
    drawFitted(p, inner, text, textSize, strong, align);
  };
  drawCell(cell(0, 0), table.corner, header, true, Qt::AlignLeft);
  for (std::size_t c = 0; c < cols; ++c)
    drawCell(cell(0, c + 1), table.columns[c], header, true, Qt::AlignHCenter);
  for (std::size_t row = 0; row < rows; ++row) {
    drawCell(cell(row + 1, 0), table.rowLabels[row], header, true, Qt::AlignLeft);
    for (std::size_t c = 0; c < cols; ++c) {
      const TTableCell none;
      // Rows or cells missing from table.cells are drawn as empty white cells, so cells may be
      // shorter than the labels.
      const TTableCell& v =
          row < table.cells.size() && c < table.cells[row].size() ? table.cells[row][c] : none;
      drawCell(cell(row + 1, c + 1), v.text, v.fill, v.bold, Qt::AlignHCenter);
    }
  }
}

void paintDiagramPage(QPainter& p, const QRectF& area, const TDiagramPage& page) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(area, Qt::white);
  // unit is the smaller of the two ratios against 900 x 600, with a floor of 0.2. A 1800 x 600
  // rectangle gives 1, and a 450 x 600 one gives 0.5.
  const double unit =
      std::max(0.2, std::min(area.width() / kDesignWidth, area.height() / kDesignHeight));
  QRectF r = area.adjusted(8 * unit, 6 * unit, -8 * unit, -6 * unit);
  p.setPen(Qt::black);
  p.setFont(font(16 * unit, true));
  double h = QFontMetricsF(p.font()).height() * 1.2;
  p.drawText(QRectF(r.left(), r.top(), r.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
             page.heading);
  r.setTop(r.top() + h);
  if (!page.subheading.isEmpty()) {
    p.setFont(font(11 * unit));
    p.setPen(QColor(70, 70, 70));
    h = QFontMetricsF(p.font()).height() * 1.3;
    p.drawText(QRectF(r.left(), r.top(), r.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
               page.subheading);
    r.setTop(r.top() + h);
  }
  double weights = 0;
  for (const TDiagramRow& row : page.rows) weights += row.weight;
  // With no rows, or weights summing to zero or less, only the empty text is drawn. restore is
  // called before this early return so that it matches the save above.
  if (page.rows.empty() || !(weights > 0)) {
    drawEmpty(p, r, page.empty, unit);
    p.restore();
    return;
  }
  double y = r.top();
  for (const TDiagramRow& row : page.rows) {
    // Each row's height is its share of the total weight: weights 2 and 1 in 300 pixels give 200
    // and 100. A row with no parts still takes its height.
    const double rowHeight = r.height() * row.weight / weights;
    const double w = r.width() / static_cast<double>(std::max<std::size_t>(1, row.parts.size()));
    double x = r.left();
    for (const TDiagramPart& part : row.parts) {
      const QRectF box(x, y, w, rowHeight);
      // Each part is drawn according to the type held in the variant.
      if (const auto* bar = std::get_if<TBarChart>(&part))
        paintBarChart(p, box, *bar, unit);
      else if (const auto* table = std::get_if<TTableChart>(&part))
        paintTableChart(p, box, *table, unit);
      x += w;
    }
    y += rowHeight;
  }
  p.restore();
}

}  // namespace morvelt
