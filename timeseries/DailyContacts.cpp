#include "timeseries/DailyContacts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/RecordedMessages.h"
#include "core/AspectKinds.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "core/Latin1.h"
#include "timeseries/TextBuffer.h"

namespace morvelt {
namespace {

// Days a worker may run ahead of the writer, per worker: enough to keep both busy, few enough
// that the buffers stay small.
constexpr std::int64_t kAheadPerWorker = 8;
constexpr auto kProgressInterval = std::chrono::milliseconds(250);

struct TRawContact {
  int natalPoint;
  int transitItem;
  int kind;
  int angle;
  double pp;
};

// A line whose pseudo label was not issued yet when its day was computed: the label goes at
// `at` in the day's text once the writer, in day order, has issued it.
struct TPendingLabel {
  std::uint32_t at;
  int natalPoint;
  int transitItem;
};

// Everything one day gives: its contacts and, when writing contact lines, the lines themselves,
// whole except for the pseudo labels still pending.
struct TDayOut {
  std::int64_t day = 0;
  std::vector<TRawContact> contacts;
  TTextBuffer text;
  std::vector<TPendingLabel> pending;
  double pp = 0;
  bool failed = false;
  std::string error;
};

int angleOf(int kind) { return int(std::trunc(infoAspecto(kind).angle)); }

// One worker's calculator: its own ephemeris (the library keeps its state per thread) and
// charts, built on the thread that uses them.
class TDayCalc {
 public:
  TDayCalc(const TDailyContactsRequest& r, const TNatalAspectLabels& labels, bool format)
      : r_(r),
        labels_(labels),
        format_(format && r.kind == TContactFileKind::kContactos),
        tails_(r.decimalMark),
        ephemeris_(r.ephemerisPath),
        calc_(ephemeris_, messages_) {
    if (r_.ephemerisPath.empty()) ephemeris_.setDataPath(std::string(kDefaultEphePath));
    aspects_.reserve(256);
    if (!format_) return;
    std::string text;
    for (int point = 0; point < kContactPointCount; ++point) {
      text.clear();
      appendContactPosition(text, natalLon(point), r_.decimalMark);
      natalPositions_[std::size_t(point)].assign(text);
    }
    labelBlocks_.resize(std::size_t(kContactPointCount * kItemCount));
  }

  void compute(std::int64_t day, TDayOut& out) {
    out.day = day;
    out.contacts.clear();
    out.text.clear();
    out.pending.clear();
    out.pp = 0;
    out.failed = false;
    int y = 0, m = 0, d = 0;
    civilFromDays(day + daysFromCivil(1899, 12, 30), y, m, d);
    TCivilDateTime c;
    c.year = y;
    c.month = m;
    c.day = d;
    c.hour = r_.hour;
    if (format_) {
      std::string prefix;
      appendDayPrefix(prefix, y, m, d);
      prefix_.assign(prefix);
    }
    TEvento event = r_.event;
    event.dateEvento = encodeDayNumber(c);
    if (r_.zone) event.tz = localOffsetHours(*r_.zone, r_.zoneLonEast, y, m, d, r_.hour);
    messages_.shown.clear();
    if (!calc_.compute(event, r_.place, transit_, r_.houseSystem) && !messages_.shown.empty()) {
      out.failed = true;
      out.error = messages_.shown.front().text;
    }
    computeAspects(aspects_, kNatalDin, *r_.natal, r_.crossSet, transit_, r_.options);
    transitWritten_.fill(false);
    for (const TDataAspecto& a : aspects_) keep(a, out);
  }

 private:
  void keep(const TDataAspecto& a, TDayOut& out) {
    int natal = 0, transit = 0;
    if (a.pairType == kItemItem) {
      natal = a.first;
      transit = a.second;
    } else if (a.pairType == kItemCusp) {
      transit = a.first;
      natal = kCuspPointBase + a.second;
    } else {
      return;
    }
    if (!selected(natal, transit, a.kind)) return;
    const TContactRow row = rowOf(a, natal, transit);
    out.pp += a.pp;
    if (format_) appendLine(out, row.values);
    out.contacts.push_back({natal, transit, a.kind, row.values.angle, a.pp});
  }

