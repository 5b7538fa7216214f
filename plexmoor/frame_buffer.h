#pragma once
// A frame type's buffer, as large as its frame says it is. Its bytes come
// zeroed from calloc, which gives a large block fresh pages that take
// memory only when written: a damaged CHANNEL whose DIMENSION claims
// millions of samples costs only the bytes its frames really bring.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>

namespace plexmoor {

class FrameBuffer {
 public:
  // One byte at least, so that every frame type has a buffer of its own.
  explicit FrameBuffer(std::size_t size = 1)
      : size_(std::max<std::size_t>(size, 1)), bytes_(static_cast<char*>(std::calloc(size_, 1))) {
    if (!bytes_) throw std::bad_alloc();
  }

  char* data() const { return bytes_.get(); }
  std::span<const char> bytes() const { return {bytes_.get(), size_}; }

 private:
  struct Release {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  std::size_t size_;
  std::unique_ptr<char[], Release> bytes_;
};

}  // namespace plexmoor
