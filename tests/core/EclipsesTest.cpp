// Eclipses against the Swiss Ephemeris' own command-line tool: swetest -solecl and -lunecl are
// run for the decade 2001-2010 and every eclipse they list must be found with the same kind,
// greatest moment (to the second), magnitude and, for central solar eclipses, place.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/Eclipses.h"
#include "core/Ephemeris.h"

using namespace morvelt;

namespace {

constexpr double kFrom = 2451910.5;  // 2001-01-01 0h UT
constexpr double kTo = 2455562.5;    // 2011-01-01 0h UT
constexpr double kSecond = 1.0 / 86400.0;

struct Listed {
  std::string kind;  // swetest's first words: "total solar", "penumb. lunar eclipse", ...
  double jd = 0.0;
  std::vector<double> magnitudes;  // the numbers of the "a/b[/c]" field
  bool hasPlace = false;
  double lonEast = 0.0, lat = 0.0;
};

std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

std::vector<std::string> tabs(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream s(line);
  std::string part;
  while (std::getline(s, part, '\t')) f.push_back(part);
  return f;
}

// "134°27' 9"" or "-70°12'48"" (the degree sign in UTF-8).
double dms(const std::string& text) {
  const std::size_t deg = text.find("\xC2\xB0");
  const std::size_t min = text.find('\'');
  const double d = std::atof(text.substr(0, deg).c_str());
  const double m = std::atof(text.substr(deg + 2, min - deg - 2).c_str());
  const double s = std::atof(text.substr(min + 1).c_str());
  const double v = std::fabs(d) + m / 60.0 + s / 3600.0;
  return text.find('-') != std::string::npos ? -v : v;
}

std::vector<Listed> swetest(const char* option) {
  const std::string out = run(std::string("swetest ") + option +
                              " -b1.1.2001 -n40 -edir/usr/share/libswe/ephe 2>/dev/null");
  std::vector<Listed> rows;
  std::stringstream lines(out);
  std::string line;
  int after = 0;        // lines after the eclipse's first line
  bool inSpan = false;  // that eclipse is one of the decade's
  while (std::getline(lines, line)) {
    ++after;
    if (line.find("solar") != std::string::npos || line.find("lunar") != std::string::npos) {
      const auto f = tabs(line);
      Listed r;
      r.kind = f.front();
      r.jd = std::atof(f.back().c_str());
      for (const std::string& field : f) {
        if (field.find('/') == std::string::npos || field.find("saros") != std::string::npos)
          continue;
        std::stringstream m(field);
        std::string n;
        while (std::getline(m, n, '/')) r.magnitudes.push_back(std::atof(n.c_str()));
      }
      inSpan = r.jd >= kFrom && r.jd < kTo;
      if (inSpan) rows.push_back(r);
      after = 0;
      continue;
    }
    if (after == 2 && inSpan && option == std::string("-solecl")) {
      const auto f = tabs(line);
      if (f.size() >= 3 && f[1].find("\xC2\xB0") != std::string::npos) {
        rows.back().lonEast = dms(f[1]);
        rows.back().lat = dms(f[2]);
        rows.back().hasPlace = true;
      }
    }
  }
  return rows;
}

std::string expectedKind(const std::string& listed) {
  if (listed.rfind("total", 0) == 0) return "total";
  if (listed.rfind("ann-tot", 0) == 0) return "hybrid";
  if (listed.rfind("annular", 0) == 0) return "annular";
  if (listed.rfind("partial", 0) == 0) return "partial";
  if (listed.rfind("penumb", 0) == 0) return "penumbral";
  return "?";
}

class Eclipses : public ::testing::Test {
 protected:
  TEphemeris ephemeris;
};

TEST_F(Eclipses, SolarDecadeMatchesSwetest) {
  const std::vector<Listed> listed = swetest("-solecl");
  ASSERT_EQ(listed.size(), 20u) << "swetest must be installed (Debian package swetest)";
  const TEclipseSearch found = findEclipses(ephemeris, kFrom, kTo, true, false);
  ASSERT_TRUE(found.ok()) << found.error;
  ASSERT_EQ(found.eclipses.size(), listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const TEclipse& e = found.eclipses[i];
    SCOPED_TRACE(listed[i].kind + " " + std::to_string(listed[i].jd));
    EXPECT_EQ(e.body, TEclipseBody::kSolar);
    EXPECT_EQ(eclipseKindKey(e.kind), expectedKind(listed[i].kind));
    EXPECT_NEAR(e.jdUt, listed[i].jd, kSecond);
    ASSERT_GE(listed[i].magnitudes.size(), 1u);
    EXPECT_NEAR(e.magnitude, listed[i].magnitudes[0], 1e-4);
    ASSERT_TRUE(listed[i].hasPlace);
    const bool central = listed[i].kind.find("non-central") == std::string::npos &&
                         expectedKind(listed[i].kind) != "partial";
    EXPECT_EQ(e.central, central);
    // Where the eclipse is greatest, to the arc second swetest prints.
    EXPECT_NEAR(e.lonEast, listed[i].lonEast, 1.0 / 3600.0);
    EXPECT_NEAR(e.lat, listed[i].lat, 1.0 / 3600.0);
  }
}

TEST_F(Eclipses, LunarDecadeMatchesSwetest) {
  const std::vector<Listed> listed = swetest("-lunecl");
  ASSERT_EQ(listed.size(), 24u) << "swetest must be installed (Debian package swetest)";
  const TEclipseSearch found = findEclipses(ephemeris, kFrom, kTo, false, true);
  ASSERT_TRUE(found.ok()) << found.error;
  ASSERT_EQ(found.eclipses.size(), listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const TEclipse& e = found.eclipses[i];
    SCOPED_TRACE(listed[i].kind + " " + std::to_string(listed[i].jd));
    EXPECT_EQ(e.body, TEclipseBody::kLunar);
    EXPECT_EQ(eclipseKindKey(e.kind), expectedKind(listed[i].kind));
    EXPECT_NEAR(e.jdUt, listed[i].jd, kSecond);
    ASSERT_EQ(listed[i].magnitudes.size(), 2u);  // umbral / penumbral
    const double expected =
        e.kind == TEclipseKind::kPenumbral ? listed[i].magnitudes[1] : listed[i].magnitudes[0];
    EXPECT_NEAR(e.magnitude, expected, 1e-4);
    EXPECT_FALSE(e.hasPlace);
  }
}

TEST_F(Eclipses, BothBodiesComeInMomentOrder) {
  const TEclipseSearch found = findEclipses(ephemeris, kFrom, kTo, true, true);
  ASSERT_EQ(found.eclipses.size(), 44u);
  for (std::size_t i = 1; i < found.eclipses.size(); ++i)
    EXPECT_LT(found.eclipses[i - 1].jdUt, found.eclipses[i].jdUt);
}

TEST_F(Eclipses, LunationsFindTheirEclipse) {
  TEclipseCalendar calendar(ephemeris);
  // New moon of 2006-03-29 10:15 UT (total solar eclipse at 10:11); full moon of 2007-03-03
  // 23:17 UT (total lunar eclipse at 23:21); the new moon of 2007-04-17 has none.
  const auto solar = calendar.atLunation(2453823.927, true);
  ASSERT_TRUE(solar);
  EXPECT_EQ(eclipseTitle(*solar), "Eclipse total de Sol");
  const auto lunar = calendar.atLunation(2454163.470, false);
  ASSERT_TRUE(lunar);
  EXPECT_EQ(eclipseTitle(*lunar), "Eclipse total de Luna");
  EXPECT_FALSE(calendar.atLunation(2454163.470, true));  // a full moon is no solar eclipse
  EXPECT_FALSE(calendar.atLunation(2454208.0, true));
  EXPECT_TRUE(calendar.error().empty());
}

TEST_F(Eclipses, EveryEclipseOfTheDecadeMarksItsLunation) {
  // The calendar skips lunations far from the nodes; none of the 44 eclipses may be skipped.
  TEclipseCalendar calendar(ephemeris);
  const TEclipseSearch found = findEclipses(ephemeris, kFrom, kTo, true, true);
  for (const TEclipse& e : found.eclipses) {
    const auto marked = calendar.atLunation(e.jdUt + 0.1, e.body == TEclipseBody::kSolar);
    ASSERT_TRUE(marked) << e.jdUt;
    EXPECT_NEAR(marked->jdUt, e.jdUt, kSecond);
    EXPECT_EQ(marked->kind, e.kind);
  }
}

}  // namespace
