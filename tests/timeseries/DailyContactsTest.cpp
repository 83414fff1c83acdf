// The transit contact search over real charts: day counts, file bytes, reading back, threads.

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "common/RecordedMessages.h"
#include "core/AspectKinds.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/Latin1.h"
#include "timeseries/ContactFileReader.h"
#include "timeseries/DailyContacts.h"

namespace morvelt {
namespace {

// Each test starts from one natal chart computed here and a ten-day request that selects every
// natal item, cusp, transit item and aspect kind; tests then narrow or widen the request before
// calling run.
class DailyContacts : public ::testing::Test {
 protected:
  void SetUp() override {
    natal_.evento.dateEvento = encodeDayNumber({1985, 7, 14, 14, 0, 0, 0});
    natal_.evento.tz = -3;
    natal_.lugar.lat = -34.6;
    natal_.lugar.lon = 58.38;
    natal_.lugar.tz = -3;
    // ASSERT_TRUE stops the test when the chart cannot be computed, and the request below points
    // at this chart, so computing it has to come first.
    ASSERT_TRUE(calc_.compute(natal_, 0));
    // Each aspect kind gets orb 3 and weight 2 before set_ is handed to the request, so the
    // aspects computed by hand from set_ in FileReadsBackFieldByField use the same orbs as the
    // run.
    for (TSetupAspecto& a : set_) {
      a.orb = 3;
      a.peso = 2;
    }
    request_.natal = &natal_.astro();
    request_.event = natal_.evento;
    request_.place = natal_.lugar;
    request_.crossSet = set_;
    request_.firstDay = std::int64_t(encodeDate(2024, 1, 1));
    // lastDay is inclusive: firstDay + 9 spans ten days, which is the count SelectionsAndEmptyDays
    // expects once empty days are listed.
    request_.lastDay = request_.firstDay + 9;
    request_.selection.natalItems.fill(true);
    request_.selection.natalCusps.fill(true);
    request_.selection.transitItems.fill(true);
    request_.selection.kinds.fill(true);
  }

  // Every chunk the sink receives is appended to one string. The stop flag stays false, so the run
  // covers the whole span, and the result is handed back only when a pointer is given.
  std::string run(TDailyContactsResult* result = nullptr) {
    std::string bytes;
    const std::atomic<bool> stop{false};
    TDailyContactsResult r = runDailyContacts(
        request_, [&](std::string_view s) { bytes += s; }, {}, stop);
    if (result) *result = r;
    return bytes;
  }

  TEphemeris ephemeris_;
  TRecordedMessages messages_;
  // Members are built in declaration order, so ephemeris_ and messages_ already exist when calc_
  // is constructed with them.
  TChartCalc calc_{ephemeris_, messages_};
  TDataRegistro natal_;
  TAspectSet set_ = makeAspectSet();
  TDailyContactsRequest request_;
};

TEST_F(DailyContacts, OneDaySpanComputesOneDay) {
  request_.lastDay = request_.firstDay;
  TDailyContactsResult r;
  const std::string bytes = run(&r);
  EXPECT_EQ(r.daysDone, 1);
  EXPECT_FALSE(r.stopped);
  ASSERT_EQ(r.days.size(), 1u);
  EXPECT_EQ(r.days[0].day, request_.firstDay);
  EXPECT_GT(r.lines, 0);
  // The file is written in Latin-1 with CRLF line ends, so the text up to the first CRLF is
  // converted to UTF-8 before it is compared with the header constant.
  EXPECT_EQ(latin1ToUtf8(bytes.substr(0, bytes.find("\r\n"))), kContactosHeader);
}

// Every line read back matches, field by field, the aspect computed directly for that day.
TEST_F(DailyContacts, FileReadsBackFieldByField) {
  request_.lastDay = request_.firstDay + 1;
  request_.decimalMark = ',';
  TDailyContactsResult r;
  const std::string bytes = run(&r);
  TTokenTable tokens;
  std::vector<TTendencia> read;
  std::size_t pos = bytes.find("\r\n") + 2;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    TTendencia& t = read.emplace_back();
    ASSERT_TRUE(parseContactLine(std::string_view(bytes).substr(pos, end - pos), t, tokens))
        << bytes.substr(pos, end - pos);
    pos = end + 2;
  }
  ASSERT_EQ(std::int64_t(read.size()), r.lines);

