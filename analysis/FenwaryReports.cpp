/*
 * Writes the three Fenwary contact reports into a report document and draws the daily trend
 * picture they can include. Each report reads the loaded contacts, the window's filter and its
 * aggregates through a TFenwaryContactsView, copying or normalising the filter before changing its
 * dates. Output is heading and body pairs, with body lines separated by carriage returns. The
 * contacts report walks the aggregated days, the monthly report groups a date range's contacts by
 * natal point and transit, and the one-to-one report builds contact ranges for each selected natal
 * and transit pair.
 */
#include "analysis/FenwaryReports.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "core/AspectKinds.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/Signs.h"
#include "timeseries/ContactRanges.h"

namespace morvelt {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// printf-style formatting into a 512-byte buffer; the attribute lets the compiler check arguments
// against the pattern, and vsnprintf cuts longer results to fit.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
  char buf[512];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(buf, sizeof buf, pattern, args);
  va_end(args);
  return buf;
}

// Long display name of a point from its token's text.
std::string pointName(const TFenwaryData& data, std::uint16_t token) {
  return contactLongName(data.tokens().text(token));
}

// "12° 20' Tauro": the position within its sign and the sign.
std::string signPosition(double lon) {
  return degreeText(lon, true, false) + " " + std::string(signName(signOf(lon)));
}

// Full weekday title for a day heading; rangeDay gives the short month form used for range dates.
std::string dayTitle(std::int32_t day) { return formatDateTime("dddd, mmmm d yyyy", day); }
std::string rangeDay(std::int64_t day) {
  return formatDateTime("mmm-d-yyyy", static_cast<double>(day));
}

// The aspect kind of a whole angle by its name; the angle itself for one of no kind.
std::string angleName(int angle) {
  // Kind angles are rounded to whole degrees before comparing, so a 90.0 kind matches 90.
  for (const TInfoAspecto& k : infoAspectos())
    if (std::lround(k.angle) == angle) return std::string(k.name);
  return std::to_string(angle) + "°";
}

// "Cuadratura (90°) desde Acuario" from a range's "90,11"; "-" unknown.
std::string rangeAspect(const std::string& text) {
  int angle = 0, sign = 0;
  // Text that is not two integers with a sign from 1 to 12 is returned unchanged; "90,11" becomes
  // the 90° kind name, " (90°) desde " and the name of sign index 10.
  if (std::sscanf(text.c_str(), "%d,%d", &angle, &sign) != 2 || sign < 1 || sign > 12) return text;
  return angleName(angle) + " (" + std::to_string(angle) + "°) desde " +
         std::string(signName(sign - 1));
}

bool selected(const std::vector<bool>& selection, std::uint16_t token) {
  // An empty selection passes every token; in a non-empty one, a token past its end fails.
  return selection.empty() || (token < selection.size() && selection[token]);
}

// The contacts of one day under the filter, strongest first, as numbered lines.
std::string dayContactLines(const TFenwaryData& data, const std::vector<TDayContact>& rows) {
  std::string t;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TTendencia& c = data.contacts()[rows[i].index];
    // Orb as the distance between the contact's value and its transit angle, in degrees.
    const double orb = std::fabs(double(c.val) - c.transitAngle);
    // Lines are numbered from 1 and joined by carriage returns.
    if (i > 0) t += "\r";
    t += format("%d) %s(T) %d° %s(N) %.2f%% (pp:%.2f). ", int(i + 1),
                pointName(data, c.tra).c_str(), int(c.transitAngle), pointName(data, c.nat).c_str(),
                double(c.strength), double(c.pp)) +
         "T: " + signPosition(c.posT) + ", N: " + signPosition(c.posN) +
         ". Orbe: " + degreeText(orb, false, false);
  }
  return t;
}

}  // namespace

