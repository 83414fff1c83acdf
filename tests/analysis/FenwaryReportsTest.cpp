// The reports over Fenwary's loaded contacts, on a small hand-made contact file.

#include <gtest/gtest.h>

#include <fstream>

#include "analysis/FenwaryReports.h"
#include "analysis/Reports.h"
#include "core/DayNumber.h"
#include "core/Latin1.h"
#include "tests/core/TempFolder.h"
#include "timeseries/ContactFile.h"

namespace morvelt {
namespace {

// One data line: date, Nat, Trá, strength, PP, angle, Val, PosN, PosT.
std::string line(const char* date, const char* nat, const char* tra, double fue, double pp, int ang,
                 double val, double posN, double posT) {
  // Each call formats one contact line into a fixed buffer. The line carries the date, natal and
  // transit items, the strength as a percent, PP, angle, Val and the two positions, ending in CR
  // LF.
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "2024 1 1 %s 012:Sol(90\xB0)Mar %s %s %.2f%%  80%%-100%% %.2f %d %.4f 1.00 "
                "10\xB0 5' Ari %.4f 1\xB0 2' Ari %.4f\r\n",
                date, nat, tra, fue, pp, ang, val, posN, posT);
  return buf;
}

// The fixture writes a header and seven contact lines to a temporary file, loads it and aggregates
// over every loaded day. Each test then reports on the same view, or replaces filter and
// aggregates first.
class FenwaryReports : public ::testing::Test {
 protected:
  // Marte squares the natal Sun for six days (a range with its peak on the 3rd); Júpiter trines
  // the Moon on the 1st.
  void SetUp() override {
    std::string bytes = utf8ToLatin1(std::string(kContactosHeader)) + "\r\n";
    // Strength is 20 x PP, so Marte's contact is 20% on the 1st and 100% on the 3rd, its peak.
    const double pp[] = {1, 2, 5, 3, 2, 1};
    for (int d = 1; d <= 6; ++d) {
      char date[16];
      std::snprintf(date, sizeof date, "2024-01-%02d", d);
      // The report takes the orb from Val: 91.5 - 90 gives 1° 30'. For Júpiter, 120.25 - 120 gives
      // 0° 15'.
      bytes += line(date, "Sol", "Mar", 20 * pp[d - 1], pp[d - 1], 90, 91.5, 40.0833, 130.5);
    }
    bytes += line("2024-01-01", "Lun", "Júp", 40, 0.5, 120, 120.25, 12.5, 252.75);
    const std::string path = dir.file("contactos.csv");
    // The file is opened in binary so the CR LF endings reach the loader unchanged.
    std::ofstream(path, std::ios::binary) << utf8ToLatin1(bytes);
    TContactFileLoad l = loadContactFile(path, data.tokens(), {});
    ASSERT_TRUE(l.ok) << l.badLine;
    data.add(std::move(l.contacts), path);
    // The filter spans the first to the last loaded day, so nothing is cut by date.
    filter.first = data.firstDay();
    filter.last = data.lastDay();
    TOverallMax overall;
    aggregates = aggregate(data, filter, 50, true, overall);
    view.data = &data;
    view.filter = &filter;
    view.aggregates = &aggregates;
    view.subject = "contactos.csv";
  }
  QString report(int kind, const TFenwaryReportOptions& options = {}) {
    TFenwaryContactsFunction fenwary;
    // The lambda reads the fixture's view when the report is built. Changes a test makes to filter
    // or aggregates after SetUp therefore show up in the report.
    fenwary.get = [this] { return view; };
    TReportContext c;
    c.fenwary = &fenwary;
    TReportOptions o;
    o.fenwary = options;
    buildReport(doc, kind, o, c);
    return doc.plainText();
  }