  // The first day again, by hand.
  TDataAstro transit;
  TEvento event = natal_.evento;
  // The transit chart is taken at the first day's number plus half a day, and that day's lines
  // must agree with it within the tolerances below.
  event.dateEvento = double(request_.firstDay) + 0.5;
  ASSERT_TRUE(calc_.compute(event, natal_.lugar, transit, 0));
  TAspectList cross;
  computeAspects(cross, kNatalDin, natal_.astro(), set_, transit, {});
  std::size_t i = 0;
  // The first day's lines are matched to this aspect list by position through i, so the file must
  // keep the list's order.
  for (const TDataAspecto& a : cross) {
    // Pairs of type kItemCuspOther have no line in the file; counting them would shift every later
    // match.
    if (a.pairType == kItemCuspOther) continue;
    ASSERT_LT(i, read.size());
    const TTendencia& t = read[i++];
    const bool cusp = a.pairType == kItemCusp;
    // In a cusp pair, first holds the transit item and second the cusp index, which is shifted by
    // kCuspPointBase into the natal point numbering; any other pair holds the natal item first.
    const int natalPoint = cusp ? kCuspPointBase + a.second : a.first;
    const int transitItem = cusp ? a.first : a.second;
    EXPECT_EQ(t.day, request_.firstDay);
    EXPECT_EQ(tokens.text(t.nat), pointToken(natalPoint));
    EXPECT_EQ(tokens.text(t.tra), pointToken(transitItem));
    // 0.006 covers the two-decimal rounding of the written values, whose error is at most 0.005.
    EXPECT_NEAR(t.strength, a.strength, 0.006);
    EXPECT_NEAR(t.pp, a.pp, 0.006);
    EXPECT_EQ(t.transitAngle, int(infoAspecto(a.kind).angle));
    EXPECT_NEAR(t.val, a.separation, 1e-4);
    EXPECT_NEAR(t.posT, transit.planetas[std::size_t(transitItem)].lon, 1e-4);
    EXPECT_EQ(t.band, strengthBandNumber(strengthBand(a.strength)));
    // No natal inventory was given: every pair carries a pseudo label counted from 200.
    EXPECT_GT(t.aspectNumber, 200);
    EXPECT_EQ(t.aspectAngle, 1);
  }
  EXPECT_GT(i, 10u);
}

// Universal time of a local clock time in a zone, by the C library over the system's zoneinfo.
double systemUniversalJd(const char* zone, int year, int month, int day, int hour) {
  const char* old = std::getenv("TZ");
  // The old value is copied before setenv, which may invalidate the pointer getenv returned.
  const std::string saved = old ? old : "";
  setenv("TZ", zone, 1);
  tzset();
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  // TZ is restored, or removed when it was unset, and tzset runs again, so later time conversions
  // in the process use the original zone.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  // time_t seconds divided by 86400 give days since the epoch, and the constant moves them onto
  // the Julian day scale that swe_calc_ut takes.
  return 2440587.5 + double(t) / 86400.0;
}

// Across the night the clocks go forward in London (31 March 2024), the noon chart moves from
// 12:00 UT to 11:00 UT: each day at its own clock, not at the birth's offset all year.
TEST_F(DailyContacts, EachDayIsAtTheLocalHourOfThatDaysClock) {
  TTimeZoneDb zones;
  const TZoneRules* london = zones.zone("Europe/London");
  ASSERT_NE(london, nullptr);
  request_.zone = std::make_shared<const TZoneRules>(*london);
  request_.zoneLonEast = -0.51;
  // An offset of +1 is wrong for 30 March in London, which is still on winter time, so a run that
  // used the birth's offset for every day would put that day's Moon an hour off.
  request_.event.tz = 1.0;  // a birth in summer time
  request_.place.lat = 52.83;
  request_.place.lon = 0.51;
  request_.hour = 12;
  request_.firstDay = std::int64_t(encodeDate(2024, 3, 30));
  request_.lastDay = std::int64_t(encodeDate(2024, 4, 1));
  // Orb 10 for each kind lets the Moon form contacts on all three days, which the count of three
  // days at the end needs.
  for (TSetupAspecto& a : request_.crossSet) a.orb = 10;
  const std::string bytes = run();
  TTokenTable tokens;
  std::map<std::int32_t, int> moonLines;
  for (std::size_t pos = bytes.find("\r\n") + 2; pos < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", pos);
    TTendencia t;
    ASSERT_TRUE(parseContactLine(std::string_view(bytes).substr(pos, end - pos), t, tokens));
    pos = end + 2;
    // Only Moon lines are checked: the Moon moves about half a degree an hour, so an hour's error
    // shows far beyond the 1e-3 tolerance.
    if (tokens.text(t.tra) != pointToken(kLuna)) continue;
    int y = 0, m = 0, d = 0;
    // t.day counts days from 1899-12-30, so adding that date's daysFromCivil gives the count that
    // civilFromDays turns back into a calendar date.
    civilFromDays(t.day + daysFromCivil(1899, 12, 30), y, m, d);
    double xx[6] = {};
    char error[256] = {};
    // The reference longitude comes from the C library's own zone data and swe_calc_ut, not from
    // TZoneRules, so the two paths must agree on local noon.
    ASSERT_GE(swe_calc_ut(systemUniversalJd("Europe/London", y, m, d, 12), SE_MOON, 0, xx, error),
              0);
    EXPECT_NEAR(t.posT, xx[0], 1e-3) << y << "-" << m << "-" << d;
    ++moonLines[t.day];
  }
  EXPECT_EQ(moonLines.size(), 3u);
}

TEST_F(DailyContacts, TwoWorkersWriteTheSameBytesAsOne) {
  request_.threads = 1;
  const std::string one = run();
  request_.threads = 2;
  const std::string two = run();
  // The bytes must not depend on the number of workers, and the size check keeps two empty outputs
  // from passing.
  EXPECT_EQ(one, two);
  EXPECT_GT(one.size(), 1000u);
}

// Pseudo labels are numbered in the order of their first line in the file, whatever order the
// workers finish their days in: a new pair takes the next number, a known pair keeps its own.
TEST_F(DailyContacts, PseudoLabelsCountInFileOrderWithTwoWorkers) {
  // 401 days let slow transit items reach new natal points late in the span, after earlier days
  // have been written, which the final count past 260 checks.
  request_.lastDay = request_.firstDay + 400;
  request_.threads = 2;
  const std::string bytes = run();
  std::map<std::string, int> numberOfPair;
  int next = 201;
  std::size_t lines = 0;
  for (std::size_t pos = bytes.find("\r\n") + 2; pos < bytes.size();
       pos = bytes.find("\r\n", pos) + 2) {
    // Tokens 1..4 are the day; the fifth is the label "NNN:Sol(1°)Mar".
    std::size_t at = pos;
    for (int token = 0; token < 4; ++token) at = bytes.find(' ', at) + 1;
    const std::string label = bytes.substr(at, bytes.find(' ', at) - at);
    const std::size_t colon = label.find(':');
    ASSERT_NE(colon, std::string::npos) << label;
    const int number = std::stoi(label.substr(0, colon));
    const std::string pair = label.substr(colon + 1);
    // emplace inserts only a pair not seen before. A new pair must carry exactly the next number
    // from 201, and any pair must carry the number stored at its first line; pairs A, B, A read
    // 201, 202, 201.
    const auto [it, isNew] = numberOfPair.emplace(pair, number);
    if (isNew) {
      ASSERT_EQ(number, next) << label;
      ++next;
    }
    ASSERT_EQ(it->second, number) << label;
    ++lines;
  }
  EXPECT_GT(lines, 10000u);
  // Slow items meet new natal points well into the span, after the first days are written.
  EXPECT_GT(next, 260);
}

TEST_F(DailyContacts, SelectionsAndEmptyDays) {
  request_.selection = {};
  request_.selection.natalItems[kSol] = true;
  request_.selection.transitItems[kSaturno] = true;
  request_.selection.kinds[0] = true;
  request_.listEmptyDays = false;
  TDailyContactsResult r;
  const std::string bytes = run(&r);
  // With one natal item, one transit item and one kind, days without contacts are possible, but
  // any listed day must come with lines.
  EXPECT_TRUE(r.days.empty() || r.lines > 0);
  for (std::size_t p = bytes.find("\r\n") + 2; p < bytes.size(); p = bytes.find("\r\n", p) + 2)
    EXPECT_NE(bytes.substr(p, bytes.find("\r\n", p) - p).find(" Sol Sat "), std::string::npos);
  request_.listEmptyDays = true;
  run(&r);
  // With empty days listed, r.days holds all ten days of the span whether or not they have
  // contacts.
  EXPECT_EQ(r.days.size(), 10u);
}

TEST_F(DailyContacts, OnlyNatalAspectsKeepsInventoryPairsWithoutTheMoon) {
  request_.selection.onlyNatalAspects = true;
  // The inventory has two entries, so with onlyNatalAspects a line may carry only the number 1 or
  // 2, never a pseudo label from 201.
  request_.inventory = {{kSol, 90, kMarte}, {kVenus, 0, kLuna}};
  TDailyContactsResult r;
  const std::string bytes = run(&r);
  TTokenTable tokens;
  for (std::size_t p = bytes.find("\r\n") + 2; p < bytes.size(); p = bytes.find("\r\n", p) + 2) {
    TTendencia t;
    ASSERT_TRUE(parseContactLine(bytes.substr(p, bytes.find("\r\n", p) - p), t, tokens));
    EXPECT_LE(t.aspectNumber, 2);
    // No line has the Moon as its transit item, even though the second inventory entry names it.
    EXPECT_NE(tokens.text(t.tra), "Lun");
  }
}

TEST_F(DailyContacts, TendenciaSumsPerMonthAndStopEndsEarly) {
  // kTendencia writes sums per month, so r.lines counts months, not contacts.
  request_.kind = TContactFileKind::kTendencia;
  request_.lastDay = request_.firstDay + 40;  // January and ten days of February
  request_.selection = {};
  request_.selection.natalItems[kSol] = true;
  request_.selection.transitItems.fill(true);
  request_.selection.kinds.fill(true);
  TDailyContactsResult r;
  const std::string bytes = run(&r);
  EXPECT_EQ(latin1ToUtf8(bytes.substr(0, bytes.find("\r\n"))), kTendenciaHeader);
  ASSERT_FALSE(r.months.empty());
  EXPECT_EQ(std::int64_t(r.months.size()), r.lines);
  int contacts = 0;
  for (const TViewPonderado& d : r.days) contacts += d.count;
  int summed = 0;
  for (const TTendAsp& m : r.months) summed += m.count;
  // The month counts add up to the day counts, so no contact is lost or counted twice at the
  // change of month.
  EXPECT_EQ(summed, contacts);
  EXPECT_NE(bytes.find("2024 2024-02 "), std::string::npos);

  std::string partial;
  // The stop flag is set before the run starts; the run still writes the same header and ends its
  // output with CRLF.
  const std::atomic<bool> stop{true};
  const TDailyContactsResult stopped = runDailyContacts(
      request_, [&](std::string_view s) { partial += s; }, {}, stop);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(partial.substr(0, partial.find("\r\n")), bytes.substr(0, bytes.find("\r\n")));
  EXPECT_TRUE(partial.size() >= 2 && partial.substr(partial.size() - 2) == "\r\n");
}

}  // namespace
}  // namespace morvelt
