#pragma once
// Where the program may put a file, and how its writers mark the temporary file they are writing.
//
// Every file is replaced through a temporary one beside it (AtomicFile.h). Only a regular file, a
// link to one, or a new name in an existing folder is ever replaced that way: a rename onto a
// device, a pipe or a folder would put a plain file where the system had something else (as
// root, --out /dev/null would replace the system's null device).
//
// A run killed half-way leaves its temporary file behind (tens of megabytes for a daily contact
// file). Every writer therefore first removes the stale temporary files of its target, as the
// settings' start-up does (removeStaleTempFiles), and holds its own temporary file locked while
// it writes, so that no other instance takes it for stale however long the run lasts.

#include <string>

namespace morvelt {

enum class TTargetKind {
  kWritable,    // a regular file, a link to one, or a new name in an existing folder
  kEmptyName,   // ""
  kNotRegular,  // a device, a pipe, a socket or a folder, or a link to one of them
  kLinkLoop,    // links that never end at a file
  kNoFolder,    // a new name in a folder that does not exist
  kBadName,     // a name the system cannot take (too long)
};
TTargetKind targetKind(const std::string& path);

// Why the writers refuse a target (Spanish, for the messages): empty for kWritable, kNoFolder
// and kBadName, whose failure the write itself names.
std::string refusedTargetText(const std::string& path);

// Marks an open temporary file as being written: removeStaleTempFiles leaves a locked file alone,
// whatever its age. The lock goes with the last descriptor of the file.
void lockTempFile(int fd);

}  // namespace morvelt
