#pragma once
// The bytes a file window shows, with an index of where each line begins.
// A line ends after a line feed; a carriage return right before it belongs
// to the line end and is not shown. Positions are byte offsets (64 bits), so
// the selection, the search and the document agree on every offset.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tailpane {

class TextBuffer {
 public:
  TextBuffer() { clear(); }

  void clear();
  void assign(std::string bytes);
  void append(std::string_view bytes);

  const std::string& bytes() const { return bytes_; }
  int64_t size() const { return static_cast<int64_t>(bytes_.size()); }

  // At least 1: an empty text has one empty line, as has the end of a text
  // that ends with a line feed.
  int64_t line_count() const { return static_cast<int64_t>(line_starts_.size()); }
  // The 0-based line that holds the position (positions are clamped).
  int64_t line_from_char(int64_t position) const;
  // The first position of the line (lines are clamped).
  int64_t line_index(int64_t line) const;
  // The position behind the line's shown text, before its line end.
  int64_t line_end(int64_t line) const;
  std::string_view line_text(int64_t line) const;
  // The widest line in columns, a tab counting to the next multiple of 8.
  int64_t widest_line() const { return widest_line_; }
  // The column each piece of a line begins at (line_pieces.h): one entry a
  // piece, so a long line is drawn without counting its columns again.
  std::span<const int64_t> piece_columns(int64_t line) const;

 private:
  void index_from(size_t offset);
  // Counts the columns of a line's bytes from `from` to `end`, going on from
  // `columns` and adding an entry to `pieces` at each piece's first byte.
  int64_t count_columns(int64_t line, int64_t from, int64_t end, int64_t columns,
                        std::vector<int64_t>& pieces) const;

  std::string bytes_;
  std::vector<int64_t> line_starts_;
  int64_t widest_line_ = 0;
  // The pieces' columns of the lines before the last longer than a piece.
  std::map<int64_t, std::vector<int64_t>> long_lines_;
  // How far the last line is counted, its columns there and its pieces': an
  // append counts only its own bytes. A carriage return at the text's end
  // is shown but left uncounted, as the line feed that hides it may come
  // with the next append; when it begins a piece, that piece's entry is
  // added for the time being (`end_return_piece_`).
  int64_t counted_to_ = 0;
  int64_t counted_columns_ = 0;
  std::vector<int64_t> last_line_pieces_;
  bool end_return_piece_ = false;
};

// A tab moves to the next multiple of 8 columns.
inline constexpr int64_t kTabColumns = 8;

}  // namespace tailpane
