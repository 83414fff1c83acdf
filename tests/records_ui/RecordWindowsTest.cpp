/*
 * Drives the record window, the place window and the country window through their named child
 * widgets against a records store, then checks the labels they show and the rows they write. The
 * fixture seeds two countries and three places with fixed zones, so list texts and preview lines
 * are predictable, and person() adds a stored birth for the edit tests to open. Dialogs are
 * answered from TRecordedMessages: a test loads messages.answers before an action that asks, then
 * reads messages.asked and messages.shown. The last part tests the helpers behind the windows:
 * entry texts, degree and zone splitting, and local/Greenwich instants.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <functional>

#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "records/RecordEntry.h"
#include "records/ui/FormCountry.h"
#include "records/ui/FormLugarGeo.h"
#include "records/ui/FormRegistro.h"
#include "tests/records_ui/RecordsFile.h"
#include "tests/records_ui/WindowDriving.h"

namespace morvelt {
namespace {

using testing::child;
using testing::clickEntry;
using testing::clickRadio;
using testing::retype;
using testing::typeText;
using testing::whenModal;

class RecordWindowsTest : public ::testing::Test {
 protected:
  RecordWindowsTest() {
    peru = file.store.insertPais("Perú");
    francia = file.store.insertPais("Francia");
    lima = place("Lima", peru, -5.0, -12.0464, 77.0428);
    paris = place("París", francia, 1.0, 48.85, -2.35);
    bombay = place("Bombay", peru, 5.5, 19.0, -72.8);
  }

  // The id the store returns is the one every later lookup and click check compares against.
  std::int32_t place(const std::string& name, std::int32_t country, double tz, double lat,
                     double lonWest) {
    TLugarGeo l;
    l.id = 0;
    l.nombre = name;
    l.idPais = country;
    l.tz = tz;
    l.lat = lat;
    l.lon = lonWest;
    return file.store.insertLugarGeo(l);
  }

  // A stored person born at a place, with the event in the given scale.
  std::int32_t person(const std::string& nombre, std::int32_t placeId, double date, bool gmt) {
    TEvento e;
    e.id = 0;
    e.idLugarGeo = placeId;
    e.isNatal = 1;
    e.isGMT = gmt ? 1 : 0;
    e.dateEvento = date;
    e.nombre = "Nacimiento";
    TPersonaRow r;
    r.nombre = nombre;
    r.apellido = "Prueba";
    r.sexo = 1;
    r.isMain = 4;
    // The person row goes in first to get its id, the event is tied to that id, and then the row
    // is updated with the event id, so each row points at the other.
    const std::int32_t id = file.store.insertPersona(r);
    e.idPersona = id;
    r.id = id;
    r.idEventoNatal = file.store.insertEvento(e);
    file.store.updatePersona(r);
    return id;
  }

  testing::TRecordsFile file;
  TRecordedMessages messages;
  TEphemeris ephemeris;
  TChartCalc calc{ephemeris, messages};
  // The ids stay zero until the constructor has inserted the seed rows.
  std::int32_t peru = 0, francia = 0, lima = 0, paris = 0, bombay = 0;
};

QString text(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }

// The date goes in as dd/mm/yyyy text, the same way a user types it, and the time with seconds on
// the time edit.
void pick(TFormRegistro& w, int y, int mo, int d, int h, int mi, int s) {
  child<QLineEdit>(&w, "DTPDate")->setText(QString::asprintf("%02d/%02d/%04d", d, mo, y));
  child<QTimeEdit>(&w, "DTPTime")->setTime(QTime(h, mi, s));
}

// With RBHoraGMT chosen the picked 12:00 is Universal Time, so Lima at -5 shows 7:00 on its local
// line.
TEST_F(RecordWindowsTest, PreviewShowsSunMoonAndAscendant) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  clickRadio(child<QRadioButton>(&w, "RBHoraGMT"));
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("Lima")));
  pick(w, 2000, 1, 1, 12, 0, 0);
  // Seconds are rounded from the milliseconds. Reference: swetest 2.10, 1 Jan 2000 12:00 UT: Sun
  // 280.3689187, Moon 223.3237512, Placidus Ascendant at 77.0428 W 12.0464 S 296.0958083.
  EXPECT_EQ(text(&w, "LabelSun"), QStringLiteral("Sol: 10° 22' 8\" Capricornio"));
  EXPECT_EQ(text(&w, "LabelMoon"), QStringLiteral("Lun: 13° 19' 26\" Escorpio"));
  EXPECT_EQ(text(&w, "LabelAsc"), QStringLiteral("Asc: 26° 5' 45\" Capricornio (placidus)"));
  EXPECT_EQ(text(&w, "LabelGMT"), QStringLiteral("sábado, enero 1 2000, 12:00:00 UT/GMT"));
  EXPECT_EQ(text(&w, "LabelTZ"), QStringLiteral("sábado, enero 1 2000, 7:00:00  DHG -5h:00m"));
  // The place label starts with the zone entry of the chosen place followed by a line break.
  EXPECT_TRUE(text(&w, "LabelLugarGeo").startsWith(QStringLiteral(" - 5h:00m : Lima, Perú\n")));
}

// The longest local line (a Wednesday of September at a zone of minutes) is shown whole at the
// window's first size.
TEST_F(RecordWindowsTest, PreviewLinesAreNotCut) {
  // Bombay's +5:30 puts minutes in the zone text, and a late time in September gives the longest
  // day and month names.
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  // The window must be exposed before measuring, or the labels' geometry is not yet laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("Bombay")));
  pick(w, 2026, 9, 30, 23, 59, 59);
  QApplication::processEvents();
  for (const char* name : {"LabelTZ", "LabelGMT"}) {
    auto* label = child<QLabel>(&w, name);
    // The label is wide enough when its content width is at least the pixel advance of its whole
    // text in its own font.
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
        << label->text().toStdString();
  }
}

// One click on a part of the date or time and digits typed replace that part: no double click
// needed. The columns of the window do not move while the preview texts change.
TEST_F(RecordWindowsTest, AClickThenDigitsEditsThePartOfTheDate) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  pick(w, 2000, 1, 1, 12, 0, 0);
  auto* date = child<QLineEdit>(&w, "DTPDate");
  auto* time = child<QTimeEdit>(&w, "DTPTime");
  // The date field's left edge is taken before any edit, so the last check proves the layout did
  // not shift while the preview texts changed.
  const int left = date->geometry().left();
  // The x position is the pixel width of the first `position` characters plus 4 pixels, which
  // lands inside the next character.
  const auto clickPart = [](QLineEdit* edit, int position) {
    // A point inside the text, `position` characters from its start.
    const QPoint at(edit->fontMetrics().horizontalAdvance(edit->text().left(position)) + 4,
                    edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, at);
    QApplication::processEvents();
  };
  clickPart(date, 4);  // inside the month of "01/01/2000"
  QTest::keyClicks(date, QStringLiteral("07"));
  EXPECT_EQ(date->text(), QStringLiteral("01/07/2000"));
  // The click goes to the line edit inside the time edit, while the keys go to the time edit
  // itself, which owns the sections.
  clickPart(time->findChild<QLineEdit*>(), 1);  // inside the hours of "12:00:00"
  QTest::keyClicks(time, QStringLiteral("09"));
  EXPECT_EQ(time->time(), QTime(9, 0, 0));
  EXPECT_EQ(date->geometry().left(), left);
}

TEST_F(RecordWindowsTest, PreviewBefore1900AcrossMidnightInLocalTime) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("París")));
  // The local scale is chosen before picking, so the picked fields are read as Paris time at +1.
  clickRadio(child<QRadioButton>(&w, "RBHoraDHG"));
  // 15 Jun 1850 00:30 at +1 is 14 Jun 23:30 UT.
  pick(w, 1850, 6, 15, 0, 30, 0);
  EXPECT_EQ(text(&w, "LabelGMT"), QStringLiteral("viernes, junio 14 1850, 23:30:00 UT/GMT"));
  EXPECT_EQ(text(&w, "LabelTZ"), QStringLiteral("sábado, junio 15 1850, 0:30:00  DHG +1h:00m"));
  // 15 Jun 1850 04:00 at +1 is 03:00 UT. Reference: swetest 2.10, Sun 83.6005511,
  // Moon 150.1245704, Placidus Ascendant at 2.35 E 48.85 N 69.4320951.
  pick(w, 1850, 6, 15, 4, 0, 0);
  EXPECT_EQ(text(&w, "LabelSun"), QStringLiteral("Sol: 23° 36' 2\" Géminis"));
  EXPECT_EQ(text(&w, "LabelMoon"), QStringLiteral("Lun: 0° 7' 28\" Virgo"));
  EXPECT_EQ(text(&w, "LabelAsc"), QStringLiteral("Asc: 9° 25' 56\" Géminis (placidus)"));
}

TEST_F(RecordWindowsTest, SwitchingTheScaleKeepsTheInstant) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("Bombay")));
  // The moment is picked in Universal Time first, and each scale switch rewrites the pickers while
  // the instant stays the same: 20:00 + 5:30 is 01:30 of the next day, and back again.
  clickRadio(child<QRadioButton>(&w, "RBHoraGMT"));
  pick(w, 1899, 12, 29, 20, 0, 0);
  clickRadio(child<QRadioButton>(&w, "RBHoraDHG"));
  // +5:30 moves 29 Dec 1899 20:00 UT over midnight and across the day-number origin.
  EXPECT_EQ(child<QLineEdit>(&w, "DTPDate")->text(), QStringLiteral("30/12/1899"));
  EXPECT_EQ(child<QTimeEdit>(&w, "DTPTime")->time(), QTime(1, 30, 0));
  clickRadio(child<QRadioButton>(&w, "RBHoraGMT"));
  EXPECT_EQ(child<QLineEdit>(&w, "DTPDate")->text(), QStringLiteral("29/12/1899"));
  EXPECT_EQ(child<QTimeEdit>(&w, "DTPTime")->time(), QTime(20, 0, 0));
}

TEST_F(RecordWindowsTest, NewRecordStoresPersonAndNatalEvent) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  // The quote, the percent sign, the underscore and the backslash in the names must come back from
  // the store exactly as they were typed.
  typeText(child<QLineEdit>(&w, "DBEditFN"), QStringLiteral("José 'Pepe' 100%"));
  typeText(child<QLineEdit>(&w, "DBEditLN"), QStringLiteral("Núñez_\\"));
  clickRadio(child<QRadioButton>(&w, "RBGenero2"));  // masculino
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("Lima")));
  clickRadio(child<QRadioButton>(&w, "RBHoraDHG"));
  pick(w, 1975, 3, 8, 23, 15, 30);
  QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
  ASSERT_TRUE(w.saved());
  EXPECT_TRUE(messages.shown.empty());

  const auto row = file.store.personaRow(w.savedId());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->nombre, "José 'Pepe' 100%");
  EXPECT_EQ(row->apellido, "Núñez_\\");
  EXPECT_EQ(row->sexo, 1);
  const auto ev = file.store.evento(row->idEventoNatal);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->isNatal, 1);
  EXPECT_EQ(ev->isGMT, 0);
  EXPECT_EQ(ev->idLugarGeo, lima);
  EXPECT_EQ(ev->idPersona, w.savedId());
  EXPECT_EQ(ev->nombre, "Nacimiento");
  // The stored day number is the local fields as typed, with isGMT 0: the event keeps its own
  // scale rather than being converted to UT.
  EXPECT_DOUBLE_EQ(ev->dateEvento, encodeDayNumber({1975, 3, 8, 23, 15, 30, 0}));
}

TEST_F(RecordWindowsTest, EditingTheBirthTimeInBothScales) {
  const double born = encodeDayNumber({1850, 6, 14, 23, 30, 0, 0});
  // The birth is stored as 23:30 UT at Paris (+1), so on the local clock it falls on the next day.
  const std::int32_t id = person("Ana", paris, born, true);
  {
    TFormRegistro w(file.store, messages, calc, id);
    w.show();
    EXPECT_TRUE(child<QRadioButton>(&w, "RBHoraGMT")->isChecked());
    EXPECT_EQ(child<QTimeEdit>(&w, "DTPTime")->time(), QTime(23, 30, 0));
    // Saving is disabled until something changes.
    EXPECT_FALSE(child<QPushButton>(&w, "BtnGuardar")->isEnabled());
    // Local scale: the pickers turn to 00:30 of the next day; the user sets 01:00 local.
    clickRadio(child<QRadioButton>(&w, "RBHoraDHG"));
    EXPECT_EQ(child<QLineEdit>(&w, "DTPDate")->text(), QStringLiteral("15/06/1850"));
    child<QTimeEdit>(&w, "DTPTime")->setTime(QTime(1, 0, 0));
    // Once the time changes, "Recuperar" can bring the stored values back.
    EXPECT_TRUE(child<QPushButton>(&w, "BtnRecuperar")->isEnabled());
    QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
    ASSERT_TRUE(w.saved());
  }
  auto ev = file.store.evento(file.store.personaRow(id)->idEventoNatal);
  EXPECT_EQ(ev->isGMT, 0);
  EXPECT_DOUBLE_EQ(ev->dateEvento, encodeDayNumber({1850, 6, 15, 1, 0, 0, 0}));
  {
    TFormRegistro w(file.store, messages, calc, id);
    w.show();
    // A record saved in local time reopens in local time, so the radio reflects the stored isGMT
    // flag.
    EXPECT_TRUE(child<QRadioButton>(&w, "RBHoraDHG")->isChecked());
    EXPECT_EQ(child<QTimeEdit>(&w, "DTPTime")->time(), QTime(1, 0, 0));
    clickRadio(child<QRadioButton>(&w, "RBHoraGMT"));
    // 01:00 at +1 is 00:00 UT.
    EXPECT_EQ(child<QTimeEdit>(&w, "DTPTime")->time(), QTime(0, 0, 0));
    child<QTimeEdit>(&w, "DTPTime")->setTime(QTime(0, 10, 0));
    QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
    ASSERT_TRUE(w.saved());
  }
  ev = file.store.evento(file.store.personaRow(id)->idEventoNatal);
  EXPECT_EQ(ev->isGMT, 1);
  EXPECT_DOUBLE_EQ(ev->dateEvento, encodeDayNumber({1850, 6, 15, 0, 10, 0, 0}));
  // Both saves updated the one natal event rather than adding new ones.
  EXPECT_EQ(file.store.eventCount(id), 1);
}

// Julian days of the references: swetest -b1.3.1500 -ut12:00 -fJ (dates before the reform are
// Julian, as in every source) gives 2268993; the same fields read as Gregorian are ten days
// earlier. swetest -b15.3.-43 -ut12:00 -fJ gives 1705426.
TEST_F(RecordWindowsTest, DatesBeforeTheReformAreJulianUnlessGregorianIsChosen) {
  std::int32_t id = -1;
  {
    TFormRegistro w(file.store, messages, calc, -1);
    w.show();
    typeText(child<QLineEdit>(&w, "DBEditFN"), QStringLiteral("Juliana"));
    ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("París")));
    clickRadio(child<QRadioButton>(&w, "RBHoraGMT"));
    pick(w, 1500, 3, 1, 12, 0, 0);
    // pickedDayNumber is empty when the fields name no real date in the chosen calendar, so the
    // test asserts it first.
    ASSERT_TRUE(w.pickedDayNumber());
    EXPECT_DOUBLE_EQ(julianDayOfDayNumber(*w.pickedDayNumber()), 2268993.0);
    // The calendar label also gives the Gregorian reading: 1 Mar 1500 Julian plus ten days is 11
    // Mar 1500.
    EXPECT_NE(text(&w, "LabelCalendario").indexOf(QStringLiteral("gregoriano: 11/03/1500")), -1)
        << text(&w, "LabelCalendario").toStdString();
    auto* calendar = child<QComboBox>(&w, "CBCalendario");
    calendar->setCurrentIndex(static_cast<int>(TCalendar::kGregorian));
    EXPECT_DOUBLE_EQ(julianDayOfDayNumber(*w.pickedDayNumber()), 2268983.0);
    // 29 Feb 1500 exists only in the Julian calendar: nothing is saved from it.
    pick(w, 1500, 2, 29, 12, 0, 0);
    EXPECT_FALSE(w.pickedDayNumber());
    EXPECT_EQ(text(&w, "LabelTZ"), QString::fromUtf8(kMsgDateInvalid));
    // An impossible date is refused at save with a single kMsgDateInvalid message, and nothing is
    // stored.
    QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
    EXPECT_FALSE(w.saved());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kMsgDateInvalid);
    // Years before Christ, written as historians do.
    calendar->setCurrentIndex(static_cast<int>(TCalendar::kStandard));
    pick(w, 44, 3, 15, 12, 0, 0);
    // Era index 1 is "a. C.": 15 Mar 44 BC is astronomical year -43, the year the swetest
    // reference uses.
    child<QComboBox>(&w, "CBEra")->setCurrentIndex(1);
    ASSERT_TRUE(w.pickedDayNumber());
    EXPECT_DOUBLE_EQ(julianDayOfDayNumber(*w.pickedDayNumber()), 1705426.0);
    EXPECT_NE(text(&w, "LabelGMT").indexOf(QStringLiteral("marzo 15 44 a. C.")), -1)
        << text(&w, "LabelGMT").toStdString();
    QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
    ASSERT_TRUE(w.saved());
    id = w.savedId();
  }
  // The file keeps a day number; reopened, the date reads as it was typed.
  const auto ev = file.store.evento(file.store.personaRow(id)->idEventoNatal);
  EXPECT_DOUBLE_EQ(julianDayOfDayNumber(ev->dateEvento), 1705426.0);
  TFormRegistro again(file.store, messages, calc, id);
  again.show();
  // The stored day number decodes back into a four-digit year in the BC era, so the fields read as
  // they were typed.
  EXPECT_EQ(child<QLineEdit>(&again, "DTPDate")->text(), QStringLiteral("15/03/0044"));
  EXPECT_EQ(child<QComboBox>(&again, "CBEra")->currentIndex(), 1);
}

TEST_F(RecordWindowsTest, ANewBirthIsTypedOnThePlacesClock) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  // A new record starts on the local scale.
  EXPECT_TRUE(child<QRadioButton>(&w, "RBHoraDHG")->isChecked());
  typeText(child<QLineEdit>(&w, "DBEditFN"), QStringLiteral("Local"));
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("Lima")));
  pick(w, 2000, 1, 1, 8, 0, 0);
  // 08:00 in Lima at -5 is 13:00 UT.
  EXPECT_EQ(text(&w, "LabelGMT"), QStringLiteral("sábado, enero 1 2000, 13:00:00 UT/GMT"));
  QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
  ASSERT_TRUE(w.saved());
  const auto ev = file.store.evento(file.store.personaRow(w.savedId())->idEventoNatal);
  EXPECT_EQ(ev->isGMT, 0);
  EXPECT_DOUBLE_EQ(ev->dateEvento, encodeDayNumber({2000, 1, 1, 8, 0, 0, 0}));
}

// Esc, "Cancelar" and the close box ask before a typed record is thrown away; an untouched
// window closes without a question.
TEST_F(RecordWindowsTest, ClosingATypedRecordAsksFirst) {
  const std::function<void(TFormRegistro&)> ways[] = {
      [](TFormRegistro& w) { QTest::keyClick(&w, Qt::Key_Escape); },
      [](TFormRegistro& w) {
        QTest::mouseClick(child<QPushButton>(&w, "BtnCancelar"), Qt::LeftButton);
      },
      [](TFormRegistro& w) { w.close(); }};
  // Each way is tried first on an untouched window, which closes with no question, and then on a
  // typed one: "no" keeps it open and "yes" closes it without saving.
  for (const auto& close : ways) {
    TFormRegistro w(file.store, messages, calc, -1);
    w.show();
    messages.asked.clear();
    close(w);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_FALSE(w.isVisible());

    TFormRegistro typed(file.store, messages, calc, -1);
    typed.show();
    typeText(child<QLineEdit>(&typed, "DBEditFN"), QStringLiteral("Sin guardar"));
    // The answer is queued before the close that asks for it.
    messages.answers = {false};
    close(typed);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0], kMsgDiscardRecord);
    EXPECT_TRUE(typed.isVisible());
    messages.answers = {true};
    close(typed);
    EXPECT_EQ(messages.asked.size(), 2u);
    EXPECT_FALSE(typed.isVisible());
    EXPECT_FALSE(typed.saved());
  }
}

TEST_F(RecordWindowsTest, RecoverBringsBackTheStoredValues) {
  const std::int32_t id = person("Ana", paris, encodeDayNumber({1990, 1, 2, 3, 4, 5, 0}), true);
  TFormRegistro w(file.store, messages, calc, id);
  w.show();
  retype(child<QLineEdit>(&w, "DBEditFN"), QStringLiteral("Otra"));
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("Lima")));
  QTest::mouseClick(child<QPushButton>(&w, "BtnRecuperar"), Qt::LeftButton);
  EXPECT_EQ(child<QLineEdit>(&w, "DBEditFN")->text(), QStringLiteral("Ana"));
  // Recovering restores the place as well as the typed fields, and then disables itself because
  // nothing differs from the store any more.
  EXPECT_EQ(w.selectedPlace(), paris);
  EXPECT_FALSE(child<QPushButton>(&w, "BtnRecuperar")->isEnabled());
}

TEST_F(RecordWindowsTest, RecordWithoutNatalEventGetsOneAtTheNextSave) {
  TPersonaRow r;
  r.nombre = "Sin";
  r.apellido = "Evento";
  // The person is inserted without a natal event, so idEventoNatal has no event behind it until
  // the window saves one.
  const std::int32_t id = file.store.insertPersona(r);
  TFormRegistro w(file.store, messages, calc, id);
  w.show();
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("París")));
  QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
  ASSERT_TRUE(w.saved());
  const auto row = file.store.personaRow(id);
  EXPECT_GT(row->idEventoNatal, 0);
  EXPECT_EQ(file.store.evento(row->idEventoNatal)->idLugarGeo, paris);
}

TEST_F(RecordWindowsTest, EmptyNameAndMissingPlaceAreRefused) {
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  // A name of only spaces counts as missing.
  typeText(child<QLineEdit>(&w, "DBEditFN"), QStringLiteral("   "));
  QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kMsgNameMissing);
  EXPECT_EQ(messages.shown[0].kind, TMessageKind::kWarning);
  typeText(child<QLineEdit>(&w, "DBEditFN"), QStringLiteral("Eva"));
  QTest::mouseClick(child<QPushButton>(&w, "BtnGuardar"), Qt::LeftButton);
  // The name is checked before the place, so the second refusal is the place's.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, kMsgPlaceMissing);
  EXPECT_FALSE(w.saved());
  EXPECT_TRUE(file.store.loadPersonList(false)->empty());
}

TEST_F(RecordWindowsTest, PlaceListShowsCountsAndFilters) {
  person("Ana", lima, 30000.0, true);
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  auto* places = child<QListWidget>(&w, "LBLugarGeo");
  ASSERT_EQ(places->count(), 3);
  EXPECT_EQ(places->item(0)->text(), QStringLiteral(" + 5h:30m : Bombay, Perú"));
  EXPECT_EQ(places->item(1)->text(), QStringLiteral(" - 5h:00m : Lima, Perú"));
  // Lima, which has a stored birth, is drawn on a different background from Bombay, which has
  // none.
  EXPECT_NE(places->item(1)->background(), places->item(0)->background());
  EXPECT_EQ(text(&w, "LabelCountLugares"), QStringLiteral("Lugares: 3 : 3"));
  EXPECT_EQ(text(&w, "LabelCountPaises"), QStringLiteral("Países: 2 : 2"));

  auto* countries = child<QListWidget>(&w, "LBPaises");
  // The first country entry is " [*]", which clears the country filter.
  EXPECT_EQ(countries->item(0)->text(), QStringLiteral(" [*]"));
  ASSERT_TRUE(clickEntry(countries, QStringLiteral("Francia")));
  ASSERT_EQ(places->count(), 1);
  EXPECT_EQ(places->item(0)->text(), QStringLiteral(" + 1h:00m : París, Francia"));

  ASSERT_TRUE(clickEntry(countries, QStringLiteral("[*]")));
  // Quote and percent are matched as plain text and match no place.
  typeText(child<QLineEdit>(&w, "FilterLugarGeo"), QStringLiteral("'%"));
  EXPECT_EQ(places->count(), 0);
  // The filter is a substring match that keeps the accent: "ís" finds only París.
  retype(child<QLineEdit>(&w, "FilterLugarGeo"), QStringLiteral("ís"));
  ASSERT_EQ(places->count(), 1);
  typeText(child<QLineEdit>(&w, "FilterPais"), QStringLiteral("ú"));
  // The count of 2 is the "[*]" entry plus Perú.
  EXPECT_EQ(countries->count(), 2);
}

TEST_F(RecordWindowsTest, PlaceInUseCannotBeDeletedAnUnusedOneAsksTwice) {
  person("Ana", lima, 30000.0, true);
  TFormRegistro w(file.store, messages, calc, -1);
  w.show();
  auto* del = child<QPushButton>(&w, "BtnDelLugarGeo");
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("Lima")));
  // Lima has a stored birth, so it cannot be deleted.
  EXPECT_FALSE(del->isEnabled());
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBLugarGeo"), QStringLiteral("Bombay")));
  ASSERT_TRUE(del->isEnabled());
  messages.answers = {true, true};
  QTest::mouseClick(del, Qt::LeftButton);
  ASSERT_EQ(messages.asked.size(), 2u);
  // The questions name the place by its entry text in capitals, and both must be answered yes
  // before the row goes.
  EXPECT_EQ(messages.asked[0], "Desea eliminar el lugar geográfico  + 5H:30M : BOMBAY, PERÚ ?");
  EXPECT_EQ(messages.asked[1],
            "Confirma por favor que desea eliminar el lugar geográfico  + 5H:30M : BOMBAY, PERÚ");
  EXPECT_FALSE(file.store.lugar(bombay));
  // With the place deleted, the place label falls back to "-".
  EXPECT_EQ(text(&w, "LabelLugarGeo"), QStringLiteral("-"));
}

// --- the place window ---------------------------------------------------------------------

TEST_F(RecordWindowsTest, DegreesAndDecimalsStayInStep) {
  TFormLugarGeo w(file.store, messages, TFormLugarGeo::TMode::kAdd, -1);
  w.show();
  child<QSpinBox>(&w, "SELatGrados")->setValue(45);
  child<QSpinBox>(&w, "SELatMin")->setValue(30);
  clickRadio(child<QRadioButton>(&w, "RBLatNeg"));
  // 45° 30' on the negative side gives -45.5 in the decimal field.
  EXPECT_EQ(child<QLineEdit>(&w, "ELatDecimal")->text(), QStringLiteral("-45.5"));
  EXPECT_DOUBLE_EQ(w.latitude(), -45.5);

  retype(child<QLineEdit>(&w, "ELonDecimal"), QStringLiteral("-77.0428"));
  EXPECT_EQ(child<QSpinBox>(&w, "SELonGrados")->value(), 77);
  EXPECT_EQ(child<QSpinBox>(&w, "SELonMin")->value(), 2);
  // 0.0428° is 2.568', so 2 minutes, and the remaining 0.568' is 34.08", so 34 seconds.
  EXPECT_EQ(child<QSpinBox>(&w, "SELonSeg")->value(), 34);
  EXPECT_TRUE(child<QRadioButton>(&w, "RBLonNeg")->isChecked());
  EXPECT_EQ(text(&w, "LabelLonInfo"), QStringLiteral("Lon. 77° 2' 34\" Oeste"));

  // A decimal comma is read as a decimal point, and a positive value turns the sign radio to the
  // positive side.
  retype(child<QLineEdit>(&w, "ELatDecimal"), QStringLiteral("12,5"));
  EXPECT_DOUBLE_EQ(w.latitude(), 12.5);
  EXPECT_TRUE(child<QRadioButton>(&w, "RBLatPos")->isChecked());
}

TEST_F(RecordWindowsTest, ValuesBeyondTheirRangesAreClamped) {
  TFormLugarGeo w(file.store, messages, TFormLugarGeo::TMode::kAdd, -1);
  w.show();
  auto* deg = child<QSpinBox>(&w, "SELatGrados");
  retype(deg, QStringLiteral("95"));
  EXPECT_LE(deg->value(), 90);
  deg->setValue(90);
  child<QSpinBox>(&w, "SELatMin")->setValue(30);
  EXPECT_DOUBLE_EQ(w.latitude(), 90.0);
  // At 90° any minutes would pass the pole, so they are forced back to 0.
  EXPECT_EQ(child<QSpinBox>(&w, "SELatMin")->value(), 0);

  retype(child<QLineEdit>(&w, "ELatDecimal"), QStringLiteral("123"));
  EXPECT_LE(std::abs(w.latitude()), 90.0);
  retype(child<QSpinBox>(&w, "SELonMin"), QStringLiteral("75"));
  EXPECT_LE(child<QSpinBox>(&w, "SELonMin")->value(), 59);

  auto* hours = child<QSpinBox>(&w, "SETZHora");
  hours->setValue(5);
  child<QSpinBox>(&w, "SETZMin")->setValue(60);
  // 5 hours and 60 minutes roll over to 6 hours and 0 minutes.
  EXPECT_EQ(hours->value(), 6);
  EXPECT_EQ(child<QSpinBox>(&w, "SETZMin")->value(), 0);
  // The zone comes out negative, so the minus sign is where a new place starts.
  EXPECT_DOUBLE_EQ(w.zone(), -6.0);
  retype(hours, QStringLiteral("40"));
  EXPECT_LE(hours->value(), 14);
}

TEST_F(RecordWindowsTest, DuplicateCoordinatesDisableSaving) {
  TFormLugarGeo w(file.store, messages, TFormLugarGeo::TMode::kAdd, -1);
  w.show();
  auto* save = child<QPushButton>(&w, "BtnSaveLugarGeo");
  child<QSpinBox>(&w, "SETZHora")->setValue(5);
  retype(child<QLineEdit>(&w, "ELatDecimal"), QStringLiteral("-12.0464"));
  EXPECT_TRUE(save->isEnabled());
  // -77.04285 is taken as Lima's longitude (77.0428 W), so saving is disabled and Lima is
  // highlighted in the list; -77.05 is far enough away to enable saving again.
  retype(child<QLineEdit>(&w, "ELonDecimal"), QStringLiteral("-77.04285"));
  EXPECT_FALSE(save->isEnabled());
  auto* all = child<QListWidget>(&w, "LBLugarGeoLG");
  ASSERT_NE(all->currentItem(), nullptr);
  EXPECT_TRUE(all->currentItem()->text().contains(QStringLiteral("Lima")));
  retype(child<QLineEdit>(&w, "ELonDecimal"), QStringLiteral("-77.05"));
  EXPECT_TRUE(save->isEnabled());
}

TEST_F(RecordWindowsTest, EditingAPlaceKeepsItsOwnCoordinatesSavable) {
  TFormLugarGeo w(file.store, messages, TFormLugarGeo::TMode::kEdit, lima);
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Editar Lugar Geográfico"));
  EXPECT_EQ(child<QLineEdit>(&w, "ENameLugarGeo")->text(), QStringLiteral("Lima"));
  // Lima's stored -5 zone and west longitude come back as the minus and west radios.
  EXPECT_TRUE(child<QRadioButton>(&w, "RBTZMinus")->isChecked());
  EXPECT_EQ(child<QSpinBox>(&w, "SETZHora")->value(), 5);
  EXPECT_TRUE(child<QRadioButton>(&w, "RBLonNeg")->isChecked());
  auto* save = child<QPushButton>(&w, "BtnSaveLugarGeo");
  // The place's own coordinates do not count as a duplicate of itself.
  ASSERT_TRUE(save->isEnabled());
  retype(child<QLineEdit>(&w, "ENameLugarGeo"), QStringLiteral("Lima (Callao)"));
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_TRUE(w.saved());
  const auto l = file.store.lugar(lima);
  EXPECT_EQ(l->nombre, "Lima (Callao)");
  // The longitude is still stored as degrees west, positive for Lima.
  EXPECT_NEAR(l->lon, 77.0428, 1e-9);
  EXPECT_NEAR(l->lat, -12.0464, 1e-9);
  EXPECT_DOUBLE_EQ(l->tz, -5.0);
}

TEST_F(RecordWindowsTest, PlaceNameAndCountryChecks) {
  TFormLugarGeo w(file.store, messages, TFormLugarGeo::TMode::kAdd, -1);
  w.show();
  auto* save = child<QPushButton>(&w, "BtnSaveLugarGeo");
  retype(child<QLineEdit>(&w, "ELatDecimal"), QStringLiteral("1"));
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kMsgPlaceNameMissing);
  typeText(child<QLineEdit>(&w, "ENameLugarGeo"), QStringLiteral("Lima"));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(messages.shown.back().text, kMsgCountryMissing);
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBPaisesLG"), QStringLiteral("Perú")));
  QTest::mouseClick(save, Qt::LeftButton);
  // The checks come in order: name, then country, then a name already used in the same country.
  // The same name is accepted under another country.
  EXPECT_EQ(messages.shown.back().text,
            "Ya existe un lugar geográfico con el nombre \r\rLima\r\rasociado al país  PERÚ. "
            "Cambia el nombre o selecciona otro país.");
  EXPECT_FALSE(w.saved());
  ASSERT_TRUE(clickEntry(child<QListWidget>(&w, "LBPaisesLG"), QStringLiteral("Francia")));
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_TRUE(w.saved());
  EXPECT_EQ(file.store.lugar(w.savedId())->idPais, francia);
}

// --- the country window -------------------------------------------------------------------

TEST_F(RecordWindowsTest, CountryWindowAddsRenamesAndGuardsDeletion) {
  TFormCountry w(file.store, messages, -1);
  w.show();
  auto* name = child<QLineEdit>(&w, "EPais");
  auto* list = child<QListWidget>(&w, "LBPaises");
  QTest::mouseClick(child<QPushButton>(&w, "BtnAdd"), Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kMsgCountryNameMissing);

  typeText(name, QStringLiteral("Perú"));
  QTest::mouseClick(child<QPushButton>(&w, "BtnAdd"), Qt::LeftButton);
  // A duplicate name only sets the warning text; the count checked below shows nothing was added.
  EXPECT_EQ(w.warningText(), QStringLiteral("Ya existe Perú!"));

  retype(name, QStringLiteral("Côte d'Ivoire 100%"));
  QTest::mouseClick(child<QPushButton>(&w, "BtnAdd"), Qt::LeftButton);
  EXPECT_EQ(list->count(), 3);
  // The added country is highlighted and in the name field; clicking it keeps it there.
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Côte d'Ivoire 100%"));
  EXPECT_EQ(name->text(), QStringLiteral("Côte d'Ivoire 100%"));
  name->clear();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->currentItem()).center());
  EXPECT_EQ(name->text(), QStringLiteral("Côte d'Ivoire 100%"));

  ASSERT_TRUE(clickEntry(list, QStringLiteral("Perú")));
  EXPECT_EQ(name->text(), QStringLiteral("Perú"));
  QTest::mouseClick(child<QPushButton>(&w, "BtnDelete"), Qt::LeftButton);
  // Perú cannot be deleted because Lima and Bombay are filed under it.
  EXPECT_EQ(w.warningText(), QStringLiteral("No se puede eliminar el País Perú! Tiene 2 lugares "
                                            "asociados"));
  EXPECT_EQ(file.store.countryCount(), 3);

  ASSERT_TRUE(clickEntry(list, QStringLiteral("Côte")));
  retype(name, QStringLiteral("Costa de Marfil"));
  QTest::mouseClick(child<QPushButton>(&w, "BtnSave"), Qt::LeftButton);
  // The renamed country stays chosen and in the name field: "Eliminar" acts on it.
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Costa de Marfil"));
  EXPECT_EQ(name->text(), QStringLiteral("Costa de Marfil"));
  QTest::mouseClick(child<QPushButton>(&w, "BtnDelete"), Qt::LeftButton);
  EXPECT_EQ(file.store.countryCount(), 2);
  // changed() reports that the window altered the store, here by an add, a rename and a delete.
  EXPECT_TRUE(w.changed());
}

// --- texts and numbers behind the windows --------------------------------------------------

TEST(RecordEntry, PlaceEntryAtFiveAndAHalfHoursWest) {
  TLugarGeo l;
  l.nombre = "Caracas";
  l.pais = "Venezuela";
  l.tz = -5.5;
  // The entry is the sign, hours and minutes of the zone, then the place and its country.
  EXPECT_EQ(placeEntryText(l), " - 5h:30m : Caracas, Venezuela");
}

TEST(RecordEntry, DmsRoundTrip) {
  const TDmsParts p = dmsFromDecimal(-45.5);
  EXPECT_EQ(p.degrees, 45);
  EXPECT_EQ(p.minutes, 30);
  EXPECT_EQ(p.seconds, 0);
  EXPECT_TRUE(p.negative);
  EXPECT_DOUBLE_EQ(decimalFromDms(p), -45.5);
  // 59.9999 seconds round up into the minutes and the degrees.
  const TDmsParts q = dmsFromDecimal(10.0 + 59.0 / 60 + 59.9999 / 3600);
  EXPECT_EQ(q.degrees, 11);
  EXPECT_EQ(q.minutes, 0);
  EXPECT_EQ(q.seconds, 0);
}

TEST(RecordEntry, ZonePartsRoundTheMinutes) {
  const TZoneParts z = zoneParts(5.75);
  EXPECT_FALSE(z.negative);
  EXPECT_EQ(z.hours, 5);
  EXPECT_EQ(z.minutes, 45);
  // A zone of zero is shown on the minus side.
  EXPECT_TRUE(zoneParts(0.0).negative);
  EXPECT_DOUBLE_EQ(zoneFromParts({true, 3, 30}), -3.5);
}

// The picked fields are read as UT when gmt is set and as local time at tz otherwise; local and
// greenwich are the expected results on each clock.
struct TInstantCase {
  TCivilDateTime picked;
  double tz;
  bool gmt;
  TCivilDateTime local;
  TCivilDateTime greenwich;
};

// Lets gtest name a failing case by its picked moment, scale and zone, instead of dumping raw
// bytes.
void PrintTo(const TInstantCase& c, std::ostream* os) {
  *os << c.picked.year << "-" << c.picked.month << "-" << c.picked.day << " " << c.picked.hour
      << ":" << c.picked.minute << (c.gmt ? " UT" : " local") << " TZ " << c.tz;
}

class EntryInstantsTest : public ::testing::TestWithParam<TInstantCase> {};

TEST_P(EntryInstantsTest, TrueInstants) {
  const TInstantCase& c = GetParam();
  const TEntryInstants t = entryInstants(encodeDayNumber(c.picked), c.tz, c.gmt);
  // Compared as linear days, so the tolerance means the same span on both sides of the day-number
  // origin.
  EXPECT_NEAR(toLinearDays(t.local), toLinearDays(encodeDayNumber(c.local)), 1e-9);
  EXPECT_NEAR(toLinearDays(t.greenwich), toLinearDays(encodeDayNumber(c.greenwich)), 1e-9);
}

// Example: 2 Jan 2000 02:00 local at +3 is 31 Dec 1999 23:00 UT. The last two cases cross 30 Dec
// 1899 in each direction: 20:00 UT + 5:30 is 01:30 on the 30th, and 03:00 UT - 8 is 19:00 on the
// 29th.
INSTANTIATE_TEST_SUITE_P(Scales, EntryInstantsTest,
                         ::testing::Values(TInstantCase{{2000, 1, 1, 12, 0, 0, 0},
                                                        -5,
                                                        true,
                                                        {2000, 1, 1, 7, 0, 0, 0},
                                                        {2000, 1, 1, 12, 0, 0, 0}},
                                           TInstantCase{{2000, 1, 1, 2, 0, 0, 0},
                                                        3,
                                                        false,
                                                        {2000, 1, 1, 2, 0, 0, 0},
                                                        {1999, 12, 31, 23, 0, 0, 0}},
                                           TInstantCase{{1800, 1, 1, 12, 0, 0, 0},
                                                        1,
                                                        false,
                                                        {1800, 1, 1, 12, 0, 0, 0},
                                                        {1800, 1, 1, 11, 0, 0, 0}},
                                           TInstantCase{{1850, 6, 14, 23, 30, 0, 0},
                                                        1,
                                                        true,
                                                        {1850, 6, 15, 0, 30, 0, 0},
                                                        {1850, 6, 14, 23, 30, 0, 0}},
                                           TInstantCase{{1850, 6, 15, 1, 0, 0, 0},
                                                        8,
                                                        false,
                                                        {1850, 6, 15, 1, 0, 0, 0},
                                                        {1850, 6, 14, 17, 0, 0, 0}},
                                           TInstantCase{{1899, 12, 29, 20, 0, 0, 0},
                                                        5.5,
                                                        true,
                                                        {1899, 12, 30, 1, 30, 0, 0},
                                                        {1899, 12, 29, 20, 0, 0, 0}},
                                           TInstantCase{{1899, 12, 30, 3, 0, 0, 0},
                                                        -8,
                                                        true,
                                                        {1899, 12, 29, 19, 0, 0, 0},
                                                        {1899, 12, 30, 3, 0, 0, 0}}));

}  // namespace
}  // namespace morvelt
