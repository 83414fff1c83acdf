// The ephemeris data file as the modules read it: spans of years, labels, the latest new moon,
// the search on a natal point, and files that are not ours.

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "moon/EphemerisFile.h"
#include "moon/LunationTable.h"

namespace morvelt {
namespace {

namespace fs = std::filesystem;

TEfem efem(int group, double day, double sun, double moon) {
  TEfem e;
  e.idgrupo = group;
  e.idasp = group == kGrupoNovilunio ? kIdAspConjuncion : kIdAspOposicion;
  e.fecha = day;
  e.posp1 = sun;
  e.posp2 = moon;
  return e;
}

class LunationTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("moon-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "t.zke").string();
    const std::vector<TEfem> rows{
        efem(kGrupoNovilunio, encodeDayNumber({2019, 12, 26, 5, 13, 0, 0}), 274.1, 274.1),
        efem(kGrupoPlenilunio, encodeDayNumber({2020, 1, 10, 19, 21, 0, 0}), 290.0, 110.0),
        efem(kGrupoNovilunio, encodeDayNumber({2020, 1, 24, 21, 42, 0, 0}), 0.1, 0.1),
        efem(kGrupoPlenilunio, encodeDayNumber({2020, 2, 9, 7, 33, 0, 0}), 359.8, 179.8),
        efem(kGrupoNovilunio, encodeDayNumber({2020, 12, 31, 22, 0, 0, 0}), 279.9, 279.9),
        efem(kGrupoNovilunio, encodeDayNumber({2021, 1, 13, 5, 0, 0, 0}), 293.0, 293.0),
    };
    ASSERT_TRUE(writeEphemerisFile(path_, rows));
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
};

TEST_F(LunationTableTest, SpansKeepTheLastDayOfTheLastYearAndAreNewestFirst) {
  TLunationTable t;
  ASSERT_TRUE(t.load(path_)) << t.error();
  const auto news = t.newMoons(2020, 2020);
  ASSERT_EQ(news.size(), 2u);
  EXPECT_EQ(decodeDayNumber(news[0].fecha).day, 31);  // 31 December of the last year
  EXPECT_EQ(decodeDayNumber(news[1].fecha).month, 1);
  EXPECT_EQ(t.fullMoons(2020, 2020).size(), 2u);
  EXPECT_TRUE(t.newMoons(2021, 2020).empty());
}

TEST_F(LunationTableTest, CountLabelsAndRowText) {
  EXPECT_EQ(newMoonCountText(13, 2020, 2020), "13 novilunios para 2020");
  EXPECT_EQ(newMoonCountText(1496, 1930, 2050), "1496 novilunios entre 1930 y 2050");
  TLunationTable t;
  ASSERT_TRUE(t.load(path_));
  EXPECT_EQ(efemRowText(t.newMoons(2020, 2020)[1]), " 0° 6' Ari. 2020 ene 24, 09:42 pm");
}

TEST_F(LunationTableTest, LatestNewMoonAtOrBeforeAMoment) {
  TLunationTable t;
  ASSERT_TRUE(t.load(path_));
  const auto& news = t.allNewMoons();
  const auto i = latestAtOrBefore(news, encodeDate(2020, 6, 1));
  ASSERT_TRUE(i);
  EXPECT_EQ(decodeDayNumber(news[*i].fecha).month, 1);
  EXPECT_EQ(latestAtOrBefore(news, news[0].fecha), std::optional<std::size_t>(0));
  EXPECT_FALSE(latestAtOrBefore(news, encodeDate(2000, 1, 1)));
  const auto cycle = cycleAt(t, encodeDate(2020, 2, 1));
  ASSERT_TRUE(cycle);
  EXPECT_EQ(decodeDayNumber(cycle->end.fecha).month, 12);
  ASSERT_TRUE(cycle->fullMoon);
  EXPECT_EQ(decodeDayNumber(cycle->fullMoon->fecha).month, 2);
}

TEST_F(LunationTableTest, SearchOnANatalPointDoesNotWrapAtZeroAries) {
  TLunationTable t;
  ASSERT_TRUE(t.load(path_));
  // A new moon at 0.1 is 359.7 degrees from an item at 359.8 by the plain difference.
  // (Years the file holds: outside them the lunations would be computed.)
  EXPECT_TRUE(lunationsOnPoint(t, TLunationKind::kNovilunio, 359.8, 1.0, 2019, 2021).empty());
  EXPECT_EQ(lunationsOnPoint(t, TLunationKind::kNovilunio, 0.5, 1.0, 2019, 2021).size(), 1u);
  // Full moons are matched by the Sun's longitude.
  EXPECT_EQ(lunationsOnPoint(t, TLunationKind::kPlenilunio, 359.5, 0.5, 2020, 2020).size(), 1u);
  EXPECT_TRUE(lunationsOnPoint(t, TLunationKind::kNovilunio, 0.5, 1.0, 2021, 2019).empty());
}

TEST_F(LunationTableTest, FilesThatAreNotOursAreRefusedWithAReason) {
  TLunationTable t;
  EXPECT_FALSE(t.load((dir_ / "none.zke").string()));
  EXPECT_NE(t.error().find("No existe"), std::string::npos);
  const std::string old = (dir_ / "old.zke").string();
  std::ofstream(old) << "** This file contains an SQLite 2.1 database **" << std::string(200, '\0');
  EXPECT_FALSE(t.load(old));
  EXPECT_NE(t.error().find("SQLite 2"), std::string::npos);
  EXPECT_TRUE(t.allNewMoons().empty());
}

// Rows whose moment or positions are no numbers (or absurd ones) make the file unusable: they
// are named by their idefem, never read as day 0 (and dropped from every span) or as a Sun at
// -1e308. Rows 1..6 are the fixture's; "," as the decimal mark is still a number.
TEST_F(LunationTableTest, DamagedRowsRefuseTheFileAndAreNamed) {
  struct TCase {
    const char* name;
    const char* set;  // SQL assignments for the rows below
    const char* rows;
    const char* named;  // in the error, or empty when the file is read
  };
  const TCase cases[] = {
      {"moment not a number", "fecha = 'abc'", "3", "la fila dañada con idefem 3:"},
      {"moment empty", "fecha = ''", "2", "la fila dañada con idefem 2:"},
      {"moment missing", "fecha = NULL", "2", "la fila dañada con idefem 2:"},
      {"moment past the calendar", "fecha = '1e300'", "1", "la fila dañada con idefem 1:"},
      {"Sun at -1e308", "posp1 = '-1e308'", "5", "la fila dañada con idefem 5:"},
      {"Moon not a number", "posp2 = 'nan'", "4", "la fila dañada con idefem 4:"},
      {"beyond the zodiac", "posp1 = '400'", "6", "la fila dañada con idefem 6:"},
      {"several rows", "posp2 = 'x'", "1, 3, 6", "las filas dañadas con idefem 1, 3 y 6:"},
      {"comma as decimal mark", "posp1 = '274,1'", "1", ""},
  };
  for (const TCase& c : cases) {
    SetUp();
    {
      SQLite::Database db(path_, SQLite::OPEN_READWRITE);
      db.exec(std::string("UPDATE Efemerides SET ") + c.set + " WHERE idefem IN (" + c.rows + ")");
    }
    TLunationTable t;
    const bool loaded = t.load(path_);
    EXPECT_EQ(loaded, *c.named == 0) << c.name << ": " << t.error();
    if (*c.named) {
      EXPECT_NE(t.error().find(c.named), std::string::npos) << c.name << ": " << t.error();
      EXPECT_TRUE(t.allNewMoons().empty() && t.allFullMoons().empty()) << c.name;
    } else {
      EXPECT_EQ(t.allNewMoons().size() + t.allFullMoons().size(), 6u) << c.name;
    }
    TearDown();
  }
}

TEST(ShippedEphemerisFile, CoversTheWholeSpanWithExactLunations) {
  TLunationTable t;
  ASSERT_TRUE(t.load(std::string(MORVELT_DATA_DIR) + "/" + kEphemerisFileName)) << t.error();
  const auto& news = t.allNewMoons();
  ASSERT_FALSE(news.empty());
  EXPECT_EQ(decodeDayNumber(news.back().fecha).year, 1900);
  EXPECT_EQ(decodeDayNumber(news.front().fecha).year, 2050);
  // 151 years of 12.37 lunations.
  EXPECT_NEAR(static_cast<double>(news.size()), 151 * 12.368, 2.0);
  EXPECT_EQ(t.newMoons(1930, 2050).size(), 1496u);
}

// The Moon's elongation from the Sun straight from swe_calc_ut, in (-180, 180] from a phase.
double pastPhase(double jdUt, double phase) {
  double sun[6] = {}, moon[6] = {};
  char error[256] = {};
  swe_calc_ut(jdUt, SE_SUN, 0, sun, error);
  swe_calc_ut(jdUt, SE_MOON, 0, moon, error);
  double d = std::fmod(moon[0] - sun[0] - phase, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// Moments of a phase in [from, to): samples every 6 hours, each sign change bisected to 1 ms.
std::vector<double> referencePhases(double phase, double from, double to) {
  std::vector<double> out;
  double a = from, fa = pastPhase(a, phase);
  for (double b = from + 0.25; b <= to; b += 0.25) {
    const double fb = pastPhase(b, phase);
    if (fa < 0.0 && fb >= 0.0) {
      double lo = a, hi = b;
      while ((hi - lo) * 86400.0 > 0.001) {
        const double mid = 0.5 * (lo + hi);
        (pastPhase(mid, phase) < 0.0 ? lo : hi) = mid;
      }
      out.push_back(0.5 * (lo + hi));
    }
    a = b;
    fa = fb;
  }
  return out;
}

TEST(ShippedEphemerisFile, YearsAfterItAreComputedToTheSecondAsFarAsTheEphemerisReaches) {
  TLunationTable t;
  ASSERT_TRUE(t.load(std::string(MORVELT_DATA_DIR) + "/" + kEphemerisFileName)) << t.error();
  TEphemeris eph;  // the library's data path for this thread
  const double from = swe_julday(2100, 1, 1, 0.0, SE_GREG_CAL);
  const double to = swe_julday(2101, 1, 1, 0.0, SE_GREG_CAL);
  const std::pair<std::vector<TEfem>, double> kinds[] = {{t.newMoons(2100, 2100), 0.0},
                                                         {t.fullMoons(2100, 2100), 180.0}};
  for (const auto& [rows, phase] : kinds) {
    const auto expected = referencePhases(phase, from, to);
    ASSERT_EQ(rows.size(), expected.size()) << phase;
    // Newest first, as the file's rows; moments kept to the whole second.
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_NEAR(toLinearDays(rows[rows.size() - 1 - i].fecha) + kJulianDayOfDayZero, expected[i],
                  1.0 / 86400.0)
          << phase << " #" << i;
  }
  EXPECT_TRUE(t.coverageProblem(2100, 2100).empty());
  EXPECT_TRUE(cycleAt(t, encodeDate(2100, 6, 1)).has_value());
  // The ephemeris files end in 5400: there it says so.
  EXPECT_EQ(t.coverageProblem(5399, 5402), "Las efemérides no alcanzan el año 5402.");
}

}  // namespace
}  // namespace morvelt
