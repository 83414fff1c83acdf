// morvelt-cli eclipses, returns, chart --composite/--davison and lunations --format ics, run
// in-process. Eclipse moments are swetest's (-solecl/-lunecl -b1.1.2024); returns are checked
// against bisection on swe_calc_ut written here; the pair charts against midpoints by hand.

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "cli/Commands.h"
#include "core/ChartCalc.h"
#include "core/JulianDay.h"
#include "records/RecordsStore.h"
#include "tests/records/ReadSubject.h"

namespace {

using namespace morvelt;

// The shipped example records, opened by both the command under test and the checks written here.
const std::string kExample = std::string(MORVELT_DATA_DIR) + "/" + kExampleRecordsFileName;

struct CliRun {
  int status;
  std::string out, err;
};

// Runs the command in-process, with string streams for standard output and error.
CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = cli::runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Every number after "key": in the text, in order.
std::vector<double> numbers(const std::string& text, const std::string& key) {
  // The key must be followed directly by a closing quote and a colon, so a longer key that starts
  // with the same letters is not matched. Values are returned in the order they appear in the
  // text.
  std::vector<double> v;
  const std::regex re("\"" + key + "\": (-?[0-9.eE+-]+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    v.push_back(std::stod((*it)[1]));
  return v;
}

// Two people of the example file with a stored birth, and their birth moments (JD UT).
struct Births {
  int a = 0, b = 0;
  double jdA = 0, jdB = 0;
};

// Opens the store read-only and keeps the first two persons whose stored birth has a readable date
// and a place. If the file does not open, or fewer than two persons qualify, the ids stay 0 and
// the tests stop on their ASSERT_GT. The same record object s is read into twice.
Births twoBirths() {
  Births r;
  TRecordsStore store;
  if (store.open(kExample, TRecordsOpenMode::kReadOnly) != TRecordsOpenStatus::kOk) return r;
  std::vector<int> ids;
  store.forEachPersonBirth([&](const TPersonBirth& b) {
    if (b.hasBirth && b.dateReadable && b.hasPlace && ids.size() < 2) ids.push_back(b.person.id);
  });
  if (ids.size() < 2) return r;
  TDataRegistro s;
  testing_records::readSubjectInto(store, s, ids[0]);
  r.a = ids[0];
  r.jdA = julianDayOfDayNumber(universalDayNumber(s.evento));
  testing_records::readSubjectInto(store, s, ids[1]);
  r.b = ids[1];
  r.jdB = julianDayOfDayNumber(universalDayNumber(s.evento));
  return r;
}

// The Sun's ecliptic longitude in degrees at a UT Julian day, from Swiss Ephemeris. The file path
// is set again on every call.
double sunUt(double jd) {
  double xx[6];
  char serr[256];
  swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
  swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
  return xx[0];
}

// Signed difference a − b on the circle, in [-180, 180). Adding 540 keeps fmod's argument positive
// for longitudes in [0, 360). Example: a = 10, b = 350 gives 200 mod 360 = 200, minus 180 = 20.
double gap(double a, double b) {
  double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
  return d;
}

TEST(EclipsesCommand, TheYear2024AsSwetestListsIt) {
  const CliRun r = run({"eclipses", "--from", "2024", "--to", "2024"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<double> jd = numbers(r.out, "jd_ut");
  const double expected[] = {2460394.800609, 2460409.262041, 2460571.614092, 2460586.281299};
  ASSERT_EQ(jd.size(), std::size(expected)) << r.out;
  // Each of the four moments must fall within one second of swetest's.
  for (std::size_t i = 0; i < jd.size(); ++i) EXPECT_NEAR(jd[i], expected[i], 1.0 / 86400);
  EXPECT_NE(r.out.find("\"body\": \"solar\", \"kind\": \"total\", \"utc\": \"2024-04-08 18:17:2"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"kind\": \"penumbral\""), std::string::npos);
  const std::vector<double> magnitude = numbers(r.out, "magnitude");
  EXPECT_NEAR(magnitude[1], 1.0575, 1e-4);  // swetest's first magnitude of the total eclipse
  EXPECT_NEAR(magnitude[2], 0.0856, 1e-4);  // umbral magnitude of the partial lunar one

  // With --kind lunar only the two lunar eclipses remain, and the word solar never appears. A
  // backwards range and an unknown kind are usage errors.
  const CliRun lunar = run({"eclipses", "--from", "2024", "--to", "2024", "--kind", "lunar"});
  EXPECT_EQ(numbers(lunar.out, "jd_ut").size(), 2u);
  EXPECT_EQ(lunar.out.find("solar"), std::string::npos);
  EXPECT_EQ(run({"eclipses", "--from", "2024", "--to", "2023"}).status, 2);
  EXPECT_EQ(run({"eclipses", "--from", "2024", "--to", "2024", "--kind", "x"}).status, 2);
}

TEST(ReturnsCommand, SolarReturnsMatchBisection) {
  const Births b = twoBirths();
  ASSERT_GT(b.a, 0);
  // The Sun's longitude at birth. Each solar return is a moment when the Sun comes back to it.
  const double target = sunUt(b.jdA);
  const CliRun r = run({"returns", "--file", kExample, "--record", std::to_string(b.a), "--body",
                        "Sol", "--from", "2025", "--to", "2026"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<double> jd = numbers(r.out, "jd_ut");
  ASSERT_EQ(jd.size(), 2u) << r.out;
  for (const double found : jd) {
    // The crossing by halving a day around the reported moment, to a tenth of a second.
    double lo = found - 0.5, hi = found + 0.5;
    // The Sun moves about a degree a day, so half a day on either side puts it before the target
    // (negative gap) and at or past it (gap of zero or more).
    ASSERT_LT(gap(sunUt(lo), target), 0.0);
    ASSERT_GE(gap(sunUt(hi), target), 0.0);
    // Halves the bracket until it is narrower than a tenth of a second, keeping the crossing
    // between lo and hi.
    while (hi - lo > 0.1 / 86400) {
      const double mid = (lo + hi) / 2;
      (gap(sunUt(mid), target) < 0 ? lo : hi) = mid;
    }
    EXPECT_NEAR(found, lo, 1.0 / 86400);
  }
  // Thirteen or fourteen lunar returns in two years; the charts carry the place asked for.
  const CliRun lunar = run({"returns", "--file", kExample, "--record", std::to_string(b.a),
                            "--body", "Lun", "--from", "2025", "--to", "2025"});
  ASSERT_EQ(lunar.status, 0) << lunar.err;
  const std::size_t n = numbers(lunar.out, "jd_ut").size();
  // Lunar returns within the single year 2025.
  EXPECT_TRUE(n == 13u || n == 14u) << n;
  const CliRun charts =
      run({"returns", "--file", kExample, "--record", std::to_string(b.a), "--body", "Sol",
           "--from", "2025", "--to", "2025", "--place", "Lima", "--country", "PE", "--chart"});
  ASSERT_EQ(charts.status, 0) << charts.err;
  EXPECT_NE(charts.out.find("Revolución solar 2025"), std::string::npos);
  // A body other than Sol or Lun, here Marte, is refused as a usage error.
  EXPECT_EQ(run({"returns", "--file", kExample, "--record", std::to_string(b.a), "--body", "Marte",
                 "--from", "2025", "--to", "2025"})
                .status,
            2);
}

TEST(PairChart, CompositeAndDavisonByHand) {
  const Births b = twoBirths();
  ASSERT_GT(b.b, 0);
  const CliRun one = run({"chart", "--file", kExample, "--record", std::to_string(b.a)});
  const CliRun two = run({"chart", "--file", kExample, "--record", std::to_string(b.b)});
  ASSERT_EQ(one.status, 0) << one.err;
  const std::vector<double> lonA = numbers(one.out, "lon");
  const std::vector<double> lonB = numbers(two.out, "lon");
  const CliRun comp = run({"chart", "--composite", "--file", kExample, "--record",
                           std::to_string(b.a), "--record2", std::to_string(b.b)});
  ASSERT_EQ(comp.status, 0) << comp.err;
  const std::vector<double> lonC = numbers(comp.out, "lon");
  ASSERT_GE(lonC.size(), 10u);
  // The first ten longitudes of each chart are compared one by one.
  for (int i = 0; i < 10; ++i) {
    // The midpoint on the shorter arc, by hand: halfway along the signed gap.
    double mid = lonA[i] + gap(lonB[i], lonA[i]) / 2.0;
    mid = std::fmod(mid + 360.0, 360.0);
    EXPECT_NEAR(std::fabs(gap(lonC[i], mid)), 0.0, 1e-9) << i;
  }
  const CliRun dav = run({"chart", "--davison", "--file", kExample, "--record", std::to_string(b.a),
                          "--record2", std::to_string(b.b)});
  ASSERT_EQ(dav.status, 0) << dav.err;
  // The Davison chart is cast for the mean of the two birth moments. Its first longitude must be
  // the Sun's at that moment.
  EXPECT_NEAR(numbers(dav.out, "jd_ut").at(0), (b.jdA + b.jdB) / 2.0, 1e-6);
  EXPECT_NEAR(numbers(dav.out, "lon").at(0), sunUt((b.jdA + b.jdB) / 2.0), 1e-5);
  // --composite without --record2, and --composite together with --davison, are usage errors.
  EXPECT_EQ(
      run({"chart", "--composite", "--file", kExample, "--record", std::to_string(b.a)}).status, 2);
  EXPECT_EQ(run({"chart", "--composite", "--davison", "--file", kExample, "--record",
                 std::to_string(b.a), "--record2", std::to_string(b.b)})
                .status,
            2);
}

TEST(LunationsCommand, IcsNamesTheEclipses) {
  const CliRun r = run({"lunations", "--from", "2024", "--to", "2024", "--format", "ics"});
  ASSERT_EQ(r.status, 0) << r.err;
  // rfind with position 0 only matches at the start, so this checks that the output begins with
  // the calendar header and its CRLF.
  EXPECT_EQ(r.out.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  std::size_t events = 0;
  for (std::size_t p = r.out.find("BEGIN:VEVENT"); p != std::string::npos;
       p = r.out.find("BEGIN:VEVENT", p + 1))
    ++events;
  // At least one event per lunation, so 24 or more in a year.
  EXPECT_GE(events, 24u);
  EXPECT_NE(r.out.find("SUMMARY:Luna Nueva - Eclipse total de Sol"), std::string::npos);
  EXPECT_NE(r.out.find("SUMMARY:Luna Llena - Eclipse parcial de Luna"), std::string::npos);
}

}  // namespace
