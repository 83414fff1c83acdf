// Births from other programs into a records file: places through the world atlas and clocks
// through the system's zoneinfo, every uncertain line listed and nothing guessed; and the
// records of a file through AAF into a fresh file and back to the same moments and places.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "RecordsFixture.h"
#include "core/ChartCalc.h"
#include "core/JulianDay.h"
#include "records/BirthImport.h"
#include "records/CsvBirths.h"
#include "records/TimeZones.h"
#include "tests/records/ReadSubject.h"

namespace morvelt {
namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(MORVELT_SOURCE_DIR) + "/tests/records/fixtures/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// UT of a civil time at a fixed offset, by hand.
double utDay(int y, int mo, int d, int h, int mi, int s, double offsetHours) {
  return addDays(encodeDayNumber({y, mo, d, h, mi, s, 0}), -offsetHours / 24.0);
}

class BirthImport : public testing_records::RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    ASSERT_TRUE(atlas.open(std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName));
  }
  const TBirthProblem* unresolvedAt(const TImportPlan& plan, int line) {
    for (const TBirthProblem& p : plan.unresolved)
      if (p.line == line) return &p;
    return nullptr;
  }
  TRecordsStore store{&messages};
  TAtlas atlas;
  TTimeZoneDb db;
  TPlaceZones zones{atlas, db};
  TCivilDateTime now{2026, 1, 15, 12, 0, 0, 0};
};

std::string listed(const TImportPlan& plan) {
  std::string text;
  for (const TBirthProblem& p : plan.unresolved)
    text += std::to_string(p.line) + ": " + p.reason + "\n";
  return text;
}

struct Unresolved {
  int line;
  const char* reasonPart;
};

TEST_F(BirthImport, CsvLinesResolveOrAreListedWithWhy) {
  const TCsvBirths csv = readCsvBirths(fixture("odd_births.csv"));
  const TImportPlan plan = planImport(csv.births, csv.problems, atlas, zones);
  ASSERT_EQ(plan.births.size(), 3u) << listed(plan);
  // Sevilla in July 1985: summer time, two hours east (the zoneinfo of the system).
  const TPlannedBirth& ana = plan.births[0];
  EXPECT_EQ(ana.source.nombre, "Ana");
  EXPECT_EQ(ana.source.apellido, "Zapata");
  EXPECT_EQ(ana.place.country, "ES");
  EXPECT_DOUBLE_EQ(ana.offsetHours, 2.0);
  EXPECT_NEAR(ana.utDay, utDay(1985, 7, 14, 14, 5, 0, 2.0), 1e-9);
  const TPlannedBirth& juan = plan.births[1];
  EXPECT_EQ(juan.source.nombre, "Juan");
  EXPECT_EQ(juan.source.apellido, "Pérez Gil");
  EXPECT_EQ(juan.place.country, "AR");
  EXPECT_DOUBLE_EQ(juan.offsetHours, -3.0);
  EXPECT_NEAR(juan.utDay, utDay(1985, 7, 14, 9, 30, 15, -3.0), 1e-9);
  EXPECT_EQ(plan.births[2].place.country, "CL");  // quoted fields

  const Unresolved expected[] = {
      {6, "sin hora"},       {7, "fecha"},     {8, "fecha"},
      {9, "4 campos"},       {10, "no tiene"}, {11, "lugares se llaman"},
      {12, "ambigua"},       {13, "ambigua"},  {14, "país desconocido"},
      {16, "hora ilegible"},
  };
  ASSERT_EQ(plan.unresolved.size(), std::size(expected));
  for (const Unresolved& u : expected) {
    const TBirthProblem* p = unresolvedAt(plan, u.line);
    ASSERT_NE(p, nullptr) << "line " << u.line;
    EXPECT_NE(p->reason.find(u.reasonPart), std::string::npos) << p->reason;
    EXPECT_FALSE(p->text.empty());
  }
}

TEST_F(BirthImport, NothingIsWrittenUntilThePlanIsApplied) {
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  const int before = *store.personCount();
  const TCsvBirths csv = readCsvBirths(fixture("odd_births.csv"));
  const TImportPlan plan = planImport(csv.births, csv.problems, atlas, zones);
  EXPECT_EQ(store.personCount(), before);
  const auto ids = applyImport(store, zones, plan.births, now);
  ASSERT_TRUE(ids);
  ASSERT_EQ(ids->size(), 3u);
  EXPECT_EQ(store.personCount(), before + 3);
  // The stored birth gives back the moment of the plan.
  TDataRegistro s;
  ASSERT_TRUE(testing_records::readSubjectInto(store, s, ids->front()));
  EXPECT_EQ(s.data.displayName, "Ana Zapata");
  EXPECT_EQ(s.lugar.nombre, "Sevilla");
  EXPECT_NEAR(universalDayNumber(s.evento), plan.births[0].utDay, 0.5 / 86400);
}

TEST_F(BirthImport, RecordsTravelThroughAafToAnotherFile) {
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  std::vector<TBirthProblem> skipped;
  const std::vector<TAafRecord> records = aafRecordsOfStore(store, atlas, skipped);
  ASSERT_EQ(records.size(), 3u);  // Ana Zapata, Luis, María; Ana Blanco has no date
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].line, testing_records::Ids::kSinFecha);
  const std::string text = writeAaf(records);

  // Into a fresh, empty file.
  const std::string other = pathIn("otro.zkd");
  ASSERT_TRUE(TRecordsStore::writeEmptyFile(other));
  TRecordsStore target(&messages);
  ASSERT_EQ(target.open(other), TRecordsOpenStatus::kOk);
  std::vector<TBirthProblem> problems;
  const auto births = aafBirths(readAaf(text), problems);
  const TImportPlan plan = planImport(births, problems, atlas, zones);
  // O'Higgins is a region, not a town of the atlas: listed, not guessed.
  ASSERT_EQ(plan.unresolved.size(), 1u);
  EXPECT_NE(plan.unresolved[0].text.find("O'Higgins"), std::string::npos);
  const auto ids = applyImport(target, zones, plan.births, now);
  ASSERT_TRUE(ids);
  ASSERT_EQ(ids->size(), 2u);

  for (std::size_t i = 0; i < ids->size(); ++i) {
    const int originalId = i == 0 ? testing_records::Ids::kAna : testing_records::Ids::kLuis;
    TDataRegistro original, copy;
    ASSERT_TRUE(testing_records::readSubjectInto(store, original, originalId));
    ASSERT_TRUE(testing_records::readSubjectInto(target, copy, (*ids)[i]));
    SCOPED_TRACE(original.data.displayName);
    EXPECT_EQ(copy.data.nombre, original.data.nombre);
    EXPECT_EQ(copy.data.apellido, original.data.apellido);
    EXPECT_EQ(copy.data.sexo, original.data.sexo);
    EXPECT_EQ(copy.lugar.nombre, original.lugar.nombre);
    EXPECT_NEAR(universalDayNumber(copy.evento), universalDayNumber(original.evento), 0.5 / 86400);
    // The atlas's coordinates of the town, within a few minutes of the file's own.
    EXPECT_NEAR(copy.lugar.lat, original.lugar.lat, 0.1);
    EXPECT_NEAR(copy.lugar.lon, original.lugar.lon, 0.1);
  }
}

}  // namespace
}  // namespace morvelt
