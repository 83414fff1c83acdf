// Moon phase sectors, biorhythms and number cycles of the month table.

#include <gtest/gtest.h>

#include <sstream>

#include "core/Items.h"
#include "timeseries/LudrixReport.h"
#include "timeseries/LunarCycles.h"
#include "timeseries/LunarEvents.h"

namespace morvelt {
namespace {

// Every kind of line of the lunar contact file has one field per name of its header.
TEST(LunarContactFile, EveryLineHasTheHeadersColumns) {
  // Counts whitespace-separated words, so a field that is empty or holds a space would change the
  // count.
  auto fields = [](const std::string& line) {
    std::istringstream in(line);
    std::size_t n = 0;
    for (std::string word; in >> word;) ++n;
    return n;
  };
  const std::size_t columns = fields(std::string(kLunarHeader));
  ASSERT_EQ(columns, 17u);
  const TLunarEventType types[] = {TLunarEventType::kIngresoSol, TLunarEventType::kIngresoLuna,
                                   TLunarEventType::kLunaNueva, TLunarEventType::kLunaLlena,
                                   TLunarEventType::kContacto};
  const int points[] = {0, 23, kCuspPointBase + 9};  // the Sun, Parte Fortuna, cusp 10
  // Each event type, with each kind of natal point including a cusp, must write all 17 fields.
  for (const TLunarEventType type : types)
    for (const int point : points) {
      TLunarEvent e;
      e.type = type;
      e.when = 45300.5;
      e.natalPoint = point;
      e.angle = 90;
      e.sign = 4;
      e.lonI = 123.5;
      e.lonL = 213.25;
      std::string line;
      appendLunarLine(line, e, 95.0, ',');
      EXPECT_EQ(fields(line), columns) << line;
    }
}

TEST(LunarCycles, PhaseSectorsAtTheirInclusiveBounds) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "N"},         {11.25, "N"},       {11.2501, "N-C"}, {33.75, "N-C"},  {90.0, "CC"},
      {168.75, "GC-LL"},  {168.76, "LL"},     {180.0, "LL"},    {-179.99, "LL"}, {-168.75, "LL"},
      {-168.74, "LL-GM"}, {-101.25, "GM-CM"}, {-90.0, "CM"},    {-33.75, "M"},   {-33.74, "M-N"},
      {-11.25, "M-N"},    {-11.24, "N"},
  };
  // Each boundary value falls on the side listed, for example 11.25 is still N while 11.2501 is
  // already N-C.
  for (const auto& [e, code] : cases) EXPECT_EQ(moonPhase(e).code, code) << e;
  EXPECT_EQ(moonPhase(0).index, 15);
  EXPECT_EQ(moonPhase(0).name, "Nueva");
  EXPECT_EQ(moonPhase(180).index, 7);
  EXPECT_EQ(moonPhase(-170).name, "Llena");
  // phaseElongation returns the first longitude minus the second, wrapped into (-180, 180]: 10 -
  // 350 = -340 becomes 20, and 190 - 10 = 180 stays positive.
  EXPECT_DOUBLE_EQ(phaseElongation(10, 350), 20);
  EXPECT_DOUBLE_EQ(phaseElongation(350, 10), -20);
  EXPECT_DOUBLE_EQ(phaseElongation(190, 10), 180);
}

TEST(LunarCycles, Biorhythms) {
  // n = 0 (the day of birth): sin(2 pi / 23) = 0.2698 -> 27; 28 -> 22; 33 -> 19.
  EXPECT_EQ(biorhythmValue(0, 23), 27);
  EXPECT_EQ(biorhythmValue(0, 28), 22);
  EXPECT_EQ(biorhythmValue(0, 33), 19);
  // A quarter period after: n + 1 = 7 of 28 is the top of the cycle.
  EXPECT_EQ(biorhythmValue(6, 28), 100);
  EXPECT_EQ(biorhythmValue(20, 28), -100);
  // Entries after the three cycles average them: row[3] averages the 28- and 33-day values, and
  // row[6] averages all three.
  const auto row = biorhythmRow(0);
  EXPECT_EQ(row[0].value, 27);
  EXPECT_EQ(row[3].value, 21);  // (22 + 19) / 2 = 20.5 rounds away from zero
  EXPECT_EQ(row[6].value, 23);  // (27 + 22 + 19) / 3 = 22.67
  EXPECT_TRUE(row[0].rising);
  // The colour bands change between -60 and -59 and between 9 and 10, and reach full green at 60.
  EXPECT_EQ(biorhythmColour(-60), rgb(255, 66, 66));
  EXPECT_EQ(biorhythmColour(-59), rgb(255, 151, 151));
  EXPECT_EQ(biorhythmColour(9), rgb(196, 196, 196));
  EXPECT_EQ(biorhythmColour(10), rgb(206, 255, 206));
  EXPECT_EQ(biorhythmColour(60), rgb(0, 255, 0));
}

