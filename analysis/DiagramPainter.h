#pragma once
// The analysis window's diagrams as pictures: bar charts and shaded tables laid out in rows on a
// page and drawn into any rectangle, so the window, the clipboard image and the printed page come
// from the same drawing. Sizes follow the rectangle, so a printer's resolution draws as sharp.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

namespace morvelt {

struct TBarSeries {
  QString name;  // legend text
  QColor colour;
  std::vector<double> values;  // one per category
};

struct TBarChart {
  QString title;
  std::vector<QString> categories;
  std::vector<QColor> categoryColours;  // optional chip under each category label
  std::vector<TBarSeries> series;
  // Shares of each series' total: the axis reads in percent and each bar's label gives it.
  bool percentOfTotal = false;
  int decimals = 0;  // of the labels of plain values
  QString empty;     // said instead of the bars when every value is 0
};

struct TTableCell {
  QString text;
  QColor fill;  // invalid: the page's white
  bool bold = false;
};

struct TTableChart {
  QString title;
  QString corner;  // above the row labels
  std::vector<QString> columns;
  std::vector<QString> rowLabels;
  std::vector<std::vector<TTableCell>> cells;  // [row][column]
  std::vector<std::pair<QString, QColor>> legend;
  QString empty;
};

using TDiagramPart = std::variant<TBarChart, TTableChart>;

struct TDiagramRow {
  double weight = 1.0;              // share of the page's height
  std::vector<TDiagramPart> parts;  // side by side, equal widths
};

struct TDiagramPage {
  QString heading;
  QString subheading;
  std::vector<TDiagramRow> rows;
  QString empty;  // said alone when there is nothing to draw (no chart loaded)
};

void paintBarChart(QPainter& p, const QRectF& r, const TBarChart& chart, double unit);
void paintTableChart(QPainter& p, const QRectF& r, const TTableChart& table, double unit);
// White background, heading, then the rows.
void paintDiagramPage(QPainter& p, const QRectF& r, const TDiagramPage& page);

// A shade between white and the colour, by a value 0..1 (the table cells' fill).
QColor shade(const QColor& colour, double amount);

}  // namespace morvelt
