// Prompt expansion over two hand-built charts: texts, formats, order and selection.

#include <gtest/gtest.h>

#include <cmath>

#include "core/DayNumber.h"
#include "text/ChartInventory.h"
#include "text/PromptExpansion.h"

namespace morvelt::testing {
namespace {

void place(TDataRegistro& r, int item, double lon) {
  TPlaneta& p = r.astro().planetas[std::size_t(item)];
  p.index = item;
  p.lon = lon;
  p.sign = int(std::floor(lon / 30.0)) + 1;
}

// Cusps every 30 degrees from 10 Aries; items spread so that each sits in a known sign.
void fill(TDataRegistro& r, const char* nombre, const char* apellido, const char* sexo) {
  r.data.id = 1;
  r.data.nombre = nombre;
  r.data.apellido = apellido;
  r.data.sexo = sexo;
  r.lugar.nombre = "Sevilla";
  r.lugar.pais = "España";
  r.evento.dateEvento = encodeDayNumber({1990, 3, 15, 8, 30, 0, 0});
  for (int h = 0; h < kHouseCount; ++h) {
    TCasa& c = r.astro().casas[std::size_t(h)];
    c.index = h;
    c.lon = 10.0 + 30.0 * h;
    c.sign = h;
  }
  for (int i = 0; i < kItemCount; ++i) place(r, i, 5.0 + 13.0 * i);
}

class PromptTest : public ::testing::Test {
 protected:
  PromptTest() {
    fill(rx1, "Ana", "Ruiz", "f");
    fill(rx2, "Juan", "Gil", "m");
    items = makeViewList(10);
    options.now = encodeDayNumber({2025, 6, 1, 12, 0, 0, 0});
  }

  TDataAspecto aspect(int combination, int pairType, int first, int second, int kind) {
    TDataAspecto a;
    a.combination = combination;
    a.pairType = pairType;
    a.first = first;
    a.second = second;
    a.kind = kind;
    a.strength = 87.4f;
    a.pp = 4.375f;
    a.deviation = 3.2f;
    writeAspectKey(a);
    return a;
  }

  std::string expand(std::string_view text) {
    const TPromptInput in{rx1, rx2, natal, cross, selection, items};
    return expandPrompt(text, in, options);
  }
  std::string aspects(int mode) {
    const TPromptInput in{rx1, rx2, natal, cross, selection, items};
    return aspectText(in, mode, options);
  }
  void selectAll() {
    TAspectLists lists;
    lists.natal = natal;
    lists.cross = cross;
    selection = selectEverything(lists);
  }

