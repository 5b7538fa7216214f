#include "platform/formsrt/line_reader.h"

#include <errno.h>

#include <algorithm>
#include <cstring>

namespace platform::formsrt {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

}  // namespace

LineReader::LineReader(size_t block_bytes, size_t longest_line)
    : largest_block_(block_bytes == 0 ? 1 : block_bytes), longest_line_(longest_line) {}

FileStatus LineReader::open(const std::string& path) {
  status_ = file_.open(path, OpenMode::read);
  next_ = filled_ = 0;
  block_offset_ = 0;
  end_of_file_ = !status_.ok();
  if (!status_.ok()) return status_;
  int64_t bytes = 0;
  size_t wanted = largest_block_;
  if (file_.size(bytes).ok() && static_cast<uint64_t>(bytes) < largest_block_)
    wanted = std::min(largest_block_, std::max(static_cast<size_t>(bytes) + 1, kSmallestBlock));
  if (wanted != block_size_ || !block_) {
    block_.reset(new char[wanted]);
    block_size_ = wanted;
  }
  return status_;
}

FileStatus LineReader::close() {
  end_of_file_ = true;
  next_ = filled_ = 0;
  return file_.close();
}

bool LineReader::fill() {
  if (next_ < filled_) return true;
  if (end_of_file_) return false;
  block_offset_ += static_cast<int64_t>(filled_);
  next_ = filled_ = 0;
  size_t done = 0;
  status_ = file_.read(block_.get(), block_size_, done);
  filled_ = done;
  if (!status_.ok() || done < block_size_) end_of_file_ = true;
  return filled_ > 0;
}

bool LineReader::read_line(std::string& line) {
  bool holds = false;
  return take_line(line, -1, holds);
}

bool LineReader::take_line(std::string& line, int wanted, bool& holds) {
  line.clear();
  line_length_ = 0;
  holds = false;
  if (!fill()) return false;
  while (true) {
    const char* start = block_.get() + next_;
    const size_t left = filled_ - next_;
    const void* cr = std::memchr(start, kCr, left);
    const size_t length = cr == nullptr ? left : static_cast<size_t>(static_cast<const char*>(cr) - start);
    line.append(start, std::min(length, longest_line_ - line.size()));
    line_length_ += static_cast<int64_t>(length);
    if (wanted >= 0 && !holds) holds = std::memchr(start, wanted, length) != nullptr;
    if (cr == nullptr) {
      next_ = filled_;
      if (!fill()) return status_.ok();
      continue;
    }
    next_ += length + 1;
    // The LF of a CR LF pair may open the next block.
    if (fill() && block_[next_] == kLf) ++next_;
    return status_.ok();
  }
}

bool LineReader::read_line(std::string_view& line) {
  line = {};
  if (!fill()) return false;
  const char* start = block_.get() + next_;
  const void* cr = std::memchr(start, kCr, filled_ - next_);
  if (cr != nullptr) {
    const size_t length = static_cast<size_t>(static_cast<const char*>(cr) - start);
    const size_t after = next_ + length + 1;
    // Unless the CR is the block's last byte, the byte that may be its LF
    // is here too.
    if (after < filled_) {
      line = std::string_view(start, std::min(length, longest_line_));
      line_length_ = static_cast<int64_t>(length);
      next_ = block_[after] == kLf ? after + 1 : after;
      return status_.ok();
    }
  }
  const bool read = read_line(spanning_);
  line = spanning_;
  return read;
}

bool LineReader::read_line_holding(char wanted, std::string_view& line) {
  line = {};
  while (fill()) {
    const char* begin = block_.get() + next_;
    const size_t left = filled_ - next_;
    const char* hit = static_cast<const char*>(std::memchr(begin, wanted, left));
    // The whole lines before the hit, or before the block's unended last
    // line, are passed over: the next line starts after the last CR before
    // there (and after its LF).
    const char* searched = hit != nullptr ? hit : begin + left;
    const void* cr = memrchr(begin, kCr, static_cast<size_t>(searched - begin));
    if (cr != nullptr) {
      next_ += static_cast<size_t>(static_cast<const char*>(cr) - begin) + 1;
      // The LF of a CR LF pair may open the next block.
      if (fill() && block_[next_] == kLf) ++next_;
    }
    if (hit != nullptr) return read_line(line);
    // The rest of the block holds no wanted byte: it begins a line that may
    // run on into the next block, where it may hold one.
    if (next_ < filled_) {
      bool holds = false;
      if (!take_line(spanning_, static_cast<unsigned char>(wanted), holds)) return false;
      if (holds) {
        line = spanning_;
        return true;
      }
    }
  }
  return false;
}

bool LineReader::at_end() { return !fill(); }

FileStatus LineReader::seek(int64_t position) {
  if (position < 1) return FileStatus::from_errno(EINVAL);
  status_ = file_.seek(position - 1);
  next_ = filled_ = 0;
  block_offset_ = position - 1;
  end_of_file_ = !status_.ok();
  return status_;
}

}  // namespace platform::formsrt
