/*
 * Holds a text's bytes and keeps an index of line starts and column counts in step with them.
 * Replacing and appending both store the bytes first and then run index_from, which scans just the
 * new bytes for line feeds and resumes the column count where the last line was left. The lookups
 * read that index and clamp their arguments or fall back to a default, so an out-of-range line or
 * position is harmless.
 */
#include "tailpane/text_buffer.h"

#include <algorithm>
#include <cstring>

#include "tailpane/line_pieces.h"

namespace tailpane {

void TextBuffer::clear() {
  bytes_.clear();
  // One start at 0 remains even without text, so line_count() is at least 1 and the clamps to
  // line_count() - 1 keep a valid range.
  line_starts_.assign(1, 0);
  widest_line_ = 0;
  long_lines_.clear();
  counted_to_ = 0;
  counted_columns_ = 0;
  last_line_pieces_.clear();
  end_return_piece_ = false;
}

void TextBuffer::assign(std::string bytes) {
  clear();
  bytes_ = std::move(bytes);
  index_from(0);
}

void TextBuffer::append(std::string_view bytes) {
  const size_t old_size = bytes_.size();
  bytes_.append(bytes);
  index_from(old_size);
}

void TextBuffer::index_from(size_t offset) {
  // Taken before new starts are added: this is the line that was last until now, the one line
  // whose count may already have begun.
  const int64_t counted_line = line_count() - 1;
  const char* data = bytes_.data();
  size_t at = offset;
  while (at < bytes_.size()) {
    const void* feed = std::memchr(data + at, '\n', bytes_.size() - at);
    if (!feed) break;
    at = static_cast<size_t>(static_cast<const char*>(feed) - data) + 1;
    line_starts_.push_back(static_cast<int64_t>(at));
  }
  // The entry for a carriage return at the old end was provisional. That byte is still uncounted,
  // so the loop below adds the entry again if the byte stays visible.
  if (end_return_piece_) last_line_pieces_.pop_back();
  end_return_piece_ = false;
  const int64_t last_line = line_count() - 1;
  for (int64_t line = counted_line; line <= last_line; ++line) {
    int64_t from = line_index(line);
    int64_t columns = 0;
    std::vector<int64_t> pieces;
    if (line == counted_line) {
      from = counted_to_;
      columns = counted_columns_;
      pieces = std::move(last_line_pieces_);
    }
    const int64_t end = line_end(line);
    if (line < last_line) {
      columns = count_columns(line, from, end, columns, pieces);
      widest_line_ = std::max(widest_line_, columns);
      // Lines of one piece are not stored; piece_columns answers for them with a single 0.
      if (pieces.size() > 1) long_lines_[line] = std::move(pieces);
      continue;
    }
    const bool end_return = end > line_index(line) && bytes_[static_cast<size_t>(end - 1)] == '\r';
    // For "ab\r" the count stops at 2 with 2 columns, while the widest line allows for 3. If "\n"
    // follows, the line ends at 2 and nothing has to be taken back.
    counted_to_ = end_return ? end - 1 : end;
    counted_columns_ = count_columns(line, from, counted_to_, columns, pieces);
    widest_line_ = std::max(widest_line_, counted_columns_ + (end_return ? 1 : 0));
    if (end_return && (counted_to_ - line_index(line)) % kLinePieceBytes == 0) {
      pieces.push_back(counted_columns_);
      end_return_piece_ = true;
    }
    last_line_pieces_ = std::move(pieces);
  }
}

int64_t TextBuffer::count_columns(int64_t line, int64_t from, int64_t end, int64_t columns,
                                  std::vector<int64_t>& pieces) const {
  const int64_t start = line_index(line);
  for (int64_t at = from; at < end; ++at) {
    // Pushed before the byte is counted, so the entry is the column where the piece begins. A tab
    // at column 3 then leads to 8, and one at column 8 to 16.
    if ((at - start) % kLinePieceBytes == 0) pieces.push_back(columns);
    columns = bytes_[static_cast<size_t>(at)] == '\t' ? (columns / kTabColumns + 1) * kTabColumns
                                                      : columns + 1;
  }
  return columns;
}

// The span points into this buffer's own containers for long lines, so use it before the text
// changes again.
std::span<const int64_t> TextBuffer::piece_columns(int64_t line) const {
  static constexpr int64_t kOnePiece[] = {0};
  if (line == line_count() - 1 && last_line_pieces_.size() > 1) return last_line_pieces_;
  const auto found = long_lines_.find(line);
  return found != long_lines_.end() ? std::span<const int64_t>(found->second)
                                    : std::span<const int64_t>(kOnePiece);
}

int64_t TextBuffer::line_from_char(int64_t position) const {
  position = std::clamp<int64_t>(position, 0, size());
  auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), position);
  return static_cast<int64_t>(after - line_starts_.begin()) - 1;
}

int64_t TextBuffer::line_index(int64_t line) const {
  return line_starts_[static_cast<size_t>(std::clamp<int64_t>(line, 0, line_count() - 1))];
}

int64_t TextBuffer::line_end(int64_t line) const {
  line = std::clamp<int64_t>(line, 0, line_count() - 1);
  const int64_t start = line_starts_[static_cast<size_t>(line)];
  int64_t end = line + 1 < line_count() ? line_starts_[static_cast<size_t>(line + 1)] : size();
  // Only a line feed lets a carriage return be dropped, and just one: "a\r\r\n" ends at 2. The
  // checks against start keep an empty line from ending before it begins.
  if (end > start && bytes_[static_cast<size_t>(end - 1)] == '\n') {
    --end;
    if (end > start && bytes_[static_cast<size_t>(end - 1)] == '\r') --end;
  }
  return end;
}

std::string_view TextBuffer::line_text(int64_t line) const {
  const int64_t start = line_index(line);
  return std::string_view(bytes_).substr(static_cast<size_t>(start),
                                         static_cast<size_t>(line_end(line) - start));
}

}  // namespace tailpane