  TDataRegistro rx1, rx2;
  TAspectList natal, cross;
  TAspectSelection selection;
  TViewList items;
  TPromptOptions options;
};

TEST_F(PromptTest, ItemNameSignAndPosition) {
  place(rx1, kSol, 134.5);
  EXPECT_EQ(expand("[Sol] [Sol_sig] [Sol_pos]"), "Sol Leo 14° 30'");
  options.degreeFormat = kDegreesGMS;
  EXPECT_EQ(expand("[Sol_pos]"), "14° 30' 0\"");
  options.degreeFormat = kDegreesDecimal;
  options.decimalMark = ',';
  EXPECT_EQ(expand("[Sol_pos]"), "134,50000");
  place(rx2, kSol, 200.0);
  EXPECT_EQ(expand("[Sol_sig2] [Sol_pos2]"), "Libra 200,00000");
}

TEST_F(PromptTest, CaseRulesAndUnknownPlaceholders) {
  // Gender, dates and places match in any case; names only as written.
  EXPECT_EQ(expand("[Genero] [Nombre] [nombre] [apellido]"), "mujer [Nombre] Ana Ruiz");
  EXPECT_EQ(expand("[GENERO_2] [nombre_2] [Lugar_Nac]"), "hombre Juan Sevilla,España");
  EXPECT_EQ(expand("[foo] [SOL] [nombre_3] [Sol_sig3]"), "[foo] [SOL] [nombre_3] [Sol_sig3]");
  // The affinity placeholder of Radix 2 is not part of the vocabulary.
  EXPECT_EQ(expand("[afinidad_2]"), "[afinidad_2]");
}

// What a placeholder puts into the prompt is never read again as a placeholder: a person's name,
// a place or a bracket left around a placeholder stays as it is.
TEST_F(PromptTest, ReplacedTextsAreNeverReadAgain) {
  struct TCase {
    const char* name;
    const char* nombre;
    const char* lugar;
    const char* text;
    const char* expected;
  };
  const TCase cases[] = {
      {"name with placeholders", "[apellido] [Sol_pos]", "Sevilla", "[nombre]|[apellido]",
       "[apellido] [Sol_pos]|Ruiz"},
      {"place with an aspect list", "Ana", "[aspectos]", "[lugar_nac]", "[aspectos],España"},
      {"bracket around a placeholder", "Ana", "Sevilla", "[[Sol]_sig] [Lun_sig]",
       "[Sol_sig] Aries"},
      {"bracket left open", "Ana", "Sevilla", "[[Sol] [Lun_sig]", "[Sol Aries"},
      {"stray brackets", "Ana", "Sevilla", "[Sol] ] [ [Lun_sig]", "Sol ] [ Aries"},
      {"name made of two halves", "[Sol", "Sevilla", "[nombre]_sig]", "[Sol_sig]"},
  };
  for (const TCase& c : cases) {
    rx1.data.nombre = c.nombre;
    rx1.lugar.nombre = c.lugar;
    EXPECT_EQ(expand(c.text), c.expected) << c.name;
  }
}

// A large template with a bracket that never closes: the placeholders after it are still found
// and the text around them kept byte for byte (the expected prompt is put together here by
// hand, piece by piece).
TEST_F(PromptTest, ALargeTemplateWithABracketLeftOpen) {
  const std::string prose = "texto [sin cierre y mucho más texto que cualquier marcador ";
  std::string text = "[";
  std::string expected = "[";
  while (text.size() < (std::size_t(1) << 20)) {
    text += prose + "[nombre] [[Sol_sig] [";
    expected += prose + "Ana [Aries [";
  }
  EXPECT_EQ(expand(text), expected);
}

TEST_F(PromptTest, AgesAndBirthTexts) {
  EXPECT_EQ(expand("[edad]|[edad_mes]"), "35 años|35 años 2 meses");
  rx1.evento.dateEvento = encodeDayNumber({2026, 1, 1, 0, 0, 0, 0});
  // A birth later this year is not yet a year old: no sign in front of a zero age.
  EXPECT_EQ(expand("[edad]"), "0 años");
  EXPECT_EQ(expand("[hora_nac_2]"), "8:30:00 am");
  EXPECT_EQ(expand("[fecha_nac]"), "enero 1 de 2026, jueves");
}

TEST_F(PromptTest, SignSplits) {
  place(rx1, kSol, 140.0);  // 5° past the middle of Leo: the rest falls to Virgo
  EXPECT_EQ(expand("[Sol_sig_pp]"), "86% en Leo y 2% en Virgo");
  options.roundPercent = false;
  EXPECT_EQ(expand("[Sol_sig_pp]"), "85.70% en Leo y 2.11% en Virgo");
  options.roundPercent = true;
  place(rx1, kLuna, 2.0);  // before the middle of Aries: the rest falls to Piscis
  EXPECT_EQ(expand("[Lun_sig_pp]"), "35% en Aries y 17% en Piscis");
  options.itemWeight = true;
  items[kLuna].peso = 7;
  EXPECT_EQ(expand("[Lun_sig_pp]"), "35% en Aries y 17% en Piscis (Peso:7 puntos)");
}

TEST_F(PromptTest, HouseTexts) {
  rx1.astro().planetas[kMarte].ruled = "1, 8";
  rx1.astro().planetas[kMarte].occupied = "3";
  EXPECT_EQ(expand("[Mar_reg]|[Mar_ocu]|[Ven_reg]"),
            "Marte rige Casa 1. Marte rige Casa 8|Marte ocupa Casa 3|");
  options.cuspSign = true;
  EXPECT_EQ(expand("[Mar_ocu]"), "Marte ocupa Casa 3. La cúspide de la Casa 3 esta en Géminis");
}

TEST_F(PromptTest, CuspListStartsWithALineBreak) {
  const std::string text = expand("[valor_cuspides_Rx1]");
  EXPECT_TRUE(text.starts_with("\r\n- Cúspide Casa 1 en 10° 0' de Aries.\r\n")) << text;
  EXPECT_NE(text.find("- Cúspide Casa 12 en 10° 0' de Piscis."), std::string::npos);
}

TEST_F(PromptTest, ElementCounts) {
  // Ten shown items: three in fire, two in earth, four in air, one in water.
  const std::array<double, 10> lons{5, 125, 245, 35, 155, 65, 185, 305, 70, 95};
  for (int i = 0; i < 10; ++i) place(rx1, i, lons[std::size_t(i)]);
  EXPECT_EQ(expand("[Conteo_elementos_unitario]"),
            "Fuego 30%\r\nTierra 20%\r\nAire 40%\r\nAgua 10%\r\n");
  options.roundPercent = false;
  options.decimalMark = ',';
  EXPECT_EQ(expand("[Conteo_elementos_unitario]"),
            "Fuego 30,00%\r\nTierra 20,00%\r\nAire 40,00%\r\nAgua 10,00%\r\n");
  // No weights given: the weighted tables are empty.
  EXPECT_EQ(expand("[Conteo_elementos_peso][Conteo_signos_dist_normal]"), "");
  items[kSol].peso = 3;
  items[kLuna].peso = 1;
  EXPECT_EQ(expand("[Conteo_cualidades_peso]"),
            "Cardinal 75,00%\r\nFijo 25,00%\r\nMutable 0,00%\r\n");
}

TEST_F(PromptTest, AspectSelectionNumbersAndRenumbers) {
  natal = {aspect(kNatalNatal, kItemItem, kSol, kLuna, 0),
           aspect(kNatalNatal, kItemItem, kSol, kMarte, 6),
           aspect(kNatalNatal, kItemCusp, kVenus, 3, 8)};
  selectAll();
  EXPECT_EQ(aspects(1),
            "1) Sol CONJUNCIÓN Luna.\r\n2) Sol CUADRATURA Marte.\r\n3) Venus TRÍGONO Casa 4.\r\n");
  selection.natal.erase(selection.natal.begin() + 1);
  EXPECT_EQ(expand("[aspectos]"), "1) Sol CONJUNCIÓN Luna.\r\n2) Venus TRÍGONO Casa 4.\r\n");
  selection.natal.clear();
  EXPECT_EQ(expand("[aspectos]"), "");
}

TEST_F(PromptTest, EverythingSelectedReadsInTheAnalysisListsFirstOrder) {
  // By identification text, as the analysis window lists them at first: item 10 before item 2.
  natal = {aspect(kNatalNatal, kItemItem, kSol, kMercurio, 0),
           aspect(kNatalNatal, kItemItem, kSol, kNodo, 0)};
  cross = natal;
  selectAll();
  EXPECT_EQ(aspects(1), "1) Sol CONJUNCIÓN Nodo Norte.\r\n2) Sol CONJUNCIÓN Mercurio.\r\n");
  EXPECT_EQ(selection.natalDin, selection.natal);
  EXPECT_EQ(selection.dinNatal, selection.natal);
}

struct TSentenceCase {
  int mode;
  int pairType;
  const char* text;
};

TEST_F(PromptTest, SentenceForms) {
  // Radix 1: Sol in Aries, Luna in Tauro; Radix 2 moved so its Marte is in Cáncer.
  place(rx2, kMarte, 100.0);
  place(rx1, kLuna, 40.0);
  const std::array<TSentenceCase, 12> cases{{
      {2, kItemItem, "1) Sol en Aries CONJUNCIÓN Luna en Tauro.\r\n"},
      {2, kItemCusp, "1) Sol en Aries CONJUNCIÓN Casa 4 en Cáncer.\r\n"},
      {4, kItemItem, "1) Marte de Juan en CONJUNCIÓN con Sol de Ana.\r\n\r\n"},
      {4, kItemCusp, "1) Marte de Juan en CONJUNCIÓN con Casa 4 de Ana.\r\n\r\n"},
      {5, kItemItem, "1) Marte de Juan en Cáncer en CONJUNCIÓN con Sol de Ana en Aries.\r\n\r\n"},
      {5, kItemCusp,
       "1) Marte de Juan en Cáncer en CONJUNCIÓN con Casa 4 de Ana en Cáncer.\r\n\r\n"},
      {7, kItemItem, "1) Marte en tránsito haciendo CONJUNCIÓN a Sol natal de Ana.\r\n\r\n"},
      {10, kItemCusp, "1) Marte en tránsito haciendo CONJUNCIÓN a Casa 4 natal de Ana.\r\n\r\n"},
      {8, kItemItem,
       "1) Marte en Cáncer en tránsito haciendo CONJUNCIÓN a Sol de Ana natal en Aries.\r\n\r\n"},
      {11, kItemItem,
       "1) Marte en Cáncer en tránsito haciendo CONJUNCIÓN a Sol natal de Ana en Aries.\r\n\r\n"},
      {8, kItemCusp,
       "1) Marte en Cáncer en tránsito haciendo CONJUNCIÓN a Casa 4 natal de Ana en "
       "Cáncer.\r\n\r\n"},
      {1, kItemCusp, "1) Sol CONJUNCIÓN Casa 4.\r\n"},
  }};
  for (const TSentenceCase& c : cases) {
    const bool two = c.mode >= 4;
    // Two-chart aspects: item-item holds (Radix 1 item, Radix 2 item), item-cusp holds
    // (Radix 2 item, Radix 1 cusp).
    const int first = !two ? kSol : c.pairType == kItemItem ? kSol : kMarte;
    const int second =
        !two ? (c.pairType == kItemItem ? kLuna : 3) : (c.pairType == kItemItem ? kMarte : 3);
    natal = {aspect(kNatalNatal, c.pairType, first, second, 0)};
    cross = {aspect(kNatalDin, c.pairType, first, second, 0)};
    selectAll();
    EXPECT_EQ(aspects(c.mode), c.text) << "mode " << c.mode << " pair " << c.pairType;
  }
}

TEST_F(PromptTest, MeasureLinesLineBreaksAndDetails) {
  place(rx1, kLuna, 40.0);
  rx1.astro().planetas[kSol].ruled = "5";
  rx1.astro().planetas[kSol].occupied = "12";
  rx1.astro().planetas[kLuna].occupied = "1";
  natal = {aspect(kNatalNatal, kItemItem, kSol, kLuna, 0),
           aspect(kNatalNatal, kItemCusp, kSol, 3, 0)};
  selectAll();
  options.fuerza = options.pesoPond = options.orbe = true;
  options.lineBreak = true;
  EXPECT_EQ(aspects(1),
            "1) Sol CONJUNCIÓN Luna.\r\nFuerza 87%.  PP 4.38.  Orbe 3° 12'.\r\n\r\n"
            "2) Sol CONJUNCIÓN Casa 4.\r\nFuerza 87%.  PP 4.38.  Orbe 3° 12'.\r\n\r\n");
  options.pesoPond = options.orbe = options.lineBreak = false;
  // The detailed form: house texts under the sentence, no measure line for a house.
  EXPECT_EQ(
      aspects(3),
      "1) Sol en Aries CONJUNCIÓN Luna en Tauro.\r\nFuerza 87%.  \r\n"
      "Sol rige Casa 5. Sol ocupa Casa 12.\r\nLuna ocupa Casa 1.\r\n\r\n"
      "2) Sol en Aries CONJUNCIÓN Casa 4 en Cáncer.\r\nSol rige Casa 5. Sol ocupa Casa 12.\r\n");
}

TEST_F(PromptTest, TheDecimalMarkGoesIntoNumbersOnly) {
  natal = {aspect(kNatalNatal, kItemItem, kSol, kLuna, 0)};
  selectAll();
  options.fuerza = options.pesoPond = true;
  options.decimalMark = ',';
  EXPECT_EQ(aspects(1), "1) Sol CONJUNCIÓN Luna.\r\nFuerza 87%.  PP 4,38.  \r\n");
  TInventoryOptions inventory;
  inventory.positions = inventory.cusps = false;
  inventory.pesoPond = true;
  inventory.decimalMark = ',';
  const std::string text = chartInventory({rx1, rx2, natal, cross, selection, items}, inventory);
  EXPECT_NE(text.find("1) Sol CONJUNCIÓN Luna. Fuerza 87%. PP 4,38. Orbe 3° 12'.\r\n"),
            std::string::npos)
      << text;
}

TEST_F(PromptTest, AffinityInsideOneChartAndBetweenTwo) {
  // Personal items of Ana: Sol Aries, Luna Aries, Mercurio Leo, Venus Libra, Marte Cáncer.
  for (auto [item, lon] : {std::pair{0, 5.0}, {1, 10.0}, {2, 125.0}, {3, 185.0}, {4, 95.0}})
    place(rx1, item, lon);
  const std::string text = expand("[afinidad]");
  EXPECT_EQ(text.substr(0, text.find("Generando")),
            "Ana tiene sus planetas personales distribuidos así:\r\n.- Sol en Aries.\r\n"
            ".- Luna en Aries.\r\n.- Mercurio en Leo.\r\n.- Venus en Libra.\r\n"
            ".- Marte en Cáncer.\r\n\r\n");
  EXPECT_NE(text.find("2. Sol en Aries con Luna en Aries: POTENCIADA.\r\n"), std::string::npos);
  EXPECT_NE(text.find("4. Sol en Aries con Venus en Libra: COMPLEMENTARIA.\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("1. "), std::string::npos);  // an item is never paired with itself
  // Ten pairs: 1 P, 3 N, 3 T, 2 A, 1 C.
  EXPECT_EQ(expand("[AFINIDAD_DIST]"),
            "10% POTENCIADA. 30% NATURAL. 30% TENSA. 10% ADAPTABLE. 20% COMPLEMENTARIA. ");
  options.affinityBoth = true;
  EXPECT_NE(
      expand("[afinidad]").find("1. Sol en Aries de Ana  con Sol en Aries de Juan : POTENCIADA."),
      std::string::npos);
}

TEST_F(PromptTest, ProgressFollowsTheStepsInOrder) {
  natal = {aspect(kNatalNatal, kItemItem, kSol, kLuna, 0)};
  cross = {aspect(kNatalDin, kItemItem, kSol, kLuna, 0)};
  selectAll();
  // One placeholder of each of the ten steps, written in the reverse order of the steps.
  const std::string text =
      "[valor_cuspides_Rx1]|[Conteo_signos_unitario]|[aspectos]|[Sol_sig]|[Lun_sig2]|"
      "[afinidad_dist]|[nombre_2]|[genero]|[edad]|[nombre]";
  std::vector<std::pair<int, std::string>> told;
  const TPromptInput in{rx1, rx2, natal, cross, selection, items};
  const std::string result = expandPrompt(text, in, options, [&](int step, std::string_view t) {
    told.emplace_back(step, std::string(t));
  });
  EXPECT_EQ(result, expandPrompt(text, in, options));
  ASSERT_EQ(told.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(told[std::size_t(i)].first, i + 1);
  EXPECT_EQ(told.back().second, result);
  // Each text holds what its step replaced and still holds what later steps replace.
  const std::array<std::string_view, 10> placeholders{"[nombre]",
                                                      "[edad]",
                                                      "[genero]",
                                                      "[nombre_2]",
                                                      "[afinidad_dist]",
                                                      "[Lun_sig2]",
                                                      "[Sol_sig]",
                                                      "[aspectos]",
                                                      "[Conteo_signos_unitario]",
                                                      "[valor_cuspides_Rx1]"};
  for (std::size_t i = 0; i < told.size(); ++i)
    for (std::size_t k = 0; k < placeholders.size(); ++k)
      EXPECT_EQ(told[i].second.find(placeholders[k]) == std::string::npos, k <= i)
          << "after step " << i + 1 << ": " << placeholders[k];
  EXPECT_TRUE(told[0].second.ends_with("|Ana")) << told[0].second;
  // Steps with nothing to replace are not told; a text with no placeholder tells nothing.
  told.clear();
  expandPrompt("[Sol] y [aspectos]", in, options,
               [&](int step, std::string_view t) { told.emplace_back(step, std::string(t)); });
  ASSERT_EQ(told.size(), 2u);
  // Bare item names are part of the first item step.
  EXPECT_EQ(told[0], (std::pair<int, std::string>{6, "Sol y [aspectos]"}));
  EXPECT_EQ(told[1].first, 8);
  told.clear();
  expandPrompt("sin nada", in, options,
               [&](int step, std::string_view t) { told.emplace_back(step, std::string(t)); });
  EXPECT_TRUE(told.empty());
}

TEST_F(PromptTest, WordCount) {
  EXPECT_EQ(wordCount(""), 0);
  EXPECT_EQ(wordCount("una"), 1);
  EXPECT_EQ(wordCount("una dos\r\ntres cuatro"), 3);
}

}  // namespace
}  // namespace morvelt::testing
