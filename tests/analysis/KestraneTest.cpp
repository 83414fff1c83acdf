// The analysis window's state turned into what the wheel draws, and its title.

#include <gtest/gtest.h>

#include "analysis/Kestrane.h"
#include "tests/analysis/KestraneCharts.h"

namespace morvelt::testing {
namespace {

// The expected string fixes the exact layout: the window name, then the radix-one name in
// brackets, then the archetype file's name in brackets, with four spaces before the first bracket
// and six before the second.
TEST(KestraneTitle, NamesRadixOneAndTheArchetypeFile) {
  EXPECT_EQ(kestraneTitle("Ana Prueba", "Arquetipos Tundrel, clase 1"),
            "Kestrane    [ Ana Prueba ]      [ Arquetipos Tundrel, clase 1 ]");
}

// One call has to carry everything the wheel draws. It takes the charts and aspect lists from the
// app state, builds the per-chart filters from the view lists and the window state, and copies the
// window's options. Each setting changed below shows up in its own field of the result.
TEST(KestraneInput, ChartsFiltersAndWindowStates) {
  TKnownCharts k;
  TKestraneState s;
  // viewTra feeds the second chart's filter, so an item hidden here must come out hidden in
  // filterRx2.
  k.app.settings.viewTra[kLuna].shown = false;
  // Row 0 of the window's cusp selections belongs to the first chart, which is why the check is
  // made on filterRx1.
  s.cusps[0][3].selected = true;
  s.greyMode = true;
  s.markedAspects.insert("1:1:p0:p1:8");
  const TWheelInput in = kestraneWheelInput(k.app, s);
  // These are pointer comparisons, so the input must refer to the app's own charts, aspect lists
  // and sets.
  EXPECT_EQ(in.rx1, &k.app.rx1);
  EXPECT_EQ(in.rx2, &k.app.rx2);
  EXPECT_EQ(in.aspNatDin, &k.app.aspects.cross);
  EXPECT_EQ(in.setDin, &k.app.settings.aspDin);
  EXPECT_FALSE(in.filterRx2.items[kLuna].shown);
  EXPECT_TRUE(in.filterRx1.cusps[3].selected);
  EXPECT_TRUE(in.options.greyMode);
  EXPECT_EQ(in.options.markedAspects.count("1:1:p0:p1:8"), 1u);
  EXPECT_EQ(in.options.zoom, kZoomDefault);
  // The initially enabled aspect kinds.
  for (int kind = 0; kind < kAspectKindCount; ++kind)
    EXPECT_EQ(in.options.kindEnabled[kind],
              kind == 0 || kind == 4 || kind == 6 || kind == 8 || kind == 10 || kind == 12)
        << kind;
}

TEST(KestraneInput, NoRecordLoadedDrawsTheRequest) {
  TKnownCharts k;
  // An id of -1 marks that no record is loaded. Both chart pointers then come back null, and the
  // wheel has nothing to draw but the request.
  k.app.rx1.data.id = -1;
  const TWheelInput in = kestraneWheelInput(k.app, TKestraneState{});
  EXPECT_EQ(in.rx1, nullptr);
  EXPECT_EQ(in.rx2, nullptr);
}

TEST(KestraneZoom, BoxValueWhileTheToolIsOnAnd100DrawsAt95) {
  TKestraneState s;
  s.zoomTool = true;
  s.zoomBox = 140;
  // While the tool is on, the box value is drawn as it stands, except that 100 is drawn as 95.
  EXPECT_EQ(drawnZoom(s), 140);
  s.zoomBox = 100;
  EXPECT_EQ(drawnZoom(s), 95);
  // With the tool off and the zoom released, the drawn value is 95 as well.
  s.zoomTool = false;
  s.zoom = kZoomReleased;
  EXPECT_EQ(drawnZoom(s), 95);
}

TEST(KestraneSelection, ClickSelectsOneItemAndCtrlRightClearsBoth) {
  TKnownCharts k;
  TKestraneState s;
  selectAllItems(k.app.settings);
  s.cusps[1][2].selected = true;
  // Choosing Marte in chart 1, the transit view, makes it the only selected item there and clears
  // that chart's cusp row 1.
  selectOnlyItem(k.app.settings, s, 1, kMarte);
  for (int i = 0; i < kItemCount; ++i) EXPECT_EQ(k.app.settings.viewTra[i].selected, i == kMarte);
  EXPECT_FALSE(s.cusps[1][2].selected);
  EXPECT_TRUE(k.app.settings.viewNat[kSol].selected);  // the other chart keeps its choice
  clearSelections(k.app.settings, s);
  for (int i = 0; i < kItemCount; ++i)
    EXPECT_FALSE(k.app.settings.viewNat[i].selected || k.app.settings.viewTra[i].selected);
}

TEST(KestraneDynamicWindows, FollowTheMethodsInUse) {
  TKnownCharts k;
  EXPECT_FALSE(dynamicWindows(k.app).simbolica);
  // A method counts only while its radix slot also holds data: IdData 1 together with the symbolic
  // method turns the simbolica window on.
  k.app.radix[1].IdData = 1;
  k.app.radix[1].IdDina = kDinSimbolica;
  EXPECT_TRUE(dynamicWindows(k.app).simbolica);
  EXPECT_FALSE(dynamicWindows(k.app).ayanamsa);
  k.app.radix[0].IdData = 1;
  k.app.radix[0].IdDina = kDinAyanamsa;
  EXPECT_TRUE(dynamicWindows(k.app).ayanamsa);
  k.app.radix[1].IdData = 0;  // a transit chart keeps its method but uses none
  EXPECT_FALSE(dynamicWindows(k.app).simbolica);
}

TEST(KestraneSettings, KeysOfTheViewSectionAreFoundByName) {
  TSettings settings;
  // The lookup yields an optional variant that holds a pointer into the settings, so writing
  // through it changes the field itself.
  auto ref = kestraneSetting(settings, "SignoPorIni");
  ASSERT_TRUE(ref);
  **std::get_if<int*>(&*ref) = 77;
  EXPECT_EQ(settings.kestrane.SignoPorIni, 77);
  // A key with an index reaches an array entry: ColorS11 reaches ColorS[11].
  auto colour = kestraneSetting(settings, "ColorS11");
  ASSERT_TRUE(colour);
  **std::get_if<int*>(&*colour) = 0x123456;
  EXPECT_EQ(settings.kestrane.ColorS[11], 0x123456);
  // A key outside the view section is not found.
  EXPECT_FALSE(kestraneSetting(settings, "FileZKD"));
  // kestraneSettingKey returns the key's description, including its lower bound.
  EXPECT_EQ(kestraneSettingKey("FontSizeGlifo")->min, 15);
}

}  // namespace
}  // namespace morvelt::testing
