/*
 * Builds what the trend agenda window shows from the contacts of loaded daily contact files.
 * TFenwaryData::add merges each batch into one vector kept in day order, then index() rebuilds the
 * years, the natal and transit tokens present, the angles present and a list of contact indices
 * per Nat/Trá pair. aggregate, pairSeries, pairAspectText and dayContacts all rely on that day
 * order: they find the window's start with lower_bound and test each contact with passes() under a
 * filter from normalised(). aggregate also raises a caller-held TOverallMax that persists across
 * calls until the caller replaces it. The remaining functions apply group buttons to selection
 * flags and format day lists and label texts.
 */
#include "timeseries/Fenwary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DayNumber.h"
#include "timeseries/LudrixReport.h"

namespace morvelt {
namespace {

// Day numbers in this file count from this epoch; ymd and dayOf convert in both directions, so
// dayOf(1899, 12, 31) is 1.
const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);
constexpr std::array<std::string_view, 12> kShortMonths{"ene", "feb", "mar", "abr", "may", "jun",
                                                        "jul", "ago", "sep", "oct", "nov", "dic"};

struct TNameGroup {
  std::string_view button;
  std::string_view text;
};

// Group texts are searched with find, so a name matches wherever it occurs in the text, not only
// between commas.
constexpr std::array<TNameGroup, 9> kNatalGroups{{
    {"SP",
     "Sol,Lun,Mer,Ven,Mar,Júp,Sat,Ura,Nep,Plu,Nod,Lil,Qui,NodS,RfD,RfN,,NodT,NodST,LilT,Pr,PrT,"
     "Pol,Cer,Pal,Jun,Ves,Tie"},
    {"SC", "C01,C02,C03,C04,C05,C06,C07,C08,C09,C10,C11,C12,"},
    {"SL", "Sol,Lun,"},
    {"Per", "Mer,Ven,Mar,"},
    {"Soc", "Júp,Sat,"},
    {"Tra", "Ura,Nep,Plu,"},
    {"NLQ", "Nod,Lil,Qui,NodS,NodT,NodST,LilT,"},
    {"R", "RfD,RfN,"},
    {"AM", "Pol,Cer,Pal,Jun,Ves,"},
}};

constexpr std::array<TNameGroup, 6> kTransitGroups{{
    {"S", "Sol,"},
    {"Per", "Mer,Ven,Mar,"},
    {"Soc", "Júp,Sat,"},
    {"Tra", "Ura,Nep,Plu,"},
    {"NLQ", "Nod,Lil,NodS,Qui,NodT,NodST,LilT,Pr,PrT,"},
    {"AM", "Pol,Cer,Pal,Jun,Ves,"},
}};

// A button no group defines yields an empty view, which applyNameGroup treats as "change nothing".
template <std::size_t N>
std::string_view groupText(const std::array<TNameGroup, N>& groups, std::string_view button) {
  for (const TNameGroup& g : groups)
    if (g.button == button) return g.text;
  return {};
}

struct TYmd {
  int y = 0, m = 0, d = 0;
};
TYmd ymd(std::int32_t day) {
  TYmd r;
  civilFromDays(day + kEpoch, r.y, r.m, r.d);
  return r;
}
std::int32_t dayOf(int y, int m, int d) { return std::int32_t(daysFromCivil(y, m, d) - kEpoch); }

std::string fixed2(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// An empty flag vector lets every value through; with flags present, a token id or angle beyond
// the vector's size fails. Angle flags are indexed by the angle itself, so transitAngle 90 passes
// only if f.angles[90] is set.
bool passes(const TTendencia& c, const TFenwaryFilter& f, const TTokenTable& tokens) {
  if (c.day < f.first || c.day > f.last) return false;
  if (!f.natal.empty() && (c.nat >= f.natal.size() || !f.natal[c.nat])) return false;
  if (f.onlyItems && isCuspToken(tokens.text(c.nat))) return false;
  if (!f.transit.empty() && (c.tra >= f.transit.size() || !f.transit[c.tra])) return false;
  if (!f.angles.empty()) {
    const int a = c.transitAngle;
    if (a < 0 || a >= int(f.angles.size()) || !f.angles[std::size_t(a)]) return false;
  }
  return true;
}

// An empty selection list means "all"; so does a list with nothing ticked.
TFenwaryFilter normalised(TFenwaryFilter f) {
  // none() is also true for an empty vector, so clearing an already empty list changes nothing.
  auto none = [](const std::vector<bool>& v) {
    return std::none_of(v.begin(), v.end(), [](bool b) { return b; });
  };
  if (none(f.natal)) f.natal.clear();
  if (none(f.transit)) f.transit.clear();
  if (none(f.angles)) f.angles.clear();
  return f;
}

// The total counts every entry with a positive total or a name, but only nonzero entries are
// returned; with totals {3, 0, 5} the result is {5, 3} and total is 8. The stable sort keeps
// first-appearance order among equal totals.
std::vector<TTendenciaItem> sortedItems(std::vector<TTendenciaItem> items, double& total) {
  total = 0;
  std::vector<TTendenciaItem> out;
  for (TTendenciaItem& i : items)
    if (i.total > 0 || !i.name.empty()) {
      total += i.total;
      if (i.total != 0) out.push_back(std::move(i));
    }
  std::stable_sort(out.begin(), out.end(), [](const TTendenciaItem& a, const TTendenciaItem& b) {
    return a.total > b.total;
  });
  return out;
}

}  // namespace

std::string_view natalGroupText(std::string_view button) { return groupText(kNatalGroups, button); }
std::string_view transitGroupText(std::string_view button) {
  return groupText(kTransitGroups, button);
}

std::vector<int> angleGroupMembers(std::string_view button) {
  if (button == "May.") return {0, 180, 120, 90};
  if (button == "Mul.30") return {0, 180, 120, 90, 60, 150, 40, 30};
  if (button == "Mult.15") return {0, 180, 120, 90, 60, 45, 165, 150, 135, 105, 75, 40, 30, 15};
  if (button == "Lun.") return {0, 180, 90, 45, 135};
  if (button == "Exót.") return {72, 51, 40, 36, 33};
  if (button == "8A") return {0, 180, 120, 90, 72, 60, 51, 45};
  // Everything in kFenwaryAngles after its first four entries, which are the members of "May.".
  if (button == "NO May.") return {kFenwaryAngles.begin() + 4, kFenwaryAngles.end()};
  return {};
}

// resize keeps existing flags and adds new ones as false. Because matching entries are toggled,
// pressing the same group twice restores the previous selection.
void applyNameGroup(const std::vector<std::string>& names, std::vector<bool>& selected,
                    std::string_view button, bool natal) {
  selected.resize(names.size());
  if (button == "T" || button == "N") {
    std::fill(selected.begin(), selected.end(), button == "T");
    return;
  }
  const std::string_view text = natal ? natalGroupText(button) : transitGroupText(button);
  if (text.empty()) return;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && text.find(names[i]) != std::string_view::npos)
      selected[i] = !selected[i];
}

