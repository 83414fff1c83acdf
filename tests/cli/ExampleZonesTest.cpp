// Every birth of the example file is kept on the clock `morvelt-cli zone` gives for its place and
// local date and time: what a user types in the record window or on the command line reads the
// same instant. The place is given by its coordinates (the zone of the atlas place there); where
// its name leads the command to that same place, by its name too.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "core/DayNumber.h"
#include "records/ExampleFiles.h"
#include "records/PlaceZone.h"
#include "records/RecordsStore.h"
#include "tests/records/ReadSubject.h"

namespace morvelt {
namespace {

std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

double number(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? NAN : std::stod(json.substr(at + key.size() + 4));
}

// The command's place is the records place (the atlas place it came from).
bool sameSpot(const std::string& json, const TLugarGeo& place) {
  const double lat = number(json, "latitude"), lon = number(json, "longitude");
  return std::fabs(lat - place.lat) < 1e-4 && std::fabs(lon + place.lon) < 1e-4;
}

TEST(ExampleZones, EveryBirthAgreesWithTheZoneCommand) {
  TRecordsStore store;
  ASSERT_EQ(store.open(exampleRecordsPath(MORVELT_DATA_DIR), TRecordsOpenMode::kReadOnly),
            TRecordsOpenStatus::kOk);
  const auto people = *store.loadPersonList(false);
  ASSERT_EQ(people.size(), 56u);
  int byNameChecked = 0;
  for (const auto& p : people) {
    TDataRegistro s;
    ASSERT_TRUE(testing_records::readSubjectInto(store, s, p.id));
    ASSERT_EQ(s.evento.isGMT, 0) << p.displayName;
    // The clock time to the nearest second.
    const TCivilDateTime c = decodeDayNumber(addDays(s.evento.dateEvento, 0.5 / 86400.0));
    const std::string date =
        std::to_string(c.year) + "-" + twoDigits(c.month) + "-" + twoDigits(c.day);
    const std::string time =
        twoDigits(c.hour) + ":" + twoDigits(c.minute) + ":" + twoDigits(c.second);
    char lat[32], lon[32];
    std::snprintf(lat, sizeof lat, "%.6f", s.lugar.lat);
    std::snprintf(lon, sizeof lon, "%.6f", -s.lugar.lon);
    const std::vector<std::vector<std::string>> asked = {
        {"zone", "--lat", lat, "--lon", lon, "--date", date, "--time", time},
        {"zone", "--place", s.lugar.nombre, "--country", s.lugar.pais, "--date", date, "--time",
         time}};
    for (const auto& args : asked) {
      std::ostringstream out, err;
      const int status = cli::runCli(args, out, err);
      const bool byName = args[1] == "--place";
      // A village the atlas lacks, or a name the atlas gives to a bigger town of the country.
      if (byName && (status != cli::kExitOk || !sameSpot(out.str(), s.lugar))) continue;
      ASSERT_EQ(status, cli::kExitOk) << p.displayName << ": " << err.str();
      const std::string json = out.str();
      const double zoneOffset = number(json, "offset_hours");
      EXPECT_NEAR(eventOffsetHours(s.evento, s.lugar) * 3600.0, zoneOffset * 3600.0, 1.0)
          << p.displayName << " " << date << " " << time << " at " << s.lugar.nombre << ": "
          << json;
      byNameChecked += byName ? 1 : 0;
    }
  }
  // Most examples are read by name as well.
  EXPECT_GE(byNameChecked, 45);
}

}  // namespace
}  // namespace morvelt
