// The whole expansion of a template that uses every placeholder of the vocabulary, compared with
// a prompt captured once from a trusted run (fixtures/prompt_every_placeholder.txt). Any change
// of a text, its order or its rounding shows up here, so the expansion can be made faster or
// restructured without changing what a user gets. Set MORVELT_UPDATE_GOLDEN=1 to write the file
// again after a deliberate change of the texts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/DayNumber.h"
#include "text/PromptExpansion.h"

namespace morvelt::testing {
namespace {

const std::string kGoldenPath =
    std::string(MORVELT_SOURCE_DIR) + "/tests/text/fixtures/prompt_every_placeholder.txt";

void place(TDataRegistro& r, int item, double lon) {
  TPlaneta& p = r.astro().planetas[std::size_t(item)];
  p.index = item;
  p.lon = lon;
  p.sign = int(std::floor(lon / 30.0)) + 1;
}

// Two charts with every item placed, cusps of unequal width and house texts on several items.
void fill(TDataRegistro& r, const char* nombre, const char* apellido, const char* sexo,
          double shift) {
  r.data.id = 1;
  r.data.nombre = nombre;
  r.data.apellido = apellido;
  r.data.sexo = sexo;
  r.lugar.nombre = "Sevilla";
  r.lugar.pais = "España";
  r.evento.dateEvento = encodeDayNumber({1990, 3, 15, 8, 30, 0, 0}) + shift;
  for (int h = 0; h < kHouseCount; ++h) {
    TCasa& c = r.astro().casas[std::size_t(h)];
    c.index = h;
    c.lon = std::fmod(17.25 + shift + 29.0 * h + (h % 3) * 1.7, 360.0);
    c.sign = int(std::floor(c.lon / 30.0));
  }
  for (int i = 0; i < kItemCount; ++i) {
    place(r, i, std::fmod(3.123 + shift * 2.0 + 13.37 * i, 360.0));
    TPlaneta& p = r.astro().planetas[std::size_t(i)];
    p.occupied = std::to_string(i % 12 + 1);
    if (i % 4 == 0) p.ruled = std::to_string((i + 5) % 12 + 1) + ", " + std::to_string(i % 7 + 1);
  }
}

TDataAspecto aspect(int combination, int pairType, int first, int second, int kind, float scale) {
  TDataAspecto a;
  a.combination = combination;
  a.pairType = pairType;
  a.first = first;
  a.second = second;
  a.kind = kind;
  a.strength = 40.0f + 3.7f * scale;
  a.pp = 1.125f * scale;
  a.deviation = 0.35f * scale;
  writeAspectKey(a);
  return a;
}

// With a bracket left open the placeholders are replaced one after the other; without, in one
// pass: both give the same texts.
std::string everyPlaceholder(bool bracketLeftOpen = true) {
  std::string t =
      "[nombre] [apellido] [edad] [edad_mes] [Genero] [FECHA_NAC] [hora_nac] [lugar_nac]\n"
      "[nombre_2] [apellido_2] [edad_2] [edad_mes_2] [genero_2] [fecha_nac_2] [Hora_Nac_2] "
      "[lugar_nac_2]\n[afinidad]\n[Afinidad_Dist]\n[Nombre] [foo] [Sol_sig3] ]";
  t += bracketLeftOpen ? "[\n" : "\n";
  for (int i = 0; i < kItemCount; ++i) {
    const std::string s(promptStem(i));
    for (const char* part : {"", "_pos", "_sig", "_sig_pp", "_reg", "_ocu"})
      t += "[" + s + part + "] [" + s + part + (*part ? "2" : "") + "]\n";
  }
  for (int m = 1; m <= kAspectModeCount; ++m) t += std::string(aspectModePlaceholder(m)) + "\n";
  for (int k = 1; k <= kCountKindCount; ++k) t += std::string(countPlaceholder(k)) + "\n";
  return t + "[valor_cuspides_Rx1]\n[valor_cuspides_Rx2]\n[aspectos][Sol]";
}

class PromptGoldenTest : public ::testing::Test {
 protected:
  PromptGoldenTest() {
    fill(rx1, "Ana", "Ruiz", "f", 0.0);
    fill(rx2, "Juan", "Gil", "m", 1234.5);
    items = makeViewList(14);
    for (int i = 0; i < kItemCount; ++i) items[std::size_t(i)].peso = i % 5;
    const int pairs[][3] = {{kItemItem, kSol, kLuna},     {kItemItem, kMercurio, kSaturno},
                            {kItemCusp, kVenus, 3},       {kItemItem, kMarte, kPluton},
                            {kItemCusp, kJupiter, 9},     {kItemItem, kLuna, kNeptuno},
                            {kItemItem, kQuiron, kCeres}, {kItemCusp, kSol, 0}};
    float scale = 1.0f;
    for (const auto& p : pairs) {
      natal.push_back(aspect(kNatalNatal, p[0], p[1], p[2], int(scale) % 13, scale));
      cross.push_back(aspect(kNatalDin, p[0], p[1], p[2], int(scale + 3) % 13, scale + 0.5f));
      scale += 1.0f;
    }
    cross.push_back(aspect(kNatalDin, kItemCuspOther, kUrano, 6, 12, 2.25f));
    for (const TDataAspecto& a : natal) selection.natal.emplace_back(a.keyText());
    for (const TDataAspecto& a : cross) selection.natalDin.emplace_back(a.keyText());
    selection.dinNatal = selection.natalDin;
    // Some entries out of the lists' order, one dropped and one the lists no longer hold.
    std::swap(selection.natal[0], selection.natal[3]);
    selection.natalDin.erase(selection.natalDin.begin() + 2);
    selection.dinNatal.push_back("9:9:p9:p9:9");
  }

