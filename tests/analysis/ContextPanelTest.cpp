// The contextual-information panel of a known chart.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "analysis/ContextPanel.h"
#include "drawing/GlyphFont.h"
#include "tests/analysis/KestraneCharts.h"

namespace morvelt::testing {
namespace {

// input() points into k, so every TContextInput it returns is valid only while the fixture lives.
class ContextPanelTest : public ::testing::Test {
 protected:
  TContextInput input() {
    TContextInput in;
    in.rx1 = &k.app.rx1;
    in.rx2 = &k.app.rx2;
    in.aspects = &k.app.aspects;
    in.archetypes = &k.terms.inUse();
    in.matDig = &k.app.settings.matDig;
    in.shownRx1 = &k.app.settings.viewNat;
    in.shownRx2 = &k.app.settings.viewTra;
    return in;
  }
  // Flattens the panel's lines to plain text, so tests can search it for substrings.
  std::string text(const TInfoRectDraw* r) { return contextPlainText(contextLines(r, input())); }
  static TInfoRectDraw region(std::uint8_t kind, std::uint8_t chart, int id) {
    TInfoRectDraw r;
    r.kind = kind;
    r.chart = chart;
    r.id = id;
    return r;
  }
  TKnownCharts k;
};

TEST_F(ContextPanelTest, NothingHoveredAsksForASelection) {
  EXPECT_EQ(text(nullptr), "Selecciona un item/casa del Radix\n");
}

TEST_F(ContextPanelTest, ItemShowsSignDignityArchetypeHousesAndMembership) {
  const auto r = region(kHoverItem, 0, kSol);
  // Each expected part is looked up on its own, and the full text is printed on a miss.
  const std::string t = text(&r);
  for (const char* part :
       {"Rx1\n", "Sol. Géminis\n", "Directo\n", "Géminis. Signo no. 3\n", "Sig.   Dec. Dodec.",
        "Dignidad planetaria: Peregrino", "Identidad, voluntad y propósito.", "Regente de XI \n",
        "Ocupante de X, IX \n", "Distribución normal:\n", "57.02% Gém-", "7.55% Cán+"})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
}

// An item ruling no house says where it stands and nothing of ruling; one that rules says both.
TEST_F(ContextPanelTest, RulingIsSaidOnlyForItemsThatRule) {
  const struct {
    int item;
    bool rules;
  } cases[] = {{kSol, true}, {kNodo, false}};
  for (const auto& c : cases) {
    const auto r = region(kHoverItem, 0, c.item);
    const std::string t = text(&r);
    // The presence of "Rige:" must match whether the item rules a house, while "Ocupa:" is
    // expected for both the Sun and the node.
    EXPECT_EQ(t.find("Rige:") != std::string::npos, c.rules) << c.item << "\n" << t;
    EXPECT_NE(t.find("Ocupa:"), std::string::npos) << c.item << "\n" << t;
  }
}

TEST_F(ContextPanelTest, ArchetypeTextsOnlyWithTheBox) {
  TContextInput in = input();
  in.archetype = false;
  const auto r = region(kHoverItem, 0, kSol);
  EXPECT_EQ(contextPlainText(contextLines(&r, in)).find("Identidad"), std::string::npos);
}

TEST_F(ContextPanelTest, HouseNamesRulersAndOccupantsOfBothCharts) {
  const auto r = region(kHoverHouse, 0, 9);  // house X: natal Sun and Moon in it
  const std::string t = text(&r);
  for (const char* part :
       {"Casa X\n", "Cúspide Casa X", "Géminis. Signo no. 3", "Con influencia de Cáncer",
        "Planeta(s) regente (dispositor):", "Planeta(s) ocupante(s):", "Sol. Rx1\n", "Luna. Rx1\n"})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
}

TEST_F(ContextPanelTest, SignListsCuspsAndPlanetsOrSaysThereAreNone) {
  // Sign indices are zero-based: 2 is Gemini, sign no. 3, running from 2 × 30 = 60° to 90°.
  const auto gemini = region(kHoverSign, 0, 2);
  const std::string t = text(&gemini);
  for (const char* part :
       {"Géminis\n", "Signo no. 3. De 60° a 90°", "Alta vibración\n", "Mente ágil",
        "Baja vibración\n", "Cúspide Casa 10. Rx1", "Planetas en Géminis. Rx1"})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
  TContextInput in = input();
  // With empty item lists for both charts and the Rx1 cusps hidden, the sign finds nothing, and
  // the panel says so for cusps and planets.
  TViewList none = makeViewList(0);
  in.shownRx1 = in.shownRx2 = &none;
  in.cuspsRx1 = false;
  const std::string empty = contextPlainText(contextLines(&gemini, in));
  EXPECT_NE(empty.find("-No hay cúspides en Géminis-"), std::string::npos);
  EXPECT_NE(empty.find("-No hay planetas en Géminis-"), std::string::npos);
}

TEST_F(ContextPanelTest, AspectListsEachAspectOfItsGlyph) {
  ASSERT_FALSE(k.app.aspects.natal.empty());
  const TDataAspecto& a = k.app.aspects.natal.front();
  TInfoRectDraw r = region(kHoverAspect, 0, 0);
  // An aspect region is identified by its key text, not by its id, so the id stays 0.
  r.text = std::string(a.keyText());
  const std::string t = text(&r);
  // The aspect text has to start with ":::  ".
  EXPECT_EQ(t.rfind(":::  ", 0), 0u) << t;
  for (const char* part : {"(1) ", ". Valor ángulo: ", ". Fuerza: ", ". Peso ponderado: ",
                           ". Orbe: ", ". Orbe máx.: "})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
}

TEST_F(ContextPanelTest, DrawnHeightGrowsWithTheLinesAndMatchesTheMeasure) {
  const auto small = contextLines(nullptr, input());
  const auto r = region(kHoverItem, 0, kSol);
  const auto big = contextLines(&r, input());
  // A null painter only measures; drawing with a real painter into an image of the measured height
  // must report the same height.
  const int hSmall = paintContextPanel(nullptr, 300, small, false);
  const int hBig = paintContextPanel(nullptr, 300, big, false);
  EXPECT_GT(hBig, hSmall * 4);
  QImage image(300, hBig, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  EXPECT_EQ(paintContextPanel(&p, 300, big, true), hBig);
  p.end();
  // Something was drawn in the lower part too.
  bool ink = false;
  // Finding a pixel with gray below 128 in the lower half shows that the later lines were drawn
  // within the measured height.
  for (int y = hBig / 2; y < hBig && !ink; ++y)
    for (int x = 0; x < 300 && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace morvelt::testing

namespace morvelt::testing {
namespace {

// Vesta's glyph sits at the soft-hyphen code, which text engines never draw.
TEST(GlyphsInPanels, EveryItemGlyphLeavesInk) {
  // Each item glyph is drawn at 24 px into its own 40×40 white image; an image with no dark pixel
  // fails, and the failure names the item.
  QFont f(QString::fromLatin1(kGlyphFontFamily));
  f.setPixelSize(24);
  for (int item = 0; item < kItemCount; ++item) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(8, 30, glyphText(itemGlyph(item)));
    p.end();
    bool ink = false;
    for (int y = 0; y < 40 && !ink; ++y)
      for (int x = 0; x < 40 && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(ink) << itemName(item);
  }
}

}  // namespace
}  // namespace morvelt::testing
