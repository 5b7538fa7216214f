#pragma once
// A long line is drawn and measured in pieces of `kLinePieceBytes` bytes,
// each placed by the column it begins at (the text keeps them, tabs
// counted), so a paint, a click or a caret's place costs the pieces in
// sight and not the line's length (a line of many megabytes laid out whole
// froze the window). A line of at most one piece is one piece: drawn and
// measured whole, as every line used to be. Under a fixed-pitch font the
// pieces join exactly; under another font a piece may end a little before
// or after the next one begins, which only lines longer than a piece show.

#include <cstdint>
#include <span>
#include <vector>

namespace tailpane {

inline constexpr int64_t kLinePieceBytes = 4096;

// From `begin` up to, not including, `end`.
struct IndexRange {
  int64_t begin = 0;
  int64_t end = 0;
};

// A piece placed for drawing: its bytes, the column they begin at and its x
// from the line's left edge.
struct PlacedPiece {
  IndexRange bytes;
  int64_t first_column = 0;
  int64_t left = 0;
};

class LinePieces {
 public:
  // A line of `length` bytes whose pieces begin at `first_columns` (one a
  // piece, the first 0), `piece_width` pixels (at least 1) being the width
  // of as many columns as a piece has bytes.
  LinePieces(int64_t length, std::span<const int64_t> first_columns, int64_t piece_width);

  // At least 1: an empty line is one empty piece.
  int64_t count() const { return count_; }
  // The bytes of a piece, offsets in the line.
  IndexRange bytes_of(int64_t piece) const;
  // The piece that measures an offset (clamped to the line): the line's end
  // belongs to its last piece.
  int64_t piece_of(int64_t offset) const;
  // The piece under x, from the line's left edge (clamped to the pieces).
  int64_t piece_at(int64_t x) const;
  // The column a piece begins at, and its x from the line's left edge.
  int64_t first_column(int64_t piece) const;
  int64_t left_of(int64_t piece) const;
  // The pieces to draw for the part of the line between `left` and
  // `left + width`: those that start there, and the one before them, whose
  // text may run into it.
  IndexRange visible(int64_t left, int64_t width) const;
  // The same pieces, placed.
  std::vector<PlacedPiece> placed_in_sight(int64_t left, int64_t width) const;

 private:
  int64_t length_;
  std::span<const int64_t> first_columns_;
  int64_t piece_width_;
  int64_t count_;
};

}  // namespace tailpane
