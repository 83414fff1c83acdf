// The record window with the world atlas: a place chosen from the atlas joins the file, the
// event's zone follows the time-zone database for the date, skipped hours are asked about, and
// an offset the user types is kept through a save.

#include <gtest/gtest.h>

#include <QCheckBox>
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
#include "tests/records/ReadSubject.h"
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
    child<QLineEdit>(&w, "DTPDate")->setText(QString::asprintf("%02d/%02d/%04d", d, mo, y));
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
  const auto read = file.store.readSubject(w.savedId(), false, {});
  ASSERT_TRUE(read);
  read->copyTo(s);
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

// The clock question is put once, when the time has been typed and the user leaves the field (or
// saves): not at every digit, not again for the same moment, and not again when the saved record
// is opened, whichever reading (summer or standard) was chosen.
TEST_F(AtlasEntryTest, ASkippedOrRepeatedHourIsAskedOnceWhenTheTimeIsComplete) {
  struct Case {
    TCivilDateTime local;
    bool first;  // the answer: "Si" takes the first reading
    const char* question;
    const char* zone;
    double offset;
  };
  const Case cases[] = {
      {{2024, 3, 31, 2, 30, 0, 0},
       false,
       "no existió en Europe/Madrid",
       "+2h CEST, horario de verano",
       2.0},
      {{2024, 10, 27, 2, 30, 0, 0}, false, "se vivió dos veces", "+1h CET, hora estándar", 1.0},
      {{2024, 10, 27, 2, 30, 0, 0},
       true,
       "se vivió dos veces",
       "+2h CEST, horario de verano",
       2.0}};
  for (const Case& c : cases) {
    messages.asked.clear();
    std::int32_t id = -1;
    {
      TFormRegistro w(file.store, messages, calc, -1);
      w.show();
      w.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      choose(w, QStringLiteral("Madrid"));
      // A new birth is typed on the local clock.
      ASSERT_TRUE(child<QRadioButton>(&w, "RBHoraDHG")->isChecked());
      auto* time = child<QTimeEdit>(&w, "DTPTime");
      time->setFocus();
      QApplication::processEvents();
      pick(w, c.local.year, c.local.month, c.local.day, c.local.hour, c.local.minute);
      // While the moment is typed nothing is asked; the zone line says a question waits.
      EXPECT_TRUE(messages.asked.empty());
      EXPECT_TRUE(label(w, "LabelZona").contains(QStringLiteral("hora ambigua")));
      messages.answers = {c.first};
      child<QLineEdit>(&w, "DBEditFN")->setFocus();
      QApplication::processEvents();
      ASSERT_EQ(messages.asked.size(), 1u);
      EXPECT_NE(messages.asked[0].find(c.question), std::string::npos) << messages.asked[0];
      EXPECT_EQ(label(w, "LabelZona"), QString::fromUtf8(c.zone));
      // Back into the field and out again, and the save: the answer holds.
      time->setFocus();
      QApplication::processEvents();
      child<QLineEdit>(&w, "DBEditFN")->setFocus();
      QApplication::processEvents();
      save(w, QStringLiteral("Reloj"));
      ASSERT_TRUE(w.saved());
      EXPECT_EQ(messages.asked.size(), 1u);
      id = w.savedId();
    }
    TDataRegistro s;
    ASSERT_TRUE(testing_records::readSubjectInto(file.store, s, id));
    EXPECT_DOUBLE_EQ(s.evento.tz, c.offset);
    TFormRegistro again(file.store, messages, calc, id);
    again.show();
    EXPECT_EQ(label(again, "LabelZona"), QString::fromUtf8(c.zone));
    QTest::mouseClick(child<QPushButton>(&again, "BtnGuardar"), Qt::LeftButton);
    EXPECT_EQ(messages.asked.size(), 1u);
  }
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
