#pragma once
// What the drawing program's commands share: a Qt application without a display, the program's
// folders and its settings as the program itself would read them.

#include <string>

#include "core/DataRegistro.h"
#include "core/Folders.h"
#include "core/Settings.h"

namespace morvelt::cli {

// Painting needs an application object; the command line has no display, so the offscreen
// platform is used unless the caller chose another one.
void ensureGuiApplication();

// The program's folders; MORVELT_DATA_DIR overrides the data folder beside the executable.
TFolders cliFolders();

// The settings of `file` (the user's own settings file when empty). Aspect sets missing from
// the user's templates folder come from the shipped ones, so a machine where Morvelt never ran
// still finds aspects.
// matDigDefault fills the rulership cells the file does not hold.
void loadCliSettings(TSettings& settings, const TFolders& folders, const std::string& file,
                     const TDignityMatrix& matDigDefault = TDignityMatrix{});

// Radix 2 of a drawing or report: the transits of `moment` (a local desktop day number) at
// Radix 1's place and zone, not yet computed.
void setTransitSubject(TDataRegistro& rx2, const TDataRegistro& rx1, double moment);

// Checks a --settings path: it must exist, be a file and be readable. Throws TUsageError.
std::string checkedSettingsFile(const std::string& path);

}  // namespace morvelt::cli
