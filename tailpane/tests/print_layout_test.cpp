#include "tailpane/print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tailpane::IndexRange;
using tailpane::kLinePieceBytes;
using tailpane::PlacedPiece;
using tailpane::PrintLayout;
using tailpane::TextBuffer;

// 7 pixels a column, a page of about 100 columns.
constexpr int64_t kPrinterPieceWidth = 7 * kLinePieceBytes;
constexpr int64_t kPrinterPageWidth = 700;

TEST(PrintLayoutTest, PagesHoldTheirLinesAndTheLastPageTheRest) {
  struct Case {
    const char* text;
    int64_t lines_per_page;
    int64_t pages;
    IndexRange last_page;
  };
  const Case cases[] = {
      {"", 10, 1, {0, 1}},          {"a\nb\nc", 2, 2, {2, 3}}, {"a\nb\n", 3, 1, {0, 3}},
      {"a\nb\nc\nd", 2, 2, {2, 4}}, {"a\nb", 0, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\", " << c.lines_per_page);
    TextBuffer text;
    text.assign(c.text);
    const PrintLayout layout(text, c.lines_per_page, kPrinterPieceWidth, kPrinterPageWidth);
    EXPECT_EQ(layout.page_count(), c.pages);
    EXPECT_EQ(layout.lines_of(c.pages - 1).begin, c.last_page.begin);
    EXPECT_EQ(layout.lines_of(c.pages - 1).end, c.last_page.end);
  }
}

// A line longer than the page is cut at its right edge: what is laid out
// is the line's start up to the piece that reaches past the edge, however
// long the line, and a short line is laid out whole in one piece.
TEST(PrintLayoutTest, ALongLineLaysOutOnlyWhatReachesOntoThePage) {
  const std::string long_line(6'000'000, 'x');
  struct Case {
    const char* what;
    std::string line;
    int64_t page_width;
    int64_t pieces;
  };
  const Case cases[] = {
      {"an empty line", "", kPrinterPageWidth, 1},
      {"a short line", "a\tb", kPrinterPageWidth, 1},
      {"a line of one piece", std::string(kLinePieceBytes, 'x'), kPrinterPageWidth, 1},
      {"a line of many megabytes", long_line, kPrinterPageWidth, 1},
      {"a page wider than a piece", long_line, kPrinterPieceWidth + 10, 2},
      {"a page two pieces wide", long_line, 2 * kPrinterPieceWidth, 3},
      // A piece of tabs is 8 pieces wide: the page ends in the first.
      {"tabs first", std::string(kLinePieceBytes, '\t') + long_line, 3 * kPrinterPieceWidth, 1},
      {"a page of no width", long_line, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBuffer text;
    text.assign("before\n" + c.line + "\nafter");
    const PrintLayout layout(text, 60, kPrinterPieceWidth, c.page_width);
    const std::vector<PlacedPiece> pieces = layout.pieces_of(1);
    ASSERT_EQ(static_cast<int64_t>(pieces.size()), c.pieces);
    // From the line's start, one piece after another ...
    int64_t next = 0;
    for (const PlacedPiece& piece : pieces) {
      EXPECT_EQ(piece.bytes.begin, next);
      next = piece.bytes.end;
    }
    EXPECT_EQ(pieces.front().left, 0);
    // ... up to the line's end or past the page's edge.
    const int64_t line_length = static_cast<int64_t>(c.line.size());
    if (next < line_length) {
      const int64_t next_column =
          text.piece_columns(1)[static_cast<size_t>(next / kLinePieceBytes)];
      EXPECT_GE(next_column * kPrinterPieceWidth / kLinePieceBytes, c.page_width);
    }
    EXPECT_EQ(layout.pieces_of(0).size(), 1u);
  }
}

}  // namespace