  std::string expand(const TPromptOptions& o, bool bracketLeftOpen = true) {
    return expandPrompt(everyPlaceholder(bracketLeftOpen),
                        {rx1, rx2, natal, cross, selection, items}, o);
  }

  TDataRegistro rx1, rx2;
  TAspectList natal, cross;
  TAspectSelection selection;
  TViewList items;
};

TEST_F(PromptGoldenTest, EveryPlaceholderUnderThreeSetsOfOptions) {
  TPromptOptions all;
  all.now = encodeDayNumber({2025, 6, 1, 12, 0, 0, 0});
  all.fuerza = all.pesoPond = all.orbe = true;
  all.lineBreak = all.cuspSign = all.itemWeight = all.affinityBoth = true;
  TPromptOptions decimals = all;
  decimals.degreeFormat = kDegreesGMS;
  decimals.roundPercent = false;
  decimals.decimalMark = ',';
  decimals.fuerza = decimals.lineBreak = decimals.affinityBoth = decimals.itemWeight = false;
  decimals.desviacion = 6;
  TPromptOptions plain;
  plain.now = all.now;
  plain.degreeFormat = kDegreesDecimal;
  const std::string actual = "==== all\n" + expand(all) + "\n==== decimals\n" + expand(decimals) +
                             "\n==== plain\n" + expand(plain) + "\n==== all, brackets closed\n" +
                             expand(all, false);

  if (std::getenv("MORVELT_UPDATE_GOLDEN")) {
    std::ofstream(kGoldenPath, std::ios::binary) << actual;
    GTEST_SKIP() << "wrote " << kGoldenPath;
  }
  std::ifstream in(kGoldenPath, std::ios::binary);
  ASSERT_TRUE(in) << kGoldenPath;
  std::stringstream expected;
  expected << in.rdbuf();
  // Compared line by line first, so a difference is shown where it starts.
  std::istringstream a(actual), e(expected.str());
  std::string la, le;
  for (int line = 1; std::getline(e, le); ++line) {
    ASSERT_TRUE(std::getline(a, la)) << "prompt ends before line " << line;
    ASSERT_EQ(la, le) << "line " << line;
  }
  EXPECT_EQ(actual, expected.str());
}

}  // namespace
}  // namespace morvelt::testing
