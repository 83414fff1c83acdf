/*
 * Keeps the file's new and full moons sorted newest first and cuts them to spans of years. Years
 * before the file's first new moon or after its last are filled by a TLunationFinder. That finder
 * runs over an ephemeris opened at ephePath_ on first use. The free functions below all depend on
 * the newest-first order.
 */
#include "moon/LunationTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/Signs.h"
#include "moon/EphemerisFile.h"
#include "moon/LunationFinder.h"

namespace morvelt {
namespace {

// stable_sort keeps rows with equal moments in their read order.
void newestFirst(std::vector<TEfem>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const TEfem& a, const TEfem& b) {
    return toLinearDays(a.fecha) > toLinearDays(b.fecha);
  });
}

}  // namespace

TLunationTable::TLunationTable() : ephePath_(kDefaultEphePath) {}
TLunationTable::~TLunationTable() = default;

void TLunationTable::setEphemerisPath(const std::string& path) {
  ephePath_ = path;
  // Dropping the open ephemeris makes the next ephemeris() call reopen it at the new path.
  eph_.reset();
}

TEphemeris& TLunationTable::ephemeris() const {
  // Opened only when a span leaves the file's years or coverage is checked.
  if (!eph_) eph_ = std::make_unique<TEphemeris>(ephePath_);
  return *eph_;
}

bool TLunationTable::load(const std::string& path) {
  path_ = path;
  newMoons_.clear();
  fullMoons_.clear();
  error_.clear();
  loaded_ = false;
  auto news = readEphemerisGroup(path, kGrupoNovilunio, &error_);
  if (!news) return false;
  auto fulls = readEphemerisGroup(path, kGrupoPlenilunio, &error_);
  // If either group fails, both lists stay cleared and loaded_ stays false.
  if (!fulls) return false;
  newMoons_ = std::move(*news);
  fullMoons_ = std::move(*fulls);
  newestFirst(newMoons_);
  newestFirst(fullMoons_);
  loaded_ = true;
  // The years the file holds whole: those of its first and last new moon.
  if (!newMoons_.empty()) {
    // back() is the oldest and front() the newest because of the sort above. With no new moons,
    // both years are left as they were.
    fileFirst_ = decodeDayNumber(newMoons_.back().fecha).year;
    fileLast_ = decodeDayNumber(newMoons_.front().fecha).year;
  }
  return true;
}

std::vector<TEfem> TLunationTable::within(int group, int firstYear, int lastYear) const {
  const bool news = group == kGrupoNovilunio;
  std::vector<TEfem> out;
  if (!loaded_ || firstYear > lastYear) return out;
  // Without new moons the file's years are unknown, so not even computed rows are returned.
  if (newMoons_.empty()) return out;
  out = efemWithinYears(news ? newMoons_ : fullMoons_, firstYear, lastYear);
  // The years outside the file, before and after it.
  const std::pair<int, int> outside[] = {{firstYear, std::min(lastYear, fileFirst_ - 1)},
                                         {std::max(firstYear, fileLast_ + 1), lastYear}};
  // Example: with a file covering 1900-2050, a request for 1890-2060 computes 1890-1899 and
  // 2051-2060. A request for 1950-1960 gives spans 1950-1899 and 2051-1960, and both are skipped.
  for (const auto& [a, b] : outside) {
    if (a > b) continue;
    // The finder yields new and full moons together; only the asked group is kept.
    TLunationFinder finder(ephemeris());
    // The end is 1 January after the last year, since the finder excludes its end.
    for (const TEfem& e : finder.lunations(encodeDate(a, 1, 1), encodeDate(b + 1, 1, 1)))
      if (e.idgrupo == group) out.push_back(e);
  }
  // Computed rows come oldest first, so the merged list is sorted again.
  newestFirst(out);
  return out;
}

std::vector<TEfem> TLunationTable::newMoons(int firstYear, int lastYear) const {
  return within(kGrupoNovilunio, firstYear, lastYear);
}

std::vector<TEfem> TLunationTable::fullMoons(int firstYear, int lastYear) const {
  return within(kGrupoPlenilunio, firstYear, lastYear);
}

std::string TLunationTable::coverageProblem(int firstYear, int lastYear) const {
  TEphemeris& eph = ephemeris();
  for (int year : {firstYear, lastYear}) {
    // The Moon's data files end first; both ends of the year must be reachable.
    for (const double day : {encodeDate(year, 1, 1), encodeDate(year + 1, 1, 1) - 1e-6}) {
      const double jd = toLinearDays(day) + kJulianDayOfDayZero;
      std::array<double, 6> xx{};
      // A refusal for either body at either end of a year gives the message for that year.
      if (!eph.calc(jd + eph.deltaT(jd), 1, kFlagSpeed, xx) ||
          !eph.calc(jd + eph.deltaT(jd), 0, kFlagSpeed, xx))
        return "Las efemérides no alcanzan el año " + std::to_string(year) + ".";
    }
  }
  return {};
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
  // In a newest-first list, the first row not after now is the latest one. An empty list, or one
  // wholly after now, gives nothing.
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
  for (const TEfem& e :
       novilunio ? table.newMoons(fromYear, toYear) : table.fullMoons(fromYear, toYear)) {
    // New moon rows are compared by posp2, the Moon; full moon rows by posp1, the Sun.
    const double lon = novilunio ? e.posp2 : e.posp1;
    if (std::fabs(lon - longitude) <= orb) out.push_back(e);
  }
  return out;
}

std::optional<TLunationCycle> cycleAt(const TLunationTable& table, double moment) {
  // The years around the moment hold the new moon before it and the one after.
  const int year = decodeDayNumber(moment).year;
  // Three years around the moment, so early January still finds December's new moon and late
  // December the next January's.
  const auto news = table.newMoons(year - 1, year + 1);
  const auto fulls = table.fullMoons(year - 1, year + 1);
  const auto i = latestAtOrBefore(news, moment);
  // Index 0 is the newest new moon, with no later one to end the cycle.
  if (!i || *i == 0) return std::nullopt;
  TLunationCycle c;
  c.start = news[*i];
  // One step toward the front of a newest-first list is the next new moon.
  c.end = news[*i - 1];
  const double a = toLinearDays(c.start.fecha);
  const double b = toLinearDays(c.end.fecha);
  for (const TEfem& f : fulls) {
    const double t = toLinearDays(f.fecha);
    // Strict bounds: a full moon exactly on either new moon is not taken.
    if (t > a && t < b) {
      c.fullMoon = f;
      break;
    }
  }
  return c;
}

}  // namespace morvelt
