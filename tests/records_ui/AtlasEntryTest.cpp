// The record window with the world atlas: a place chosen from the atlas joins the file, the
// event's zone follows the time-zone database for the date, skipped hours are asked about, and
// an offset the user types is kept through a save.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/Ephemeris.h"
#include "records/Atlas.h"
#include "records/ui/FormRegistro.h"
#include "tests/records_ui/RecordsFile.h"
#include "tests/records_ui/WindowDriving.h"

namespace morvelt {
namespace {

using testing::child;
using testing::clickRadio;
using testing::typeText;

class AtlasEntryTest : public ::testing::Test {
 protected:
  AtlasEntryTest() {
    file.store.setAtlasPath(std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName);
  }

  // Types a name in the atlas search and adds its first result to the file.
  static void choose(TFormRegistro& w, const QString& typed) {
    typeText(child<QLineEdit>(&w, "FilterAtlas"), typed);
    auto* results = child<QListWidget>(&w, "LBAtlas");
    ASSERT_GT(results->count(), 0) << typed.toStdString();
    results->setCurrentRow(0);
    QTest::mouseClick(child<QPushButton>(&w, "BtnAddAtlas"), Qt::LeftButton);
  }
  static void pick(TFormRegistro& w, int y, int mo, int d, int h, int mi) {
    child<QDateEdit>(&w, "DTPDate")->setDate(QDate(y, mo, d));
    child<QTimeEdit>(&w, "DTPTime")->setTime(QTime(h, mi, 0));
  }
  static QString label(TFormRegistro& w, const char* name) {
    return child<QLabel>(&w, name)->text();
  }
  static void save(TFormRegistro& w, const QString& name) {
    typeText(child<QLineEdit>(&w, "DBEditFN"), name);
    QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
  }

  testing::TRecordsFile file;
  TRecordedMessages messages;
  TEphemeris ephemeris;
  TChartCalc calc{ephemeris, messages};
};

TEST_F(AtlasEntryTest, NewYorkWarTimeNeedsNoTypedOffset) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  choose(w, QStringLiteral("Nueva York"));
  ASSERT_GT(w.selectedPlace(), 0);
  // Both lists name the state: places of one name in one country are told apart.
  EXPECT_TRUE(child<QListWidget>(&w, "LBAtlas")
                  ->item(0)
                  ->text()
                  .startsWith(QStringLiteral(
                      "Nueva York (New York City), Nueva York, Estados Unidos \u00B7")));
  EXPECT_TRUE(child<QListWidget>(&w, "LBLugarGeo")
                  ->currentItem()
                  ->text()
                  .endsWith(QStringLiteral(" : Nueva York, Nueva York, Estados Unidos")));
  EXPECT_TRUE(
      label(w, "LabelLugarGeo").contains(QStringLiteral("Nueva York, Nueva York, Estados Unidos")));
  clickRadio(child<QRadioButton>(&w, "RBHoraDHG"));
  pick(w, 1942, 6, 15, 10, 0);
  EXPECT_EQ(label(w, "LabelZona"), QStringLiteral("-4h EWT, horario de verano"));
  EXPECT_TRUE(label(w, "LabelGMT").contains(QStringLiteral("14:00:00 UT/GMT")));
  save(w, QStringLiteral("Prueba"));
  ASSERT_TRUE(w.saved());
  TDataRegistro s;
  ASSERT_TRUE(file.store.loadSubject(s, w.savedId(), false, {}));
  EXPECT_DOUBLE_EQ(s.lugar.tz, -5.0);
  EXPECT_DOUBLE_EQ(s.evento.tz, -4.0);
  EXPECT_EQ(s.evento.isDST, 1);
  EXPECT_EQ(s.evento.isGMT, 0);
}

TEST_F(AtlasEntryTest, SpainBefore1901KeptLocalMeanTimeAndSummerTimeLater) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  choose(w, QStringLiteral("Madrid"));
  clickRadio(child<QRadioButton>(&w, "RBHoraDHG"));
  pick(w, 1890, 1, 1, 12, 0);
  EXPECT_EQ(label(w, "LabelZona"), QStringLiteral("Hora media local (\u22120h 14m 49s)"));
  // 12:14:48.6 UT; the preview shows whole seconds, rounded as every date of the windows is.
  EXPECT_EQ(label(w, "LabelGMT").toStdString(), "miércoles, enero 1 1890, 12:14:49 UT/GMT");
  pick(w, 1985, 7, 15, 12, 0);
  EXPECT_EQ(label(w, "LabelZona"), QStringLiteral("+2h CEST, horario de verano"));
  pick(w, 1985, 1, 15, 12, 0);
  EXPECT_EQ(label(w, "LabelZona"), QStringLiteral("+1h CET, hora estándar"));
  EXPECT_TRUE(messages.asked.empty());
}

TEST_F(AtlasEntryTest, SkippedAndRepeatedHoursAreAskedAbout) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  choose(w, QStringLiteral("Madrid"));
  clickRadio(child<QRadioButton>(&w, "RBHoraDHG"));
  // The day before first, so that only the date moves into the skipped hour (whatever the
  // clock of the machine said when the window opened).
  pick(w, 2024, 3, 30, 2, 30);
  ASSERT_TRUE(messages.asked.empty());
  messages.answers = {false, true};
  child<QDateEdit>(&w, "DTPDate")->setDate(QDate(2024, 3, 31));
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_NE(messages.asked[0].find("no existió en Europe/Madrid"), std::string::npos);
  EXPECT_EQ(label(w, "LabelZona"), QStringLiteral("+2h CEST, horario de verano"));
  child<QDateEdit>(&w, "DTPDate")->setDate(QDate(2024, 10, 27));
  ASSERT_EQ(messages.asked.size(), 2u);
  EXPECT_NE(messages.asked[1].find("se vivió dos veces"), std::string::npos);
  EXPECT_EQ(label(w, "LabelZona"), QStringLiteral("+2h CEST, horario de verano"));
}

TEST_F(AtlasEntryTest, ATypedOffsetIsKeptThroughASave) {
  std::int32_t id = -1;
  {
    TFormRegistro w(file.store, messages, calc, -1);
    w.show();
    choose(w, QStringLiteral("Sevilla"));
    clickRadio(child<QRadioButton>(&w, "RBHoraDHG"));
    pick(w, 1985, 7, 15, 12, 0);
    clickRadio(child<QCheckBox>(&w, "CBZonaPropia"));
    child<QDoubleSpinBox>(&w, "SEZonaHoras")->setValue(1.5);
    EXPECT_EQ(label(w, "LabelZona"), QStringLiteral("+1h 30m, desfase propio"));
    EXPECT_TRUE(label(w, "LabelGMT").contains(QStringLiteral("10:30:00 UT/GMT")));
    save(w, QStringLiteral("Propia"));
    ASSERT_TRUE(w.saved());
    id = w.savedId();
  }
  TFormRegistro again(file.store, messages, calc, id);
  again.show();
  EXPECT_TRUE(child<QCheckBox>(&again, "CBZonaPropia")->isChecked());
  EXPECT_DOUBLE_EQ(again.eventZone(), 1.5);
  EXPECT_EQ(label(again, "LabelZona"), QStringLiteral("+1h 30m, desfase propio"));
  // Back to the database: the date's own zone.
  clickRadio(child<QCheckBox>(&again, "CBZonaPropia"));
  EXPECT_EQ(label(again, "LabelZona"), QStringLiteral("+2h CEST, horario de verano"));
}

}  // namespace
}  // namespace morvelt
