#pragma once
// Replacing a file in one step: the new content goes to a temporary file in the same folder and is
// renamed over the old one, so a crash or a full disk never leaves a half-written file behind.

#include <string>
#include <string_view>

namespace morvelt {

// Writes bytes to path. On failure returns false, puts the reason into *error (when given) and
// leaves any existing file at path untouched.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// The whole content of a file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace morvelt
