#pragma once
// A fresh folder per test, removed afterwards, and a way to run a step as a user without write
// access (tests run as root in CI, and root writes everywhere).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace morvelt::testing {

class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "morvelt-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    ::chmod(path_.c_str(), 0755);  // reachable by the unprivileged user of runWithoutWriteAccess
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  std::string path() const { return path_ + "/"; }
  std::string file(const std::string& name) const { return path() + name; }

 private:
  std::string path_;
};

// Makes `folder` read-only and runs `step` where it cannot write there: in a child process that
// has dropped to user "nobody" when we are root, directly otherwise. Returns what step returned.
inline bool runWithoutWriteAccess(const std::string& folder, const std::function<bool()>& step) {
  ::chmod(folder.c_str(), 0555);
  bool result = false;
  if (::geteuid() != 0) {
    result = step();
  } else {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not drop privileges";
    result = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ::chmod(folder.c_str(), 0755);
  return result;
}

inline std::string readBytes(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace morvelt::testing