// These flags are parallel to the positions of kFenwaryAngles, not to angle values; the inner loop
// maps each member angle to its position, and an angle absent from kFenwaryAngles changes nothing.
void applyAngleGroup(std::vector<bool>& selected, std::string_view button) {
  selected.resize(kFenwaryAngles.size());
  if (button == "T" || button == "N") {
    std::fill(selected.begin(), selected.end(), button == "T");
    return;
  }
  for (int a : angleGroupMembers(button))
    for (std::size_t i = 0; i < kFenwaryAngles.size(); ++i)
      if (kFenwaryAngles[i] == a) selected[i] = !selected[i];
}

void TFenwaryData::add(std::vector<TTendencia> contacts, const std::string& summary) {
  // A file is written day by day, so its contacts usually arrive sorted and after the ones
  // already loaded; sorting or copying a few million records for nothing would double a load.
  const auto byDay = [](const TTendencia& a, const TTendencia& b) { return a.day < b.day; };
  if (!std::is_sorted(contacts.begin(), contacts.end(), byDay))
    std::stable_sort(contacts.begin(), contacts.end(), byDay);
  // The first batch is moved in whole, so no copy or merge is needed.
  if (contacts_.empty()) {
    contacts_ = std::move(contacts);
  } else {
    // inplace_merge needs both halves sorted: the old part already is, and the new part was sorted
    // above.
    const auto middle = std::ptrdiff_t(contacts_.size());
    contacts_.insert(contacts_.end(), contacts.begin(), contacts.end());
    // Stable: on equal days the contacts loaded earlier stay first.
    std::inplace_merge(contacts_.begin(), contacts_.begin() + middle, contacts_.end(), byDay);
  }
  summaries_.push_back(summary);
  // The index is rebuilt from scratch on every add, across all contacts loaded so far.
  index();
}

