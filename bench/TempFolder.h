#pragma once
// A private folder under the temporary folder for the files a benchmark makes: a name of its own
// for every run, so two runs at once never share or remove each other's files, and removed with
// everything in it when the owner goes.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

class TTempFolder {
 public:
  explicit TTempFolder(std::string_view tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("morvelt-bench-" + std::string(tag) + "-XXXXXX"))
            .string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("no se pudo crear la carpeta temporal " + pattern);
    path_ = pattern;
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The folder of this run of the program, for files that live as long as it: made at first use,
// removed at exit.
inline const TTempFolder& runFolder() {
  static const TTempFolder folder("run");
  return folder;
}

}  // namespace bench
