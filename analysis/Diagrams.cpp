/*
 * Builds the page models for the three diagram windows from the application state. These are bar
 * charts of counts per sign, element, quality and interest, an aspect histogram, a
 * normal-distribution table of items over signs, and affinity matrices of sign relations. Each
 * public page function first checks that Radix 1 and the chart it reads are loaded; otherwise it
 * returns a page with only a heading and the no-chart text. Helpers pick the chart and its view
 * list by radix index (0 for Radix 1, any other value for Radix 2), and the figures built from
 * those lists count only items whose view entry is shown.
 */
#include "analysis/Diagrams.h"

#include <QLocale>
#include <algorithm>
#include <array>

#include "analysis/stats/Affinity.h"
#include "analysis/stats/AspectHistogram.h"
#include "analysis/stats/Distribution.h"
#include "core/AspectKinds.h"
#include "core/Items.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

// Label and bar colour of one count measure, looked up by measure index in kMeasures.
struct TMeasureLook {
  const char* name;
  QColor colour;
};
// Ordered by measure index: countChart pairs it with the unit, weight and normal flags in this
// order, and the normal page takes the weighted colour from the kMeasureWeight slot.
const std::array<TMeasureLook, kCountMeasureCount> kMeasures{{
    {"Unitario", QColor(70, 130, 180)},
    {"Peso", QColor(232, 150, 48)},
    {"Dist. normal", QColor(96, 168, 96)},
}};
// Titles indexed by count group, in the order of kCountSigns and the other group constants passed
// to countChart.
constexpr std::array<const char*, kCountGroupCount> kGroupTitles{"Signos", "Elementos",
                                                                 "Cualidades", "Intereses"};
// Series colours for aspect counts, weighted aspect points, the two affinity series and the
// normal-distribution bars and cell shades.
const QColor kCountColour(70, 130, 180);
const QColor kPointsColour(176, 86, 140);
const QColor kRx1Colour(96, 110, 200);
const QColor kRx1Rx2Colour(214, 120, 70);
const QColor kNormalColour(40, 120, 70);

// Uses the view's explicit length, so the text needs no terminating zero.
QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString num(double v, int decimals) { return QLocale().toString(v, 'f', decimals); }

double sum(const std::vector<double>& v) {
  double t = 0;
  for (double x : v) t += x;
  return t;
}

// Radix index 0 picks Radix 1 with the natal view list; any other value picks Radix 2 with the
// transit view list.
const TDataRegistro& chartOf(const TAppState& app, int rx) { return rx == 0 ? app.rx1 : app.rx2; }
const TViewList& itemsOf(const TAppState& app, int rx) {
  return rx == 0 ? app.settings.viewNat : app.settings.viewTra;
}
QString radixName(int rx) {
  return rx == 0 ? QStringLiteral("Radix 1") : QStringLiteral("Radix 2");
}

// Subheading fragment naming the radix and the chart's display name.
QString chartLine(const TAppState& app, int rx) {
  return radixName(rx) + QStringLiteral(": ") +
         QString::fromStdString(chartOf(app, rx).data.displayName);
}

// Page with a heading and the no-chart message in place of any row.
TDiagramPage emptyPage(const char* caption) {
  TDiagramPage page;
  page.heading = QString::fromUtf8(caption);
  page.empty = QString::fromUtf8(kNoChart);
  return page;
}

// One bar chart for a count group: one category per group entry and one series per enabled
// measure, each holding the table countTable computes for the chosen radix's view list. Series
// names carry their total, with two decimals for the normal measure and none for the others, and
// the chart shows values as a percent of their series total.
TBarChart countChart(const TAppState& app, const TDiagramasOptions& o, int group) {
  TBarChart chart;
  chart.title = QString::fromUtf8(kGroupTitles[static_cast<std::size_t>(group)]);
  chart.percentOfTotal = true;
  for (int e = 0; e < countGroupSize(group); ++e)
    chart.categories.push_back(qs(countEntryName(group, e)));
  // Enable flags in measure order, matching kMeasures.
  const std::array<bool, kCountMeasureCount> on{o.unit, o.weight, o.normal};
  for (int m = 0; m < kCountMeasureCount; ++m) {
    if (!on[static_cast<std::size_t>(m)]) continue;
    const TMeasureLook& look = kMeasures[static_cast<std::size_t>(m)];
    TBarSeries s;
    s.values = countTable(chartOf(app, o.rx).astro(), itemsOf(app, o.rx), group, m, o.desviacion);
    s.name = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(look.name),
                                           num(sum(s.values), m == kMeasureNormal ? 2 : 0));
    s.colour = look.colour;
    chart.series.push_back(std::move(s));
  }
  // With no measure ticked there is no series at all; otherwise an empty chart is explained by no
  // visible item carrying weight.
  chart.empty = chart.series.empty() ? QStringLiteral("Ninguna medida elegida")
                                     : QStringLiteral("Sin valores: ningún item visible con peso");
  return chart;
}

