#pragma once
// A file written piece by piece during a long run and put in place at the end: the pieces go to
// a temporary file beside the target, which replaces the target only when the run closes it, so
// an old file of the same name survives a failed run intact.

#include <cstdio>
#include <string>
#include <string_view>

namespace morvelt {

class TStreamFile {
 public:
  TStreamFile() = default;
  ~TStreamFile();
  TStreamFile(const TStreamFile&) = delete;
  TStreamFile& operator=(const TStreamFile&) = delete;

  // False (with error()) when the folder cannot take a new file or the target is not a place for
  // a file (a device, a pipe, a folder). Leftovers of earlier runs that were killed are removed.
  bool open(const std::string& target);
  void write(std::string_view bytes);
  // Flushes and renames onto the target; false with error() when the disk refused.
  bool commit();
  const std::string& error() const { return error_; }
  bool isOpen() const { return file_ != nullptr; }

 private:
  void discard();

  std::FILE* file_ = nullptr;
  std::string temp_;
  std::string target_;
  std::string error_;
  bool failed_ = false;
};

}  // namespace morvelt