// Resets the token table and summaries as well as the contacts.
void TFenwaryData::clear() { *this = TFenwaryData(); }

void TFenwaryData::index() {
  years_.clear();
  angles_.clear();
  natal_.clear();
  transit_.clear();
  pairs_.clear();
  if (contacts_.empty()) return;
  first_ = contacts_.front().day;
  last_ = contacts_.back().day;
  // natSeen and traSeen are indexed by token id, so every contact's nat and tra must be below the
  // token table's size.
  const std::size_t n = tokens_.size();
  std::vector<bool> natSeen(n), traSeen(n);
  std::array<bool, 361> angleSeen{};
  // The pairs are found through a square table while the few hundred of them are collected: one
  // hash look-up per contact would cost more than the rest of the indexing together.
  constexpr std::size_t kDenseTokens = 512;
  // The square table is used only up to 512 tokens (at most 262144 slots); beyond that, each
  // contact does a hash look-up. Cached slot pointers stay valid because references to
  // unordered_map elements survive rehashing.
  std::vector<std::vector<std::uint32_t>*> dense(n <= kDenseTokens ? n * n : 0, nullptr);
  // Starting one day before the first contact makes the first contact always trigger the year
  // check. Days ascend, so years_ comes out ascending without repeats.
  std::int32_t lastDay = contacts_.front().day - 1;
  for (std::uint32_t i = 0; i < contacts_.size(); ++i) {
    const TTendencia& c = contacts_[i];
    if (c.day != lastDay) {
      const int y = ymd(c.day).y;
      if (years_.empty() || years_.back() != y) years_.push_back(y);
      lastDay = c.day;
    }
    if (!natSeen[c.nat]) {
      natSeen[c.nat] = true;
      natal_.push_back(c.nat);
    }
    if (!traSeen[c.tra]) {
      traSeen[c.tra] = true;
      transit_.push_back(c.tra);
    }
    if (c.transitAngle >= 0 && c.transitAngle <= 360) angleSeen[std::size_t(c.transitAngle)] = true;
    // nat goes in the high 16 bits and tra in the low 16: nat 3 with tra 5 gives 0x30005.
    const std::uint32_t key = std::uint32_t(c.nat) << 16 | c.tra;
    if (dense.empty()) {
      pairs_[key].push_back(i);
    } else {
      std::vector<std::uint32_t>*& slot = dense[std::size_t(c.nat) * n + c.tra];
      if (!slot) slot = &pairs_[key];
      slot->push_back(i);
    }
  }
  // Scanning 0..360 produces angles_ in ascending order.
  for (int a = 0; a <= 360; ++a)
    if (angleSeen[std::size_t(a)]) angles_.push_back(a);
}

const std::vector<std::uint32_t>& TFenwaryData::pair(std::uint16_t nat, std::uint16_t tra) const {
  // A pair with no contacts returns a static empty list, so callers can iterate the result without
  // checking for absence.
  static const std::vector<std::uint32_t> kNone;
  const auto it = pairs_.find(std::uint32_t(nat) << 16 | tra);
  return it == pairs_.end() ? kNone : it->second;
}

