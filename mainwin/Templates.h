#pragma once
// Analysis templates: small settings files that capture how the charts are calculated and shown
// (the radix settings, the dynamic options, the item, cusp and aspect selections, the drawing
// options, the dignity matrix, heptagrams and harmonics). The program ships example templates
// (".tdd", read-only for the user) and keeps the user's own (".tdu"). No widgets: the page of the
// main window lists, applies and saves through these functions.

#include <array>
#include <string>
#include <vector>

#include "core/AspectSet.h"
#include "core/Dynamic.h"
#include "core/Folders.h"
#include "core/HouseSystems.h"
#include "core/IniFile.h"
#include "core/RadixSettings.h"
#include "core/Settings.h"
#include "core/ViewList.h"
#include "core/WildcardMask.h"

namespace morvelt {

struct TAppState;

inline constexpr const char* kTemplateVersion = "1.65";
inline constexpr const char* kExampleTemplateExtension = ".tdd";
inline constexpr const char* kUserTemplateExtension = ".tdu";
// Listed names of templates that put the loaded record's birth as the event start with this.
inline constexpr const char* kBirthTemplateMark = "* ";

// The restore groups, in the order a template is read.
enum TTemplateGroup : int {
  kTemplateCalc = 0,     // "Cálculos"
  kTemplateItemsCusp,    // "Items. Cúspides."
  kTemplateVisualiza,    // "Visualización"
  kTemplateAspectos,     // "Parám. Aspectos"
  kTemplateMatDig,       // "Mat.Dig./ Ocup.Reg."
  kTemplateAspectosSel,  // "Items  Aspectos"
  kTemplateHeptagramas,  // "Heptagramas"
  kTemplateArmo,         // "Armón. - Circuitos."
  kTemplateGroupCount
};

struct TTemplateGroupInfo {
  const char* checkBox;  // object name of its check box
  const char* caption;
};
const std::array<TTemplateGroupInfo, kTemplateGroupCount>& templateGroups();

// Which groups an application restores; all by default.
using TTemplateGroups = std::array<bool, kTemplateGroupCount>;
inline TTemplateGroups allTemplateGroups() {
  TTemplateGroups g;
  g.fill(true);
  return g;
}

using TCuspSelection = std::array<TView, kHouseCount>;
using TAspectKindSwitches = std::array<bool, kAspectKindCount>;

// Everything a template reads and writes. The settings carry most of it; the radix settings and
// flags live in the program's state; the cusp selections and the active aspect kinds belong to
// the analysis window, which may not exist (tests, a program without it): then they are skipped.
struct TTemplateTarget {
  TSettings& settings;
  TRadixPair& radix;
  TDynamicSettings& dynamic;
  bool& IntercambiarRx;
  bool& FechaDinaIsNac;
  std::array<TCuspSelection*, 2> cusps{nullptr, nullptr};  // Rx1, Rx2
  TAspectKindSwitches* aspectKinds = nullptr;
};

// The program state as a template target, without the analysis window's parts.
TTemplateTarget templateTarget(TAppState& state);

struct TTemplateReadResult {
  bool fileRead = false;              // false: missing or unreadable, every key took its default
  std::string version;                // `Version`, empty when absent
  std::vector<std::string> problems;  // aspect-set files that could not be read, in Spanish
};

// Applies a parsed template: `Version`, then each ticked group in its order, the always-read
// keys, and last the aspect sets (from the template, or from the ".dat" files of
// aspectSetFolder when the template holds none). Absent keys take their read default: the
// present value for most, a fixed value for some.
TTemplateReadResult applyTemplate(const TIniFile& ini, TTemplateTarget& target,
                                  const TTemplateGroups& groups,
                                  const std::string& aspectSetFolder);
// Reads the file at path and applies it; a missing or unreadable file applies an empty template.
TTemplateReadResult applyTemplateFile(const std::string& path, TTemplateTarget& target,
                                      const TTemplateGroups& groups,
                                      const std::string& aspectSetFolder);
// The item and cusp selections of both charts and the active aspect kinds alone (every flag
// cleared first). The page reads them a second time once the analysis window rebuilt its lists.
void readTemplateSelections(const TIniFile& ini, TTemplateTarget& target);

// Writes every key of a template into ini, whatever the restore groups say. The selection
// sections are erased first; everything else is written over, so keys of other versions stay.
void writeTemplate(TIniFile& ini, const TTemplateTarget& target);
// Writes the template file at path (keeping what other versions put in it) in one step.
bool saveTemplateFile(const std::string& path, const TTemplateTarget& target, char decimalMark,
                      std::string* error = nullptr);

// `VelocidadProgresion` as written: two decimals with the given decimal mark ("1,50").
std::string progressionSpeedText(double value, char decimalMark);

// ---- folders and listing

struct TTemplateEntry {
  std::string name;     // file name without extension
  std::string text;     // the listed text: the name, with "* " in front for birth templates
  std::string version;  // `Version`
  bool birthAsEvent = false;
};

// Whether a template file is listed. Example templates of another version than this program's
// are not, and no template whose name starts with a number 900..999 of another version is.
// Such files stay on disk: listing never deletes anything.
bool templateListed(const std::string& name, const std::string& version, bool exampleFolder);

// The templates of a folder whose file name matches "*<filter>*<extension>" (the filter may
// hold "*" and "?", compared without regard to case), sorted by name, without the files that
// templateListed() leaves out.
std::vector<TTemplateEntry> listTemplates(const std::string& folder, const std::string& extension,
                                          const std::string& filter, bool exampleFolder);

// The name of a listed entry ("* Tránsitos" -> "Tránsitos").
std::string templateNameOf(const std::string& entryText);
std::string templatePath(const std::string& folder, const std::string& entryText,
                         const std::string& extension);

// A name a user may give a template: not empty, not "." or "..", no folder separator, no
// control character. The answer of a name dialog becomes a path, so it must not leave the
// templates folder.
bool validTemplateName(const std::string& name);
inline constexpr const char* kMsgInvalidTemplateName =
    "El nombre de plantilla no es válido.\r\rNo puede estar vacío ni contener los caracteres / "
    "o \\.";

// Copies the shipped example templates ("<dataDir>templates/*.tdd") into the example folder
// where they are missing; files already there are never replaced. Returns the number copied.
int copyMissingExampleTemplates(const TFolders& folders);

}  // namespace morvelt
