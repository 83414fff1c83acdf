#pragma once
// The transit contact search of the batch window: day by day over a span, the aspects of the
// transiting items to the natal chart, kept by the user's selections and written as the daily
// contact file. Days are computed on worker threads, each with its own ephemeris and calculator;
// the lines reach the file in day order.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AspectSet.h"
#include "core/Aspects.h"
#include "core/DataAstro.h"
#include "core/Evento.h"
#include "core/LugarGeo.h"
#include "records/Atlas.h"
#include "records/PlaceZone.h"
#include "records/TimeZones.h"
#include "timeseries/ContactFile.h"
#include "timeseries/NatalAspectLabels.h"

namespace morvelt {

// What the search keeps: natal items and cusps, transit items and aspect kinds.
struct TContactSelection {
  std::array<bool, kItemCount> natalItems{};
  std::array<bool, kHouseCount> natalCusps{};
  std::array<bool, kItemCount> transitItems{};
  std::array<bool, kAspectKindCount> kinds{};
  // "Asp. Nat.": only the pairs with an aspect in the natal inventory, whatever else is chosen.
  bool onlyNatalAspects = false;
};

// Items a transiting position never qualifies with under "Asp. Nat.": the Moon and the parts.
bool neverNatalAspectTransit(int item);

struct TDailyContactsRequest {
  const TDataAstro* natal = nullptr;
  // Moment template of the transit charts: zone, scale flags; the date is set per day.
  TEvento event;
  TLugarGeo place;
  int houseSystem = 0;
  std::int64_t firstDay = 0;  // whole day numbers, both inclusive
  std::int64_t lastDay = 0;
  int hour = 12;  // local hour of every day's chart
  // The place's clock by date (the zone its records entry names, else the atlas's): each day's
  // chart is at that hour of that day's clock, summer time included. Null: the event's fixed
  // offset all year.
  std::shared_ptr<const TZoneRules> zone;
  double zoneLonEast = 0.0;  // the place's longitude, for local mean time before standard time
  TContactSelection selection;
  TContactFileKind kind = TContactFileKind::kContactos;
  TNatalInventory inventory;
  int pseudoBase = 200;  // "SEValIDNoAsp"
  TAspectSet crossSet = makeAspectSet();
  TAspectOptions options;
  char decimalMark = '.';
  bool listEmptyDays = true;  // "Ver nulo"
  std::string ephemerisPath;
  int threads = 0;  // 0: one per core
};

// Weighted points of one day (`TViewPonderado`).
struct TViewPonderado {
  std::int64_t day = 0;
  int count = 0;
  double pp = 0;
};

// Contacts of one kind summed over one month (`TTendAsp`).
struct TTendAsp {
  int year = 0;
  int month = 0;
  int natalPoint = 0;
  int transitItem = 0;
  int kind = 0;
  int angle = 0;
  int count = 0;
  double pp = 0;
};

struct TDailyContactsResult {
  std::vector<TViewPonderado> days;  // days with contacts, or every day with "Ver nulo"
  std::vector<TTendAsp> months;      // "Tendencia": in order of first appearance
  std::int64_t daysDone = 0;
  std::int64_t lines = 0;  // data lines written
  bool stopped = false;    // "Parar" ended the run early
  std::string calcError;   // first message of a failed chart calculation, if any
};

// Receives the file's bytes (Latin-1) in order, from the worker threads, one call at a time.
using TContactSink = std::function<void(std::string_view)>;
// Called a few times a second, like the sink: days done, days in all, last day written.
using TContactProgress = std::function<void(std::int64_t, std::int64_t, std::int64_t)>;

// Offset (hours east of Greenwich) of a zone's clock at a local hour of a civil day. An hour the
// clocks skipped is read on the clock of before the change; one they showed twice, the first time.
double localOffsetHours(const TZoneRules& zone, double lonEast, int year, int month, int day,
                        int hour);

// Where a daily run reads a place's clock: the zone its records entry names, else the zone of
// the nearest atlas place, from the system's zone files.
class TPlaceClock {
 public:
  explicit TPlaceClock(const std::string& atlasPath);
  ~TPlaceClock();
  // Null when the place has no zone (no zone code and no atlas).
  std::shared_ptr<const TZoneRules> zoneOf(const TLugarGeo& place);

 private:
  std::unique_ptr<TAtlas> atlas_;
  std::unique_ptr<TTimeZoneDb> db_;
  std::unique_ptr<TPlaceZones> zones_;
};

// Runs the search. The header of the kind goes first, then the lines of each day; "Tendencia"
// writes its monthly lines at the end. A set stop flag ends the run after the days in hand; the
// file still ends with whole lines. The natal chart must stay untouched while this runs.
TDailyContactsResult runDailyContacts(const TDailyContactsRequest& request,
                                      const TContactSink& sink, const TContactProgress& progress,
                                      const std::atomic<bool>& stop);

// The same without writing: charts and aspects of every day only (the floor a benchmark
// compares the writing against).
TDailyContactsResult computeDailyContactsOnly(const TDailyContactsRequest& request);

}  // namespace morvelt
