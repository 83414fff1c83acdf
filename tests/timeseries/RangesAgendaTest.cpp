// Contact ranges of a day series, their CSV line and prompt sentence, and the transit agenda.

#include <gtest/gtest.h>

#include "core/DayNumber.h"
#include "timeseries/ContactRanges.h"
#include "timeseries/ContactTables.h"
#include "timeseries/TransitAgenda.h"

namespace morvelt {
namespace {

// Turns a calendar date into the integer day number that every expectation compares against; the
// range cases treat d1 + 1, d1 + 2 … as the following days, so a missing number in a series is a
// gap.
std::int64_t day(int y, int m, int d) { return std::int64_t(encodeDate(y, m, d)); }

// Keeps the pairs in the order given, with no sorting and no merging of repeated days, so each
// case feeds buildRanges exactly the series it lists.
std::vector<TDayTotal> series(std::initializer_list<std::pair<std::int64_t, double>> days) {
  std::vector<TDayTotal> s;
  for (const auto& [d, t] : days) s.push_back({d, t});
  return s;
}

// The text callback handed to buildRanges varies with the day, so the test can tell which day a
// range took its aspect text from: day 25 gives "90," plus 25 % 12 + 1, that is "90,2".
std::string textOfDay(std::int64_t d) { return "90," + std::to_string(d % 12 + 1); }

// Name lookups: "Jup" without the accent maps to the same id 6 as "Júp", while a cusp key such as
// "C07" and an unknown key both give 0. The agenda uses title-case accented sign names; the prompt
// uses upper case without the accent and falls back to "Signo desconocido" for a sign number past
// 12.
TEST(ContactTables, IdsNamesAndTheUnaccentedJupiter) {
  EXPECT_EQ(contactItemId("Sol"), 1);
  EXPECT_EQ(contactItemId("Júp"), 6);
  EXPECT_EQ(contactItemId("Jup"), 6);
  EXPECT_EQ(contactItemId("RfN"), 16);
  EXPECT_EQ(contactItemId("C07"), 0);
  EXPECT_EQ(contactItemId("Tie"), 0);
  EXPECT_EQ(contactItemName(12), "Nodo Sur");
  EXPECT_EQ(agendaSignName(3), "Géminis");
  EXPECT_EQ(promptSignName(3), "GEMINIS");
  EXPECT_EQ(promptSignName(13), "Signo desconocido");
  EXPECT_EQ(agendaAspectName(180), "Opocisión");
  EXPECT_EQ(agendaAspectName(45), "Semi Sextil");
  EXPECT_EQ(promptAspectName(45), "MÚLTIPLO DE 15");
  EXPECT_EQ(promptAspectName(120), "TRIGONO (120°)");
}

// One series with the ranges expected from it, each as a start, peak, end triple of day numbers;
// `what` is printed with every failed check so the failing case can be told apart.
struct TRangeCase {
  const char* what;
  std::vector<TDayTotal> days;
  std::vector<std::array<std::int64_t, 3>> ranges;  // start, peak, end
};

// The first case has exactly three days and yields nothing, while the second has four entries and
// keeps even the lone day after its gap. The expectations therefore count the whole series, not
// each run. Ties keep the first day that reached the top total, and a zero-total day is left out,
// so the range starts on the day after it.
TEST(ContactRanges, RangesOfADaySeries) {
  const std::int64_t d1 = day(2024, 1, 1);
  const TRangeCase cases[] = {
      {"three days or fewer give nothing", series({{d1, 1}, {d1 + 1, 2}, {d1 + 2, 1}}), {}},
      {"a gap splits; a single day after the gap is a range",
       series({{d1, 1}, {d1 + 1, 2}, {d1 + 2, 1}, {d1 + 4, 3}}),
       {{d1, d1 + 1, d1 + 2}, {d1 + 4, d1 + 4, d1 + 4}}},
      {"equal totals keep the earlier peak",
       series({{d1, 2}, {d1 + 1, 5}, {d1 + 2, 5}, {d1 + 3, 1}}),
       {{d1, d1 + 1, d1 + 3}}},
      {"a day of zero restarts the range on the next day",
       series({{d1, 0}, {d1 + 1, 3}, {d1 + 2, 4}, {d1 + 3, 1}}),
       {{d1 + 1, d1 + 2, d1 + 3}}},
  };
  // Only the names "Sol" and "Sat" are passed in, yet natalId 1 and transitId 7 are checked, so
  // buildRanges looks both ids up from the names. The aspect text is checked against textOfDay at
  // the peak, not at the start.
  for (const TRangeCase& c : cases) {
    const auto ranges = buildRanges(c.days, "Sol", "Sat", textOfDay);
    ASSERT_EQ(ranges.size(), c.ranges.size()) << c.what;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_EQ(ranges[i].start, c.ranges[i][0]) << c.what;
      EXPECT_EQ(ranges[i].peak, c.ranges[i][1]) << c.what;
      EXPECT_EQ(ranges[i].end, c.ranges[i][2]) << c.what;
      EXPECT_EQ(ranges[i].aspect, textOfDay(ranges[i].peak)) << c.what;
      EXPECT_EQ(ranges[i].natalId, 1);
      EXPECT_EQ(ranges[i].transitId, 7);
    }
  }
}

// Longitude 305.2 comes out as sign 11 in the CSV and as ACUARIO in the sentence, while 10.0 below
// gives ARIES, consistent with one sign for each 30 degrees counted from 1.
TRangoTendencia saturnSquareSun() {
  TRangoTendencia r;
  r.natal = "Sol";
  r.transit = "Sat";
  r.natalId = 1;
  r.transitId = 7;
  r.aspect = rangeAspectText(90, 305.2);  // Aquarius
  r.start = day(2024, 1, 3);
  r.peak = day(2024, 1, 20);
  r.end = day(2024, 2, 10);
  return r;
}

// The CSV fields are the row number, transit id, angle, sign, natal id, start and end as
// dd/mm/yyyy, and a day count that includes both ends: 3 to 31 January is 29 days, plus 10 in
// February, gives 39. The sentence writes the dates as ISO and never shows the peak.
TEST(ContactRanges, CsvLineAndPromptSentence) {
  EXPECT_EQ(rangeCsvLine(3, saturnSquareSun()), "3,7,90,11,1,03/01/2024,10/02/2024,39");
  EXPECT_EQ(rangePromptSentence(saturnSquareSun()),
            ".- Saturno desde ACUARIO hace CUADRATURA (90°) a Sol natal desde 2024-01-03 hasta "
            "2024-02-10.");
  // Only the aspect text changes: angle 45 takes its prompt name from the same table as
  // promptAspectName, and the sign follows the new longitude.
  TRangoTendencia semi = saturnSquareSun();
  semi.aspect = rangeAspectText(45, 10.0);
  EXPECT_EQ(rangePromptSentence(semi),
            ".- Saturno desde ARIES hace MÚLTIPLO DE 15 a Sol natal desde 2024-01-03 hasta "
            "2024-02-10.");
  // A cusp has no id: 0 in the CSV, its house in the sentence.
  TRangoTendencia cusp = saturnSquareSun();
  cusp.natal = "C07";
  cusp.natalId = 0;
  EXPECT_EQ(rangeCsvLine(1, cusp), "1,7,90,11,0,03/01/2024,10/02/2024,39");
  EXPECT_NE(rangePromptSentence(cusp).find("a Casa 7 natal"), std::string::npos);
}

// Weeks run from Monday to Sunday: a Sunday ends its own week and a Monday starts one. February
// ends on the 29th in 2024 and 2000 but on the 28th in 1900, the century rule. parseAgendaDate
// returns 0 both for an impossible date and for text that is not a date.
TEST(TransitAgenda, Periods) {
  std::int64_t a = 0, b = 0;
  weekOf(day(2024, 3, 10), a, b);  // a Sunday
  EXPECT_EQ(a, day(2024, 3, 4));
  EXPECT_EQ(b, day(2024, 3, 10));
  weekOf(day(2024, 3, 4), a, b);  // a Monday
  EXPECT_EQ(a, day(2024, 3, 4));
  monthOf(day(2024, 2, 10), a, b);
  EXPECT_EQ(b, day(2024, 2, 29));
  monthOf(day(1900, 2, 10), a, b);
  EXPECT_EQ(b, day(1900, 2, 28));
  monthOf(day(2000, 2, 1), a, b);
  EXPECT_EQ(b, day(2000, 2, 29));
  EXPECT_EQ(parseAgendaDate("28/02/2024"), day(2024, 2, 28));
  EXPECT_EQ(parseAgendaDate("31/02/2024"), 0);
  EXPECT_EQ(parseAgendaDate("x"), 0);
}

// A header, a blank line, four rows, and a last row with only three fields. With no filters, kept
// is 3, so neither the blank line nor the short row becomes an agenda line.
const char* kCsv =
    "id,idtra,asp,sigtra,idnat,ini,fin,dias\n"
    "1,2,0,5,1,28/02/2024,05/03/2024,7\n"
    "\n"
    "2,7,90,11,1,01/01/2024,31/01/2024,31\n"
    "3,5,45,1,3,05/03/2024,06/03/2024,2\n"
    "4,9,120\n";

// The data span is fixed to the whole of 2024; with TPeriodKind::kTodos it replaces the reference
// day as the period, both in the file name and in the first info line.
TAgendaRequest request(TSpeedClass s, TPeriodKind p, std::int64_t ref) {
  TAgendaRequest r;
  r.rangeCsv = kCsv;
  r.speed = s;
  r.period = p;
  r.reference = ref;
  r.dataFirst = day(2024, 1, 1);
  r.dataLast = day(2024, 12, 31);
  return r;
}

// The week of 4 to 10 March keeps rows 1 and 3 and drops row 2, which ends in January. The kept
// rows are renumbered from 1, their ids become agenda names, and their dates shrink to dd/mm/yy.
// The info lines give the period, the items of the speed class, then the count.
TEST(TransitAgenda, WeeklyRapidosKeepsTheMoonAndNamesTheFile) {
  const TAgenda a =
      transitAgenda(request(TSpeedClass::kRapidos, TPeriodKind::kSemanal, day(2024, 3, 10)));
  EXPECT_EQ(a.fileName, "_tránsitos_rápidos_semana_2024-03-04_2024-03-10.csv");
  ASSERT_EQ(a.lines.size(), 3u);
  EXPECT_EQ(a.lines[0], kAgendaHeader);
  EXPECT_EQ(a.lines[1], "1,Luna,Leo,Conjunción,Sol,28/02/24,05/03/24,7");
  EXPECT_EQ(a.lines[2], "2,Marte,Aries,Semi Sextil,Mercurio,05/03/24,06/03/24,2");
  ASSERT_EQ(a.info.size(), 3u);
  EXPECT_EQ(a.info[0], "Semana de 04/03/2024 a 10/03/2024");
  EXPECT_EQ(a.info[1], "Contactos de: Sol, Mer, Ven y Mar");
  EXPECT_EQ(a.info[2], "2 contactos encontrados.");
}

// Row 1 runs from 28 February to 5 March, across both week boundaries and the month boundary. Each
// reference here falls on only one side of a boundary, so the agenda keeps any row that overlaps
// the period, not only rows held inside it. lines[1] is the first row after the header.
TEST(TransitAgenda, ARangeOverTwoWeeksAndTwoMonthsShowsInEach) {
  for (const auto& [kind, ref] : std::initializer_list<std::pair<TPeriodKind, std::int64_t>>{
           {TPeriodKind::kSemanal, day(2024, 2, 27)},
           {TPeriodKind::kSemanal, day(2024, 3, 5)},
           {TPeriodKind::kMensual, day(2024, 2, 1)},
           {TPeriodKind::kMensual, day(2024, 3, 31)}}) {
    const TAgenda a = transitAgenda(request(TSpeedClass::kTodos, kind, ref));
    ASSERT_GE(a.lines.size(), 2u);
    EXPECT_NE(a.lines[1].find("Luna"), std::string::npos) << ref;
  }
}

// With no speed or period filter the reference 0 is ignored and the file name has no underscore
// before the dates. The slow run for June finds nothing, yet it still builds its file name from 1
// to 30 June and ends info with the not-found sentence.
TEST(TransitAgenda, AllOfEverythingAndNothingFound) {
  const TAgenda all = transitAgenda(request(TSpeedClass::kTodos, TPeriodKind::kTodos, 0));
  EXPECT_EQ(all.fileName, "_tránsitos_todos2024-01-01_2024-12-31.csv");
  EXPECT_EQ(all.info[0], "Del 01/01/2024 al 31/12/2024");
  EXPECT_EQ(all.kept, 3);
  const TAgenda slow =
      transitAgenda(request(TSpeedClass::kNoRapidos, TPeriodKind::kMensual, day(2024, 6, 1)));
  EXPECT_EQ(slow.kept, 0);
  EXPECT_EQ(slow.info.back(), "No se encontraron contactos para los criterios especificados.");
  EXPECT_EQ(slow.fileName, "_tránsitos_NO_rápidos_mes_2024-06-01_2024-06-30.csv");
}

}  // namespace
}  // namespace morvelt
