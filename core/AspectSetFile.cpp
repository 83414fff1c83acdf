/*
 * Reads and writes aspect sets through TIniFile, one section per set, with the four keys per kind
 * named by aspectKey. Loading always walks all 19 kinds. A missing file or section only sets the
 * status message and does not stop the loop, so every key then falls back to kAspectKeyDefault.
 * Each key that is defaulted or clamped is counted in the returned status. Saving first loads the
 * existing file so its other sections survive, then overwrites this set's keys and writes the file
 * back.
 */
#include "core/AspectSetFile.h"

#include <algorithm>
#include <cmath>

#include "core/IniFile.h"

namespace morvelt {

std::string aspectKey(int kind, TAspectField field) {
  // Indexed by the enumerator's value, so this order must match TAspectField; aspectKey(3,
  // TAspectField::kOrbe) gives "Asp3_Orbe".
  static constexpr const char* kSuffix[] = {"_Color", "_Width", "_Orbe", "_Peso"};
  return "Asp" + std::to_string(kind) + kSuffix[static_cast<int>(field)];
}

std::string aspectSetFilePath(const std::string& folder, const std::string& section) {
  std::string path = folder;
  // A slash is added only when missing: "sets" with "DataAspNat" gives "sets/DataAspNat.dat". An
  // empty folder gives a bare "DataAspNat.dat".
  if (!path.empty() && path.back() != '/') path += '/';
  return path + section + ".dat";
}

TAspectSetFileStatus loadAspectSetFile(const std::string& path, const std::string& section,
                                       TAspectSet& set) {
  TAspectSetFileStatus status;
  TIniFile ini;
  const bool readable = ini.load(path);
  // There is no early return here; with no readable section each ini.value lookup below finds
  // nothing, and all 76 keys are defaulted and counted.
  if (!readable || !ini.hasSection(section)) {
    status.ok = false;
    status.message = readable ? "El archivo de aspectos \"" + path + "\" no contiene la sección [" +
                                    section + "]. Se usan valores por defecto."
                              : "No se pudo leer el archivo de aspectos \"" + path +
                                    "\". Se usan valores por defecto.";
  }

  // An integer key: absent or unreadable gives the default, a number is clamped into range.
  auto readInt = [&](int kind, TAspectField field, int max) {
    const auto text = ini.value(section, aspectKey(kind, field));
    const auto number = text ? TIniFile::parseInteger(*text) : std::nullopt;
    if (!number) {
      ++status.defaultedKeys;
      return kAspectKeyDefault;
    }
    // Clamped values are kept but still counted as defaulted: a width of 80 becomes 50 and adds
    // one to the count.
    if (*number < 0 || *number > max) ++status.defaultedKeys;
    return std::clamp(*number, 0, max);
  };

  for (int k = 0; k < kAspectKindCount; ++k) {
    TSetupAspecto& a = set[k];
    a.kind = k;
    const auto colourText = ini.value(section, aspectKey(k, TAspectField::kColor));
    const auto colour = colourText ? TIniFile::parseInteger(*colourText) : std::nullopt;
    // Unlike width and weight, a colour outside 0..0xFFFFFF is not clamped but replaced by the
    // default 1.
    if (colour && *colour >= 0 && *colour <= kAspectColourMax) {
      a.colour = *colour;
    } else {
      a.colour = kAspectKeyDefault;
      ++status.defaultedKeys;
    }
    a.width = readInt(k, TAspectField::kWidth, kAspectWidthMax);
    a.peso = readInt(k, TAspectField::kPeso, kAspectPesoMax);
    // Whole degrees; a decimal written by hand is cut to its whole part rather than thrown away.
    const auto orbText = ini.value(section, aspectKey(k, TAspectField::kOrbe));
    const auto orb = orbText ? TIniFile::parseFloat(*orbText) : std::nullopt;
    if (orb) {
      if (*orb < 0 || *orb > kAspectOrbMax) ++status.defaultedKeys;
      // "7.8" gives 7; "-3" gives 0 and "45" gives 30, both counted.
      a.orb = std::trunc(std::clamp(*orb, 0.0, kAspectOrbMax));
    } else {
      a.orb = kAspectKeyDefault;
      ++status.defaultedKeys;
    }
  }
  return status;
}

bool saveAspectSetFile(const std::string& path, const std::string& section, const TAspectSet& set,
                       std::string* error) {
  TIniFile ini;
  // The load result is ignored; writing starts from whatever could be read, or from an empty file.
  ini.load(path);  // a missing file simply starts empty
  for (int k = 0; k < kAspectKindCount; ++k) {
    const TSetupAspecto& a = set[k];
    ini.writeInteger(section, aspectKey(k, TAspectField::kColor), a.colour);
    ini.writeInteger(section, aspectKey(k, TAspectField::kWidth), a.width);
    // Rounded here, while loading truncates: an in-memory orb of 7.6 is saved as 8 and reads back
    // as 8.
    ini.writeInteger(section, aspectKey(k, TAspectField::kOrbe), std::lround(a.orb));
    ini.writeInteger(section, aspectKey(k, TAspectField::kPeso), a.peso);
  }
  return ini.save(path, error);
}

}  // namespace morvelt
