/*
 * Builds the texts of the transit contact search: CSV file names from a record name and a span of
 * day numbers, the five header lines, and the day and month list lines. Last days go through
 * lastDayText, so they are printed without a padded day, while first days go through isoDate.
 */
#include "timeseries/LudrixReport.h"

#include <cmath>
#include <cstdio>

#include "core/DayNumber.h"
#include "core/Items.h"
#include "timeseries/ContactRanges.h"

namespace morvelt {
namespace {

// "YYYY-mm-d": the last day of a span is written without padding of the day.
std::string lastDayText(std::int64_t day) {
  int y = 0, m = 0, d = 0;
  // Shifts the day number by the offset of the epoch in the call before converting. The day is
  // printed with %d, so a ninth day shows as "9", not "09".
  civilFromDays(day + daysFromCivil(1899, 12, 30), y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%d", y, m, d);
  return buf;
}

std::string joinedOr(const std::vector<std::string>& parts, const char* lead, const char* none) {
  // An empty selection prints only the prompt, with no lead and no final period.
  if (parts.empty()) return none;
  return std::string(lead) + joinSpanish(parts);
}

}  // namespace

std::string contactFileName(const std::string& fullName, TContactFileKind kind,
                            bool onlyNatalAspects, std::int64_t first, std::int64_t last) {
  const char* part = nullptr;
  if (kind == TContactFileKind::kTendencia)
    part = "_Tend_";
  else if (kind == TContactFileKind::kContactos)
    part = onlyNatalAspects ? "_INV_NATAL_" : "_CONTACTOS_";
  else
    return {};
  return fullName + part + isoDate(first) + "_" + lastDayText(last) + ".csv";
}

std::string lunarFileName(const std::string& fullName, std::int64_t first, std::int64_t last) {
  return fullName + "_Luna_" + isoDate(first) + "_" + lastDayText(last) + ".csv";
}

std::string joinSpanish(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Every separator is ", " except the one before the last entry, so three parts give "a, b y c"
    // and two give "a y b".
    if (i > 0) out += i + 1 == parts.size() ? " y " : ", ";
    out += parts[i];
  }
  return parts.empty() ? out : out + ".";
}

std::string dhgText(double tz) {
  // Rounds the absolute offset to whole minutes before splitting: -3.5 gives 210 minutes and "DHG
  // -3:30", and 5.999 carries into "+6:00".
  const long total = std::lround(std::fabs(tz) * 60.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "DHG %s%ld:%02ld", tz < 0 ? "-" : "+", total / 60, total % 60);
  return buf;
}

std::vector<std::string> contactReportHeader(const TContactReportHeader& h) {
  char hour[16];
  std::snprintf(hour, sizeof hour, "%d:00", h.hour);
  return {
      "Contactos para " + h.recordName + ". Desde " + isoDate(h.first) + " hasta " +
          lastDayText(h.last) + ".",
      joinedOr(h.natal, "Contactos a items natales: ", "Seleccionar items natales"),
      joinedOr(h.angles, "Con ángulos: ", "Seleccionar ángulos"),
      joinedOr(h.transit, "Por items en tránsito: ", "Seleccionar items en tránsito"),
      std::string("Cálculos cada día a las ") + hour + " para un " + dhgText(h.tz),
  };
}

std::string countAndPoints(int count, double pp) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d) %.2f", count, pp);
  return buf;
}

std::string dayListLine(const TViewPonderado& day) {
  return "   " + isoDate(day.day) + " " + countAndPoints(day.count, day.pp);
}

std::string monthListLine(const TTendAsp& m) {
  char month[16];
  std::snprintf(month, sizeof month, "%04d-%02d", m.year, m.month);
  std::string cp = countAndPoints(m.count, m.pp);
  while (cp.size() < 12) cp += "  ";
  return std::string(month) + " " + cp;
}

std::string elapsedText(const std::string& lead, std::int64_t ms) {
  char buf[96];
  // Integer splits of one total: 125678 ms gives 2 minutes, 5 seconds and 678 milliseconds.
  std::snprintf(buf, sizeof buf, "En %lld minutos %lld segundos %lld milisegundos !",
                static_cast<long long>(ms / 60000), static_cast<long long>(ms / 1000 % 60),
                static_cast<long long>(ms % 1000));
  return lead + buf;
}

}  // namespace morvelt