QImage trendPicture(const std::vector<TTendenciaFecha>& days, std::int32_t first,
                    std::int32_t last) {
  // Fixed 720×190 picture with a 700×150 plot area.
  QImage image(720, 190, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  const std::int32_t from = first - 1;
  // Two extra slots frame the range; e.g. first 100 and last 109 give from 99 and 12 slots of
  // 700/12 ≈ 58.3 px. At least one slot keeps the width finite for a reversed range.
  const int count = std::max(1, last - first + 3);
  double top = 0;
  // Bar heights scale to the largest pp among all given days, including days outside the drawn
  // slots.
  for (const TTendenciaFecha& d : days) top = std::max(top, d.pp);
  const QRectF area(10, 10, 700, 150);
  const double w = area.width() / count;
  p.setPen(QColor(120, 120, 120));
  p.drawLine(area.bottomLeft(), area.bottomRight());
  for (const TTendenciaFecha& d : days) {
    // Days outside the slots are skipped, and every bar is skipped when no day has positive pp.
    if (d.day < from || d.day >= from + count || top <= 0) continue;
    const double h = area.height() * d.pp / top;
    const double x = area.left() + (d.day - from) * w;
    // Bars take 80% of their slot, at least one pixel wide.
    p.fillRect(QRectF(x, area.bottom() - h, std::max(1.0, w * 0.8), h),
               d.peak ? QColor(200, 30, 30) : QColor(0, 150, 0));
  }
  // The month starts along the base line.
  p.setPen(Qt::black);
  QFont f = p.font();
  f.setPixelSize(10);
  p.setFont(f);
  for (std::int32_t day = from; day < from + count; ++day) {
    // A tick and month label mark each day whose day-of-month text is "1".
    if (formatDateTime("d", day) != "1") continue;
    const double x = area.left() + (day - from) * w;
    p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
    p.drawText(QPointF(x + 2, area.bottom() + 16), q(formatDateTime("mmm yyyy", day)));
  }
  return image;
}

// Contacts report: a heading with the day count, a summary of days with contacts and peak days, an
// optional trend picture, then a heading and summary line per listed day, optionally followed by
// its numbered contacts.
void fenwaryContactsReport(TReportDocument& doc, const TFenwaryContactsView& view,
                           const TFenwaryReportOptions& o) {
  const TFenwaryData& data = *view.data;
  TFenwaryFilter filter = *view.filter;
  const TFenwaryAggregates* a = view.aggregates;
  TFenwaryAggregates everything;
  // All contacts: a default filter over the whole loaded range, aggregated afresh into a local
  // that a then points to.
  if (o.allContacts) {
    filter = TFenwaryFilter{};
    filter.first = data.firstDay();
    filter.last = data.lastDay();
    TOverallMax overall;
    everything = aggregate(data, filter, view.peakValue, view.viewMedia, overall);
    a = &everything;
  }
  doc.heading(q(o.onlyPeaks ? std::string("Lista de contactos.")
                            : format("Lista de contactos para %d días.",
                                     int(filter.last - filter.first + 1))));
  doc.body(q(format("%d días en los que hay contactos.\r%d días a tener presente.",
                    int(a->days.size()), int(a->peaks.size()))));
  if (o.graph)
    doc.picture(trendPicture(a->days, filter.first, filter.last),
                QStringLiteral("morvelt://fenwary/tendencia"));
  int n = 0;
  // Days in date order, only peak days when onlyPeaks is set.
  for (const TTendenciaFecha& day : listedDays(*a, TDayOrder::kFecha, o.onlyPeaks)) {
    double pp = 0;
    const std::vector<TDayContact> rows =
        dayContacts(data, filter, day.day, o.over50 ? ">50" : "T", true, &pp);
    // Days left without contacts get no heading and do not advance the day number n.
    if (rows.empty()) continue;
    doc.heading(q(dayTitle(day.day)));
    doc.body(
        q(format("Día %d. %s [%d : %.2f] ", ++n, longDay(day.day).c_str(), int(rows.size()), pp) +
          (day.peak ? "Fecha pico." : "")));
    if (o.dayDetails) doc.body(q(dayContactLines(data, rows)));
  }
}

// Monthly report: for each natal point with contacts between the two dates, its transits by item
// and angle ranked by weighted points, the top entries listed with their share of the point's
// totals.
void fenwaryMonthlyReport(TReportDocument& doc, const TFenwaryContactsView& view,
                          const TFenwaryReportOptions& o) {
  const TFenwaryData& data = *view.data;
  TFenwaryFilter filter = normalisedFilter(*view.filter);
  // Option dates replace the filter's only when positive; a reversed pair is swapped.
  std::int32_t from = o.from > 0 ? o.from : filter.first;
  std::int32_t to = o.to > 0 ? o.to : filter.last;
  if (from > to) std::swap(from, to);
  filter.first = from;
  filter.last = to;
  // At least one entry per point is listed.
  const int top = std::max(1, o.top);
  doc.heading(q("Tendencia contactos diarios (tránsitos) a items natales de " + view.subject));
  doc.body(q(formatDateTime("dddd, mmmm d yyyy.", from) + "\r" +
             formatDateTime("dddd, mmmm d yyyy.", to) + "\r" +
             format("Top %d de contactos. Desde %s a %s", top, dashedDay(from).c_str(),
                    dashedDay(to).c_str())));

  // Per natal point, its transits by item and angle: contacts, weighted points, strongest day.
  struct TRank {
    std::uint16_t tra = 0;
    int angle = 0;
    int count = 0;
    double pp = 0;
    std::int32_t peakDay = 0;
    // Starts below any weight so the first contact always sets the strongest day.
    double peakPP = -1;
  };
  struct TNatal {
    std::map<std::pair<std::uint16_t, int>, TRank> ranks;
    int count = 0;
    double pp = 0;
  };
  std::map<std::uint16_t, TNatal> natal;
  const auto& cs = data.contacts();
  // Contacts must be sorted by day: lower_bound finds the first on or after from, and the loop
  // stops at the first after to.
  auto it = std::lower_bound(cs.begin(), cs.end(), from,
                             [](const TTendencia& c, std::int32_t d) { return c.day < d; });
  for (; it != cs.end() && it->day <= to; ++it) {
    if (!contactPasses(*it, filter, data.tokens())) continue;
    TNatal& n = natal[it->nat];
    // Contacts of the same transit item at the same angle accumulate into one rank.
    TRank& r = n.ranks[{it->tra, it->transitAngle}];
    r.tra = it->tra;
    r.angle = it->transitAngle;
    ++r.count;
    r.pp += it->pp;
    if (it->pp > r.peakPP) {
      r.peakPP = it->pp;
      r.peakDay = it->day;
    }
    ++n.count;
    n.pp += it->pp;
  }
  if (natal.empty()) {
    doc.body(QStringLiteral("No hay contactos entre esas fechas."));
    return;
  }
  std::vector<std::pair<std::uint16_t, const TNatal*>> order;
  for (const auto& [token, n] : natal) order.push_back({token, &n});
  // Points go out in descending pp; stable sorting keeps ascending token order among ties, as the
  // map iterates by token.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& x, const auto& y) { return x.second->pp > y.second->pp; });
  for (const auto& [token, n] : order) {
    const std::string& text = data.tokens().text(token);
    doc.heading(q(
        isCuspToken(text)
            ? format("%s %d[%d:%.0f]", "Casa", std::atoi(text.c_str() + 1), n->count, n->pp)
            : format("%s %s[%d:%.0f]", pointName(data, token).c_str(), "natal", n->count, n->pp)));
    std::vector<TRank> ranks;
    for (const auto& [key, r] : n->ranks) ranks.push_back(r);
    // Ranks by descending pp, ties keeping ascending (transit, angle) order.
    std::stable_sort(ranks.begin(), ranks.end(),
                     [](const TRank& x, const TRank& y) { return x.pp > y.pp; });
    std::string t;
    int listed = 0;
    double listedPP = 0;
    for (int i = 0; i < std::min<int>(top, int(ranks.size())); ++i) {
      const TRank& r = ranks[std::size_t(i)];
      const std::string what =
          pointName(data, r.tra) + " " + angleName(r.angle) + " (" + std::to_string(r.angle) + "°)";
      if (i > 0) t += "\r";
      t += format("%d) %s. %d contactos. PP: %.2f. %s", i + 1, what.c_str(), r.count, r.pp,
                  ("Máx.: " + dashedDay(r.peakDay)).c_str());
      listed += r.count;
      listedPP += r.pp;
    }
    // n->count is at least 1, since a natal entry exists only once a contact was added; the pp
    // share is guarded because pp can be 0.
    t += "\r" + format("%d contactos de %d (%.2f%%). PP: %.2f de %.2f (%.2f%%).", listed, n->count,
                       100.0 * listed / n->count, listedPP, n->pp,
                       n->pp > 0 ? 100.0 * listedPP / n->pp : 0.0);
    doc.body(q(t));
  }
}

// One-to-one report: for every selected natal token (cusps skipped when only items are wanted) and
// every selected transit token, the pair's daily series is cut into ranges. Each pair with ranges
// gets a heading and a two-line entry per range, and a last line counts all ranges listed.
void fenwaryOneToOneReport(TReportDocument& doc, const TFenwaryContactsView& view) {
  const TFenwaryData& data = *view.data;
  const TFenwaryFilter filter = normalisedFilter(*view.filter);
  int listed = 0;
  for (std::uint16_t nat : data.natalTokens()) {
    const std::string& natText = data.tokens().text(nat);
    if (!selected(filter.natal, nat) || (filter.onlyItems && isCuspToken(natText))) continue;
    for (std::uint16_t tra : data.transitTokens()) {
      if (!selected(filter.transit, tra)) continue;
      const std::vector<TDayTotal> series = pairSeries(data, filter, nat, tra);
      const std::vector<TRangoTendencia> ranges = buildRanges(
          series, natText, data.tokens().text(tra),
          [&](std::int64_t d) { return pairAspectText(data, nat, tra, std::int32_t(d)); });
      if (ranges.empty()) continue;
      doc.heading(q(format("Contacto(s) que recibe %s natal por parte de %s en tránsito",
                           pointName(data, nat).c_str(), pointName(data, tra).c_str())));
      std::string t;
      for (const TRangoTendencia& r : ranges) {
        if (!t.empty()) t += "\r";
        // Duration counts both ends: start 10 and end 14 give 5 days.
        t += "Inicia " + rangeDay(r.start) + "," + " Max: " + rangeDay(r.peak) +
             " Finaliza: " + rangeDay(r.end) + "\r" +
             format("%s. Duración %d días.", rangeAspect(r.aspect).c_str(),
                    int(r.end - r.start + 1));
      }
      doc.body(q(t));
      listed += int(ranges.size());
    }
  }
  doc.body(q(format("%d contactos listados", listed)));
}

}  // namespace morvelt
