#pragma once
// Reading a text file line by line as the forms runtime does.
//
// A line ends at a CR or at a CR LF pair (the LF goes with the CR); a lone
// LF does not end a line and stays inside it; the last line needs no end.
// So "a" CR LF "b" CR "c" LF "d" holds the lines "a", "b" and "c" LF "d",
// which start at the positions 1, 4 and 6. Positions are 1-based byte
// offsets, 64-bit, so files past 4 GiB are read like any other.
//
// The file is read through platform::File in large blocks (no larger than
// the file was at open); a reader goes forward through it without reading
// anything twice, and `seek` moves it anywhere.
//
// A reader may be told to keep at most so many bytes of a line: a longer
// line is handed over cut to that length (the rest is passed over, never
// held), and `line_length` tells how long it was. So a reader's memory does
// not grow with the length of a line.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "platform/files/file_status.h"

namespace platform::formsrt {

class LineReader {
 public:
  static constexpr size_t kDefaultBlock = 256 * 1024;
  // Smaller files get a block of their own size, but not below this.
  static constexpr size_t kSmallestBlock = 4096;
  // Lines are handed over whole.
  static constexpr size_t kWholeLines = SIZE_MAX;

  explicit LineReader(size_t block_bytes = kDefaultBlock, size_t longest_line = kWholeLines);

  // Opens the file for reading at position 1.
  FileStatus open(const std::string& path);
  FileStatus close();
  bool is_open() const { return file_.is_open(); }

  // The next line, without its end, cut to the longest line kept. False
  // when no line is left (the line is then empty) or when reading failed
  // (`status` says which).
  bool read_line(std::string& line);

  // The same, as a view that holds until the reader is used again (a read,
  // at_end, a seek or close): into the reader's block when the line and its
  // end lie in it, else into a line of the reader's own. Saves the copy of
  // each line for callers that only look at it.
  bool read_line(std::string_view& line);

  // The next line that holds the byte `wanted` (neither CR nor LF), as a
  // view like the one above; the lines before it are passed over without
  // being cut out one by one, so a search for rare lines (section titles)
  // costs little more than the reading. The byte counts wherever it stands
  // in the line, also past the part that is kept. False when no such line
  // is left or reading failed.
  bool read_line_holding(char wanted, std::string_view& line);

  // The length of the line read last, in bytes without its end, whole even
  // when less of it was kept; 0 before the first line.
  int64_t line_length() const { return line_length_; }

  // True when no line is left; reads ahead when it has to.
  bool at_end();

  // The position of the next line (the end of the file plus 1 after the
  // last one).
  int64_t position() const { return block_offset_ + static_cast<int64_t>(next_) + 1; }

  // Moves to a 1-based position; below 1 is EINVAL and changes nothing.
  FileStatus seek(int64_t position);

  // The length of the open file in bytes, as it is now.
  FileStatus size(int64_t& bytes) const { return file_.size(bytes); }

  // The failure that stopped the last read, if any.
  const FileStatus& status() const { return status_; }

 private:
  // Reads the next block once the current one is used up; false at the end
  // of the file or on a failure.
  bool fill();

  // Reads the rest of the line the reader stands in into `line` (kept up to
  // the longest line), sets line_length_, and, for `wanted` 0 to 255, tells
  // in `holds` whether the whole line holds that byte.
  bool take_line(std::string& line, int wanted, bool& holds);

  File file_;
  // Made at open: as large as the file (plus one byte, so that the end
  // shows at the first read), between kSmallestBlock and the block size
  // asked for, and left uninitialised. A reader of a small file costs
  // little more than the file.
  std::unique_ptr<char[]> block_;
  size_t largest_block_;
  size_t longest_line_;
  int64_t line_length_ = 0;
  size_t block_size_ = 0;
  size_t next_ = 0;           // the next unread byte of the block
  size_t filled_ = 0;         // bytes of the block that hold file data
  int64_t block_offset_ = 0;  // the file offset of block_[0]
  bool end_of_file_ = false;
  FileStatus status_;
  std::string spanning_;  // a viewed line that ran past its block
};

}  // namespace platform::formsrt
