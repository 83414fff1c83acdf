/*
 * Paints the trend graph from a copy of the aggregated days and their current maximum. setData
 * stores these with the window's first and last day and asks for a repaint. paintEvent walks every
 * day of the widened window once. It moves a cursor forward through days_, which assumes the days
 * are in ascending order, and draws a bar where a day has points. last_ < first_ means there is no
 * window: the graph stays white and caption has no dates.
 */
#include "timeseries/ui/FenwaryTrendGraph.h"

#include <QPainter>
#include <array>

#include "core/DayNumber.h"

namespace morvelt {
namespace {

constexpr std::array<const char*, 12> kMonths{"ene", "feb", "mar", "abr", "may", "jun",
                                              "jul", "ago", "sep", "oct", "nov", "dic"};
constexpr double kBase = 0.85;
constexpr int kLeft = 10;

// Day numbers count from 1899-12-30: day 0 is that date, and day 1 is 1899-12-31.
void ymdOf(std::int32_t day, int& y, int& m, int& d) {
  civilFromDays(day + daysFromCivil(1899, 12, 30), y, m, d);
}

QString endText(std::int32_t day) {
  int y = 0, m = 0, d = 0;
  ymdOf(day, y, m, d);
  // Example: a day falling on 5 March 2021 reads "mar-5-2021".
  return QStringLiteral("%1-%2-%3").arg(QLatin1String(kMonths[std::size_t(m - 1)])).arg(d).arg(y);
}

}  // namespace

TFenwaryTrendGraph::TFenwaryTrendGraph(QWidget* parent) : QWidget(parent) {
  setMinimumSize(300, 120);
  setAutoFillBackground(false);
}

void TFenwaryTrendGraph::setData(const TFenwaryAggregates& a, std::int32_t first,
                                 std::int32_t last) {
  days_ = a.days;
  maximum_ = a.currentMax;
  first_ = first;
  last_ = last;
  update();
}

QString TFenwaryTrendGraph::caption() const {
  if (last_ < first_) return QStringLiteral("Gráfico Tendencia. ");
  return QStringLiteral("Gráfico Tendencia. %1 a %2.").arg(endText(first_), endText(last_));
}

void TFenwaryTrendGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (last_ < first_) return;
  const int base = int(height() * kBase);
  p.setPen(Qt::black);
  p.drawLine(0, base, width(), base);
  // The window is widened by one day before and two after. The step divides the width by the day
  // count plus two. Example: first 10 and last 20 draw days 9 to 22, which is fourteen days, so
  // step is width / 16.
  const std::int32_t from = first_ - 1;
  const std::int32_t to = last_ + 2;
  const double step = double(width()) / double(to - from + 1 + 2);
  QFont small(QStringLiteral("Small Fonts"), 7);
  p.setFont(small);
  std::size_t k = 0;
  for (std::int32_t d = from; d <= to; ++d) {
    // A single cursor k advances as d grows, so finding the day entries is linear in the number of
    // days.
    const int x = kLeft + int((d - from) * step);
    while (k < days_.size() && days_[k].day < d) ++k;
    // A day with no entry, or a zero maximum, draws no bar. A bar's height is the day's points as
    // a share of the maximum, times the 85 % of height above the base.
    if (k < days_.size() && days_[k].day == d && maximum_ > 0) {
      const int h = int(height() * kBase * days_[k].pp / maximum_);
      p.setPen(days_[k].peak ? Qt::red : QColor(0, 160, 0));
      p.drawLine(x, base, x, base - h);
    }
    int y = 0, m = 0, dd = 0;
    ymdOf(d, y, m, dd);
    // Only the 1st and 15th get a tick and a month label, so a label appears at most twice a
    // month.
    if (dd == 1 || dd == 15) {
      p.setPen(Qt::black);
      p.drawLine(x, base, x, base + 4);
      p.drawText(x - 8, base + 16,
                 QStringLiteral("%1%2").arg(QLatin1String(kMonths[std::size_t(m - 1)])).arg(dd));
    }
  }
}

}  // namespace morvelt
