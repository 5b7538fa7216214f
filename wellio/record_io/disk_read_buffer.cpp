/*
 * Serves small reads from one large block while keeping track of where the file itself stands. As
 * long as the place is known, the file stands at start_ + end_ and the next byte a caller takes is
 * at start_ + begin_. The place is learned from the file on first need, and a read that outruns
 * the block drains it before asking the file again. Moves that stay inside the block only change
 * begin_.
 */
#include "wellio/record_io/disk_read_buffer.h"

#include <algorithm>
#include <new>

namespace wellio {

platform::FileStatus DiskReadBuffer::learn_place(const platform::File& file) {
  if (known_) return platform::FileStatus::success();
  int64_t offset = 0;
  platform::FileStatus told = file.tell(offset);
  if (told.ok()) restart_at(offset);
  return told;
}

platform::FileStatus DiskReadBuffer::read_through(platform::File& file, uint8_t* into,
                                                  size_t count, size_t& done) {
  done = 0;
  platform::FileStatus status = learn_place(file);
  if (!status.ok() || count == 0) return status;
  const size_t buffered = end_ - begin_;
  if (buffered != 0) std::memcpy(into, bytes_.get() + begin_, buffered);
  done = buffered;
  // Everything buffered is taken: the reading place is where the file stands.
  start_ += static_cast<int64_t>(end_);
  begin_ = end_ = 0;
  const size_t rest = count - done;
  // A failed allocation is not an error: bytes_ stays null and the branch below reads straight
  // into the caller's memory.
  if (bytes_ == nullptr && rest < kCapacity) bytes_.reset(new (std::nothrow) uint8_t[kCapacity]);
  if (rest >= kCapacity || bytes_ == nullptr) {
    // A piece as large as the buffer goes straight to the caller.
    size_t got = 0;
    status = file.read(into + done, rest, got);
    done += got;
    start_ += static_cast<int64_t>(got);
    return status;
  }
  size_t got = 0;
  status = file.read(bytes_.get(), kCapacity, got);
  end_ = got;
  // With 70 bytes still wanted and 50 delivered, begin_ and end_ both become 50, so the next read
  // asks the file again.
  begin_ = std::min(rest, got);
  if (begin_ != 0) std::memcpy(into + done, bytes_.get(), begin_);
  done += begin_;
  return status;
}

platform::FileStatus DiskReadBuffer::skip(platform::File& file, int64_t count) {
  // A negative count must be ruled out before the cast, which would turn it into a huge unsigned
  // value.
  if (count >= 0 && static_cast<uint64_t>(count) <= end_ - begin_) {
    begin_ += static_cast<size_t>(count);
    return platform::FileStatus::success();
  }
  platform::FileStatus status = learn_place(file);
  if (!status.ok()) return status;
  return reload_from(file, start_ + static_cast<int64_t>(begin_) + count);
}

platform::FileStatus DiskReadBuffer::seek(platform::File& file, int64_t offset) {
  // The upper bound is inclusive: with start_ 1000 and end_ 500, offset 1500 just empties the
  // buffer, as the file already stands there.
  if (known_ && offset >= start_ && offset <= start_ + static_cast<int64_t>(end_)) {
    begin_ = static_cast<size_t>(offset - start_);
    return platform::FileStatus::success();
  }
  return reload_from(file, offset);
}

platform::FileStatus DiskReadBuffer::reload_from(platform::File& file, int64_t offset) {
  // A seek the system refuses leaves the file, and so the reading place,
  // where they were.
  platform::FileStatus status = file.seek(offset);
  if (status.ok()) restart_at(offset);
  return status;
}

platform::FileStatus DiskReadBuffer::tell(const platform::File& file, int64_t& offset) const {
  if (!known_) return file.tell(offset);
  offset = start_ + static_cast<int64_t>(begin_);
  return platform::FileStatus::success();
}

}  // namespace wellio
