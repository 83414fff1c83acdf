#include "moon/LunationTable.h"

#include <cmath>
#include <cstdio>

#include "core/DayNumber.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/Signs.h"
#include "moon/EphemerisFile.h"

namespace morvelt {

bool TLunationTable::load(const std::string& path) {
  path_ = path;
  newMoons_.clear();
  fullMoons_.clear();
  error_.clear();
  loaded_ = false;
  auto news = readEphemerisGroup(path, kGrupoNovilunio, &error_);
  if (!news) return false;
  auto fulls = readEphemerisGroup(path, kGrupoPlenilunio, &error_);
  if (!fulls) return false;
  newMoons_ = std::move(*news);
  fullMoons_ = std::move(*fulls);
  loaded_ = true;
  return true;
}

std::vector<TEfem> TLunationTable::newMoons(int firstYear, int lastYear) const {
  return efemWithinYears(newMoons_, firstYear, lastYear);
}

std::vector<TEfem> TLunationTable::fullMoons(int firstYear, int lastYear) const {
  return efemWithinYears(fullMoons_, firstYear, lastYear);
}

std::vector<TEfem> efemWithinYears(const std::vector<TEfem>& newestFirst, int firstYear,
                                   int lastYear) {
  std::vector<TEfem> out;
  const double from = toLinearDays(encodeDate(firstYear, 1, 1));
  const double to = toLinearDays(encodeDate(lastYear + 1, 1, 1));
  for (const TEfem& e : newestFirst) {
    const double t = toLinearDays(e.fecha);
    if (t >= from && t < to) out.push_back(e);
  }
  return out;
}

std::string efemMomentText(double dayNumber) {
  return formatDateTime("yyyy mmm dd, hh:nn am/pm", dayNumber);
}

std::string efemRowText(const TEfem& e) {
  return " " + degreeText(e.posp1, true, false) + " " + std::string(signAbbr(signOf(e.posp1))) +
         ". " + efemMomentText(e.fecha);
}

std::optional<std::size_t> latestAtOrBefore(const std::vector<TEfem>& newestFirst, double now) {
  const double t = toLinearDays(now);
  for (std::size_t i = 0; i < newestFirst.size(); ++i)
    if (toLinearDays(newestFirst[i].fecha) <= t) return i;
  return std::nullopt;
}

std::string newMoonCountText(std::size_t count, int firstYear, int lastYear) {
  char buf[96];
  if (firstYear == lastYear)
    std::snprintf(buf, sizeof buf, "%d novilunios para %d", static_cast<int>(count), firstYear);
  else
    std::snprintf(buf, sizeof buf, "%d novilunios entre %d y %d", static_cast<int>(count),
                  firstYear, lastYear);
  return buf;
}

std::vector<TEfem> lunationsOnPoint(const TLunationTable& table, TLunationKind kind,
                                    double longitude, double orb, int fromYear, int toYear) {
  std::vector<TEfem> out;
  const bool novilunio = kind == TLunationKind::kNovilunio;
  for (const TEfem& e : novilunio ? table.allNewMoons() : table.allFullMoons()) {
    const int year = decodeDayNumber(e.fecha).year;
    if (year < fromYear || year > toYear) continue;
    const double lon = novilunio ? e.posp2 : e.posp1;
    if (std::fabs(lon - longitude) <= orb) out.push_back(e);
  }
  return out;
}

std::optional<TLunationCycle> cycleAt(const TLunationTable& table, double moment) {
  const auto& news = table.allNewMoons();
  const auto i = latestAtOrBefore(news, moment);
  if (!i || *i == 0) return std::nullopt;
  TLunationCycle c;
  c.start = news[*i];
  c.end = news[*i - 1];
  const double a = toLinearDays(c.start.fecha);
  const double b = toLinearDays(c.end.fecha);
  for (const TEfem& f : table.allFullMoons()) {
    const double t = toLinearDays(f.fecha);
    if (t > a && t < b) {
      c.fullMoon = f;
      break;
    }
  }
  return c;
}

}  // namespace morvelt
