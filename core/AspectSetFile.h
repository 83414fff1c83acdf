#pragma once
// Aspect-set files (".dat"): one ini section named after the set ("DataAspNat", "DataAspDin",
// "DataAspNatDin") with four keys per aspect kind. The settings file carries the same keys, with
// the orb as a decimal number instead of whole degrees.

#include <string>

#include "core/AspectSet.h"

namespace morvelt {

enum class TAspectField { kColor, kWidth, kOrbe, kPeso };

// "Asp<kind>_Color", "Asp<kind>_Width", "Asp<kind>_Orbe", "Asp<kind>_Peso".
std::string aspectKey(int kind, TAspectField field);

// Value every key takes when absent, and the ranges values are kept in.
inline constexpr int kAspectKeyDefault = 1;
inline constexpr int kAspectColourMax = 0xFFFFFF;
inline constexpr int kAspectWidthMax = 50;
inline constexpr double kAspectOrbMax = 30.0;
inline constexpr int kAspectPesoMax = 1000;

// "<folder><section>.dat": where the default file of a set lives.
std::string aspectSetFilePath(const std::string& folder, const std::string& section);

struct TAspectSetFileStatus {
  bool ok = true;         // the file was read and held the section
  int defaultedKeys = 0;  // keys that were absent, of the wrong type or out of range
  std::string message;    // for the user, when !ok
};

// Loads a set from one section of a file. Every kind's four values start from the key default 1;
// values present and valid replace it (out-of-range numbers are clamped, a colour outside 24 bits
// keeps the default). A file that cannot be read or lacks the section leaves every value at 1 and
// reports it. The orb is taken in whole degrees.
TAspectSetFileStatus loadAspectSetFile(const std::string& path, const std::string& section,
                                       TAspectSet& set);

// Writes a set into one section of a file, keeping the file's other sections. The orb is written
// as whole degrees (rounded). On failure: false, *error holds the reason, the old file stays whole.
bool saveAspectSetFile(const std::string& path, const std::string& section, const TAspectSet& set,
                       std::string* error = nullptr);

}  // namespace morvelt