  testing::TTempFolder dir;
  TFenwaryData data;
  TFenwaryFilter filter;
  TFenwaryAggregates aggregates;
  TFenwaryContactsView view;
  TReportDocument doc;
};

TEST_F(FenwaryReports, ContactsDayByDayWithTheirOptions) {
  // Day 1 has two contacts with PP 1 + 0.5 = 1.5, hence "[2 : 1.50]". Júpiter at 40% is listed
  // before Marte at 20%, so Marte is numbered 2.
  const QString all = report(5);
  for (const char* expected :
       {"Contactos Fenwary", "Lista de contactos para 6 días.", "6 días en los que hay contactos.",
        "lunes, enero 1 2024", "Día 1. 2024 ene 1 [2 : 1.50] ",
        "2) Marte(T) 90° Sol(N) 20.00% (pp:1.00). T: 10° 30' Leo, N: 10° 5' Tauro. Orbe: 1° 30'",
        "1) Júpiter(T) 120° Luna(N) 40.00% (pp:0.50). T: 12° 45' Sagitario, N: 12° 30' Aries. "
        "Orbe: 0° 15'",
        "Día 3. 2024 ene 3 [1 : 5.00] Fecha pico.", "Día 6. 2024 ene 6 [1 : 1.00] "})
    EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
  // Strongest first within a day; strong contacts only: the 1st keeps none of its two, the 3rd
  // (100 %) stays.
  TFenwaryReportOptions strong;
  // Both contacts of the 1st are at or under 40%, so the list starts at the 3rd, which is now
  // counted as Día 1.
  strong.over50 = true;
  const QString over50 = report(5, strong);
  EXPECT_FALSE(over50.contains(QStringLiteral("2024 ene 1 [")));
  EXPECT_TRUE(over50.contains(QStringLiteral("Día 1. 2024 ene 3 [1 : 5.00] ")))
      << over50.toStdString();
  // Day lines without their contacts.
  TFenwaryReportOptions brief;
  brief.dayDetails = false;
  EXPECT_FALSE(report(5, brief).contains(QStringLiteral("(T)")));
  // Peak days only: the heading has no day count.
  TFenwaryReportOptions peaks;
  peaks.onlyPeaks = true;
  const QString peak = report(5, peaks);
  // The heading drops its day count, and the 6th is not a peak, so it is left out.
  EXPECT_TRUE(peak.contains(QStringLiteral("Lista de contactos.\n")));
  EXPECT_FALSE(peak.contains(QStringLiteral("2024 ene 6 [")));
}

TEST_F(FenwaryReports, ContactsAfterAFilterListOnlyWhatPasses) {
  // Every natal token is switched off except Lun, then the data is re-aggregated. Only the Luna
  // contact on the 1st passes, leaving a single day.
  filter.natal.assign(data.tokens().size(), false);
  filter.natal[std::size_t(data.tokens().find("Lun"))] = true;
  TOverallMax overall;
  aggregates = aggregate(data, filter, 50, true, overall);
  const QString text = report(5);
  EXPECT_TRUE(text.contains(QStringLiteral("1 días en los que hay contactos.")));
  EXPECT_FALSE(text.contains(QStringLiteral("Marte(T)")));
  // "Todos los contactos" ignores the window's filters.
  TFenwaryReportOptions every;
  // Marte reappears although the filter still excludes Sol.
  every.allContacts = true;
  EXPECT_TRUE(report(5, every).contains(QStringLiteral("Marte(T)")));
}

TEST_F(FenwaryReports, MonthlyTrendsRankTheTransitsOfEachNatalPoint) {
  TFenwaryReportOptions o;
  o.from = data.firstDay();
  // From the 1st to the 3rd, Marte meets Sol three times with PP 1 + 2 + 5 = 8. That gives "[3:8]"
  // and 100% of both the contacts and the PP.
  o.to = data.firstDay() + 2;  // 1 to 3 January
  // Top 1 keeps only the strongest transit of each natal point.
  o.top = 1;
  const QString text = report(6, o);
  for (const char* expected :
       {"Tendencia contactos diarios (tránsitos) a items natales de contactos.csv",
        "Top 1 de contactos. Desde 2024-ene-1 a 2024-ene-3", "Sol natal[3:8]",
        "1) Marte Cuadratura (90°). 3 contactos. PP: 8.00. Máx.: 2024-ene-3",
        "3 contactos de 3 (100.00%). PP: 8.00 de 8.00 (100.00%).", "Luna natal[1:0]"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
  // The Sun's stronger point comes first.
  EXPECT_LT(text.indexOf(QStringLiteral("Sol natal")), text.indexOf(QStringLiteral("Luna natal")));
}

TEST_F(FenwaryReports, OneToOneListsTheRangesOfEachPair) {
  // Marte-Sol runs from the 1st to the 6th with its peak on the 3rd. Júpiter-Luna exists only on
  // the 1st, so it is not listed.
  const QString text = report(8);
  for (const char* expected :
       {"Contacto(s) que recibe Sol natal por parte de Marte en tránsito",
        "Inicia ene-1-2024, Max: ene-3-2024 Finaliza: ene-6-2024",
        "Cuadratura (90°) desde Leo. Duración 6 días.", "1 contactos listados"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
  // A single day is no range.
  EXPECT_FALSE(text.contains(QStringLiteral("recibe Luna natal")));
}

}  // namespace
}  // namespace morvelt
