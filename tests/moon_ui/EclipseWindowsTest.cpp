// The eclipse window and the eclipse marks of Corvath's lists, with the lunations exported as an
// iCalendar file, driven through their real widgets on the offscreen platform. The eclipses of
// 2024 are swetest's (-solecl/-lunecl -b1.1.2024).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <iterator>

#include "common/RecordedMessages.h"
#include "core/DayNumber.h"
#include "core/Eclipses.h"
#include "core/JulianDay.h"
#include "moon/EphemerisFile.h"
#include "moon/ui/FormEclipses.h"
#include "tests/core/TempFolder.h"
#include "timeseries/ui/FormCorvath.h"

namespace morvelt {
namespace {

// MORVELT_DATA_DIR is a compile-time definition. The second test loads its ephemeris file from
// this folder.
const std::string kDataDir = MORVELT_DATA_DIR;

// The form's own widgets run the search. The kind combo filters the rows, choose() hands a row to
// the callback, and a span that is too wide is refused without touching the table.
TEST(EclipsesWindow, ListsTheYearAndMakesAChosenEclipseTheMoment) {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  std::vector<std::pair<double, std::string>> chosen;
  // The callback keeps every (day number, name) pair it receives. The last argument is the
  // starting year, so with lastYear set to the same value exactly one year is searched.
  TFormEclipses form(
      ephemeris, messages,
      [&](double d, const std::string& n) {
        chosen.push_back({d, n});
      },
      2024);
  form.lastYear()->setValue(2024);
  // Clicking the button runs the search through the real signal connection. Later steps call
  // calculate() directly for the same work.
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SBEclipseCalcular")),
                    Qt::LeftButton);
  QTableWidget* t = form.findChild<QTableWidget*>(QStringLiteral("SGEclipses"));
  // Rows are in time order: row 0 is a penumbral lunar eclipse and row 1 is the total solar one.
  ASSERT_EQ(t->rowCount(), 4);
  EXPECT_EQ(t->item(1, 0)->text(), QStringLiteral("2024-04-08 18:17:20"));
  EXPECT_EQ(t->item(1, 1)->text(), QStringLiteral("Eclipse total de Sol"));
  EXPECT_EQ(t->item(1, 2)->text(), QStringLiteral("1.0575"));
  // Column 3 is matched by prefix only. The lunar row at 0 leaves it empty, so here it carries
  // text for solar rows.
  EXPECT_TRUE(t->item(1, 3)->text().startsWith(QStringLiteral("Central en 25°")));
  EXPECT_EQ(t->item(0, 1)->text(), QStringLiteral("Eclipse penumbral de Luna"));
  EXPECT_TRUE(t->item(0, 3)->text().isEmpty());
  // Solar only.
  form.kind()->setCurrentIndex(1);
  form.calculate();
  ASSERT_EQ(t->rowCount(), 2);
  EXPECT_EQ(t->item(1, 1)->text(), QStringLiteral("Eclipse anular de Sol"));
  form.choose(0);
  ASSERT_EQ(chosen.size(), 1u);
  // The day number is converted to a Julian day and compared within one second, which is 1/86400
  // of a day.
  EXPECT_NEAR(julianDayOfDayNumber(chosen[0].first), 2460409.262041, 1.0 / 86400);
  EXPECT_EQ(chosen[0].second, "Eclipse total de Sol");
  // A span the window will not search at once is refused with a message.
  form.firstYear()->setValue(1800);
  form.lastYear()->setValue(2100);
  form.calculate();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(t->rowCount(), 2);
}

TEST(CorvathEclipses, ListsNameTheEclipsesAndExportThemAsACalendar) {
  TLunationTable table;
  ASSERT_TRUE(table.load(kDataDir + "/" + kEphemerisFileName)) << table.error();
  TRecordedMessages messages;
  // The clock lambda fixes "now", so the lunation the form selects does not depend on the real
  // date. The moment callback ignores what it is given.
  const double now = encodeDayNumber({2024, 6, 1, 12, 0, 0, 0});
  TFormCorvath form(
      table, messages, [](double) {}, [now] { return now; });
  form.firstYear()->setValue(2024);
  form.lastYear()->setValue(2024);
  TEphemeris ephemeris;
  TEclipseCalendar calendar(ephemeris);
  // No load() follows, so attaching the calendar alone must put the eclipse marks into both lists.
  form.setEclipses(&calendar);
  int solar = 0, lunar = 0;
  for (int i = 0; i < form.newMoons()->count(); ++i) {
    const QString text = form.newMoons()->item(i)->text();
    // A new-moon row counts as a solar eclipse when its text contains the mark. Each such row must
    // fall on one of the two solar-eclipse days.
    if (text.contains(QStringLiteral("Eclipse"))) {
      ++solar;
      EXPECT_TRUE(text.contains(QStringLiteral("2024 abr 08")) ||
                  text.contains(QStringLiteral("2024 oct 02")))
          << text.toStdString();
    }
  }
  for (int i = 0; i < form.fullMoons()->count(); ++i)
    if (form.fullMoons()->item(i)->text().contains(QStringLiteral("[Eclipse"))) ++lunar;
  EXPECT_EQ(solar, 2);
  EXPECT_EQ(lunar, 2);

  morvelt::testing::TTempFolder folder;
  const std::string path = folder.file("lunas.ics");
  // The injected chooser replaces the save dialog and returns the temporary path, so the click
  // below writes without any user input.
  form.setChooseSave([&](const QString&) { return QString::fromStdString(path); });
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SBExportarICS")), Qt::LeftButton);
  // Binary mode keeps the CRLF line endings that the checks below match.
  std::ifstream in(path, std::ios::binary);
  const std::string ics((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // rfind at position 0 succeeds only if the file starts with the calendar header.
  EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  EXPECT_NE(ics.find("SUMMARY:Luna Nueva - Eclipse total de Sol\r\n"), std::string::npos);
  // Only the date and hour of DTSTART are matched, so the minutes and seconds may vary.
  EXPECT_NE(ics.find("DTSTART:20240408T18"), std::string::npos);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace morvelt
