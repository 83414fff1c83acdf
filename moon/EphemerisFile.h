#pragma once
// The ephemeris data file (".zke"): an SQLite 3 database with the table `Efemerides`, written
// once by the build's generator and read-only for the program. All of its SQL is here.

#include <optional>
#include <string>
#include <vector>

#include "moon/Efem.h"

namespace morvelt {

inline constexpr const char* kEphemerisFileName = "Dorvane_Efemerides_v.1.00.1900_2050.zke";
// Version row kept in the file's `Version` table; a reader accepts this and older layouts.
inline constexpr int kEphemerisSchemaVersion = 1;

// Writes a new file at `path` (replacing it only once complete) holding `rows`; idefem is
// numbered from 1 in the order given. False with a reason in *error when it could not.
bool writeEphemerisFile(const std::string& path, const std::vector<TEfem>& rows,
                        std::string* error = nullptr);

// Rows of one event group between two bodies, newest first, read-only. Nothing when the file is
// missing, an SQLite 2 file, or not an ephemeris file; *error then says why in Spanish.
std::optional<std::vector<TEfem>> readEphemerisGroup(const std::string& path, int group,
                                                     std::string* error = nullptr);

// Copies the shipped ephemeris file into tundrelDir when the user does not have it yet. Returns
// the path written, or nothing.
std::optional<std::string> ensureEphemerisFile(const std::string& dataDir,
                                               const std::string& tundrelDir);

}  // namespace morvelt
