#include "tailpane/text_buffer.h"

#include <algorithm>
#include <cstring>

#include "tailpane/line_pieces.h"

namespace tailpane {

void TextBuffer::clear() {
  bytes_.clear();
  line_starts_.assign(1, 0);
  widest_line_ = 0;
  long_lines_.clear();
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
  // The last line may grow, so its width is measured again from its start.
  const int64_t first_line = line_from_char(static_cast<int64_t>(offset));
  const char* data = bytes_.data();
  size_t at = offset;
  while (at < bytes_.size()) {
    const void* feed = std::memchr(data + at, '\n', bytes_.size() - at);
    if (!feed) break;
    at = static_cast<size_t>(static_cast<const char*>(feed) - data) + 1;
    line_starts_.push_back(static_cast<int64_t>(at));
  }
  for (int64_t line = first_line; line < line_count(); ++line) {
    const std::string_view shown = line_text(line);
    std::vector<int64_t> piece_columns;
    int64_t columns = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (i % kLinePieceBytes == 0) piece_columns.push_back(columns);
      columns = shown[i] == '\t' ? (columns / kTabColumns + 1) * kTabColumns : columns + 1;
    }
    widest_line_ = std::max(widest_line_, columns);
    if (piece_columns.size() > 1) {
      long_lines_[line] = std::move(piece_columns);
    } else {
      long_lines_.erase(line);
    }
  }
}

std::span<const int64_t> TextBuffer::piece_columns(int64_t line) const {
  static constexpr int64_t kOnePiece[] = {0};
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
