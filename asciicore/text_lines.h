#pragma once
// The server's text files, read whole and walked line by line.
//
// A line ends at LF or at CR LF (the CR goes with the LF); the last line
// needs no end, and an end after it starts no further line. A CR anywhere
// else stays inside its line. Lines are views into the text read, so they
// hold as long as that text does.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "platform/files/file_status.h"

namespace asciicore {

// The whole file, opened in `mode` (read, or read_write to be sure it may
// be written back), into `bytes`; ENOMEM when it does not fit in memory.
platform::FileStatus read_whole_file(const std::string& path, platform::OpenMode mode,
                                     std::string& bytes);

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  // The next line without its end; false when none is left.
  bool next(std::string_view& line);

  // Where the next line starts (the text's size after the last one), and
  // going back or forth to a start got from here.
  size_t position() const { return next_; }
  void seek(size_t position) { next_ = position; }

 private:
  std::string_view text_;
  size_t next_ = 0;
};

}  // namespace asciicore
