#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/WriteTarget.h"

namespace morvelt {
namespace {

bool fail(std::string* error, const std::string& path, int err) {
  if (error) *error = path + ": " + std::strerror(err);
  return false;
}

bool refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

std::string resolveLinks(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  std::error_code ec;
  // A bounded walk: a loop of links ends here and the rename then fails with its own reason.
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) break;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p.string();
}

bool writeFileAtomically(const std::string& linkOrPath, std::string_view bytes,
                         std::string* error) {
  namespace fs = std::filesystem;
  if (std::string why = refusedTargetText(linkOrPath); !why.empty()) return refuse(error, why);
  // Settings kept in a dotfiles folder are links: the file they point to is replaced, the link
  // stays.
  const std::string path = resolveLinks(linkOrPath);
  removeStaleTempFiles(path);
  const fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  // The temporary file must sit in the target's folder: rename is atomic only within one
  // file system, and the folder being writable is exactly what this call has to find out.
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return fail(error, path, errno);
  lockTempFile(fd);
  const std::string tempPath(name.data());

  auto abandon = [&](int err) {
    ::close(fd);
    ::unlink(tempPath.c_str());
    return fail(error, path, err);
  };

  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  struct stat st {};
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);

  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(errno);
    }
    p += n;
    left -= std::size_t(n);
  }
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tempPath.c_str());
    return fail(error, path, err);
  }
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tempPath.c_str());
    return fail(error, path, err);
  }
  return true;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  bytes = buffer.str();
  return true;
}

namespace {

namespace fs = std::filesystem;

void setError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
  fs::path p = fs::absolute(fs::path(path)).parent_path();
  return p.empty() ? std::string(".") : p.string();
}

void syncFolder(const std::string& path) {
  int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string makeTempFileBeside(const std::string& target, std::string* error) {
  if (std::string why = refusedTargetText(target); !why.empty()) {
    refuse(error, why);
    return {};
  }
  removeStaleTempFiles(target);
  fs::path t = fs::absolute(fs::path(target));
  std::string pattern = (t.parent_path() / ("." + t.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) {
    setError(error, "no se pudo crear un archivo temporal en " + t.parent_path().string());
    return {};
  }
  // mkstemp makes the file private; a records file is an ordinary document of the user.
  ::fchmod(fd, 0644);
  ::close(fd);
  return std::string(buf.data());
}

bool copyFileAtomic(const std::string& from, const std::string& linkOrTo, std::string* error) {
  const std::string to = resolveLinks(linkOrTo);
  int in = ::open(from.c_str(), O_RDONLY);
  if (in < 0) {
    setError(error, "no se pudo leer " + from);
    return false;
  }
  std::string temp = makeTempFileBeside(to, error);
  if (temp.empty()) {
    ::close(in);
    return false;
  }
  int out = ::open(temp.c_str(), O_WRONLY | O_TRUNC);
  lockTempFile(out);
  bool ok = out >= 0;
  if (!ok) setError(error, "no se pudo escribir " + temp);
  std::vector<char> buf(1 << 16);
  while (ok) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      setError(error, "no se pudo leer " + from);
      ok = false;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        setError(error, "no se pudo escribir " + to);
        ok = false;
        break;
      }
      done += w;
    }
  }
  if (ok && ::fsync(out) != 0) {
    setError(error, "no se pudo escribir " + to);
    ok = false;
  }
  if (out >= 0 && ::close(out) != 0 && ok) {
    setError(error, "no se pudo escribir " + to);
    ok = false;
  }
  ::close(in);
  if (ok) ok = replaceFile(temp, to, error);
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool replaceFileUnflushed(const std::string& temp, const std::string& target, std::string* error) {
  // Checked again at the rename: the target may have become something else during a long run.
  if (std::string why = refusedTargetText(target); !why.empty()) return refuse(error, why);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    setError(error, "no se pudo reemplazar " + target);
    return false;
  }
  return true;
}

bool replaceFile(const std::string& temp, const std::string& target, std::string* error) {
  if (!replaceFileUnflushed(temp, target, error)) return false;
  syncFolder(target);
  return true;
}

namespace {

// ".name.XXXXXX" (writeFileAtomically) or ".name.tmp-XXXXXX" (copies), XXXXXX as mkstemp makes it.
bool isOwnTempName(const std::string& candidate, const std::string& targetName) {
  for (const std::string& head : {"." + targetName + ".", "." + targetName + ".tmp-"}) {
    if (candidate.size() != head.size() + 6 || candidate.compare(0, head.size(), head) != 0)
      continue;
    bool letters = true;
    for (std::size_t i = head.size(); i < candidate.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(candidate[i]);
      letters =
          letters && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    }
    if (letters) return true;
  }
  return false;
}

}  // namespace

int removeStaleTempFiles(const std::string& linkOrTarget, std::chrono::seconds minimumAge) {
  const fs::path target(resolveLinks(linkOrTarget));
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = target.filename().string();
  const auto cutoff = fs::file_time_type::clock::now() - minimumAge;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!isOwnTempName(p.filename().string(), name)) continue;
    // Only plain files of ours: a link or a folder of that name is somebody else's business, and
    // a young file may belong to a save that is still running in another instance.
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    const auto written = fs::last_write_time(p, ec);
    if (ec || written > cutoff) continue;
    // A writer that still runs holds its file locked, however long ago it last wrote to it.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && fs::remove(p, ec)) ++removed;
    ::close(fd);
  }
  return removed;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

}  // namespace morvelt
