#pragma once
// A growing byte buffer written through a pointer: a long run puts millions of lines straight
// into it, asking once per line for room enough, with no size check per token and no bytes
// cleared in advance.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace morvelt {

class TTextBuffer {
 public:
  // Where the next bytes go, with at least `bytes` bytes free from there on.
  char* room(std::size_t bytes) {
    if (capacity_ - size_ < bytes) grow(size_ + bytes);
    return data_.get() + size_;
  }
  // Ends the text at p, a place inside the room last asked for.
  void setEnd(const char* p) { size_ = std::size_t(p - data_.get()); }

  std::string_view view() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

 private:
  void grow(std::size_t least) {
    const std::size_t capacity = std::max(least, capacity_ * 2);
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace morvelt
