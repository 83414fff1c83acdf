#pragma once
// The one program-wide state object. The application creates it before any window and hands it
// by reference to whoever needs it; a test builds its own.

#include <array>
#include <string>

#include "common/Messages.h"
#include "core/Aspects.h"
#include "core/DataRegistro.h"
#include "core/DignityMatrix.h"
#include "core/Dynamic.h"
#include "core/Ephemeris.h"
#include "core/Folders.h"
#include "core/RadixSettings.h"
#include "core/Settings.h"

namespace morvelt {

struct TAppState {
  TAppState(TFolders f, IMessages& m) : folders(std::move(f)), messages(m) {}
  TAppState(const TAppState&) = delete;
  TAppState& operator=(const TAppState&) = delete;

  TFolders folders;
  IMessages& messages;
  TSettings settings;
  // The one owner of the Swiss Ephemeris for the whole program.
  TEphemeris ephemeris;
  // MatDig cells absent from the settings file take their value from this matrix.
  TDignityMatrix matDigDefault{};
  // Decimal mark the user's locale writes numbers with.
  char decimalMark = '.';
  // Per-sign switches of the wheel drawing, all on at start-up.
  std::array<bool, kSignCount> signDrawFlags{};
  // Set by the first successful or failed save at shutdown, so a second shutdown path
  // never writes again.
  bool saved = false;

  // The four chart subjects. The loaded record (natal data of the record loaded in the main
  // window) and the event record (the moment compared with it) are what the user edits; every
  // refresh copies them into Radix 1 and Radix 2 and applies the dynamic methods there. Their
  // item and cusp objects are never replaced, so a module may keep references into them.
  TDataRegistro rx1;
  TDataRegistro rx2;
  TDataRegistro loadedRecord;
  TDataRegistro eventRecord;
  // Natal-natal, dynamic-dynamic and natal-dynamic aspects of Radix 1 and Radix 2.
  TAspectLists aspects;
  // How Radix 1 and Radix 2 are made; both start as transit charts, direct.
  TRadixPair radix{};
  bool IntercambiarRx = false;  // exchange the two charts after the dynamic step
  bool FechaDinaIsNac = false;  // a template makes the event the loaded record's birth
  TDynamicSettings dynamicSettings;
};

// Start-up steps 1 to 6 of the settings: defaults, lists, colour tables, the settings file,
// the per-sign flags. Problems met while reading (aspect-set files that could not be read) are
// shown through state.messages.
TSettingsReadResult loadSettings(TAppState& state);

// Writes the settings file unless it was already written in this run. Returns true when the file
// was written now. A failure is reported through state.messages in Spanish and the old file stays
// as it was; it still counts as the one save of this run.
bool saveSettingsOnce(TAppState& state);

}  // namespace morvelt