TDiagramPage countsPage(const TAppState& app, const TDiagramasOptions& o) {
  TDiagramPage page;
  page.heading = QStringLiteral("Diagramas · Conteos");
  page.subheading =
      chartLine(app, o.rx) +
      QStringLiteral(" · porcentaje de cada medida sobre su total (entre paréntesis)");
  // The sign chart fills the first row alone with factor 1.2; elements, qualities and interests
  // share the second row with 1.0.
  page.rows.push_back({1.2, {countChart(app, o, kCountSigns)}});
  page.rows.push_back({1.0,
                       {countChart(app, o, kCountElements), countChart(app, o, kCountQualities),
                        countChart(app, o, kCountInterests)}});
  return page;
}

// Histogram of one aspect list by aspect kind, as two charts: aspect counts and weighted points.
TDiagramPage aspectsPage(const TAppState& app, const TDiagramasOptions& o) {
  const int list = o.aspectList;
  const TAspectList& aspects = list == kAspectsRx1   ? app.aspects.natal
                               : list == kAspectsRx2 ? app.aspects.dynamic
                                                     : app.aspects.cross;
  // View lists for the two ends of each aspect: the Radix 1 list gives (0,0), the Radix 2 list
  // (1,1) and the cross list (0,1).
  const int firstRx = list == kAspectsRx2 ? 1 : 0;
  const int secondRx = list == kAspectsRx1 ? 0 : 1;
  const std::vector<TAspectBar> bars =
      aspectHistogram(aspects, itemsOf(app, firstRx), itemsOf(app, secondRx));
  TBarChart counts;
  TBarChart points;
  counts.title = QStringLiteral("Aspectos por tipo");
  points.title = QStringLiteral("Puntos ponderados (PP) por tipo");
  points.decimals = 1;
  TBarSeries n{QString(), kCountColour, {}};
  TBarSeries pp{QString(), kPointsColour, {}};
  int totalCount = 0;
  double totalPoints = 0;
  for (const TAspectBar& b : bars) {
    // Each bar is labelled by its kind's angle rounded to whole degrees, e.g. 90 gives "90°".
    const QString label = QStringLiteral("%1°").arg(num(infoAspecto(b.kind).angle, 0));
    counts.categories.push_back(label);
    points.categories.push_back(label);
    n.values.push_back(b.count);
    pp.values.push_back(b.points);
    totalCount += b.count;
    totalPoints += b.points;
  }
  // Series names carry the totals: a whole count for aspects, two decimals for points.
  n.name = QStringLiteral("Aspectos (%1)").arg(totalCount);
  pp.name = QStringLiteral("PP (%1)").arg(num(totalPoints, 2));
  counts.series.push_back(std::move(n));
  points.series.push_back(std::move(pp));
  // Both charts come from the same bars, so they share one empty text.
  counts.empty = points.empty = QStringLiteral("Ningún aspecto entre los items visibles");
  TDiagramPage page;
  page.heading = QStringLiteral("Diagramas · Histograma de aspectos");
  const QString which = list == kAspectsRx1 ? chartLine(app, 0)
                        : list == kAspectsRx2
                            ? chartLine(app, 1)
                            : chartLine(app, 0) + QStringLiteral(" – ") + chartLine(app, 1);
  page.subheading = which + QStringLiteral(" · aspectos entre items visibles");
  page.rows.push_back({1.0, {std::move(counts)}});
  page.rows.push_back({1.0, {std::move(points)}});
  return page;
}

}  // namespace

TDiagramPage diagramasPage(const TAppState& app, const TDiagramasOptions& o) {
  // Radix 1 must be loaded even when Radix 2 is chosen; any page value other than kDiagramAspects
  // gives the counts page.
  if (chartOf(app, o.rx).isEmpty() || app.rx1.isEmpty()) return emptyPage(kDiagramasCaption);
  return o.page == kDiagramAspects ? aspectsPage(app, o) : countsPage(app, o);
}