TFenwaryAggregates aggregate(const TFenwaryData& data, const TFenwaryFilter& raw, int peakValue,
                             bool viewMedia, TOverallMax& overall) {
  const TFenwaryFilter f = normalised(raw);
  TFenwaryAggregates a;
  const auto& cs = data.contacts();
  // With no data or an inverted window, the default aggregates are returned and overall is left
  // unchanged.
  if (cs.empty() || f.last < f.first) return a;
  const std::size_t span = std::size_t(f.last - f.first + 1);
  std::vector<double> dayPP(span, 0.0);
  std::vector<int> dayCount(span, 0);
  std::vector<double> natPP(data.tokens().size(), 0.0), traPP(data.tokens().size(), 0.0);
  std::array<double, 361> anglePP{};
  std::unordered_map<int, std::size_t> aspectIndex;
  // lower_bound finds the first contact on or after f.first, and the loop stops past f.last; both
  // depend on contacts() being sorted by day.
  const auto begin = std::lower_bound(
      cs.begin(), cs.end(), f.first, [](const TTendencia& c, std::int32_t d) { return c.day < d; });
  for (auto it = begin; it != cs.end() && it->day <= f.last; ++it) {
    const TTendencia& c = *it;
    if (!passes(c, f, data.tokens())) continue;
    const std::size_t d = std::size_t(c.day - f.first);
    dayPP[d] += c.pp;
    ++dayCount[d];
    natPP[c.nat] += c.pp;
    traPP[c.tra] += c.pp;
    if (c.transitAngle >= 0 && c.transitAngle <= 360) anglePP[std::size_t(c.transitAngle)] += c.pp;
    // aspectIndex maps an aspect number to its row in natalAspects, so rows keep first-appearance
    // order and take their item texts from the first passing contact with that number.
    const auto [slot, fresh] = aspectIndex.try_emplace(c.aspectNumber, a.natalAspects.size());
    if (fresh)
      a.natalAspects.push_back({c.aspectNumber, c.aspectAngle, 0, 0.0, data.tokens().text(c.itemA),
                                data.tokens().text(c.itemB)});
    TAspNatal& asp = a.natalAspects[slot->second];
    ++asp.count;
    asp.pp += c.pp;
  }
  for (std::size_t d = 0; d < span; ++d) {
    if (dayCount[d] == 0) continue;
    a.days.push_back({dayCount[d], f.first + std::int32_t(d), dayPP[d], false});
    a.dayTotal += dayPP[d];
    // The strict comparison keeps the earliest day when several days share the maximum.
    if (dayPP[d] > a.currentMax) {
      a.currentMax = dayPP[d];
      a.currentMaxDay = f.first + std::int32_t(d);
    }
  }
  std::vector<TTendenciaItem> nat, tra, ang;
  // The lists cover every token loaded, not only those that passed; sortedItems drops the ones
  // whose total stayed zero.
  for (std::uint16_t t : data.natalTokens()) nat.push_back({data.tokens().text(t), natPP[t]});
  for (std::uint16_t t : data.transitTokens()) tra.push_back({data.tokens().text(t), traPP[t]});
  for (int angle = 0; angle <= 360; ++angle)
    if (anglePP[std::size_t(angle)] != 0)
      ang.push_back({std::to_string(angle), anglePP[std::size_t(angle)]});
  a.natal = sortedItems(std::move(nat), a.natalTotal);
  a.transit = sortedItems(std::move(tra), a.transitTotal);
  a.angles = sortedItems(std::move(ang), a.angleTotal);
  // overall only ever rises; it returns to zero only when the caller replaces it.
  if (a.currentMax > overall.value) {
    overall.value = a.currentMax;
    overall.day = a.currentMaxDay;
  }
  // peakValue is a percentage of the range's maximum: with 80 and a maximum of 250, the threshold
  // is 200. Only when viewMedia is set are days at or above it (and above zero) flagged and copied
  // to peaks.
  a.threshold = peakValue / 100.0 * a.currentMax;
  if (viewMedia)
    for (TTendenciaFecha& d : a.days)
      if (d.pp >= a.threshold && d.pp > 0) {
        d.peak = true;
        a.peaks.push_back(d);
      }
  return a;
}

