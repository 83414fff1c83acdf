/*
 * Reads the range CSV back line by line, skips blank lines, the header and lines with fewer than
 * eight fields, and keeps a range only when its transit id falls in the chosen speed class and its
 * days overlap the period. Each kept range becomes a numbered agenda line with names in place of
 * ids, plus an entry for calendar export in the same order. The period comes from the loaded data
 * span or from weekOf or monthOf of the reference day. Every day number here is counted from
 * kEpoch.
 */
#include "timeseries/TransitAgenda.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "core/DayNumber.h"
#include "timeseries/ContactRanges.h"
#include "timeseries/ContactTables.h"

namespace morvelt {
namespace {

const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);

// Converts a civil date into this file's day numbers; monthOf adds kEpoch back to reverse it.
std::int64_t dayOf(int y, int m, int d) { return daysFromCivil(y, m, d) - kEpoch; }

std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// getline yields no field after a trailing comma, so one is added: "a,b," gives {"a", "b", ""}.
std::vector<std::string> splitCommas(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) out.push_back(trim(field));
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// Unparseable text gives 0. from_chars reads a leading number and ignores what follows, so "12x"
// gives 12.
int toInt(const std::string& s) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() ? v : 0;
}

std::string shortDate(std::int64_t day) { return dayMonthYear(day, '/'); }

// "dd/mm/yy".
std::string agendaDate(std::int64_t day) {
  // From a dd/mm/yyyy text, keeps the first six characters and the last two, giving dd/mm/yy.
  const std::string full = shortDate(day);
  return full.substr(0, 6) + full.substr(8);
}

struct TSpeedInfo {
  int firstId;
  int lastId;
  const char* info;
  const char* prefix;
};

// Id bounds are inclusive. kTodos gets bounds wide enough for every id to pass.
TSpeedInfo speedInfo(TSpeedClass c) {
  switch (c) {
    case TSpeedClass::kRapidos:
      // The Moon (id 2) is a fast item too, though the info line names only four.
      return {1, 5, "Contactos de: Sol, Mer, Ven y Mar", "_tránsitos_rápidos"};
    case TSpeedClass::kNoRapidos:
      return {6, 14, "Contactos de: Júp, Sat, Ura, Nep, Plu, Nodos, Lil y Qui",
              "_tránsitos_NO_rápidos"};
    case TSpeedClass::kTodos:
      break;
  }
  return {-1000000, 1000000, "Todos los planetas", "_tránsitos_todos"};
}

// Natal points outside the id table (house cusps, minor bodies) reach the range CSV as id 0.
std::string natalName(int id) {
  const std::string_view name = contactItemName(id);
  return name.empty() ? std::string("-") : std::string(name);
}

}  // namespace

void weekOf(std::int64_t day, std::int64_t& monday, std::int64_t& sunday) {
  const int dow = dayOfWeek(double(day));  // 0 Sunday
  // dow counts from 0 on Sunday. (dow + 6) % 7 is the number of days back to Monday: a Wednesday
  // (3) steps back 2, and a Sunday (0) steps back 6.
  monday = day - (dow + 6) % 7;
  sunday = monday + 6;
}

void monthOf(std::int64_t day, std::int64_t& first, std::int64_t& last) {
  int y = 0, m = 0, d = 0;
  civilFromDays(day + kEpoch, y, m, d);
  first = dayOf(y, m, 1);
  last = dayOf(y, m, daysInMonth(y, m));
}

std::int64_t parseAgendaDate(const std::string& text) {
  int d = 0, m = 0, y = 0;
  char extra = 0;
  // Exactly three fields must match. Any character after the year is caught by %c, which makes the
  // count 4 and rejects the text.
  if (std::sscanf(text.c_str(), "%d/%d/%d%c", &d, &m, &y, &extra) != 3) return 0;
  if (!isValidCivilDate(y, m, d)) return 0;
  return dayOf(y, m, d);
}

TAgenda transitAgenda(const TAgendaRequest& r) {
  TAgenda a;
  std::string lead;
  switch (r.period) {
    case TPeriodKind::kTodos:
      a.periodStart = r.dataFirst;
      a.periodEnd = r.dataLast;
      a.info.push_back("Del " + shortDate(a.periodStart) + " al " + shortDate(a.periodEnd));
      break;
    case TPeriodKind::kSemanal:
      weekOf(r.reference, a.periodStart, a.periodEnd);
      a.info.push_back("Semana de " + shortDate(a.periodStart) + " a " + shortDate(a.periodEnd));
      // kTodos leaves lead empty, so its file name carries no period word.
      lead = "_semana_";
      break;
    case TPeriodKind::kMensual:
      monthOf(r.reference, a.periodStart, a.periodEnd);
      a.info.push_back("Mes de " + shortDate(a.periodStart) + " a " + shortDate(a.periodEnd));
      lead = "_mes_";
      break;
  }
  const TSpeedInfo speed = speedInfo(r.speed);
  a.info.push_back(speed.info);
  // For example "_tránsitos_rápidos_semana_" followed by the ISO start date, "_", the ISO end date
  // and ".csv".
  a.fileName = std::string(speed.prefix) + lead + isoDate(a.periodStart) + "_" +
               isoDate(a.periodEnd) + ".csv";

  a.lines.push_back(kAgendaHeader);
  std::istringstream in(r.rangeCsv);
  std::string raw;
  while (std::getline(in, raw)) {
    const std::string line = trim(raw);
    // The header is recognised case-insensitively anywhere in the line, so a repeated header
    // inside the text is skipped as well.
    if (line.empty() || lower(line).find("id,idtra,asp,sigtra,idnat") != std::string::npos)
      continue;
    const std::vector<std::string> f = splitCommas(line);
    // Fields beyond the eighth are ignored.
    if (f.size() < 8) continue;
    const int transitId = toInt(f[1]);
    const int angle = toInt(f[2]);
    const int sign = toInt(f[3]);
    const int natalId = toInt(f[4]);
    const std::int64_t start = parseAgendaDate(f[5]);
    const std::int64_t end = parseAgendaDate(f[6]);
    const int days = toInt(f[7]);
    if (transitId < speed.firstId || transitId > speed.lastId) continue;
    // The test is inclusive: a range that starts on the period's last day, or ends on its first
    // day, is kept.
    if (start > a.periodEnd || end < a.periodStart) continue;
    // The agenda number counts kept lines only, starting at 1.
    ++a.kept;
    a.lines.push_back(std::to_string(a.kept) + "," + std::string(contactItemName(transitId)) + "," +
                      std::string(agendaSignName(sign)) + "," +
                      std::string(agendaAspectName(angle)) + "," + natalName(natalId) + "," +
                      agendaDate(start) + "," + agendaDate(end) + "," + std::to_string(days));
    a.entries.push_back({start, end, days,
                         std::string(contactItemName(transitId)) + " " +
                             std::string(agendaAspectName(angle)) + " " + natalName(natalId) +
                             " (" + std::string(agendaSignName(sign)) + ")"});
  }
  a.info.push_back(a.kept > 0 ? std::to_string(a.kept) + " contactos encontrados."
                              : "No se encontraron contactos para los criterios especificados.");
  return a;
}

}  // namespace morvelt