// Table of each shown item's share in every sign under the normal curve of width desviacion,
// closed by a per-sign Total row and the weighted normal-measure row, plus a bar chart of both
// rows.
TDiagramPage distNormalPage(const TAppState& app, int rx, double desviacion) {
  if (chartOf(app, rx).isEmpty() || app.rx1.isEmpty()) return emptyPage(kDistNormalCaption);
  const TDataAstro& chart = chartOf(app, rx).astro();
  const TViewList& items = itemsOf(app, rx);
  TTableChart table;
  table.corner = QStringLiteral("Item");
  for (int s = 0; s < kSignCount; ++s) table.columns.push_back(qs(signAbbr(s)));
  // Per-sign sums of the shares of every shown item.
  std::array<double, kSignCount> totals{};
  for (int i = 0; i < kItemCount; ++i) {
    if (!items[static_cast<std::size_t>(i)].shown) continue;
    const TPlaneta& p = chart.planetas[static_cast<std::size_t>(i)];
    // Signs are stored from 1; the shares helper takes them from 0.
    const auto shares = normalShares(p.lon, p.sign - 1, desviacion);
    table.rowLabels.push_back(qs(itemName(i)));
    std::vector<TTableCell> row(kSignCount);
    for (std::size_t s = 0; s < shares.size(); ++s) {
      // Added before the blank test, so the Total row also counts shares under half a percent.
      totals[s] += shares[s];
      // Shares below half a percent would read as 0: left blank like the signs it misses.
      if (shares[s] * 100.0 < 0.5) continue;
      row[s].text = num(shares[s] * 100.0, 0);
      // Shade grows with the share, from 0.15 at none to 0.75 at a full share; e.g. a 0.4 share
      // gives 0.15 + 0.24 = 0.39.
      row[s].fill = shade(kNormalColour, 0.15 + 0.6 * shares[s]);
    }
    table.cells.push_back(std::move(row));
  }
  const std::vector<double> weighted =
      countTable(chart, items, kCountSigns, kMeasureNormal, desviacion);
  // Largest sign total, which scales the Total row shades.
  const double maxTotal = *std::max_element(totals.begin(), totals.end());
  table.rowLabels.push_back(QStringLiteral("Total"));
  table.rowLabels.push_back(QStringLiteral("Ponderado"));
  std::vector<TTableCell> totalRow(kSignCount);
  std::vector<TTableCell> weightedRow(kSignCount);
  for (std::size_t s = 0; s < kSignCount; ++s) {
    // Shade 0.1 + 0.4 × total/max, so the largest total gets 0.5; with no item shown every total
    // is 0 and the guard avoids dividing by zero.
    totalRow[s] = {
        num(totals[s], 2),
        shade(QColor(120, 120, 140), maxTotal > 0 ? 0.1 + 0.4 * totals[s] / maxTotal : 0), true};
    weightedRow[s] = {num(weighted[s], 2), QColor(), true};
  }
  table.cells.push_back(std::move(totalRow));
  table.cells.push_back(std::move(weightedRow));
  table.empty = QStringLiteral("Ningún item visible");

  TBarChart bars;
  bars.title = QStringLiteral("Reparto por signo");
  bars.percentOfTotal = true;
  for (int s = 0; s < kSignCount; ++s) bars.categories.push_back(qs(signName(s)));
  bars.series.push_back(
      {QStringLiteral("Total (%1)").arg(num(sum({totals.begin(), totals.end()}), 2)),
       kNormalColour,
       {totals.begin(), totals.end()}});
  // The weighted series is added only when it holds some value, so an all-zero row adds no bars.
  if (sum(weighted) > 0)
    bars.series.push_back({QStringLiteral("Ponderado (%1)").arg(num(sum(weighted), 2)),
                           kMeasures[kMeasureWeight].colour, weighted});
  bars.empty = table.empty;

  TDiagramPage page;
  page.heading = QString::fromUtf8(kDistNormalCaption);
  page.subheading =
      chartLine(app, rx) + QStringLiteral(
                               " · pertenencia de cada item a su signo y al vecino (%), "
                               "desviación %1°")
                               .arg(num(desviacion, 0));
  page.rows.push_back({2.0, {std::move(table)}});
  page.rows.push_back({1.0, {std::move(bars)}});
  return page;
}

namespace {

// Unpacks a colour stored with red in the low byte, then green, then blue.
QColor relationColour(int relation) {
  const std::uint32_t c = signRelationInfo(relation).colour;
  return QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                static_cast<int>((c >> 16) & 0xff));
}

// One legend entry per sign relation: its letter and name, with its colour.
std::vector<std::pair<QString, QColor>> relationLegend() {
  std::vector<std::pair<QString, QColor>> legend;
  for (int k = 0; k < kSignRelationCount; ++k)
    legend.emplace_back(
        QStringLiteral("%1 %2").arg(qs(signRelationInfo(k).letter), qs(signRelationInfo(k).name)),
        relationColour(k));
  return legend;
}