  // The whole line of a contact: day tokens, label, values. The lines are built here, on the
  // worker, so the writer only hands each day's text on.
  void appendLine(TDayOut& out, const TContactValues& v) {
    const TShortText& natalPosition = natalPositions_[std::size_t(v.natalPoint)];
    const TShortText& transitPosition = transitPositionOf(v.transitItem);
    const TShortText* label = knownLabel(v.natalPoint, v.transitItem);
    const std::size_t room = prefix_.room() + (label ? label->room() : 0) + 1 +
                             tails_.room(natalPosition, transitPosition);
    char* const start = out.text.room(room);
    char* p = start;
    p = prefix_.write(p);
    if (label)
      p = label->write(p);
    else
      out.pending.push_back(
          {std::uint32_t(out.text.size() + std::size_t(p - start)), v.natalPoint, v.transitItem});
    *p++ = ' ';
    out.text.setEnd(tails_.write(p, v, natalPosition, transitPosition));
  }

  // The label of a pair once it is settled, kept as a block by this worker.
  const TShortText* knownLabel(int natalPoint, int transitItem) {
    TLabelBlock& block = labelBlocks_[std::size_t(natalPoint * kItemCount + transitItem)];
    if (!block.known) {
      const std::string* label = labels_.known(natalPoint, transitItem);
      if (!label) return nullptr;
      block.text.assign(*label);
      block.known = true;
    }
    return &block.text;
  }

  struct TContactRow {
    TContactValues values;
  };

  TContactRow rowOf(const TDataAspecto& a, int natal, int transit) const {
    TContactRow row;
    TContactValues& v = row.values;
    v.natalPoint = natal;
    v.transitItem = transit;
    v.strength = a.strength;
    v.pp = a.pp;
    v.angle = angleOf(a.kind);
    v.separation = a.separation;
    v.orb = a.deviation;
    v.natalLon = natalLon(natal);
    v.transitLon = transit_.planetas[std::size_t(transit)].lon;
    return row;
  }

  double natalLon(int point) const {
    return isCuspPoint(point) ? r_.natal->casas[std::size_t(point - kCuspPointBase)].lon
                              : r_.natal->planetas[std::size_t(point)].lon;
  }

  // A transit item's position, written the first time the day needs it.
  const TShortText& transitPositionOf(int item) {
    TShortText& block = transitPositions_[std::size_t(item)];
    if (!transitWritten_[std::size_t(item)]) {
      positionText_.clear();
      appendContactPosition(positionText_, transit_.planetas[std::size_t(item)].lon,
                            r_.decimalMark);
      block.assign(positionText_);
      transitWritten_[std::size_t(item)] = true;
    }
    return block;
  }

  bool selected(int natal, int transit, int kind) const {
    const TContactSelection& s = r_.selection;
    if (s.onlyNatalAspects)
      return !neverNatalAspectTransit(transit) && labels_.hasReal(natal, transit);
    const bool natalOn = isCuspPoint(natal) ? s.natalCusps[std::size_t(natal - kCuspPointBase)]
                                            : s.natalItems[std::size_t(natal)];
    return natalOn && s.transitItems[std::size_t(transit)] && s.kinds[std::size_t(kind)];
  }

  const TDailyContactsRequest& r_;
  const TNatalAspectLabels& labels_;
  bool format_;
  TContactTailWriter tails_;
  TRecordedMessages messages_;
  TEphemeris ephemeris_;
  TChartCalc calc_;
  TDataAstro transit_;
  TAspectList aspects_;
  // Position texts: the natal ones never change during a run, the transit ones once a day.
  std::array<TShortText, kContactPointCount> natalPositions_;
  std::array<TShortText, kItemCount> transitPositions_;
  std::array<bool, kItemCount> transitWritten_{};
  std::string positionText_;
  TShortText prefix_;  // tokens 1..4 of the day's lines
  struct TLabelBlock {
    TShortText text;
    bool known = false;
  };
  std::vector<TLabelBlock> labelBlocks_;  // by natal point * kItemCount + transit item
};

// Sums of one month per contact kind, in order of first appearance; written at the end.
class TMonthSums {
 public:
  void add(int year, int month, const TRawContact& c, std::vector<TTendAsp>& out) {
    if (year != year_ || month != month_) {
      year_ = year;
      month_ = month;
      std::fill(index_.begin(), index_.end(), -1);
    }
    int& slot = index_[std::size_t((c.natalPoint * kItemCount + c.transitItem) * kAspectKindCount +
                                   c.kind)];
    if (slot < 0) {
      slot = int(out.size());
      out.push_back({year, month, c.natalPoint, c.transitItem, c.kind, c.angle, 0, 0.0});
    }
    ++out[std::size_t(slot)].count;
    out[std::size_t(slot)].pp += c.pp;
  }

