// The hint texts over the wheel, for every hint type, on a known chart. Positions checked
// against swetest: natal Sun 84.5393° (24° 32' Géminis), natal MC 87.9246° (27° 55' Géminis),
// transit Sun 341.39° (11° 23' Piscis), transit Ascendant 87.9145°.

#include <gtest/gtest.h>

#include "analysis/KestraneHints.h"
#include "tests/analysis/KestraneCharts.h"

namespace morvelt::testing {
namespace {

// Each case gives the hover kind, the chart (0 for natal, 1 for transit, as the cases show), the
// item, house or sign id, the hint type and the exact expected text.
struct HintCase {
  std::uint8_t kind;
  std::uint8_t chart;
  int id;
  int type;
  const char* expected;
};

class KestraneHint : public ::testing::TestWithParam<HintCase> {
 protected:
  // The charts are built once and shared by every case, then freed after the suite.
  static void SetUpTestSuite() { charts = new TKnownCharts(); }
  static void TearDownTestSuite() {
    delete charts;
    charts = nullptr;
  }
  static TKnownCharts* charts;
};
TKnownCharts* KestraneHint::charts = nullptr;

TEST_P(KestraneHint, SaysWhatLiesUnderTheMouse) {
  const HintCase& c = GetParam();
  TInfoRectDraw r;
  r.kind = c.kind;
  r.chart = c.chart;
  r.id = c.id;
  // The context passes the natal chart, the transit chart and the terms in use. The last two may
  // be null, as the test of missing data shows.
  const THintContext ctx{&charts->app.rx1, &charts->app.rx2, &charts->terms.inUse(), true};
  EXPECT_EQ(kestraneHint(r, c.type, ctx), c.expected);
}

// Type 0 gives no text. Types 1 to 5 give different texts for items, houses and signs. Hovering an
// aspect gives empty text, and each case is named by its index.
INSTANTIATE_TEST_SUITE_P(
    Kestrane, KestraneHint,
    ::testing::Values(
        // The natal Sun.
        HintCase{kHoverItem, 0, 0, 0, ""}, HintCase{kHoverItem, 0, 0, 1, "Sol en Géminis"},
        HintCase{kHoverItem, 0, 0, 2, "Sol 24° 32' Géminis"},
        HintCase{kHoverItem, 0, 0, 3, "Sol: 84° 32' Géminis (3)"},
        HintCase{kHoverItem, 0, 0, 4,
                 "Sol. Identidad, voluntad y propósito. Curiosidad, palabra e intercambio."},
        HintCase{kHoverItem, 0, 0, 5, "Sol Géminis. Rige:11 Ocupa: 10, 9"},
        // The transit Sun.
        HintCase{kHoverItem, 1, 0, 1, "Sol en Piscis"},
        HintCase{kHoverItem, 1, 0, 4,
                 "Sol en Piscis. Identidad, voluntad y propósito. Sensibilidad, entrega y unidad."},
        HintCase{kHoverItem, 1, 0, 5, "Sol Piscis. -dinámico-"},
        // The natal tenth house, whose cusp lies close to the end of Géminis.
        HintCase{kHoverHouse, 0, 9, 1, "Cúspide X en Géminis"},
        HintCase{kHoverHouse, 0, 9, 2, "Cúspide X: 27° 55' Géminis"},
        HintCase{kHoverHouse, 0, 9, 3, "Cúspide X: 87° 55' Géminis (3)"},
        HintCase{
            kHoverHouse, 0, 9, 4,
            "Casa X. Vocación y lugar en el mundo. La profesión, la meta y la huella pública."},
        HintCase{kHoverHouse, 0, 9, 5, "Cúspide X natal en Géminis. Con influencia de Cáncer."},
        HintCase{kHoverCuspPos, 0, 9, 1, "Cúspide X en Géminis"},
        HintCase{kHoverHouse, 1, 0, 4, "Casa I. Identidad y presencia."},
        HintCase{kHoverHouse, 1, 0, 5, "Cúspide I dinámico en Géminis."},
        // Géminis.
        HintCase{kHoverSign, 0, 2, 1, "Géminis"},
        HintCase{kHoverSign, 0, 2, 2, "Géminis. Signo no. 3."},
        HintCase{kHoverSign, 0, 2, 3, "Géminis. De 60° a 90°."},
        HintCase{kHoverSign, 0, 2, 4,
                 ".- Géminis. Curiosidad, palabra e intercambio.\n\nAlta vibración: Mente ágil que "
                 "conecta ideas y personas. Aprende con rapidez y sabe explicar lo que descubre."
                 "\n\nBaja vibración: Dispersión y ligereza. Salta de un tema a otro sin "
                 "profundizar y dice más de lo que sostiene."},
        HintCase{kHoverSign, 0, 2, 5, "Géminis"},
        // Aspect glyphs have no hint.
        HintCase{kHoverAspect, 0, 0, 1, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Without a second chart a transit item gets no text. Without the terms, type 4 keeps its sentence
// frame with empty parts.
TEST(KestraneHintText, MissingChartOrArchetypesGiveNoTextNotAGuess) {
  TKnownCharts charts;
  TInfoRectDraw r;
  r.kind = kHoverItem;
  r.chart = 1;
  const THintContext noRx2{&charts.app.rx1, nullptr, nullptr, true};
  EXPECT_EQ(kestraneHint(r, 1, noRx2), "");
  r.chart = 0;
  EXPECT_EQ(kestraneHint(r, 4, noRx2), "Sol. . ");
}

// Trailing whitespace goes first, then a single final stop, so "Etc..." keeps two of its three
// dots.
TEST(KestraneHintText, SentencePartDropsOneFinalStop) {
  EXPECT_EQ(sentencePart("Uno."), "Uno");
  EXPECT_EQ(sentencePart("Uno. \n"), "Uno");
  EXPECT_EQ(sentencePart("Uno"), "Uno");
  EXPECT_EQ(sentencePart("Etc..."), "Etc..");
}

}  // namespace
}  // namespace morvelt::testing
