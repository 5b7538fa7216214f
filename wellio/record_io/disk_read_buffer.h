#pragma once
// The read-ahead buffer of an input disk file.
//
// The disk readers take a record in two or three small pieces (a framing
// header, the record's own header, its body). Asked of the system one by one,
// those calls cost more than the bytes they move, so an input disk is read in
// large pieces into this buffer and the readers take their pieces from it.
//
// What it keeps exact:
// - The reading place (`tell`) is the offset of the next byte a reader takes,
//   not the system's file offset, which stands at the end of what was
//   buffered.
// - A file that grows is followed: nothing remembers an end of file. A read
//   that runs out of buffered bytes asks the system again from the end of
//   what it buffered, so bytes written after the buffer was filled are read
//   as they arrive, and a short read means only "not there yet".
// - `seek` inside the buffered bytes moves within them; elsewhere it drops
//   them and moves the file. `reload_from` always drops them, so the bytes
//   read next are those the file holds now.
//
// The file is handed to every call: the buffer belongs to a file control
// block beside its stream and never owns a file of its own.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/files/file.h"

namespace wellio {

class DiskReadBuffer {
 public:
  // Bytes asked of the system at a time.
  static constexpr size_t kCapacity = 256 * 1024;

  // Up to `count` bytes from the reading place; `done` receives how many came.
  // Fewer than `count` with success: the file ends there for now.
  platform::FileStatus read(platform::File& file, void* into, size_t count, size_t& done) {
    if (count <= end_ - begin_ && count != 0) {
      std::memcpy(into, bytes_.get() + begin_, count);
      begin_ += count;
      done = count;
      return platform::FileStatus::success();
    }
    return read_through(file, static_cast<uint8_t*>(into), count, done);
  }

  // Moves the reading place `count` bytes forward (0 or more).
  platform::FileStatus skip(platform::File& file, int64_t count);

  // Moves the reading place to `offset` from the file's start.
  platform::FileStatus seek(platform::File& file, int64_t offset);

  // The same, dropping the buffered bytes: what is read next comes from the
  // file as it is now.
  platform::FileStatus reload_from(platform::File& file, int64_t offset);

  // The reading place.
  platform::FileStatus tell(const platform::File& file, int64_t& offset) const;

  // Forgets the buffered bytes and the place: the file's own offset is the
  // reading place again. For a file just opened, rewound or written to
  // directly.
  void forget() {
    begin_ = end_ = 0;
    known_ = false;
  }

 private:
  platform::FileStatus read_through(platform::File& file, uint8_t* into, size_t count,
                                    size_t& done);
  // Makes sure the file offset of the buffer's first byte is known.
  platform::FileStatus learn_place(const platform::File& file);
  // Nothing buffered, and the file stands at `offset`.
  void restart_at(int64_t offset) {
    start_ = offset;
    begin_ = end_ = 0;
    known_ = true;
  }

  std::unique_ptr<uint8_t[]> bytes_;  // made at the first read
  int64_t start_ = 0;                 // file offset of bytes_[0]; the file stands at start_ + end_
  size_t begin_ = 0;                  // the reading place within bytes_
  size_t end_ = 0;                    // bytes_ holds end_ bytes of the file
  bool known_ = false;                // start_ is true (else the file's offset is the place)
};

}  // namespace wellio