 private:
  int year_ = 0;
  int month_ = 0;
  std::vector<int> index_ =
      std::vector<int>(std::size_t(kContactPointCount * kItemCount * kAspectKindCount), -1);
};

// One run: its workers, the ring of days they share and the result.
class TRun {
 public:
  TRun(const TDailyContactsRequest& r, bool format, const std::atomic<bool>& stop)
      : r_(r), format_(format), stop_(stop), labels_(r.inventory, r.pseudoBase) {
    total_ = std::max<std::int64_t>(0, r.lastDay - r.firstDay + 1);
    workers_ = r.threads > 0 ? r.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    workers_ = int(std::min<std::int64_t>(workers_, std::max<std::int64_t>(1, total_)));
    ahead_ = kAheadPerWorker * workers_;
    ring_.resize(std::size_t(ahead_));
    ready_.assign(std::size_t(ahead_), false);
  }

  TDailyContactsResult run(const TContactSink& sink, const TContactProgress& progress) {
    sink_ = &sink;
    progress_ = &progress;
    if (format_ && sink) writeHeader(sink);
    lastReport_ = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < workers_; ++i) threads.emplace_back([this] { work(); });
    for (std::thread& t : threads) t.join();
    result_.stopped = result_.daysDone < total_;
    if (format_ && sink && r_.kind == TContactFileKind::kTendencia) writeMonths(sink);
    return std::move(result_);
  }

 private:
  void writeHeader(const TContactSink& sink) {
    if (r_.kind == TContactFileKind::kSoloCalcular) return;
    const std::string_view header =
        r_.kind == TContactFileKind::kTendencia ? kTendenciaHeader : kContactosHeader;
    sink(utf8ToLatin1(header) + "\r\n");
  }

  std::size_t slotOf(std::int64_t day) const { return std::size_t(day % ahead_); }

  // Workers take the days in order and compute them into a ring of slots. There is no separate
  // writer: the worker that finds the next day to write ready, and nobody writing, writes it and
  // every ready day after it, so that two workers keep two cores busy with nothing else to share
  // them with. A set stop flag hands out no more days; the days handed out are still written.
  void work() {
    TDayCalc calc(r_, labels_, format_);
    std::unique_lock lock(mutex_);
    for (;;) {
      space_.wait(lock, [&] { return stop_ || next_ >= total_ || next_ < written_ + ahead_; });
      if (stop_ || next_ >= total_) break;
      const std::int64_t day = next_++;
      lock.unlock();
      calc.compute(r_.firstDay + day, ring_[slotOf(day)]);
      lock.lock();
      ready_[slotOf(day)] = true;
      if (!writing_) writeReadyDays(lock);
    }
  }

  // Called and returning with the lock held; writes without it.
  void writeReadyDays(std::unique_lock<std::mutex>& lock) {
    writing_ = true;
    while (written_ < total_ && ready_[slotOf(written_)]) {
      const std::int64_t day = written_;
      lock.unlock();
      write(day);
      lock.lock();
      ready_[slotOf(day)] = false;
      written_ = day + 1;
      space_.notify_all();
    }
    writing_ = false;
  }

  void write(std::int64_t day) {
    const std::string_view bytes = take(ring_[slotOf(day)], pendingText_);
    if (*sink_ && !bytes.empty()) (*sink_)(bytes);
    result_.daysDone = day + 1;
    const auto now = std::chrono::steady_clock::now();
    if (*progress_ && (now - lastReport_ >= kProgressInterval || day + 1 == total_)) {
      lastReport_ = now;
      (*progress_)(day + 1, total_, r_.firstDay + day);
    }
  }

