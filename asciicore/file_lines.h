#pragma once
// A text file walked line by line through a window of it, by the line
// rules of text_lines.h: memory holds a block of the file (or the longest
// line, when that is longer), never the whole file, however large.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "platform/files/file_status.h"

namespace asciicore {

class FileLines {
 public:
  // How much is read at a time.
  static constexpr size_t kBlock = 1 << 16;

  explicit FileLines(size_t block = kBlock) : block_(block == 0 ? 1 : block) {}

  // Opens `path` in `mode` (read, or read_write to be sure it may be
  // written back) at its first line.
  platform::FileStatus open(const std::string& path, platform::OpenMode mode);

  // The next line without its end; a view that holds until the next call
  // of any member. False when none is left or a read failed (`failed`).
  bool next(std::string_view& line);

  // Where the next line starts (the file's size after the last one), and
  // going back or forth to a start got from here.
  uint64_t position() const { return next_; }
  void seek(uint64_t position);

  // The bytes from `from` up to `to` into `bytes`; false when they could not
  // all be read. The next line is read from `to` then.
  bool read(uint64_t from, uint64_t to, std::string& bytes);

  // A read failed: what was walked is not the whole file.
  bool failed() const { return failed_; }

 private:
  // Starts the window, empty, at `position`.
  void restart(uint64_t position);
  // One more block put at the window's end; false at the end or on failure.
  bool fill();

  size_t block_;
  platform::File file_;
  std::string window_;  // the bytes from window_start_ on
  uint64_t window_start_ = 0;
  uint64_t next_ = 0;
  bool at_end_ = false;  // the window reaches the file's end
  bool failed_ = false;
};

}  // namespace asciicore
