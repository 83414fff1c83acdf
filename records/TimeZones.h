#pragma once
// Historical time zones from the compiled IANA database (the TZif files of the system's
// tzdata): the offset, summer-time part and abbreviation in force at a moment, and what a
// local clock time means there (one instant, none because the clock skipped it, or two because
// the clock showed it twice). Plain C++: the command line and the store use it without Qt.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvelt {

// The system's compiled zone files.
inline constexpr const char* kSystemZoneInfoDir = "/usr/share/zoneinfo";

// One kind of local time a zone has kept (a TZif "ttinfo").
struct TZoneType {
  std::int32_t utOffset = 0;  // seconds east of Greenwich
  bool isDst = false;
  std::string abbreviation;
};

// What the clock of a zone showed at one instant.
struct TZoneState {
  std::int32_t utOffset = 0;  // seconds east of Greenwich
  std::int32_t dstPart = 0;   // seconds of utOffset that are summer (or war) time
  std::string abbreviation;
  // The zone kept local mean time then (before its first standard time).
  bool lmt = false;
};

// A zone's rule for times past its last listed change (the POSIX TZ text of the TZif footer),
// "M" (month, week, weekday) rules only; other rules keep the last listed state.
struct TZoneFooter {
  bool valid = false;
  TZoneType standard;
  std::optional<TZoneType> summer;
  int startMonth = 0, startWeek = 0, startWeekday = 0, startSeconds = 7200;
  int endMonth = 0, endWeek = 0, endWeekday = 0, endSeconds = 7200;
};

// One zone's history.
class TZoneRules {
 public:
  // Reads TZif data (version 1, 2 or 3). Nothing on malformed data.
  static std::optional<TZoneRules> parse(const std::string& bytes);

  // The state in force at an instant (seconds since 1970-01-01 00:00 UT).
  TZoneState at(std::int64_t unixSeconds) const;

  // What a wall-clock time (seconds since 1970-01-01 00:00 of the local clock) means.
  enum class TLocalKind { kUnique, kSkipped, kRepeated };
  struct TLocalResolution {
    TLocalKind kind = TLocalKind::kUnique;
    // kUnique: the one instant. kSkipped: the clock before and after the jump (the instants are
    // the local time read on each side). kRepeated: the earlier and the later instant.
    std::int64_t firstUnix = 0;
    TZoneState first;
    std::int64_t secondUnix = 0;
    TZoneState second;
  };
  // With a longitude (east positive) the zone's local mean time is read as the mean time of that
  // longitude (placeMeanOffset), so a clock time near the zone's first standard time is skipped or
  // repeated by the same clock the reading then uses.
  TLocalResolution resolveLocal(std::int64_t localSeconds,
                                std::optional<double> lonEast = std::nullopt) const;

 private:
  std::int32_t dstPartAt(std::size_t transition) const;
  TZoneState stateOf(const TZoneType& type, std::int32_t dstPart) const;
  TZoneState footerAt(std::int64_t unixSeconds) const;

  std::vector<std::int64_t> transitions_;
  std::vector<std::uint8_t> typeIndex_;
  std::vector<TZoneType> types_;
  TZoneFooter footer_;
};

// The local mean time of a longitude (east positive), in seconds east, on the side of the date line
// the zone's own local mean time kept: Tonga and Samoa reckoned their days from Asia, Alaska
// until 1867 and the Philippines until 1844 from the other side, so a longitude of -175 means
// +12h 20m there, not -11h 40m.
std::int32_t placeMeanOffset(std::int32_t zoneMeanOffset, double lonEast);

// Parses the POSIX TZ text of a TZif footer, e.g. "CET-1CEST,M3.5.0,M10.5.0/3".
TZoneFooter parseZoneFooter(const std::string& text);

// Zones read once from a folder of compiled zone files and kept.
class TTimeZoneDb {
 public:
  explicit TTimeZoneDb(std::string dir = kSystemZoneInfoDir);
  // Null for an unknown id or an unreadable file. Ids are checked before any file is opened:
  // letters, digits, '_', '-', '+' and '/' parts, never "..".
  const TZoneRules* zone(const std::string& id);
  static bool isSafeZoneId(const std::string& id);

 private:
  std::string dir_;
  std::map<std::string, std::unique_ptr<TZoneRules>> cache_;
};

// Seconds since 1970-01-01 00:00 of a civil date and time (proleptic Gregorian).
std::int64_t civilSeconds(int year, int month, int day, int hour, int minute, int second);

}  // namespace morvelt
