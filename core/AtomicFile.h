#pragma once
// Replacing a file in one step: the new content goes to a temporary file in the same folder and is
// renamed over the old one, so a crash or a full disk never leaves a half-written file behind.

#include <chrono>
#include <string>
#include <string_view>

namespace morvelt {

// The file a chain of symbolic links ends at (path itself when it is no link).
std::string resolveLinks(const std::string& path);

// Writes bytes to path (through a link: its target is replaced and the link kept). On failure
// returns false, puts the reason into *error (when given) and leaves any existing file at path
// untouched.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// The whole content of a file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes);

// Copies and replacements of whole files (records files are copied this way).
// A new, empty temporary file in the folder of target (created exclusively); empty on failure.
std::string makeTempFileBeside(const std::string& target, std::string* error = nullptr);

// Byte copy of from into a temporary file beside to, flushed to disk, then renamed onto to.
bool copyFileAtomic(const std::string& from, const std::string& to, std::string* error = nullptr);

// Renames a finished temporary file onto its target and flushes the folder entry.
bool replaceFile(const std::string& temp, const std::string& target, std::string* error = nullptr);
// The same without the flush, for a large file the program can write again (a long run's
// output): the flush would keep the run waiting until the disk had taken the whole file. The
// rename is still one step, so a failed run leaves the old file whole.
bool replaceFileUnflushed(const std::string& temp, const std::string& target,
                          std::string* error = nullptr);

// Removes the temporary files a save of target left behind when it was interrupted (".name.XXXXXX"
// and ".name.tmp-XXXXXX" beside it), if they are plain files older than minimumAge. Nothing else
// is touched. Returns how many were removed.
int removeStaleTempFiles(const std::string& target,
                         std::chrono::seconds minimumAge = std::chrono::minutes(10));

// True when both paths name the same existing file.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace morvelt
