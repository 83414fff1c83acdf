#include "timeseries/StreamFile.h"

#include <cerrno>
#include <cstring>

#include "core/AtomicFile.h"
#include "core/WriteTarget.h"

namespace morvelt {

TStreamFile::~TStreamFile() { discard(); }

void TStreamFile::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) std::remove(temp_.c_str());
  temp_.clear();
}

bool TStreamFile::open(const std::string& target) {
  discard();
  failed_ = false;
  error_.clear();
  // A link keeps pointing at the file: the file it names is the one replaced.
  target_ = resolveLinks(target);
  temp_ = makeTempFileBeside(target_, &error_);
  if (temp_.empty()) return false;
  file_ = std::fopen(temp_.c_str(), "wb");
  if (!file_) {
    error_ = std::strerror(errno);
    discard();
    return false;
  }
  // A run of an hour must not have its file taken for the leftover of a killed one.
  lockTempFile(fileno(file_));
  return true;
}

void TStreamFile::write(std::string_view bytes) {
  if (!file_ || failed_ || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
    error_ = std::strerror(errno);
  }
}

bool TStreamFile::commit() {
  if (!file_) return false;
  const bool flushed = std::fflush(file_) == 0;
  if (!flushed && !failed_) error_ = std::strerror(errno);
  std::fclose(file_);
  file_ = nullptr;
  if (failed_ || !flushed) {
    discard();
    return false;
  }
  // This file can be written again from the records: not flushed to disk.
  if (!replaceFileUnflushed(temp_, target_, &error_)) {
    discard();
    return false;
  }
  temp_.clear();
  return true;
}

}  // namespace morvelt
