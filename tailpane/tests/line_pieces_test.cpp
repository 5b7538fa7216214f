/*
 * Checks how a long line is cut into pieces of kLinePieceBytes bytes, so that drawing and
 * measuring handle a few pieces and not the whole line. The tests compute the column at which each
 * piece starts, hand those columns to LinePieces with the width of a piece of plain letters, and
 * compare its answers with ranges worked out by hand. One test goes from a view position to the
 * pieces to draw, the other from a byte offset to its piece.
 */
#include "tailpane/line_pieces.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tailpane::IndexRange;
using tailpane::kLinePieceBytes;
using tailpane::LinePieces;

// The width of a full piece of one-column letters, at 7 units a column.
constexpr int64_t kPieceWidth = kLinePieceBytes * 7;
constexpr int64_t kLongLine = 5'000'000;
// Rounded up, so a last piece that is only partly filled counts too.
constexpr int64_t kLongLinePieces = (kLongLine + kLinePieceBytes - 1) / kLinePieceBytes;

// The pieces' first columns of a line of `length` bytes whose first
// `tabbed_pieces` pieces are tabs and the rest are letters.
std::vector<int64_t> first_columns(int64_t length, int64_t tabbed_pieces = 0) {
  std::vector<int64_t> columns{0};
  // The comparison is strict: a line of exactly kLinePieceBytes gets the single column 0, and one
  // byte more adds a second piece.
  for (int64_t piece = 1; piece * kLinePieceBytes < length; ++piece) {
    // What is added is the width of the piece before this one, hence the <=. With two tabbed
    // pieces, pieces 1 and 2 start at 8 and 16 times kLinePieceBytes, and piece 3 at 17 times.
    columns.push_back(columns.back() + (piece <= tabbed_pieces ? 8 : 1) * kLinePieceBytes);
  }
  return columns;
}

TEST(LinePiecesTest, OnlyThePiecesInSightAreDrawnHoweverLongTheLine) {
  struct Case {
    const char* what;
    int64_t length;
    int64_t left;
    int64_t width;
    int64_t piece_width;
    // Half open, and it takes in the piece before the one at the view's left edge where there is
    // one. With pieces 100 wide and the view from 50,000 to 50,800, the left edge lies in piece
    // 500, so the range begins at 499; piece 508 starts right on the right edge and still counts,
    // so it ends at 509.
    IndexRange expected;
    int64_t tabbed_pieces = 0;
  };
  const Case cases[] = {
      {"an empty line", 0, 0, 800, kPieceWidth, {0, 1}},
      {"a short line", 80, 0, 800, kPieceWidth, {0, 1}},
      {"a short line scrolled past its end", 80, 100'000, 800, kPieceWidth, {0, 1}},
      {"a line of exactly one piece", kLinePieceBytes, 20'000, 800, kPieceWidth, {0, 1}},
      {"one byte more than a piece", kLinePieceBytes + 1, 0, 800, kPieceWidth, {0, 1}},
      {"its second piece in sight", kLinePieceBytes + 1, kPieceWidth, 800, kPieceWidth, {0, 2}},
      {"a long line at its start", kLongLine, 0, 800, kPieceWidth, {0, 1}},
      {"a long line across a piece's edge", kLongLine, kPieceWidth - 400, 800, kPieceWidth, {0, 2}},
      {"a long line in its middle",
       kLongLine,
       600 * kPieceWidth + 10,
       800,
       kPieceWidth,
       {599, 601}},
      {"a long line scrolled to its end",
       kLongLine,
       kLongLinePieces * kPieceWidth,
       800,
       kPieceWidth,
       {kLongLinePieces - 2, kLongLinePieces}},
      {"a long line far past its end",
       kLongLine,
       INT64_C(1) << 40,
       800,
       kPieceWidth,
       {kLongLinePieces - 2, kLongLinePieces}},
      {"pieces narrower than the view", kLongLine, 50'000, 800, 100, {499, 509}},
      {"a view of no width", kLongLine, 3 * kPieceWidth, 0, kPieceWidth, {2, 4}},
      // Two pieces of tabs take 16 pieces' room: the third piece begins there.
      {"a line that starts with tabs",
       kLongLine,
       16 * kPieceWidth + 10,
       800,
       kPieceWidth,
       {1, 3},
       2},
      {"a line that starts with tabs, in them",
       kLongLine,
       9 * kPieceWidth,
       800,
       kPieceWidth,
       {0, 2},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int64_t> columns = first_columns(c.length, c.tabbed_pieces);
    const LinePieces pieces(c.length, columns, c.piece_width);
    const IndexRange shown = pieces.visible(c.left, c.width);
    EXPECT_EQ(shown.begin, c.expected.begin);
    EXPECT_EQ(shown.end, c.expected.end);
    // What is handed to drawing is bounded by the view, not by the line...
    const int64_t bytes = pieces.bytes_of(shown.end - 1).end - pieces.bytes_of(shown.begin).begin;
    // The allowance of three covers the extra piece on the left and those cut by the view's edges:
    // 800 / 100 + 3 permits 11 pieces where 10 are expected.
    EXPECT_LE(bytes, (c.width / c.piece_width + 3) * kLinePieceBytes);
    // ... and covers it: from a piece starting at or before the view's left
    // to one reaching past its right (or the line's last).
    EXPECT_LE(pieces.left_of(shown.begin), std::max<int64_t>(c.left, 0));
    EXPECT_TRUE(shown.end == pieces.count() || pieces.left_of(shown.end) > c.left + c.width);
  }
}

TEST(LinePiecesTest, AnOffsetIsMeasuredInItsPieceAndTheLinesEndInTheLastOne) {
  struct Case {
    int64_t length;
    int64_t offset;
    int64_t piece;
    IndexRange bytes;
  };
  // Offsets outside the line are held to it: 500 and -3 in a line of 100 bytes both give piece 0.
  // An offset on an edge belongs to the piece starting there, unless the line ends there:
  // kLinePieceBytes gives piece 0 in a line of that length, but piece 1 in a line one byte longer.
  const Case cases[] = {
      {0, 0, 0, {0, 0}},
      {100, 500, 0, {0, 100}},
      {100, -3, 0, {0, 100}},
      {kLinePieceBytes, kLinePieceBytes, 0, {0, kLinePieceBytes}},
      {kLinePieceBytes + 1, kLinePieceBytes, 1, {kLinePieceBytes, kLinePieceBytes + 1}},
      {kLongLine,
       kLongLine,
       kLongLinePieces - 1,
       {(kLongLinePieces - 1) * kLinePieceBytes, kLongLine}},
      {kLongLine, 3 * kLinePieceBytes + 7, 3, {3 * kLinePieceBytes, 4 * kLinePieceBytes}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " bytes, offset " << c.offset);
    const std::vector<int64_t> columns = first_columns(c.length);
    const LinePieces pieces(c.length, columns, kPieceWidth);
    EXPECT_EQ(pieces.piece_of(c.offset), c.piece);
    EXPECT_EQ(pieces.bytes_of(c.piece).begin, c.bytes.begin);
    EXPECT_EQ(pieces.bytes_of(c.piece).end, c.bytes.end);
    // The piece under its own left edge is itself.
    EXPECT_EQ(pieces.piece_at(pieces.left_of(c.piece)), c.piece);
  }
}

}  // namespace
