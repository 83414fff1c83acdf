#pragma once
// Files that replace other files are first written beside their target and then renamed over
// it, so an interrupted copy never leaves a half-written records file behind.

#include <string>

namespace morvelt {

// A new, empty temporary file in the folder of target (created exclusively); empty on failure.
std::string makeTempFileBeside(const std::string& target, std::string* error = nullptr);

// Byte copy of from into a temporary file beside to, flushed to disk, then renamed onto to.
bool copyFileAtomic(const std::string& from, const std::string& to, std::string* error = nullptr);

// Renames a finished temporary file onto its target and flushes the folder entry.
bool replaceFile(const std::string& temp, const std::string& target, std::string* error = nullptr);

// True when both paths name the same existing file.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace morvelt