  // Takes a day in order; returns the bytes it writes (in the day's own buffer or in `text`).
  std::string_view take(const TDayOut& day, std::string& text) {
    if (day.failed && result_.calcError.empty()) result_.calcError = day.error;
    if (!day.contacts.empty() || r_.listEmptyDays)
      result_.days.push_back({day.day, int(day.contacts.size()), day.pp});
    if (day.contacts.empty()) return {};
    if (r_.kind == TContactFileKind::kTendencia) {
      int y = 0, m = 0, d = 0;
      civilFromDays(day.day + daysFromCivil(1899, 12, 30), y, m, d);
      for (const TRawContact& c : day.contacts) months_.add(y, m, c, result_.months);
      return {};
    }
    if (!format_ || r_.kind != TContactFileKind::kContactos) return {};
    result_.lines += std::int64_t(day.contacts.size());
    const std::string_view dayText = day.text.view();
    if (day.pending.empty()) return dayText;
    // Pseudo labels are numbered in the order of their first line in the file, so only the
    // writer, which sees the days in order, may issue them.
    text.clear();
    std::size_t begin = 0;
    for (const TPendingLabel& p : day.pending) {
      text.append(dayText.substr(begin, p.at - begin));
      text += labels_.label(p.natalPoint, p.transitItem);
      begin = p.at;
    }
    text.append(dayText.substr(begin));
    return text;
  }

  void writeMonths(const TContactSink& sink) {
    std::string text;
    static const std::string kNone = "-";
    for (const TTendAsp& a : result_.months) {
      const std::string& real = labels_.real(a.natalPoint, a.transitItem);
      appendTendenciaLine(text, a.year, a.month, real.empty() ? kNone : real, a.natalPoint,
                          a.transitItem, a.angle, a.pp, r_.decimalMark);
    }
    result_.lines = std::int64_t(result_.months.size());
    sink(text);
  }

  const TDailyContactsRequest& r_;
  bool format_;
  const std::atomic<bool>& stop_;
  TNatalAspectLabels labels_;
  std::int64_t total_ = 0;
  int workers_ = 1;
  std::int64_t ahead_ = 1;
  std::vector<TDayOut> ring_;
  std::vector<bool> ready_;
  std::mutex mutex_;
  std::condition_variable space_;
  std::int64_t next_ = 0;     // the next day to hand out
  std::int64_t written_ = 0;  // days written
  bool writing_ = false;      // a worker is writing days
  // Used by the worker that writes, one at a time.
  const TContactSink* sink_ = nullptr;
  const TContactProgress* progress_ = nullptr;
  std::chrono::steady_clock::time_point lastReport_;
  std::string pendingText_;
  TMonthSums months_;
  TDailyContactsResult result_;
};

}  // namespace

double localOffsetHours(const TZoneRules& zone, double lonEast, int year, int month, int day,
                        int hour) {
  const auto r = zone.resolveLocal(civilSeconds(year, month, day, hour, 0, 0));
  // For a skipped hour `first` is the clock before the jump; for a repeated one, the first time.
  const TZoneState& state = r.first;
  return state.lmt ? lonEast / 15.0 : state.utOffset / 3600.0;
}

TPlaceClock::TPlaceClock(const std::string& atlasPath)
    : atlas_(std::make_unique<TAtlas>()), db_(std::make_unique<TTimeZoneDb>()) {
  // Without the atlas, places still carry the zone their description names.
  atlas_->open(atlasPath);
  zones_ = std::make_unique<TPlaceZones>(*atlas_, *db_);
}

TPlaceClock::~TPlaceClock() = default;

std::shared_ptr<const TZoneRules> TPlaceClock::zoneOf(const TLugarGeo& place) {
  const std::string id = zones_->zoneIdOf(place);
  if (id.empty()) return nullptr;
  const TZoneRules* rules = db_->zone(id);
  if (!rules) return nullptr;
  return std::make_shared<const TZoneRules>(*rules);
}

bool neverNatalAspectTransit(int item) {
  return item == kLuna || item == kParteFortuna || item == kParteEspiritu;
}

TDailyContactsResult runDailyContacts(const TDailyContactsRequest& request,
                                      const TContactSink& sink, const TContactProgress& progress,
                                      const std::atomic<bool>& stop) {
  TRun run(request, true, stop);
  return run.run(sink, progress);
}

TDailyContactsResult computeDailyContactsOnly(const TDailyContactsRequest& request) {
  const std::atomic<bool> never{false};
  TRun run(request, false, never);
  return run.run({}, {});
}

}  // namespace morvelt
