#pragma once
// Prompt templates turned into prompts: the placeholders in square brackets of a user's text are
// replaced by texts about the two charts, ready to be pasted into a text generator. Pure: the
// charts, the aspect lists, the selection and the options come in, plain text with CR LF line
// breaks goes out. The prompt window and the command-line tool share this one implementation.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Aspects.h"
#include "core/DataRegistro.h"
#include "core/SignRelation.h"
#include "core/ViewList.h"

namespace morvelt {

inline constexpr const char* kPromptLineBreak = "\r\n";

// Degree formats: "G M", "G M S", "#.###".
enum TPromptDegreeFormat : int { kDegreesGM = 0, kDegreesGMS = 1, kDegreesDecimal = 2 };

struct TPromptOptions {
  int degreeFormat = kDegreesGM;
  bool fuerza = false;        // "Fuerza": strength under each aspect
  bool pesoPond = false;      // "Peso pond." of the aspects: weighted weight under each aspect
  bool orbe = false;          // "Orbe": orb under each aspect
  bool roundPercent = true;   // "Red.porc.": whole percentages
  bool itemWeight = false;    // "Al correr ver Peso Item": the item's weight after sign splits
  bool lineBreak = false;     // "Salto linea": one more line break after each aspect entry
  bool cuspSign = false;      // "Signo cúspide casa": the cusp's sign in house texts
  bool affinityBoth = false;  // affinity between Radix 1 and Radix 2 instead of inside Radix 1
  int desviacion = 9;         // standard deviation of the sign splits, degrees
  char decimalMark = '.';     // of the user's locale
  double now = 0.0;           // the present moment, for ages (desktop day number)
};

// The keys of the aspects selected in the three aspect lists, in list order: natal aspects,
// natal-dynamic and dynamic-natal (both over the Radix 1 / Radix 2 aspects).
struct TAspectSelection {
  std::vector<std::string> natal;
  std::vector<std::string> natalDin;
  std::vector<std::string> dinNatal;
};

// Every aspect of the lists selected, in the analysis window's first order: by identification
// text (what the command line uses).
TAspectSelection selectEverything(const TAspectLists& lists);
// The same, keeping in the two-chart lists only the aspects whose moving point (an item of
// Radix 2) is one of the items given; an empty list keeps everything.
TAspectSelection selectEverything(const TAspectLists& lists, const std::vector<int>& movingItems);

struct TPromptInput {
  const TDataRegistro& rx1;
  const TDataRegistro& rx2;
  const TAspectList& natal;  // aspects inside Radix 1
  const TAspectList& cross;  // aspects between Radix 1 and Radix 2
  const TAspectSelection& selection;
  const TViewList& natalItems;  // shown flags and weights of the natal item list
};

// Follows an expansion: after each of its ten steps that changed the text (1 names, 2 ages,
// 3 sex and birth of Radix 1; 4 the same of Radix 2; 5 affinity; 6 items of Radix 2; 7 items of
// Radix 1; 8 aspects; 9 counts; 10 cusp lists), the step's number and the text so far. The
// last text told is the result.
using TPromptProgress = std::function<void(int step, std::string_view partial)>;

// The whole expansion, in the fixed order of the placeholders. Unknown placeholders stay.
std::string expandPrompt(std::string_view text, const TPromptInput& in, const TPromptOptions& o,
                         const TPromptProgress& progress = {});

// Aspect modes 1..12: "[aspectos]" .. "[transito_detalle_Rx2_Rx1]".
inline constexpr int kAspectModeCount = 12;
std::string_view aspectModePlaceholder(int mode);
std::string aspectText(const TPromptInput& in, int mode, const TPromptOptions& o);

// Count kinds 1..12: "[Conteo_signos_unitario]" .. "[Conteo_intereses_dist_normal]".
inline constexpr int kCountKindCount = 12;
std::string_view countPlaceholder(int kind);
// The twelve (or four, or three) entries of a count kind for Radix 1, before percentages.
std::vector<double> countTable(const TPromptInput& in, int kind, const TPromptOptions& o);
// "%s %.0f%%" (or two decimals) per entry with a line break; empty when the total is 0.
std::string countText(const std::vector<double>& table, int kind, bool roundPercent,
                      char decimalMark = '.');

// Number of blanks plus 1 for a text that is not empty.
int wordCount(std::string_view text);

// Placeholder stems of items 0..26 ("Sol", "Lun", ... "PrT").
std::string_view promptStem(int item);

// Position texts of the three degree formats.
std::string promptPosition(double longitude, int degreeFormat, char decimalMark = '.');

// Aspect kind name in capitals ("CONJUNCIÓN").
std::string upperKindName(int kind);

}  // namespace morvelt
