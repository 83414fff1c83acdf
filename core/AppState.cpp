/*
 * Loads and saves the program's settings through the shared application state and reports problems
 * through its message interface.
 */
#include "core/AppState.h"

#include "core/AtomicFile.h"

namespace morvelt {

TSettingsReadResult loadSettings(TAppState& state) {
  // A save killed half-way leaves its temporary file beside the settings; start-up clears them.
  removeStaleTempFiles(state.folders.settingsFile);
  // Defaults go in first, so a value the file lacks keeps its default.
  resetSettings(state.settings, state.folders, state.matDigDefault);
  auto result = loadSettingsFile(state.settings, state.folders, state.matDigDefault);
  state.signDrawFlags.fill(true);
  for (const std::string& problem : result.problems) state.messages.warning(problem);
  return result;
}

bool saveSettingsOnce(TAppState& state) {
  if (state.saved) return false;
  // Marked before the attempt, so a failed save is neither retried nor reported twice; any later
  // call returns false at once.
  state.saved = true;
  std::string error;
  if (saveSettingsFile(state.folders.settingsFile, state.settings, state.decimalMark, &error))
    return true;
  state.messages.error("No se pudo guardar la configuración en \"" + state.folders.settingsFile +
                       "\".\rLa configuración anterior se conserva sin cambios.\r(" + error + ")");
  return false;
}

}  // namespace morvelt
