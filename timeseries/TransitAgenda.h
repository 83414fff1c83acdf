#pragma once
// The transit agenda: the range CSV read back, kept by period (whole data, week or month of a
// reference day) and by speed class of the transit item, names instead of ids, and the file name
// the agenda is offered under.

#include <cstdint>
#include <string>
#include <vector>

namespace morvelt {

// `CBTipoTransito` entries.
enum class TSpeedClass : int { kTodos = 0, kRapidos = 1, kNoRapidos = 2 };
// `CBTipoReporte` entries.
enum class TPeriodKind : int { kTodos = 0, kSemanal = 1, kMensual = 2 };

inline constexpr const char* kAgendaHeader =
    "no,Planeta Tránsito,Signo,Aspecto,Planeta Natal,Fecha Inicio,Fecha Fin,Duración";

struct TAgendaRequest {
  std::string rangeCsv;  // the range CSV as text, one range per line
  TSpeedClass speed = TSpeedClass::kTodos;
  TPeriodKind period = TPeriodKind::kTodos;
  std::int64_t reference = 0;  // the calendar's day
  std::int64_t dataFirst = 0;  // first and last day of the loaded data
  std::int64_t dataLast = 0;
};

// One contact of the agenda, for calendar files: its first and last day (day numbers) and its
// text ("Marte Cuadratura Sol (Leo)").
struct TAgendaEntry {
  std::int64_t start = 0;
  std::int64_t end = 0;
  int days = 0;
  std::string text;
};

struct TAgenda {
  std::vector<std::string> info;      // `MemoInfo`
  std::vector<std::string> lines;     // `MemoResultados`: header and agenda lines
  std::vector<TAgendaEntry> entries;  // the agenda lines as contacts, same order
  std::string fileName;               // proposed name of the saved agenda
  int kept = 0;
  std::int64_t periodStart = 0;
  std::int64_t periodEnd = 0;
};

// Monday .. Sunday of the week of a day (a Sunday closes the week that began six days earlier).
void weekOf(std::int64_t day, std::int64_t& monday, std::int64_t& sunday);
// First and last day of the month of a day.
void monthOf(std::int64_t day, std::int64_t& first, std::int64_t& last);
// A "dd/mm/yyyy" date; day 0 when it does not parse.
std::int64_t parseAgendaDate(const std::string& text);

TAgenda transitAgenda(const TAgendaRequest& request);

}  // namespace morvelt
