// Page headers and footers of printed output, and the zoom typed into the preview.

#include <gtest/gtest.h>

#include "print/PageDecor.h"

namespace morvelt {
namespace {

// Every case asks for page 2 of 5. Hidden numbering and the biorhythm and wheel kinds give only
// the name and version; every other case appends the page counter.
TEST(PageHeader, NumbersExceptBiorhythmsWheelAndOnRequest) {
  const struct {
    int kind;
    bool hide;
    const char* text;
  } cases[] = {
      {kPrintReport, false, "Kestrane 0.1   -   pág. 2 de 5"},
      {kPrintReport, true, "Kestrane 0.1"},
      {kPrintLudrixBio, false, "Ludrix 0.1"},
      {kPrintWheel, false, "Kestrane 0.1"},
      {kPrintNocturel, false, "Nocturel 0.1   -   pág. 2 de 5"},
      {kPrintLudrixMes, false, "Ludrix 0.1   -   pág. 2 de 5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pageHeader(c.kind, c.hide, 2, 5), QString::fromUtf8(c.text)) << c.kind;
  // Only the two Ludrix kinds checked here mirror their margins; the report kind does not.
  EXPECT_TRUE(printMirrorMargins(kPrintLudrixMes));
  EXPECT_TRUE(printMirrorMargins(kPrintLudrixPP));
  EXPECT_FALSE(printMirrorMargins(kPrintReport));
}

TEST(PageFooter, NamesTheUser) {
  // The first name and surname are joined by a space. The about text follows after a period and is
  // dropped when it is empty.
  EXPECT_EQ(pageFooter(QStringLiteral("Ana"), QStringLiteral("Núñez"), QStringLiteral("Astróloga")),
            QStringLiteral("Generado por Ana Núñez. Astróloga."));
  EXPECT_EQ(pageFooter(QStringLiteral("Ana"), QStringLiteral("Núñez"), QString()),
            QStringLiteral("Generado por Ana Núñez."));
  // An empty first name with a blank surname falls back to the program's name.
  EXPECT_EQ(pageFooter(QString(), QStringLiteral(" "), QString()),
            QStringLiteral("Generado por Morvelt."));
}

// parseZoom accepts 10 to 500 inclusive, with or without the percent sign and surrounding spaces.
// The two fit names map to -1 and -2.
TEST(Zoom, PercentagesFromTenToFiveHundredAndTheFits) {
  const struct {
    const char* text;
    bool ok;
    int percent;
  } cases[] = {{"300%", true, 300},
               {"300", true, 300},
               {" 50 % ", true, 50},
               {"5", false, 0},
               {"501%", false, 0},
               {"10", true, 10},
               {"abc", false, 0},
               {"Ancho de página", true, -1},
               {"Página completa", true, -2}};
  for (const auto& c : cases) {
    const TZoomChoice z = parseZoom(QString::fromUtf8(c.text));
    EXPECT_EQ(z.ok, c.ok) << c.text;
    // The percent is compared only for accepted inputs; a refused input's percent is not checked.
    if (c.ok) {
      EXPECT_EQ(z.percent, c.percent) << c.text;
    }
  }
}

}  // namespace
}  // namespace morvelt