TEST(LunarCycles, NumberCyclesWithEnyeAndMasterNumbers) {
  // A letter counts by its alphabet position reduced to one digit; a digit keeps its value, Ñ
  // counts 5 and an accented vowel counts 0.
  EXPECT_EQ(letterNumber(U'A'), 1);
  EXPECT_EQ(letterNumber(U'j'), 1);  // 10 -> 1
  EXPECT_EQ(letterNumber(U'Z'), 8);  // 26 -> 8
  EXPECT_EQ(letterNumber(U'Ñ'), 5);
  EXPECT_EQ(letterNumber(U'ñ'), 5);
  EXPECT_EQ(letterNumber(U'7'), 7);
  EXPECT_EQ(letterNumber(U'é'), 0);
  // "Ñu": 5 + 3 = 8.
  EXPECT_EQ(nameNumber("Ñu"), 8);
  // "Ana Pe": 1 + 5 + 1 + 7 + 5 = 19 -> 10 -> 1.
  EXPECT_EQ(nameNumber("Ana Pe"), 1);
  // "II" = 9 + 9 = 18 -> 9; "BI" = 2 + 9 = 11 stays a master number.
  EXPECT_EQ(nameNumber("BI"), 11);
  EXPECT_EQ(numberText(11), "11/2");
  EXPECT_EQ(numberText(7), "7");
  EXPECT_EQ(nameNumberLine("BI"), "BI (11/2)");
  // 2024-3-4: 2+0+2+4+3+4 = 15 -> 6; with name 11: 17 -> 8.
  EXPECT_EQ(dateNumber(2024, 3, 4), 6);
  EXPECT_EQ(personalDayNumber(11, 2024, 3, 4), 8);
  // reduceNumber keeps master numbers such as 44, and reduces 99 through 18 to 9.
  EXPECT_EQ(reduceNumber(44), 44);
  EXPECT_EQ(reduceNumber(99), 9);
}

TEST(LudrixReport, FileNamesAndTexts) {
  const std::int64_t first = 45292;  // 2024-01-01
  const std::int64_t last = 45296;   // 2024-01-05
  // The flag picks INV_NATAL over CONTACTOS for contact files, and the kind picks Tend.
  EXPECT_EQ(contactFileName("Ana Pe", TContactFileKind::kTendencia, false, first, last),
            "Ana Pe_Tend_2024-01-01_2024-01-5.csv");
  EXPECT_EQ(contactFileName("Ana Pe", TContactFileKind::kContactos, true, first, last),
            "Ana Pe_INV_NATAL_2024-01-01_2024-01-5.csv");
  EXPECT_EQ(contactFileName("Ana Pe", TContactFileKind::kContactos, false, first, last),
            "Ana Pe_CONTACTOS_2024-01-01_2024-01-5.csv");
  EXPECT_EQ(lunarFileName("Ana Pe", first, last), "Ana Pe_Luna_2024-01-01_2024-01-5.csv");
  // Items are joined with commas and a final " y " and end with a period, each keeping its own
  // spaces.
  EXPECT_EQ(joinSpanish({"Sol", "Lun", " C1"}), "Sol, Lun y  C1.");
  EXPECT_EQ(joinSpanish({"Sol"}), "Sol.");
  EXPECT_EQ(dhgText(-3.5), "DHG -3:30");
  EXPECT_EQ(monthListLine({2024, 2, 0, 0, 0, 90, 1, 2.5}), "2024-02 (1) 2.50    ");
  // 61234 ms split into 1 minute, 1 second and 234 milliseconds.
  EXPECT_EQ(elapsedText("", 61234), "En 1 minutos 1 segundos 234 milisegundos !");
  TContactReportHeader h;
  h.recordName = "Ana Pe";
  h.first = first;
  h.last = last;
  h.angles = {"90°", "180°"};
  // Five header lines: the span, the natal heading, the chosen angles, the transit heading, and
  // the hour with its offset.
  const auto lines = contactReportHeader(h);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Contactos para Ana Pe. Desde 2024-01-01 hasta 2024-01-5.");
  EXPECT_EQ(lines[1], "Seleccionar items natales");
  EXPECT_EQ(lines[2], "Con ángulos: 90° y 180°.");
  EXPECT_EQ(lines[3], "Seleccionar items en tránsito");
  EXPECT_EQ(lines[4], "Cálculos cada día a las 12:00 para un DHG +0:00");
}

}  // namespace
}  // namespace morvelt
