/*
 * Serves a file's lines as views into a sliding window of its bytes. Positions are file offsets,
 * so an index into window_ is an offset less window_start_. Lines are cut from the window while it
 * holds them; fill lengthens it, and restart empties it when reading resumes elsewhere.
 */
#include "asciicore/file_lines.h"

namespace asciicore {

platform::FileStatus FileLines::open(const std::string& path, platform::OpenMode mode) {
  failed_ = false;
  const platform::FileStatus status = file_.open(path, mode);
  restart(0);
  return status;
}

void FileLines::restart(uint64_t position) {
  window_.clear();
  window_start_ = position;
  next_ = position;
  at_end_ = false;
  if (!file_.seek(static_cast<int64_t>(position)).ok()) {
    failed_ = true;
    at_end_ = true;
  }
}

bool FileLines::fill() {
  if (at_end_) return false;
  const size_t start = window_.size();
  window_.resize(start + block_);
  size_t done = 0;
  const bool read = file_.read(window_.data() + start, block_, done).ok();
  window_.resize(start + done);
  if (!read) failed_ = true;
  if (!read || done < block_) at_end_ = true;
  return done > 0;
}

void FileLines::seek(uint64_t position) {
  // The window's end counts as inside, since fill puts the next bytes just there.
  if (position >= window_start_ && position <= window_start_ + window_.size()) {
    next_ = position;
  } else {
    restart(position);
  }
}

bool FileLines::next(std::string_view& line) {
  size_t scanned = next_ - window_start_;
  for (;;) {
    const size_t from = next_ - window_start_;
    const size_t end = window_.find('\n', scanned);
    if (end != std::string::npos) {
      size_t length = end - from;
      // For an empty line window_[end - 1] would lie before the line, hence the length test.
      if (length > 0 && window_[end - 1] == '\r') --length;
      line = std::string_view(window_).substr(from, length);
      next_ = window_start_ + end + 1;
      return true;
    }
    if (at_end_) {
      // A last line without '\n' is still given, but after a failed read the rest may be cut short
      // and is withheld.
      if (from >= window_.size() || failed_) {
        line = {};
        return false;
      }
      line = std::string_view(window_).substr(from);
      next_ = window_start_ + window_.size();
      return true;
    }
    // The line goes on beyond the window: what was read before it is let
    // go, and the next block put after it.
    window_.erase(0, from);
    window_start_ = next_;
    // The bytes kept hold no '\n', so a long line is searched once, not again with each block.
    scanned = window_.size();
    fill();
  }
}

bool FileLines::read(uint64_t from, uint64_t to, std::string& bytes) {
  bytes.clear();
  if (to < from) return false;
  restart(from);
  bytes.resize(static_cast<size_t>(to - from));
  size_t done = 0;
  const bool read = file_.read(bytes.data(), bytes.size(), done).ok() && done == bytes.size();
  if (!read) failed_ = true;
  restart(to);
  return read;
}

}  // namespace asciicore