std::vector<TDayTotal> pairSeries(const TFenwaryData& data, const TFenwaryFilter& raw,
                                  std::uint16_t nat, std::uint16_t tra) {
  // The pair fixes the natal and transit items, so only those selections are dropped; the window,
  // angles and onlyItems still apply.
  TFenwaryFilter f = normalised(raw);
  f.natal.clear();
  f.transit.clear();
  std::vector<TDayTotal> series;
  for (std::uint32_t i : data.pair(nat, tra)) {
    const TTendencia& c = data.contacts()[i];
    if (!passes(c, f, data.tokens())) continue;
    // A pair's indices run in day order, so summing into the last entry yields one total per day,
    // in ascending days.
    if (!series.empty() && series.back().day == c.day)
      series.back().total += c.pp;
    else
      series.push_back({c.day, c.pp});
  }
  return series;
}

std::string pairAspectText(const TFenwaryData& data, std::uint16_t nat, std::uint16_t tra,
                           std::int32_t day) {
  for (std::uint32_t i : data.pair(nat, tra)) {
    const TTendencia& c = data.contacts()[i];
    if (c.day == day) return rangeAspectText(c.transitAngle, c.posT);
    // Once the pair's list has passed the requested day, no later entry can match.
    if (c.day > day) break;
  }
  return "-";
}

// Tags 2..5 are quarters (tag 3 gives April to June), 6 and 7 are the half-years, and 8..19 are
// single months (tag 8 gives January); any other tag, such as 1, keeps the whole year. daysInMonth
// handles February in leap years.
void periodWindow(int year, int tag, std::int32_t& first, std::int32_t& last) {
  int m1 = 1, m2 = 12;
  if (tag >= 2 && tag <= 5) {
    m1 = (tag - 2) * 3 + 1;
    m2 = m1 + 2;
  } else if (tag == 6) {
    m2 = 6;
  } else if (tag == 7) {
    m1 = 7;
  } else if (tag >= 8 && tag <= 19) {
    m1 = m2 = tag - 7;
  }
  first = dayOf(year, m1, 1);
  last = dayOf(year, m2, daysInMonth(year, m2));
}

// The day is not zero-padded: "2024 feb 9".
std::string longDay(std::int32_t day) {
  const TYmd t = ymd(day);
  return std::to_string(t.y) + " " + std::string(kShortMonths[std::size_t(t.m - 1)]) + " " +
         std::to_string(t.d);
}

std::string dashedDay(std::int32_t day) {
  const TYmd t = ymd(day);
  return std::to_string(t.y) + "-" + std::string(kShortMonths[std::size_t(t.m - 1)]) + "-" +
         std::to_string(t.d);
}

std::vector<TTendenciaFecha> listedDays(const TFenwaryAggregates& a, TDayOrder order,
                                        bool onlyPeaks) {
  std::vector<TTendenciaFecha> rows;
  for (const TTendenciaFecha& d : a.days)
    if (!onlyPeaks || d.peak) rows.push_back(d);
  // a.days is already in date order, so kFecha needs no sort, and the stable sorts keep date order
  // among ties.
  if (order == TDayOrder::kContactos)
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const TTendenciaFecha& x, const TTendenciaFecha& y) { return x.count > y.count; });
  else if (order == TDayOrder::kPeso)
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const TTendenciaFecha& x, const TTendenciaFecha& y) { return x.pp > y.pp; });
  return rows;
}

std::vector<std::string> dayListLines(const TFenwaryAggregates& a, TDayOrder order, bool onlyPeaks,
                                      double* sum) {
  const std::vector<TTendenciaFecha> rows = listedDays(a, order, onlyPeaks);
  std::vector<std::string> lines;
  double total = 0;
  char buf[160];
  // Numbering starts at 1 in listed order; peak days are wrapped in "**". The sum covers only the
  // listed rows.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TTendenciaFecha& d = rows[i];
    std::snprintf(buf, sizeof buf, "%d.%s%s (c:%d) (pp:%.2f)%s", int(i + 1), d.peak ? "** " : "",
                  longDay(d.day).c_str(), d.count, d.pp, d.peak ? " **" : "");
    lines.emplace_back(buf);
    total += d.pp;
  }
  if (sum) *sum = total;
  return lines;
}

