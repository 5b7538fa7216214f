#include "tailpane/line_pieces.h"

#include <algorithm>

namespace tailpane {

LinePieces::LinePieces(int64_t length, int64_t piece_width)
    : length_(std::max<int64_t>(length, 0)),
      piece_width_(std::max<int64_t>(piece_width, 1)),
      count_(std::max<int64_t>((length_ + kLinePieceBytes - 1) / kLinePieceBytes, 1)) {}

IndexRange LinePieces::bytes_of(int64_t piece) const {
  const int64_t begin = std::clamp<int64_t>(piece, 0, count_ - 1) * kLinePieceBytes;
  return {begin, std::min(begin + kLinePieceBytes, length_)};
}

int64_t LinePieces::piece_of(int64_t offset) const {
  return std::min(std::clamp<int64_t>(offset, 0, length_) / kLinePieceBytes, count_ - 1);
}

int64_t LinePieces::piece_at(int64_t x) const {
  return std::clamp<int64_t>(x / piece_width_, 0, count_ - 1);
}

IndexRange LinePieces::visible(int64_t left, int64_t width) const {
  const int64_t first = piece_at(left) - 1;
  const int64_t last = piece_at(left + std::max<int64_t>(width, 0));
  return {std::max<int64_t>(first, 0), last + 1};
}

}  // namespace tailpane