// Item name, full or abbreviated, followed by the abbreviation of its sign, which is stored from
// 1.
QString itemSign(const TDataAstro& chart, int item, bool abbreviated) {
  return qs(abbreviated ? itemAbbr(item) : itemName(item)) + QStringLiteral(" ") +
         qs(signAbbr(chart.planetas[static_cast<std::size_t>(item)].sign - 1));
}

// The pairs as a five-by-five matrix: rows the first chart's items, columns the second's; a pair
// missing from the list (inside one chart: the diagonal and below) stays blank.
TTableChart interactionMatrix(const QString& title, const TDataAstro& first,
                              const TDataAstro& second, const std::vector<TInteraction>& pairs) {
  TTableChart t;
  t.title = title;
  // Both axes list the first kAffinityItems items, rows from the first chart and columns from the
  // second.
  for (int i = 0; i < kAffinityItems; ++i) {
    t.rowLabels.push_back(itemSign(first, i, false));
    // Columns are narrow: the item's short name.
    t.columns.push_back(itemSign(second, i, true));
  }
  // Cells are presized to a full square so each pair writes straight into [first][second]; those
  // indices must lie below kAffinityItems.
  t.cells.assign(kAffinityItems, std::vector<TTableCell>(kAffinityItems));
  for (const TInteraction& x : pairs) {
    TTableCell& c = t.cells[static_cast<std::size_t>(x.first)][static_cast<std::size_t>(x.second)];
    c.text = qs(signRelationInfo(x.relation).name);
    c.fill = relationColour(x.relation);
  }
  return t;
}

}  // namespace

// Affinity page: the relation matrix inside Radix 1, the cross matrix and its series when Radix 2
// is loaded, and a bar chart of relation kinds.
TDiagramPage afinidadPage(const TAppState& app) {
  if (app.rx1.isEmpty()) return emptyPage(kAfinidadCaption);
  const bool two = !app.rx2.isEmpty();
  const TDataAstro& a = app.rx1.astro();
  // Taken even when Radix 2 is empty, but read only when two is true.
  const TDataAstro& b = app.rx2.astro();
  // Pairs inside one chart pass true as the third argument, pairs between charts false.
  const std::vector<TInteraction> inside = affinityInteractions(a, a, true);
  const std::vector<TInteraction> between =
      two ? affinityInteractions(a, b, false) : std::vector<TInteraction>{};

  TDiagramRow tables{1.0, {}};
  tables.parts.push_back(interactionMatrix(QStringLiteral("Dentro de Radix 1"), a, a, inside));
  if (two) {
    TTableChart m =
        interactionMatrix(QStringLiteral("Radix 1 (filas) – Radix 2 (columnas)"), a, b, between);
    tables.parts.push_back(std::move(m));
  }
  // Only the last matrix of the row carries the legend: the cross matrix when Radix 2 is loaded,
  // else the Radix 1 matrix.
  std::get<TTableChart>(tables.parts.back()).legend = relationLegend();

  TBarChart graph;
  graph.title = QStringLiteral("Interacciones por tipo (%)");
  graph.percentOfTotal = true;
  // One category per relation, each bar coloured by its relation.
  for (int k = 0; k < kSignRelationCount; ++k) {
    graph.categories.push_back(qs(signRelationInfo(k).name));
    graph.categoryColours.push_back(relationColour(k));
  }
  // Builds one series from the per-relation counts of a pair list, named with the number of pairs
  // it counts.
  auto series = [](const QString& name, const QColor& colour,
                   const std::vector<TInteraction>& pairs) {
    const TAffinityCounts c = interactionCounts(pairs);
    return TBarSeries{QStringLiteral("%1 (%2 pares)").arg(name).arg(pairs.size()), colour,
                      std::vector<double>(c.begin(), c.end())};
  };
  graph.series.push_back(series(QStringLiteral("Radix 1"), kRx1Colour, inside));
  if (two)
    graph.series.push_back(series(QStringLiteral("Radix 1 – Radix 2"), kRx1Rx2Colour, between));

  TDiagramPage page;
  page.heading = QString::fromUtf8(kAfinidadCaption);
  page.subheading =
      two ? chartLine(app, 0) + QStringLiteral(" · ") + chartLine(app, 1) : chartLine(app, 0);
  page.rows.push_back(std::move(tables));
  page.rows.push_back({0.9, {std::move(graph)}});
  return page;
}

}  // namespace morvelt
