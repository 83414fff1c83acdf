/*
 * Builds the month report: one row per day of the month, each with its weekday, the Moon's phase
 * at midday, the Moon's longitude and sign position at the input hour, the Moon's contacts and
 * other lunar events from one TLunarFinder, biorhythm cells counted from the birth day, and a
 * personal day number derived from the name. The titles and name line are built once from the
 * month name and the year. dayDetails turns a cross aspect list between the natal chart and a
 * day's chart into text lines, one per item-item or item-cusp aspect.
 */
#include "timeseries/MonthTable.h"

#include <cmath>
#include <cstdio>

#include "core/AspectKinds.h"
#include "core/DayNumber.h"
#include "core/NotationAngle.h"
#include "core/Signs.h"
#include "timeseries/ContactFile.h"
#include "timeseries/ContactRanges.h"

namespace morvelt {
namespace {

// Indexed by month - 1 in monthName.
constexpr std::array<std::string_view, 12> kMonths{
    "Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
    "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

std::string positionInSign(double lon) {
  return degreeText(lon, true, false) + " " + std::string(signAbbr(signOf(lon)));
}

// Decodes a local day number and prints hours unpadded and minutes padded to two digits, so 9 h 5
// min reads "9:05".
std::string clock(double local) {
  const TCivilDateTime c = decodeDayNumber(local);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", c.hour, c.minute);
  return buf;
}

// Cusp points sit at kCuspPointBase and above; the label is "C" and the 1-based house, so
// kCuspPointBase + 6 gives "C7".
std::string pointLabel(int point) {
  if (isCuspPoint(point)) return "C" + std::to_string(point - kCuspPointBase + 1);
  return pointToken(point);
}

// Contact events give an empty text because computeMonthTable formats them itself. The new and
// full moon texts begin with ", ". For a full moon the Sun's sign comes from sunLon and the Moon's
// from e.sign.
std::string eventText(const TLunarEvent& e, double sunLon) {
  const std::string sign(signName(e.sign));
  switch (e.type) {
    case TLunarEventType::kIngresoLuna:
      return "Ingreso Luna a " + sign + " " + clock(e.when);
    case TLunarEventType::kIngresoSol:
      return "Ingreso Sol a " + sign + " " + clock(e.when);
    case TLunarEventType::kLunaNueva:
      return ", Novilunio. Sol y Luna en " + sign + " " + clock(e.when);
    case TLunarEventType::kLunaLlena:
      return ", Plenilunio. Sol en " + std::string(signName(signOf(sunLon))) + " Luna en " + sign +
             " " + clock(e.when);
    case TLunarEventType::kContacto:
      break;
  }
  return {};
}

}  // namespace

std::string_view monthName(int month) {
  // Out of range gives an empty view, so the titles then hold only a space and the year.
  return month >= 1 && month <= 12 ? kMonths[std::size_t(month - 1)] : std::string_view();
}

// in.natal is dereferenced for the finder, so it must be set before the call.
TMonthTable computeMonthTable(TChartCalc& calc, const TMonthTableInput& in, int year, int month) {
  TMonthTable t;
  t.year = year;
  t.month = month;
  const std::string monthText = std::string(monthName(month)) + " " + std::to_string(year);
  t.title = "Contactos MES " + monthText + " para " + in.name;
  t.runningTitle = "Calculando contactos MES " + monthText + " para " + in.name;
  t.bioTitle = " - Biorritmos. " + monthText + ".";
  t.cycleTitle = " - Ciclos. " + monthText + ".";
  t.nameLine = nameNumberLine(in.name);
  const int nameNum = nameNumber(in.name);
  TLunarFinder finder(calc, *in.natal, in.targets, in.tz);
  // The birth moment is floored to a whole day, so the biorhythm count is a whole number of days
  // between day starts.
  const std::int64_t birth = std::int64_t(std::floor(toLinearDays(in.birthLocal)));
  for (int d = 1; d <= daysInMonth(year, month); ++d) {
    TMonthDayRow row;
    row.day = std::int64_t(encodeDate(year, month, d));
    row.weekday = std::string(weekdayAbbr(row.day));
    row.dayOfMonth = d;
    // Day numbers start at midnight, so adding 0.5 gives midday, where the phase is taken from the
    // Moon-Sun elongation.
    const double noon = addDays(double(row.day), 0.5);
    row.phase =
        std::string(moonPhase(phaseElongation(finder.moonAt(noon), finder.sunAt(noon))).name);
    // in.hour is turned into a fraction of the day: hour 18 gives 0.75.
    row.moonLon = finder.moonAt(addDays(double(row.day), in.hour / 24.0));
    row.moonPosition = positionInSign(row.moonLon);
    // Contacts become "Lun <angle>° <point> <time>". Every other event goes through eventText,
    // with the event's lonI passed as the Sun's longitude.
    for (const TLunarEvent& e : finder.day(row.day)) {
      if (e.type == TLunarEventType::kContacto)
        row.contacts.push_back("Lun " + std::to_string(e.angle) + "° " + pointLabel(e.natalPoint) +
                               " " + clock(e.when));
      else
        row.events.push_back(eventText(e, e.lonI));
    }
    row.bio = biorhythmRow(std::int64_t(toLinearDays(double(row.day))) - birth);
    row.personalNumber = personalDayNumber(nameNum, year, month, d);
    t.rows.push_back(std::move(row));
  }
  return t;
}

std::vector<std::string> dayDetails(const TDataAstro& natal, const TDataAstro& transit,
                                    const TAspectList& cross, const std::string& name,
                                    std::int64_t day) {
  // The title line begins with a carriage return.
  std::vector<std::string> lines{"\rCalculando contactos DIA " + isoDate(day) + " para " + name};
  for (const TDataAspecto& a : cross) {
    int natalPoint = 0, transitItem = 0;
    // Item-item aspects carry the natal point first. Item-cusp aspects carry the transit item
    // first and the house number second, which is shifted into the cusp point range. Every other
    // pair type is skipped.
    if (a.pairType == kItemItem) {
      natalPoint = a.first;
      transitItem = a.second;
    } else if (a.pairType == kItemCusp) {
      transitItem = a.first;
      natalPoint = kCuspPointBase + a.second;
    } else {
      continue;
    }
    // The sign of the transit item's dir picks the word: a negative value reads "Interiorizar".
    // The house is the natal house of the item's longitude.
    const TPlaneta& p = transit.planetas[std::size_t(transitItem)];
    char strength[32];
    // Two decimals and a percent sign, so 87.5 gives " 87.50%".
    std::snprintf(strength, sizeof strength, " %.2f%%", double(a.strength));
    lines.push_back(pointToken(transitItem) + " " +
                    std::to_string(int(std::trunc(infoAspecto(a.kind).angle))) + "° " +
                    pointLabel(natalPoint) + strength + ": " +
                    (p.dir < 0 ? "Interiorizar" : "Exteriorizar") + " (Casa " +
                    std::to_string(natalHouseOf(natal, p.lon)) + ")");
  }
  return lines;
}

}  // namespace morvelt
