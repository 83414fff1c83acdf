/*
 * Reads compiled zone files and answers two questions: what a zone's clock showed at an instant,
 * and what a wall-clock time means there. parse checks the TZif header, moves on to the 64-bit
 * block when the version has one, and reads the transitions, their type indexes and the types,
 * then the POSIX footer text. at binary-searches the transitions and hands instants past the last
 * one to footerAt. resolveLocal tests every offset seen in a wide window around a local time.
 * TTimeZoneDb loads each id once and caches the result, failures included.
 */
#include "records/TimeZones.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "core/DayNumber.h"

namespace morvelt {
namespace {

constexpr std::int64_t kDay = 86400;
// Wider than any jump of a clock: the candidates of a local time are looked for this far away.
constexpr std::int64_t kLocalWindow = 50 * 3600;
constexpr const char* kLocalMeanTime = "LMT";

// Big-endian reads of 4 and 8 bytes. The caller must already know the bytes exist, as parse does
// by checking blockSize before reading.
std::uint32_t be32(const std::string& b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) |
         (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

std::int64_t be64(const std::string& b, std::size_t at) {
  return static_cast<std::int64_t>((std::uint64_t(be32(b, at)) << 32) | be32(b, at + 4));
}

struct THeader {
  char version = 0;
  std::uint32_t isut = 0, isstd = 0, leap = 0, time = 0, type = 0, chars = 0;
};

std::optional<THeader> readHeader(const std::string& b, std::size_t at) {
  if (b.size() < at + 44 || b.compare(at, 4, "TZif") != 0) return std::nullopt;
  THeader h;
  h.version = b[at + 4];
  h.isut = be32(b, at + 20);
  h.isstd = be32(b, at + 24);
  h.leap = be32(b, at + 28);
  h.time = be32(b, at + 32);
  h.type = be32(b, at + 36);
  h.chars = be32(b, at + 40);
  if (h.type == 0 || h.type > 256 || h.time > 100000 || h.chars > 10000) return std::nullopt;
  return h;
}

std::size_t blockSize(const THeader& h, std::size_t timeSize) {
  // One data block holds: per transition a time plus a one-byte type index, six bytes per type,
  // the abbreviation characters, per leap record a time plus 4 bytes, and one byte per
  // standard/wall and UT/local flag.
  return h.time * timeSize + h.time + h.type * 6 + h.chars + h.leap * (timeSize + 4) + h.isstd +
         h.isut;
}

// Sunday is 0. Day 0, 1970-01-01, gives 11 % 7 = 4, a Thursday. The +11 lifts the remainder of
// negative days (-6..0) above zero.
int weekdayOfDays(std::int64_t days) { return static_cast<int>(((days % 7) + 11) % 7); }

// Day (since 1970) of weekday `weekday` in week `week` (5 = last) of a month.
std::int64_t nthWeekday(int year, int month, int week, int weekday) {
  const std::int64_t first = daysFromCivil(year, month, 1);
  // Takes the first such weekday of the month and adds whole weeks. Week 5 usually lands past the
  // month's end and is pulled back one week at a time, which makes it the last such weekday.
  std::int64_t day = first + (weekday - weekdayOfDays(first) + 7) % 7 + (week - 1) * 7;
  const std::int64_t end = first + daysInMonth(year, month);
  while (day >= end) day -= 7;
  return day;
}

// POSIX TZ pieces: a name ("CET" or "<+0330>") and an offset "[+-]h[:mm[:ss]]".
bool readName(const std::string& s, std::size_t& i, std::string& name) {
  if (i < s.size() && s[i] == '<') {
    const auto close = s.find('>', i);
    if (close == std::string::npos) return false;
    // Quoted names such as <+0330> may hold digits and signs. Unquoted names are letters only and
    // need at least three of them.
    name = s.substr(i + 1, close - i - 1);
    i = close + 1;
    return true;
  }
  const std::size_t start = i;
  while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
  name = s.substr(start, i - start);
  return name.size() >= 3;
}

bool readSeconds(const std::string& s, std::size_t& i, int& seconds) {
  int sign = 1;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++] == '-' ? -1 : 1;
  int parts[3] = {0, 0, 0};
  for (int p = 0; p < 3; ++p) {
    if (p > 0) {
      if (i >= s.size() || s[i] != ':') break;
      ++i;
    }
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    int v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
      v = v * 10 + (s[i++] - '0');
    parts[p] = v;
  }
  // Returns the sign as read: "5:30" gives 19800 and "-1" gives -3600. POSIX counts west of
  // Greenwich, so the caller negates the value.
  seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
  return true;
}

bool readRule(const std::string& s, std::size_t& i, int& month, int& week, int& weekday,
              int& seconds) {
  if (i >= s.size() || s[i] != 'M') return false;
  ++i;
  char dot1 = 0, dot2 = 0;
  int used = 0;
  if (std::sscanf(s.c_str() + i, "%d%c%d%c%d%n", &month, &dot1, &week, &dot2, &weekday, &used) <
          5 ||
      dot1 != '.' || dot2 != '.' || month < 1 || month > 12 || week < 1 || week > 5 ||
      weekday < 0 || weekday > 6)
    return false;
  i += static_cast<std::size_t>(used);
  // Without a "/time" part, the change happens at 02:00 local time.
  seconds = 7200;
  if (i < s.size() && s[i] == '/') {
    ++i;
    return readSeconds(s, i, seconds);
  }
  return true;
}

}  // namespace

std::int64_t civilSeconds(int year, int month, int day, int hour, int minute, int second) {
  return daysFromCivil(year, month, day) * kDay + hour * 3600 + minute * 60 + second;
}

TZoneFooter parseZoneFooter(const std::string& text) {
  TZoneFooter f;
  std::size_t i = 0;
  int stdWest = 0;
  if (!readName(text, i, f.standard.abbreviation) || !readSeconds(text, i, stdWest)) return f;
  // "CET-1" reads -3600 west, which becomes a standard offset of +3600 east.
  f.standard.utOffset = -stdWest;
  if (i == text.size()) {
    f.valid = true;
    return f;
  }
  TZoneType summer;
  summer.isDst = true;
  if (!readName(text, i, summer.abbreviation)) return f;
  // Summer time defaults to one hour ahead of standard time when no offset follows its name.
  summer.utOffset = f.standard.utOffset + 3600;
  if (i < text.size() && text[i] != ',') {
    int west = 0;
    if (!readSeconds(text, i, west)) return f;
    summer.utOffset = -west;
  }
  if (i >= text.size() || text[i++] != ',') return f;
  if (!readRule(text, i, f.startMonth, f.startWeek, f.startWeekday, f.startSeconds)) return f;
  if (i >= text.size() || text[i++] != ',') return f;
  if (!readRule(text, i, f.endMonth, f.endWeek, f.endWeekday, f.endSeconds)) return f;
  f.summer = summer;
  // The footer is valid only if the whole text was consumed. Every earlier return leaves valid
  // false and summer empty.
  f.valid = i == text.size();
  return f;
}

std::optional<TZoneRules> TZoneRules::parse(const std::string& bytes) {
  auto h = readHeader(bytes, 0);
  if (!h) return std::nullopt;
  std::size_t at = 44;
  std::size_t timeSize = 4;
  if (h->version >= '2') {
    // The version 1 block is only for old readers; the 64-bit block after it is complete.
    at += blockSize(*h, 4);
    h = readHeader(bytes, at);
    if (!h) return std::nullopt;
    at += 44;
    timeSize = 8;
  }
  // The transitions, indexes and types below are read inside this checked block; the footer is
  // searched for with its own bounds checks.
  if (bytes.size() < at + blockSize(*h, timeSize)) return std::nullopt;
  TZoneRules r;
  for (std::uint32_t k = 0; k < h->time; ++k)
    r.transitions_.push_back(timeSize == 8 ? be64(bytes, at + k * 8)
                                           : static_cast<std::int32_t>(be32(bytes, at + k * 4)));
  at += h->time * timeSize;
  for (std::uint32_t k = 0; k < h->time; ++k) {
    const auto idx = static_cast<std::uint8_t>(bytes[at + k]);
    // Every transition must name an existing type, so dstPartAt and at can index types_ without
    // further checks.
    if (idx >= h->type) return std::nullopt;
    r.typeIndex_.push_back(idx);
  }
  at += h->time;
  const std::size_t charsAt = at + h->type * 6;
  for (std::uint32_t k = 0; k < h->type; ++k) {
    TZoneType t;
    t.utOffset = static_cast<std::int32_t>(be32(bytes, at + k * 6));
    t.isDst = bytes[at + k * 6 + 4] != 0;
    const auto nameAt = static_cast<std::uint8_t>(bytes[at + k * 6 + 5]);
    if (nameAt < h->chars) t.abbreviation = std::string(bytes.c_str() + charsAt + nameAt);
    r.types_.push_back(t);
  }
  // Skips the abbreviation characters, leap records and flag bytes, landing on the newline that
  // opens the footer.
  at += blockSize(*h, timeSize) - h->time * (timeSize + 1);
  if (timeSize == 8 && at < bytes.size() && bytes[at] == '\n') {
    const auto end = bytes.find('\n', at + 1);
    if (end != std::string::npos) r.footer_ = parseZoneFooter(bytes.substr(at + 1, end - at - 1));
  }
  return r;
}

std::int32_t TZoneRules::dstPartAt(std::size_t transition) const {
  const TZoneType& t = types_[typeIndex_[transition]];
  if (!t.isDst) return 0;
  // The database stores only the total offset: the summer part is measured against the nearest
  // standard time of the zone, looking back first (war time runs on from the standard before).
  for (std::size_t j = transition; j-- > 0;)
    if (!types_[typeIndex_[j]].isDst) return t.utOffset - types_[typeIndex_[j]].utOffset;
  for (std::size_t j = transition + 1; j < typeIndex_.size(); ++j)
    if (!types_[typeIndex_[j]].isDst) return t.utOffset - types_[typeIndex_[j]].utOffset;
  // A summer type with no standard type anywhere in the list counts as one hour of summer time.
  return 3600;
}

TZoneState TZoneRules::stateOf(const TZoneType& type, std::int32_t dstPart) const {
  TZoneState s;
  s.utOffset = type.utOffset;
  s.dstPart = dstPart;
  s.abbreviation = type.abbreviation;
  s.lmt = type.abbreviation == kLocalMeanTime;
  return s;
}

TZoneState TZoneRules::footerAt(std::int64_t unixSeconds) const {
  const TZoneType& std0 = footer_.standard;
  if (!footer_.summer) return stateOf(std0, 0);
  const TZoneType& dst = *footer_.summer;
  int year = 0, month = 0, day = 0;
  // Floor division of local standard seconds into days, so a negative local time just before
  // midnight still falls on the previous day and year.
  civilFromDays((unixSeconds + std0.utOffset) / kDay - ((unixSeconds + std0.utOffset) % kDay < 0),
                year, month, day);
  // The start is stated in standard local time and the end in summer local time; subtracting the
  // matching offset puts both in UT. For M3.5.0 with CET-1, summer starts on the last Sunday of
  // March at 02:00 local, which is 01:00 UT.
  const std::int64_t start =
      nthWeekday(year, footer_.startMonth, footer_.startWeek, footer_.startWeekday) * kDay +
      footer_.startSeconds - std0.utOffset;
  const std::int64_t end =
      nthWeekday(year, footer_.endMonth, footer_.endWeek, footer_.endWeekday) * kDay +
      footer_.endSeconds - dst.utOffset;
  // When the start comes later in the year than the end, as in southern zones, summer is
  // everything outside end..start.
  const bool summer = start < end ? (unixSeconds >= start && unixSeconds < end)
                                  : !(unixSeconds >= end && unixSeconds < start);
  return summer ? stateOf(dst, dst.utOffset - std0.utOffset) : stateOf(std0, 0);
}

TZoneState TZoneRules::at(std::int64_t unixSeconds) const {
  if (transitions_.empty()) return footer_.valid ? footerAt(unixSeconds) : stateOf(types_[0], 0);
  if (unixSeconds < transitions_.front()) {
    // Before the first change the zone keeps its first standard type (RFC 8536: type 0).
    return stateOf(types_[0], 0);
  }
  if (unixSeconds >= transitions_.back() && footer_.valid) return footerAt(unixSeconds);
  const auto it = std::upper_bound(transitions_.begin(), transitions_.end(), unixSeconds);
  // upper_bound finds the first change after the instant, so k is the last change at or before it.
  // The early return for instants before the first change keeps k at 0 or above.
  const auto k = static_cast<std::size_t>(std::distance(transitions_.begin(), it) - 1);
  return stateOf(types_[typeIndex_[k]], dstPartAt(k));
}

std::int32_t placeMeanOffset(std::int32_t zoneMeanOffset, double lonEast) {
  // Four minutes of time to the degree.
  const auto own = static_cast<std::int64_t>(std::llround(lonEast * 240.0));
  // Moves the longitude's own offset by whole days toward the zone's mean offset, so the result
  // lies within half a day of it. At lon -175, own is -42000; for a zone mean offset of +44000 the
  // gap rounds to one day, giving +44400, that is +12h 20m.
  const auto days = static_cast<std::int64_t>(
      std::llround(static_cast<double>(zoneMeanOffset - own) / static_cast<double>(kDay)));
  return static_cast<std::int32_t>(own + days * kDay);
}

TZoneRules::TLocalResolution TZoneRules::resolveLocal(std::int64_t local,
                                                      std::optional<double> lonEast) const {
  const auto offsetOf = [&](std::int64_t unix) {
    const TZoneState s = at(unix);
    // Local mean time is replaced by the place's mean time only when a longitude is given.
    return s.lmt && lonEast ? placeMeanOffset(s.utOffset, *lonEast) : s.utOffset;
  };
  // Every offset the clock may have had around this time; an offset o is a reading of the local
  // time when the instant local - o really had offset o. The window is wider than a day: a zone
  // that changed sides of the date line skipped or repeated a whole day.
  std::set<std::int32_t> offsets{offsetOf(local - kLocalWindow), offsetOf(local + kLocalWindow)};
  auto from = std::lower_bound(transitions_.begin(), transitions_.end(), local - kLocalWindow);
  for (auto it = from; it != transitions_.end() && *it <= local + kLocalWindow; ++it)
    offsets.insert(offsetOf(*it));
  std::vector<std::int64_t> instants;
  for (const std::int32_t o : offsets)
    if (offsetOf(local - o) == o) instants.push_back(local - o);
  std::sort(instants.begin(), instants.end());
  TLocalResolution r;
  if (instants.empty()) {
    r.kind = TLocalKind::kSkipped;
    // Read with the larger offset the instant falls before the jump, with the smaller after it.
    r.first = at(local - *offsets.rbegin());
    r.second = at(local - *offsets.begin());
    r.firstUnix = local - r.first.utOffset;
    r.secondUnix = local - r.second.utOffset;
    return r;
  }
  r.firstUnix = instants.front();
  r.first = at(r.firstUnix);
  r.secondUnix = instants.back();
  r.second = at(r.secondUnix);
  r.kind = instants.size() > 1 ? TLocalKind::kRepeated : TLocalKind::kUnique;
  return r;
}

TTimeZoneDb::TTimeZoneDb(std::string dir) : dir_(std::move(dir)) {}

bool TTimeZoneDb::isSafeZoneId(const std::string& id) {
  if (id.empty() || id.size() > 64 || id.front() == '/' || id.find("..") != std::string::npos)
    return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '+' ||
           c == '/';
  });
}

const TZoneRules* TTimeZoneDb::zone(const std::string& id) {
  if (!isSafeZoneId(id)) return nullptr;
  const auto found = cache_.find(id);
  if (found != cache_.end()) return found->second.get();
  std::unique_ptr<TZoneRules> rules;
  std::ifstream in(dir_ + "/" + id, std::ios::binary);
  if (in) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (auto parsed = TZoneRules::parse(bytes.str()))
      rules = std::make_unique<TZoneRules>(std::move(*parsed));
  }
  const TZoneRules* result = rules.get();
  // A failed load is cached as null, so a missing or malformed file is not read again. The
  // returned pointer lasts as long as this object, because map nodes do not move.
  cache_.emplace(id, std::move(rules));
  return result;
}

}  // namespace morvelt
