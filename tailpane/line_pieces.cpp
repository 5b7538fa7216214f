/*
 * Divides a line into pieces of fixed byte length and converts between offsets, columns, pixels
 * and piece numbers. Lookups clamp their input, so a position outside the line gives the nearest
 * piece. For drawing, a pixel range goes through visible to placed_in_sight. The column table is
 * only a span: its owner must keep it alive.
 */
#include "tailpane/line_pieces.h"

#include <algorithm>

namespace tailpane {

LinePieces::LinePieces(int64_t length, std::span<const int64_t> first_columns, int64_t piece_width)
    : length_(std::max<int64_t>(length, 0)),
      first_columns_(first_columns),
      piece_width_(std::max<int64_t>(piece_width, 1)),
      count_(std::max<int64_t>(static_cast<int64_t>(first_columns.size()), 1)) {}

IndexRange LinePieces::bytes_of(int64_t piece) const {
  const int64_t begin = std::clamp<int64_t>(piece, 0, count_ - 1) * kLinePieceBytes;
  return {begin, std::min(begin + kLinePieceBytes, length_)};
}

int64_t LinePieces::piece_of(int64_t offset) const {
  // With 8192 bytes in two pieces, offset 8192 divides to 2 and is lowered to 1.
  return std::min(std::clamp<int64_t>(offset, 0, length_) / kLinePieceBytes, count_ - 1);
}

int64_t LinePieces::first_column(int64_t piece) const {
  if (first_columns_.empty()) return 0;
  return first_columns_[static_cast<size_t>(std::clamp<int64_t>(piece, 0, count_ - 1))];
}

int64_t LinePieces::left_of(int64_t piece) const {
  return first_column(piece) * piece_width_ / kLinePieceBytes;
}

int64_t LinePieces::piece_at(int64_t x) const {
  if (first_columns_.empty()) return 0;
  const int64_t column = std::max<int64_t>(x, 0) * kLinePieceBytes / piece_width_;
  // Finds the first piece beginning after the column, then steps back one. With columns 0 and 5000
  // and a width of 8192, x 10000 is column 5000, hence piece 1.
  const auto after = std::upper_bound(first_columns_.begin(), first_columns_.end(), column);
  return std::clamp<int64_t>((after - first_columns_.begin()) - 1, 0, count_ - 1);
}

IndexRange LinePieces::visible(int64_t left, int64_t width) const {
  const int64_t first = piece_at(left) - 1;
  const int64_t last = piece_at(left + std::max<int64_t>(width, 0));
  return {std::max<int64_t>(first, 0), last + 1};
}

std::vector<PlacedPiece> LinePieces::placed_in_sight(int64_t left, int64_t width) const {
  const IndexRange in_sight = visible(left, width);
  std::vector<PlacedPiece> placed;
  for (int64_t piece = in_sight.begin; piece < in_sight.end; ++piece)
    placed.push_back({bytes_of(piece), first_column(piece), left_of(piece)});
  return placed;
}

}  // namespace tailpane
