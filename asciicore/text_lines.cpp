/*
 * Loads a file into one string and cuts a text into lines without copying them, LineCursor keeping
 * the start of the next line between calls.
 */
#include "asciicore/text_lines.h"

#include <cerrno>
#include <cstdint>
#include <new>

namespace asciicore {

platform::FileStatus read_whole_file(const std::string& path, platform::OpenMode mode,
                                     std::string& bytes) {
  bytes.clear();
  platform::File file;
  platform::FileStatus status = file.open(path, mode);
  if (!status.ok()) return status;
  int64_t size = 0;
  status = file.size(size);
  if (!status.ok()) return status;
  // One read of the size seen; a file that grew meanwhile is read on to its
  // end in further blocks.
  size_t wanted = static_cast<size_t>(size) + 1;
  for (;;) {
    const size_t start = bytes.size();
    try {
      bytes.resize(start + wanted);
    } catch (const std::bad_alloc&) {
      bytes.clear();
      return platform::FileStatus::from_errno(ENOMEM);
    }
    size_t done = 0;
    status = file.read(bytes.data() + start, wanted, done);
    bytes.resize(start + done);
    // A short read marks the end. The first request is one byte more than the size, so an
    // unchanged file needs no second read.
    if (!status.ok() || done < wanted) return status;
    wanted = 1 << 20;
  }
}

bool LineCursor::next(std::string_view& line) {
  if (next_ >= text_.size()) {
    line = {};
    return false;
  }
  const size_t end = text_.find('\n', next_);
  const size_t stop = end == std::string_view::npos ? text_.size() : end;
  size_t length = stop - next_;
  // The CR goes only when an LF was found: "a\r" at the end of the text keeps it.
  if (end != std::string_view::npos && length > 0 && text_[stop - 1] == '\r') --length;
  line = text_.substr(next_, length);
  // For "a\n" this gives 2, the text's size, so no empty line follows.
  next_ = end == std::string_view::npos ? text_.size() : end + 1;
  return true;
}

}  // namespace asciicore
