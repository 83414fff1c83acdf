// "Carta compuesta y Davison" and "Revoluciones solares y lunares" driven through their widgets
// on a copy of the example records: what each makes Radix 2, checked by hand (midpoints, the mean
// moment) and against the natal longitude the return comes back to.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <filesystem>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "core/JulianDay.h"
#include "mainwin/ChartSlots.h"
#include "mainwin/ui/FormPareja.h"
#include "mainwin/ui/FormRevoluciones.h"
#include "records/Atlas.h"
#include "records/PlaceZone.h"
#include "tests/records/ReadSubject.h"

namespace morvelt {
namespace {

constexpr double kNow = 45366.75;  // 15 Mar 2024 18:00

// Signed shortest angle from b to a, in [-180, 180) for longitudes in [0, 360). For example,
// gap(10, 350) = fmod(10 - 350 + 540, 360) - 180 = 20, not -340, so comparisons across 0° stay
// small.
double gap(double a, double b) { return std::fmod(a - b + 540.0, 360.0) - 180.0; }

class PairAndReturnWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    path = base + "Datos.zkd";
    // The example records are copied into the temporary folder, so the forms can write to them
    // without touching the data directory.
    std::filesystem::copy_file(std::string(MORVELT_DATA_DIR) + "/" + kExampleRecordsFileName, path);
    state = std::make_unique<TAppState>(makeFolders(base, base, base), messages);
    // The rulership matrix is filled before resetSettings, which takes it as an argument.
    state->matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
    resetSettings(state->settings, state->folders, state->matDigDefault);
    store.setAtlasPath(std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName);
    list = std::make_unique<TRecordList>(store, messages, state->settings.data);
    ASSERT_TRUE(list->openFile(path, TResetKind::kFull));
    TChartSlotsHooks hooks;
    // A fixed "now" keeps the charts the slots compute for the current moment the same on every
    // run.
    hooks.now = [] { return kNow; };
    charts = std::make_unique<TChartSlots>(*state, store, *list, hooks);
    // This comes after openFile succeeds, so the chart slots see an open record list.
    charts->fileOpened();
    // Two people with a birth.
    store.forEachPersonBirth([&](const TPersonBirth& b) {
      // Only people with a birth, a readable date and a place are taken, because every test below
      // needs natal longitudes and a birth place. The first two found are used.
      if (b.hasBirth && b.dateReadable && b.hasPlace && ids.size() < 2) ids.push_back(b.person.id);
    });
    ASSERT_EQ(ids.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(testing_records::readSubjectInto(store, birth[i], ids[i]));
      // These natal charts are the expected values: the tests compare what the forms put in Radix
      // 2 against them.
      charts->calc().compute(birth[i], state->settings.data.IdSysHousesNat);
    }
  }

  QTemporaryDir dir;
  std::string path;
  // The store takes the address of messages, so messages must be declared first. Members are built
  // in declaration order.
  TRecordedMessages messages;
  TRecordsStore store{&messages};
  // The unique_ptr members are created in SetUp in dependency order. They are destroyed in reverse
  // declaration order, so charts goes before the list and the state it refers to.
  std::unique_ptr<TAppState> state;
  std::unique_ptr<TRecordList> list;
  std::unique_ptr<TChartSlots> charts;
  std::vector<std::int32_t> ids;
  TDataRegistro birth[2];
};

TEST_F(PairAndReturnWindows, CompositeBecomesRadix2UntilTheEventIsReleased) {
  TFormPareja form(*state, *charts, store);
  form.show();
  form.recordA()->setCurrentIndex(form.recordA()->findData(ids[0]));
  form.recordB()->setCurrentIndex(form.recordB()->findData(ids[1]));
  form.compositeButton()->setChecked(true);
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SBParejaRadix2")), Qt::LeftButton);
  ASSERT_TRUE(charts->compositeActive());
  // This is a reference into state->rx2, so it shows the later refresh and release as well.
  const TDataAstro& rx2 = state->rx2.astro();
  for (int i = 0; i <= 9; ++i) {
    // Halfway along the shorter arc from A to B.
    const double a = birth[0].astro().planetas[i].lon, b = birth[1].astro().planetas[i].lon;
    // Each midpoint lies on the shorter arc. For a = 350 and b = 10, gap(b, a) = 20, so the
    // midpoint is fmod(350 + 10 + 360, 360) = 0, not 180.
    const double mid = std::fmod(a + gap(b, a) / 2.0 + 360.0, 360.0);
    // The difference is measured with gap so that a result of 359.999… against an expected 0 still
    // passes.
    EXPECT_NEAR(gap(rx2.planetas[i].lon, mid), 0.0, 1e-9) << i;
  }
  EXPECT_EQ(state->rx2.data.displayName,
            "Compuesta: " + birth[0].data.displayName + " / " + birth[1].data.displayName);
  // A later refresh keeps it; releasing the event ends it.
  charts->refresh();
  // After the refresh, the composite label has to survive as the Radix 2 name.
  EXPECT_EQ(rx2.label, state->rx2.data.displayName);
  charts->freeEvent();
  EXPECT_FALSE(charts->compositeActive());
  // Releasing the event also clears the Radix 2 label.
  EXPECT_TRUE(state->rx2.astro().label.empty());
  // The same record twice is refused with a message.
  form.recordB()->setCurrentIndex(form.recordB()->findData(ids[0]));
  // Only record B is changed, so A and B now name the same person. The composite run above showed
  // no message, so the count below is exactly the refusal.
  EXPECT_FALSE(form.calculate());
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(PairAndReturnWindows, DavisonBecomesRadix2AtTheMeanMoment) {
  TFormPareja form(*state, *charts, store);
  form.show();
  form.recordA()->setCurrentIndex(form.recordA()->findData(ids[0]));
  form.recordB()->setCurrentIndex(form.recordB()->findData(ids[1]));
  QTest::mouseClick(form.davisonButton(), Qt::LeftButton);
  ASSERT_TRUE(form.davisonButton()->isChecked());
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SBParejaCalcular")),
                    Qt::LeftButton);
  // With both people chosen, the Davison run fills a 13-row table before anything is sent to Radix
  // 2.
  EXPECT_EQ(form.table()->rowCount(), 13);
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SBParejaRadix2")), Qt::LeftButton);
  // A Davison chart is an ordinary moment and place, so the composite mode stays off.
  EXPECT_FALSE(charts->compositeActive());
  // Radix 2 takes the arithmetic mean of the two event Julian days and of the two latitudes.
  EXPECT_NEAR(state->rx2.evento.jd, (birth[0].evento.jd + birth[1].evento.jd) / 2.0, 1e-6);
  EXPECT_NEAR(state->rx2.lugar.lat, (birth[0].lugar.lat + birth[1].lugar.lat) / 2.0, 1e-9);
}