TFenwaryLabels fenwaryLabels(const TFenwaryData& data, const TFenwaryFilter& filter,
                             const TFenwaryAggregates& a, const TOverallMax& overall,
                             char decimalMark) {
  // "%.2f" follows the process's locale; the mark is set here, whichever that is.
  const auto number = [decimalMark](double v) {
    std::string t = fixed2(v);
    for (char& c : t)
      if (c == '.' || c == ',') c = decimalMark;
    return t;
  };
  TFenwaryLabels l;
  if (data.empty()) {
    l.data = l.visible = "-";
  } else {
    l.data = dashedDay(data.firstDay()) + " y " + dashedDay(data.lastDay());
    l.visible = dashedDay(filter.first) + " y " + dashedDay(filter.last);
  }
  l.sum = number(a.dayTotal);
  // The range maximum relative to the overall one: 50 against 200 gives 25.00. "\r" separates the
  // label's lines.
  const double percent = overall.value > 0 ? a.currentMax / overall.value * 100.0 : 0.0;
  l.peaks = std::to_string(a.peaks.size()) +
            "  fechas pico en el rango\rMáx.PP: " + number(a.currentMax) + ", " + number(percent) +
            "%\r" + (a.currentMax > 0 ? longDay(a.currentMaxDay) : std::string("-"));
  l.overall = "Máx.PP:" + number(overall.value) + ", " +
              (overall.value > 0 ? longDay(overall.day) : std::string("-"));
  return l;
}

std::vector<TDayContact> dayContacts(const TFenwaryData& data, const TFenwaryFilter& raw,
                                     std::int32_t day, std::string_view band, bool byStrength,
                                     double* ppSum) {
  TFenwaryFilter f = normalised(raw);
  // Narrowing the window to the single day lets passes() reject nothing on date, since the loop
  // below stays on that day anyway.
  f.first = f.last = day;
  std::vector<std::uint32_t> rows;
  const auto& cs = data.contacts();
  const auto begin = std::lower_bound(
      cs.begin(), cs.end(), day, [](const TTendencia& c, std::int32_t d) { return c.day < d; });
  // "T" and any unknown band let every strength through; "0-40" excludes zero strength, while
  // ">50" and the higher bands include their lower bound.
  auto inBand = [band](float s) {
    if (band == "0-40") return s > 0 && s <= 40;
    if (band == "40-80") return s > 40 && s <= 80;
    if (band == ">50") return s >= 50;
    if (band == ">80") return s >= 80;
    if (band == ">90") return s >= 90;
    return true;
  };
  for (auto it = begin; it != cs.end() && it->day == day; ++it)
    if (passes(*it, f, data.tokens()) && inBand(it->strength))
      rows.push_back(std::uint32_t(it - cs.begin()));
  // Descending order; the stable sort keeps file order among equal values. The rows hold indices
  // into contacts(), which the results keep as their index.
  std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t x, std::uint32_t y) {
    return byStrength ? cs[x].strength > cs[y].strength : cs[x].pp > cs[y].pp;
  });
  std::vector<TDayContact> out;
  double sum = 0;
  char buf[256];
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TTendencia& c = cs[rows[i]];
    std::snprintf(buf, sizeof buf, "%d. %s: %s (T) %d° %s (N). %.2f%% (pp:%.2f)", int(i + 1),
                  longDay(c.day).c_str(), data.tokens().text(c.tra).c_str(), c.transitAngle,
                  data.tokens().text(c.nat).c_str(), double(c.strength), double(c.pp));
    out.push_back({rows[i], buf});
    sum += c.pp;
  }
  if (ppSum) *ppSum = sum;
  return out;
}

std::string loadSummary(const std::vector<std::string>& files, std::int64_t ms) {
  std::string s = files.size() == 1 ? "Archivo cargado:\r\r" : "Archivos cargados:\r\r";
  for (const std::string& f : files) s += f + "\r";
  return s + elapsedText("\r", ms);
}

bool isCuspToken(const std::string& t) {
  return t.size() >= 2 && t[0] == 'C' && t[1] >= '0' && t[1] <= '9';
}

// These two wrappers make the file-local filter helpers available outside it.
TFenwaryFilter normalisedFilter(TFenwaryFilter filter) { return normalised(std::move(filter)); }

bool contactPasses(const TTendencia& contact, const TFenwaryFilter& filter,
                   const TTokenTable& tokens) {
  return passes(contact, filter, tokens);
}

}  // namespace morvelt
