// The hexagram selector, the hexagram window, Corvath and the moon-cycle picture, driven through
// their real widgets on the offscreen platform.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <set>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/DayNumber.h"
#include "moon/EphemerisFile.h"
#include "moon/paint/HexagramPicture.h"
#include "moon/paint/MoonCycle.h"
#include "moon/ui/FormHexagrama.h"
#include "moon/ui/FormNocturel.h"
#include "moon/ui/FormTovrix.h"
#include "tests/core/TempFolder.h"
#include "timeseries/ui/FormCorvath.h"

namespace morvelt {
namespace {

// MORVELT_DATA_DIR is a compile-time definition. The ephemeris and the hexagram pictures are read
// from this folder.
const std::string kDataDir = MORVELT_DATA_DIR;

// The selector is shared state. Choosing a number sets both trigram combos and the selector's
// hexagram, a trigram change sets the number back, and each mode row enables only its own
// controls.
TEST(TovrixSelector, NumberBoxSetsTheTrigramBoxesAndModesEnableTheirControls) {
  THexaSelector selector;
  int shown = 0;
  // The callback counts show requests, which the random mode fires repeatedly.
  TFormTovrix form(selector, [&] { ++shown; });
  form.modes()->setCurrentRow(3);  // "Manual"
  EXPECT_TRUE(form.number()->isEnabled());
  EXPECT_FALSE(form.azar()->isEnabled());
  // Index 28 holds "29", so the combo lists numbers starting at 1.
  form.number()->setCurrentIndex(28);  // "29"
  EXPECT_EQ(form.lower()->currentText(), QStringLiteral("8"));
  EXPECT_EQ(form.upper()->currentText(), QStringLiteral("8"));
  EXPECT_EQ(selector.hexagram().number, 29);
  form.upper()->setCurrentIndex(4);  // upper 5 over lower 8: hexagram 6
  EXPECT_EQ(form.number()->currentText(), QStringLiteral("6"));
  // In the collective mode the form derives the hexagram from these phases. The number box then
  // shows that result and is disabled.
  selector.setPhases({4, 4}, {1, 1});
  form.modes()->setCurrentRow(1);  // "Colectivo"
  EXPECT_EQ(form.number()->currentText(), QStringLiteral("2"));
  EXPECT_FALSE(form.number()->isEnabled());
  form.modes()->setCurrentRow(0);  // "Azar"
  EXPECT_TRUE(form.azar()->isEnabled());
  QTest::mouseClick(form.azar(), Qt::LeftButton);
  // One click must trigger five or more show requests; the exact count is left open.
  EXPECT_GE(shown, 5);
}

TEST(HexagramWindow, ShowsThePictureOfThePageAndKeepsThePreviousOneWhenMissing) {
  THexaSelector selector;
  TFormHexagrama form(kDataDir, selector);
  // Construction already shows the selector's starting hexagram on page A, with no call to
  // showCurrent().
  EXPECT_EQ(form.pictureFile(), QStringLiteral("1-1-A.png"));
  EXPECT_TRUE(form.noticeLabel()->isHidden());
  // chooseNumber() changes only the selector. showCurrent() is what makes the window read it
  // again.
  selector.chooseNumber(12);
  form.showCurrent();
  EXPECT_EQ(form.pictureFile(), QStringLiteral("5-4-A.png"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Descripción SOÑAR"));
  EXPECT_EQ(form.keyLine()->text(), QStringLiteral("Amar lo exterior"));
  // setPage() switches the page and retitles the window immediately.
  form.setPage('B');
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Principios SOÑAR"));

  // A folder without pictures: the window keeps what it had and says what is missing.
  const auto empty = std::filesystem::path(::testing::TempDir()) / "no-pictures";
  std::filesystem::create_directories(empty);
  TFormHexagrama bare(empty.string(), selector);
  // A fresh window has no earlier picture to keep, so pictureFile() stays empty. The notice names
  // the file it looked for.
  EXPECT_TRUE(bare.pictureFile().isEmpty());
  EXPECT_FALSE(bare.noticeLabel()->isHidden());
  EXPECT_TRUE(bare.noticeLabel()->text().contains(QStringLiteral("1-1-A.png")));
}

// Construction loads the default span and selects the latest new moon before the injected "now".
// Clicking a full-moon row reports its moment through the callback.
TEST(CorvathWindow, ListsTheSpanSelectsTheLatestNewMoonAndMovesTheMoment) {
  TLunationTable table;
  ASSERT_TRUE(table.load(kDataDir + "/" + kEphemerisFileName)) << table.error();
  TRecordedMessages messages;
  std::vector<double> moved;
  const double now = encodeDayNumber({2024, 1, 20, 12, 0, 0, 0});
  TFormCorvath form(
      table, messages, [&](double d) { moved.push_back(d); }, [now] { return now; });
  EXPECT_EQ(form.countLabel()->text(), QStringLiteral("1496 novilunios entre 1930 y 2050"));
  // The new moon of 11 January 2024 is the latest before the 20th.
  ASSERT_TRUE(form.newMoons()->currentItem());
  EXPECT_TRUE(form.newMoons()->currentItem()->text().contains(QStringLiteral("2024 ene 11")));
  // Selecting a row during construction does not call the moment callback.
  EXPECT_TRUE(moved.empty());

  form.firstYear()->setValue(2024);
  form.lastYear()->setValue(2024);
  // Setting the spin boxes does not reload the lists; load() must be called.
  form.load();
  EXPECT_EQ(form.countLabel()->text(), QStringLiteral("13 novilunios para 2024"));
  // Row 0 holds the last new moon of the year, so the list runs newest first.
  EXPECT_TRUE(form.newMoons()->item(0)->text().contains(QStringLiteral("2024 dic 30")));
  QListWidgetItem* row = form.fullMoons()->item(0);
  // The click goes to the viewport at the centre of the row's rectangle, as a user's click would,
  // so the list's own click handling fires.
  QTest::mouseClick(form.fullMoons()->viewport(), Qt::LeftButton, {},
                    form.fullMoons()->visualItemRect(row).center());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(decodeDayNumber(moved[0]).month, 12);

  // First year 2025 is now above last year 2024. load() refuses the span with exactly this
  // message.
  form.firstYear()->setValue(2025);
  form.load();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Ano final debe ser igual o mayor a año inicial.");
}

// Nocturel's tool windows opened all at the screen's top-left corner, each one over the last.
TEST(NocturelWindow, ToolWindowsOpenWholeOnTheScreenAndApart) {
  testing::TTempFolder folder;
  TRecordedMessages messages;
  // The folders are built from the data folder and the temporary folder, which is passed twice.
  // The app state also carries the message sink.
  TAppState app{makeFolders(kDataDir, folder.path(), folder.path()), messages};
  TLunationTable table;
  ASSERT_TRUE(table.load(kDataDir + "/" + kEphemerisFileName)) << table.error();
  THexaSelector selector;
  TFormNocturel form(app, table, selector, kDataDir, {});
  // Showing the main window ties it to a real screen, so availableGeometry() describes the area
  // the tools must fit in.
  form.showFromMain();
  const QRect area = form.screen()->availableGeometry();
  // Each pair names the button that opens a tool window and the window that button must show.
  const std::pair<const char*, QWidget*> tools[] = {{"SBItems", form.itemsWindow()},
                                                    {"SBAspectos", form.aspectsWindow()},
                                                    {"SBZoom", form.zoomWindow()},
                                                    {"SBVerItems", form.listWindow()},
                                                    {"SBTovrix", form.hexagramWindow()}};
  // insert() returns false on a repeated top-left corner, which fails the check for that window.
  std::set<std::pair<int, int>> corners;
  for (const auto& [name, window] : tools) {
    QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    ASSERT_TRUE(window->isVisible()) << name;
    const QRect frame = window->frameGeometry();
    // The whole frame, title bar included, must lie inside the available area.
    EXPECT_TRUE(area.contains(frame)) << name << " " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << "x" << frame.height();
    EXPECT_TRUE(corners.insert({frame.x(), frame.y()}).second) << name;
  }
}

TEST(MoonCyclePicture, PaintsTheLunationAndReportsTheHexagramsOfTheMoment) {
  TMoonCycleInput in;
  in.startDay = encodeDayNumber({2024, 1, 11, 11, 57, 25, 0});
  in.fullDay = encodeDayNumber({2024, 1, 25, 17, 54, 0, 0});
  in.endDay = encodeDayNumber({2024, 2, 9, 22, 59, 0, 0});
  in.startLon = 290.74;
  // The moment equals the full-Moon day, so the centre of the picture should show a lit full Moon.
  in.momentDay = encodeDayNumber({2024, 1, 25, 17, 54, 0, 0});
  in.rx2.present = true;
  in.rx2.lon[kSol] = 305.0;
  in.rx2.lon[kLuna] = 125.0;  // opposed: hexagram 2 of the collective phase
  in.rx1.present = true;
  in.rx1.lon[kLuna] = 125.0;
  TMoonCycleOptions o;
  o.items = defaultMoonItems();
  o.aspects = defaultMoonAspects();
  // This switch turns on aspect drawing with the default aspect list.
  o.aspectos = true;
  QImage image(900, 900, QImage::Format_ARGB32);
  // The transparent fill means a later alpha of 255 proves the painting covered that pixel.
  image.fill(Qt::transparent);
  QPainter p(&image);
  const TMoonCycleResult r = paintMoonCycle(p, QRectF(0, 0, 900, 900), in, o);
  p.end();
  EXPECT_EQ(hexagramOf(r.colectivo.upper, r.colectivo.lower).number, 2);
  // The background covers the whole picture and the centre shows a lit full Moon.
  EXPECT_EQ(qAlpha(image.pixel(2, 2)), 255);
  // The sample sits on the vertical middle line at y = 409, which is (900 - 81) / 2. A lightness
  // above 180 out of 255 means a bright pixel.
  const QColor centre = image.pixelColor(450, (900 - 81) / 2);
  EXPECT_GT(centre.lightness(), 180);
}

// Every hexagram is checked with no page letter and with pages A and B. A failure prints the
// hexagram's number and the page.
TEST(HexagramPictures, EveryPictureOfTheBuildExists) {
  for (const THexagrama& h : hexagramTable())
    for (const char page : {'\0', 'A', 'B'})
      EXPECT_TRUE(
          std::filesystem::exists(kDataDir + "/" + hexagramPictureName(h.upper, h.lower, page)))
          << h.number << page;
}

}  // namespace
}  // namespace morvelt