TEST_F(PairAndReturnWindows, SolarReturnAtTheBirthPlaceAndRelocated) {
  // The last argument is the year to search. The table rows below are expected to start with it.
  TFormRevoluciones form(*state, *charts, store, 2025);
  form.show();
  form.record()->setCurrentIndex(form.record()->findData(ids[0]));
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SBRevBuscar")), Qt::LeftButton);
  QTableWidget* t = form.table();
  // A solar return happens once a year, so one row is expected for one record.
  ASSERT_EQ(t->rowCount(), 1);
  EXPECT_TRUE(t->item(0, 0)->text().startsWith(QStringLiteral("2025-")));
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SBRevRadix2")), Qt::LeftButton);
  // The Sun of Radix 2 is back on the natal Sun: it moves 0.04" in a second.
  EXPECT_NEAR(gap(state->rx2.astro().planetas[0].lon, birth[0].astro().planetas[0].lon), 0.0,
              1.0 / 3600);
  // The return moment is stored as GMT. The latitude stays the birth latitude, because no other
  // place has been chosen yet.
  EXPECT_EQ(state->rx2.evento.isGMT, 1);
  EXPECT_EQ(state->rx2.lugar.lat, birth[0].lugar.lat);
  EXPECT_EQ(state->rx2.data.displayName, "Revolución solar 2025: " + birth[0].data.displayName);

  const auto lima = store.placeZones().atlas().exactMatches("Lima", "PE");
  ASSERT_FALSE(lima.empty());
  // Choosing an atlas place also switches the form to the other-place option, as the next check
  // confirms.
  form.setAtlasPlace(lima.front());
  ASSERT_TRUE(form.otherPlace()->isChecked());
  ASSERT_TRUE(form.search());
  EXPECT_EQ(t->item(0, 2)->text(), QStringLiteral("Lima"));
  // Row 0 is sent straight through toRadix2 instead of through the button. The Sun is still
  // expected within one arcsecond of the natal Sun.
  form.toRadix2(0);
  EXPECT_NEAR(state->rx2.lugar.lat, lima.front().lat, 1e-9);
  EXPECT_DOUBLE_EQ(state->rx2.lugar.tz, -5.0);  // Peru keeps no summer time
  EXPECT_NEAR(gap(state->rx2.astro().planetas[0].lon, birth[0].astro().planetas[0].lon), 0.0,
              1.0 / 3600);
}

TEST_F(PairAndReturnWindows, LunarReturnsOfAMonthAndOfAYear) {
  TFormRevoluciones form(*state, *charts, store, 2025);
  form.show();
  form.record()->setCurrentIndex(form.record()->findData(ids[1]));
  // Index 1 of the body list enables the month picker, which the solar case does not use.
  form.body()->setCurrentIndex(1);
  EXPECT_TRUE(form.month()->isEnabled());
  form.month()->setCurrentIndex(0);  // the whole year
  ASSERT_TRUE(form.search());
  const int year = form.table()->rowCount();
  // The Moon comes back about every 27.3 days, so a year holds 13 or 14 returns.
  EXPECT_TRUE(year == 13 || year == 14) << year;
  form.month()->setCurrentIndex(3);  // March
  ASSERT_TRUE(form.search());
  ASSERT_GE(form.table()->rowCount(), 1);
  // Every row has to fall in the chosen month, not just the first one.
  for (int r = 0; r < form.table()->rowCount(); ++r)
    EXPECT_TRUE(form.table()->item(r, 0)->text().startsWith(QStringLiteral("2025-03")));
}

}  // namespace
}  // namespace morvelt
