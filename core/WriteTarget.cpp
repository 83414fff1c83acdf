/*
 * Classifies a path before a writer replaces it, using stat (which follows links) on the target
 * and, for a name that does not exist yet, on its folder; refusedTargetText turns that class into
 * a Spanish message, and lockTempFile puts an exclusive flock on a temporary file.
 */
#include "core/WriteTarget.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/AtomicFile.h"

namespace morvelt {

TTargetKind targetKind(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return TTargetKind::kEmptyName;
  struct stat st {};
  // stat follows links, so a link to a regular file counts as writable and a dangling link lands
  // in the ENOENT branch below.
  if (::stat(path.c_str(), &st) == 0)
    return S_ISREG(st.st_mode) ? TTargetKind::kWritable : TTargetKind::kNotRegular;
  if (errno == ELOOP) return TTargetKind::kLinkLoop;
  if (errno == ENOTDIR) return TTargetKind::kNoFolder;
  if (errno == ENAMETOOLONG) return TTargetKind::kBadName;
  if (errno != ENOENT) return TTargetKind::kWritable;  // no access: the write says so
  // A new file (or a link to one not yet made): its folder must be there.
  fs::path folder = fs::path(resolveLinks(path)).parent_path();
  // A bare name such as out.txt has an empty parent, meaning the current folder.
  if (folder.empty()) folder = ".";
  struct stat fst {};
  if (::stat(folder.c_str(), &fst) == 0)
    return S_ISDIR(fst.st_mode) ? TTargetKind::kWritable : TTargetKind::kNoFolder;
  if (errno == ENAMETOOLONG) return TTargetKind::kBadName;
  // Any other folder error, such as EACCES, is left for the write to report.
  return errno == ENOENT || errno == ENOTDIR ? TTargetKind::kNoFolder : TTargetKind::kWritable;
}

void lockTempFile(int fd) {
  // LOCK_NB makes the call return at once instead of waiting when another descriptor holds a lock;
  // its result is not checked.
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
}

std::string refusedTargetText(const std::string& path) {
  switch (targetKind(path)) {
    case TTargetKind::kEmptyName:
      return "no se indicó ningún archivo";
    case TTargetKind::kNotRegular:
      return path + ": no es un archivo común (es un dispositivo, una tubería o una carpeta)";
    case TTargetKind::kLinkLoop:
      return path + ": " + std::strerror(ELOOP);
    default:
      return {};
  }
}

}  // namespace morvelt
