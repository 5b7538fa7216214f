#pragma once
// The output of a conversion: a text file written a line at a time, each
// line ended with CR LF as a text-mode writer ends it (readers of LAS files
// end lines at CR or CR LF), with the read-while-write marker
// "<output>_smf" beside it from its creation until it is closed.
//
// Lines are gathered in a block and the full blocks handed to the system on
// a thread of the file's own, in order, so that the writer of the lines
// goes on while a block is written; `position` counts every byte written
// so far, buffered or not, so a header can note where a line starts. A
// block that could not be written is reported by the next flush (a full
// block's, or the caller's) or the close; the blocks after it are dropped.
// The system's reason for the first failure (the file not created, a block
// refused, the close) is kept until the file is opened again.
// At most kPendingBlocks wait for the system at once. The marker says
// "being written" while the file is open; closing deletes it, also after a
// failure, and so does an interruption of the program (Ctrl-C): every
// caller writes to a temporary file that an interruption removes, and
// the marker goes with it.
//
// One thread at a time: the caller's while the header is written, then the
// worker's.

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/removed_if_interrupted.h"
#include "wellio/record_io/rww_marker.h"

namespace asciicore {

inline constexpr std::string_view kLineEnd = "\r\n";
// Lines are handed to the system in blocks of about this size.
inline constexpr size_t kOutputBlockBytes = 256 * 1024;
// Full blocks waiting for the system, at most.
inline constexpr size_t kPendingBlocks = 4;

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool is_open() const { return open_; }

  // Creates (or empties) the file and its marker: false when the file
  // cannot be created.
  bool open(const std::string& path);
  // Appends the line and its line end: false when a block could not be
  // written. Inline: the worker writes every row through here.
  bool write_line(std::string_view line);
  // Appends lines already ended, as write_line does.
  bool write_text(std::string_view lines);
  // Hands the buffered lines to the system: false when they, or lines
  // handed before them, could not be written.
  bool flush();
  // Flushes and closes the file, then deletes the marker: false when the
  // last lines could not be written. Nothing when closed.
  bool close();

  // The bytes written so far.
  int64_t position() const { return position_; }

  // The system's reason ("No space left on device") why the file could not
  // be created or written, taken from the first failure; empty when none
  // failed. Any thread may ask.
  std::string failure() const;

 private:
  // A block of lines: its first `used` bytes.
  struct Block {
    std::vector<char> bytes;
    size_t used = 0;
  };
  // The writing thread's body: the pending blocks written in order until
  // the file closes.
  void write_blocks();
  // Keeps the status's text as the failure when none is kept yet.
  void keep_failure(const platform::FileStatus& status);

  platform::File file_;
  bool open_ = false;
  rww::SmfMarker* marker_ = nullptr;
  platform::RemovedIfInterrupted marker_removed_if_interrupted_;
  // The lines not yet handed over: the first used_ bytes.
  std::vector<char> buffer_;
  size_t used_ = 0;
  int64_t position_ = 0;

  // Shared with the writing thread.
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Block> pending_;
  // Written blocks' memory, for the next blocks.
  std::vector<std::vector<char>> spare_;
  bool write_failed_ = false;
  std::string failure_;
  bool closing_ = false;
  std::thread writer_;
};

inline bool OutputFile::write_line(std::string_view line) {
  const size_t length = line.size() + kLineEnd.size();
  if (used_ + length > buffer_.size()) buffer_.resize(used_ + length);
  char* const at = buffer_.data() + used_;
  std::memcpy(at, line.data(), line.size());
  std::memcpy(at + line.size(), kLineEnd.data(), kLineEnd.size());
  used_ += length;
  position_ += static_cast<int64_t>(length);
  return used_ < kOutputBlockBytes || flush();
}

inline bool OutputFile::write_text(std::string_view lines) {
  // Lines that would overfill the block go into the next one, so that the
  // blocks keep their size.
  if (used_ + lines.size() > buffer_.size() && used_ > 0 && !flush()) return false;
  if (lines.size() > buffer_.size()) buffer_.resize(lines.size());
  std::memcpy(buffer_.data() + used_, lines.data(), lines.size());
  used_ += lines.size();
  position_ += static_cast<int64_t>(lines.size());
  return used_ < kOutputBlockBytes || flush();
}

// Writes `line` and its line end over the line that begins at `position`
// in the closed file at `path`, when that line is exactly as long: true
// when it was rewritten.
bool rewrite_line_in_place(const std::string& path, int64_t position, std::string_view line);

}  // namespace asciicore
