// The shipped atlas against the system's own zone list: the place nearest the coordinates that
// zone1970.tab gives for each zone (its main city) carries that zone, or one whose clocks showed
// the same offsets since 1970. The offsets are read here from the compiled zone files by a reader
// of this test's own, not by the program's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "records/Atlas.h"

namespace morvelt {
namespace {

const std::string kZoneInfo = "/usr/share/zoneinfo/";
// A zone whose main place is no town of the atlas (a research station, a hamlet under 1,000
// people) has its nearest atlas place farther than this, maybe in another zone: not checked.
constexpr double kSameTownKm = 25.0;

std::int64_t bigEndian(const std::string& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  if (bytes == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  return static_cast<std::int64_t>(v);
}

// The offsets a zone file gives from 1 Jan 1970 on: (from, offset) with each change once, and the
// rule for the years after its last change (the footer).
struct TOffsets {
  std::vector<std::pair<std::int64_t, std::int64_t>> changes;
  std::string footer;
  bool operator==(const TOffsets&) const = default;
};

std::optional<TOffsets> offsetsSince1970(const std::string& zone) {
  std::ifstream in(kZoneInfo + zone, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 44 || b.compare(0, 4, "TZif") != 0 || b[4] < '2') return std::nullopt;
  auto counts = [&](std::size_t at) {
    std::vector<std::int64_t> c;
    for (int i = 0; i < 6; ++i) c.push_back(bigEndian(b, at + 20 + 4 * i, 4));
    return c;  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  };
  const auto v1 = counts(0);
  const std::size_t v1Size = v1[3] * 5 + v1[4] * 6 + v1[5] + v1[2] * 8 + v1[1] + v1[0];
  const std::size_t head = 44 + v1Size;
  const auto c = counts(head);
  const std::size_t times = head + 44;
  const std::size_t indexes = times + c[3] * 8;
  const std::size_t types = indexes + c[3];
  const std::size_t after = types + c[4] * 6 + c[5] + c[2] * 12 + c[1] + c[0];
  auto offsetOf = [&](std::int64_t type) { return bigEndian(b, types + type * 6, 4); };
  TOffsets o;
  // In force on 1 Jan 1970: the type of the last change before it, else the first type.
  std::int64_t current = offsetOf(0);
  for (std::int64_t i = 0; i < c[3]; ++i) {
    const std::int64_t when = bigEndian(b, times + i * 8, 8);
    const std::int64_t offset = offsetOf(static_cast<unsigned char>(b.at(indexes + i)));
    if (when <= 0) {
      current = offset;
      continue;
    }
    if (o.changes.empty()) o.changes.push_back({0, current});
    if (offset != o.changes.back().second) o.changes.push_back({when, offset});
  }
  if (o.changes.empty()) o.changes.push_back({0, current});
  if (after < b.size()) o.footer = b.substr(after);
  return o;
}

bool sameOffsetsSince1970(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const auto x = offsetsSince1970(a);
  const auto y = offsetsSince1970(b);
  return x && y && *x == *y;
}

// "+4030-00343" or "+404530-0034230": degrees, minutes and maybe seconds.
double tabDegrees(const std::string& text, int degreeDigits) {
  const double sign = text[0] == '-' ? -1.0 : 1.0;
  const double d = std::stod(text.substr(1, degreeDigits));
  const double m = std::stod(text.substr(1 + degreeDigits, 2));
  const double s = text.size() > static_cast<std::size_t>(3 + degreeDigits)
                       ? std::stod(text.substr(3 + degreeDigits, 2))
                       : 0.0;
  return sign * (d + m / 60.0 + s / 3600.0);
}

double distanceKm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  const double h = std::pow(std::sin((lat2 - lat1) * kRad / 2), 2) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) *
                       std::pow(std::sin((lon2 - lon1) * kRad / 2), 2);
  return 12742.0 * std::asin(std::min(1.0, std::sqrt(h)));
}

TEST(AtlasZones, TheOffsetReaderTellsZonesApart) {
  EXPECT_TRUE(sameOffsetsSince1970("Europe/Madrid", "Europe/Madrid"));
  // Ciudad Juárez left Ojinaga's clock in 2022; Ojinaga kept summer time there.
  EXPECT_FALSE(sameOffsetsSince1970("America/Ciudad_Juarez", "America/Ojinaga"));
  // Zagreb has kept Belgrade's clock since before 1970.
  EXPECT_TRUE(sameOffsetsSince1970("Europe/Zagreb", "Europe/Belgrade"));
  EXPECT_FALSE(sameOffsetsSince1970("Europe/Lisbon", "Europe/London"));
}

TEST(AtlasZones, ThePlaceAtEachZonesMainCityKeepsItsClock) {
  TAtlas atlas;
  ASSERT_TRUE(atlas.open(std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName));
  std::ifstream tab(kZoneInfo + "zone1970.tab");
  ASSERT_TRUE(tab) << "zone1970.tab";
  int zones = 0, checked = 0;
  std::string line;
  while (std::getline(tab, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string codes, coordinates, zone;
    std::getline(fields, codes, '\t');
    std::getline(fields, coordinates, '\t');
    std::getline(fields, zone, '\t');
    const auto split = coordinates.find_first_of("+-", 1);
    const double lat = tabDegrees(coordinates.substr(0, split), 2);
    const double lon = tabDegrees(coordinates.substr(split), 3);
    ++zones;
    const auto near = atlas.nearest(lat, lon);
    ASSERT_TRUE(near) << zone;
    if (distanceKm(lat, lon, near->lat, near->lon) > kSameTownKm) continue;
    ++checked;
    EXPECT_TRUE(sameOffsetsSince1970(near->zoneId, zone))
        << zone << ": the nearest place, " << near->fullName() << ", has " << near->zoneId;
  }
  // Only zones without a town of their own are left out (Antarctic stations, Eucla, Adak...).
  EXPECT_GE(checked, zones - 20) << checked << " of " << zones;
}

}  // namespace
}  // namespace morvelt
