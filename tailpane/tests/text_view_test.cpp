/*
 * Checks how a text is divided into lines and measured, and how a view over it keeps its caret,
 * selection and scroll position. The TextBuffer tests compare offsets, widths and piece columns
 * after assign and append, above all where an append cuts a line end, a tab or a character in two.
 * The CScrivletView tests set a page height and a text first, because scroll limits follow from
 * both, and then move, select or append. Lines and offsets count from 0, but the line and column
 * shown to the reader count from 1.
 */
#include "tailpane/text_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tailpane/line_pieces.h"
#include "tailpane/tests/viewer_fakes.h"

namespace {

using tailpane::Build;
using tailpane::CScrivletView;
using tailpane::TextBuffer;
using tailpane::test::numbered_lines;

TEST(TextBufferTest, LinesEndAfterALineFeedAndACarriageReturnBeforeItIsNotShown) {
  TextBuffer text;
  text.assign("ab\r\ncd\n\ne\rf");
  // The line feeds are at 3, 6 and 7, so the lines begin at 0, 4, 7 and 8. The count is asserted
  // because the calls below ask for lines up to 3.
  ASSERT_EQ(text.line_count(), 4);
  EXPECT_EQ(text.line_text(0), "ab");
  EXPECT_EQ(text.line_text(1), "cd");
  EXPECT_EQ(text.line_text(2), "");
  EXPECT_EQ(text.line_text(3), "e\rf");  // a lone carriage return is text
  EXPECT_EQ(text.line_index(1), 4);
  EXPECT_EQ(text.line_end(0), 2);
  EXPECT_EQ(text.line_from_char(3), 0);
  EXPECT_EQ(text.line_from_char(4), 1);
  EXPECT_EQ(text.line_from_char(1000), 3);

  // A line end that arrives in two appends, and a final line feed that
  // opens an empty last line.
  text.assign("ab\r");
  // Until a line feed follows, a carriage return at the end of the text counts as text, so an
  // append may have to take back a byte already shown.
  EXPECT_EQ(text.line_text(0), "ab\r");
  text.append("\nc\n");
  ASSERT_EQ(text.line_count(), 3);
  EXPECT_EQ(text.line_text(0), "ab");
  EXPECT_EQ(text.line_text(1), "c");
  EXPECT_EQ(text.line_text(2), "");

  TextBuffer empty;
  EXPECT_EQ(empty.line_count(), 1);
  EXPECT_EQ(empty.line_text(0), "");
}

TEST(TextBufferTest, TheWidestLineCountsTabsToTheNextStopAndGrowsWithAppends) {
  TextBuffer text;
  text.assign("a\tb\nxyz\n");
  // In "a\tb" the tab runs from column 1 to the stop at 8, and b takes the ninth column.
  EXPECT_EQ(text.widest_line(), 9);
  text.append("0123456789");
  EXPECT_EQ(text.widest_line(), 10);
  text.append("0123456789\nx");
  EXPECT_EQ(text.widest_line(), 20);
}

TEST(TextBufferTest, ALongLineKeepsTheColumnEachOfItsPiecesBeginsAt) {
  TextBuffer text;
  // A piece is a fixed number of bytes, not of columns. One piece of tabs is eight columns wide
  // per byte, so the second piece begins at 8 * kLinePieceBytes, and the letters, one column each,
  // bring the third to 9 * kLinePieceBytes.
  const std::string tabs(tailpane::kLinePieceBytes, '\t');
  const std::string letters(tailpane::kLinePieceBytes, 'x');
  text.assign("short\n" + tabs + letters);
  EXPECT_EQ(text.piece_columns(0).size(), 1u);
  EXPECT_EQ(text.piece_columns(1).size(), 2u);
  // The growing last line goes on counting, its pieces too.
  text.append("y\r\nlast");
  const std::vector<int64_t> expected{0, 8 * tailpane::kLinePieceBytes,
                                      9 * tailpane::kLinePieceBytes};
  EXPECT_EQ(std::vector<int64_t>(text.piece_columns(1).begin(), text.piece_columns(1).end()),
            expected);
  // The y adds one column beyond the second piece; the carriage return before the line feed adds
  // none.
  EXPECT_EQ(text.widest_line(), 9 * tailpane::kLinePieceBytes + 1);
  EXPECT_EQ(text.piece_columns(2).size(), 1u);
  text.assign("a");
  EXPECT_EQ(text.piece_columns(1).size(), 1u);
}

// A text grown by appends is counted as the same text read whole, after
// every append: its lines, widest line and each line's pieces. A line end,
// a tab or a character's bytes may be split across two appends.
TEST(TextBufferTest, AGrowingTextCountsAsTheSameTextReadWhole) {
  const std::string piece(tailpane::kLinePieceBytes, 'x');
  std::string long_line;
  // Every 37th byte is a tab, so the width of a piece depends on where its tabs fall and cannot be
  // had from its byte count.
  for (int i = 0; i < 3 * tailpane::kLinePieceBytes; ++i) long_line += i % 37 == 0 ? '\t' : 'y';
  struct Case {
    const char* what;
    std::vector<std::string> appends;
  };
  const Case cases[] = {
      {"a tab at an append's end", {"ab\t", "c\td", "\t"}},
      {"a line end split after its carriage return", {"ab\r", "\ncd"}},
      {"a carriage return that stays text", {"ab\r", "cd"}},
      {"carriage returns one after another", {"a\r", "\r", "\r\n", "b"}},
      {"a carriage return beginning a piece, then its line feed", {piece + "\r", "\n", "z"}},
      {"a carriage return beginning a piece, then text", {piece + "\r", "z\t", "w"}},
      {"a character split across two appends", {"caf\xC3", "\xA9\tx"}},
      {"tabs across a piece's edge", {piece.substr(1) + "\t", "\t" + piece, "\t"}},
      {"empty appends", {"", "abc", "", "\n", ""}},
      {"a long line with tabs growing in small appends",
       {long_line.substr(0, 5000), long_line.substr(5000, 1), long_line.substr(5001, 4095),
        long_line.substr(9096) + "\r", "\nnext"}},
      {"growth after a final line feed", {"one\n", piece, piece + "\ttwo\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBuffer grown;
    std::string whole;
    // The widest line never narrows while a text grows, so a carriage
    // return shown for a while before its line feed still counts.
    int64_t widest = 0;
    // After each append a fresh buffer reads everything so far in one go and serves as the
    // measure, so a wrong count shows at the append that caused it and not only at the end.
    for (const std::string& part : c.appends) {
      grown.append(part);
      whole += part;
      TextBuffer read_whole;
      read_whole.assign(whole);
      widest = std::max(widest, read_whole.widest_line());
      // Asserted, since the loop below asks both buffers for the same line numbers.
      ASSERT_EQ(grown.line_count(), read_whole.line_count());
      EXPECT_EQ(grown.widest_line(), widest);
      for (int64_t line = 0; line < read_whole.line_count(); ++line) {
        const auto expected = read_whole.piece_columns(line);
        const auto counted = grown.piece_columns(line);
        EXPECT_EQ(std::vector<int64_t>(counted.begin(), counted.end()),
                  std::vector<int64_t>(expected.begin(), expected.end()))
            << "line " << line << " after " << whole.size() << " bytes";
      }
    }
  }
}

// A view of 100 lines with 10 on a page, the reader at line 40.
CScrivletView reading_view(Build build) {
  // The page height and the text are set before the scroll position, which is limited by both: 101
  // lines less a page of 10 allow a first line up to 91, so 40 stands.
  CScrivletView view(build);
  view.set_page_lines(10);
  view.set_text(numbered_lines(1, 100));
  view.set_first_visible_line(40);
  return view;
}

TEST(TextViewTest, AnAppendKeepsTheReadersPlaceOrTheEndInViewAsEachBuildDid) {
  struct Case {
    Build build;
    bool auto_scroll;
    bool selection;
    int64_t first_line;  // after the append
    bool caret_at_end;   // else the old selection or caret
  };
  // The text grows from 101 lines (the last empty) to 131; the last page
  // starts at line 121.
  const Case cases[] = {
      {Build::tailpane98, true, false, 121, true}, {Build::tailpane98, false, false, 40, true},
      {Build::tailpane98, true, true, 121, false}, {Build::tailpane98, false, true, 40, false},
      {Build::tailpane, true, false, 121, false},  {Build::tailpane, false, false, 40, false},
      {Build::tailpane, true, true, 121, false},   {Build::tailpane, false, true, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.build == Build::tailpane98 ? "tailpane98" : "tailpane")
                                    << " auto " << c.auto_scroll << " selection " << c.selection);
    CScrivletView view = reading_view(c.build);
    const int64_t start = view.text().line_index(45);
    const int64_t end = c.selection ? view.text().line_index(47) + 3 : start;
    view.select(start, end);
    view.append(numbered_lines(101, 30), c.auto_scroll);
    EXPECT_EQ(view.first_visible_line(), c.first_line);
    // Only tailpane98 without a selection moves the caret to the new end. The scroll position
    // depends on auto_scroll alone: 131 lines less a page of 10 give 121, otherwise it stays at
    // 40.
    if (c.caret_at_end) {
      EXPECT_EQ(view.caret(), view.text().size());
      EXPECT_FALSE(view.has_selection());
    } else {
      EXPECT_EQ(view.selection_start(), start);
      EXPECT_EQ(view.selection_end(), end);
    }
  }
}

TEST(TextViewTest, ACaretAtTheEndStaysBehindTheAppendedTextInBothBuilds) {
  for (Build build : {Build::tailpane98, Build::tailpane}) {
    CScrivletView view(build);
    view.set_page_lines(10);
    view.set_text(numbered_lines(1, 100));
    view.place_caret(view.text().size(), false);
    view.scroll_caret_into_view();
    view.append(numbered_lines(101, 5), true);
    // The caret is compared with the size after the append, so it must have moved along with the
    // end. There are now 106 lines, and the last page starts at 96.
    EXPECT_EQ(view.caret(), view.text().size());
    EXPECT_EQ(view.first_visible_line(), view.last_first_line());
  }
}

TEST(TextViewTest, TheCaretsLineAndColumnFollowTheMovingEndOfASelection) {
  CScrivletView view(Build::tailpane);
  view.set_page_lines(10);
  view.set_text(numbered_lines(1, 10));
  EXPECT_EQ(view.caret_line_column().line, 1);
  EXPECT_EQ(view.caret_line_column().column, 1);

  // Shift+Up from inside line 5: the selection's start moves, the anchor
  // stays, and the position shown is the start's.
  view.place_caret(view.text().line_index(4) + 3, false);
  view.move(CScrivletView::Move::up, true);
  EXPECT_EQ(view.caret(), view.selection_start());
  EXPECT_EQ(view.anchor(), view.text().line_index(4) + 3);
  EXPECT_EQ(view.caret_line_column().line, 4);
  EXPECT_EQ(view.caret_line_column().column, 4);
  view.move(CScrivletView::Move::up, true);
  EXPECT_EQ(view.caret_line_column().line, 3);
  // Down and right without Shift end the selection.
  view.move(CScrivletView::Move::down, false);
  EXPECT_FALSE(view.has_selection());
  EXPECT_EQ(view.caret_line_column().line, 4);
}

TEST(TextViewTest, KeysStepOverALineEndAsOnePlaceAndKeepTheColumnAcrossShortLines) {
  CScrivletView view(Build::tailpane98);
  view.set_page_lines(2);
  // The lines begin at 0, 8 and 11; the carriage returns are at 6 and 9.
  view.set_text("abcdef\r\nx\r\nuvwxyz\n");
  view.move(CScrivletView::Move::line_end, false);
  EXPECT_EQ(view.caret(), 6);  // before the carriage return
  view.move(CScrivletView::Move::right, false);
  EXPECT_EQ(view.caret(), 8);  // the next line's start
  view.move(CScrivletView::Move::left, false);
  EXPECT_EQ(view.caret(), 6);
  view.place_caret(5, false);
  view.move(CScrivletView::Move::down, false);
  EXPECT_EQ(view.caret(), 9);  // the short line's end
  view.move(CScrivletView::Move::down, false);
  EXPECT_EQ(view.caret(), 16);  // column 5 again
  EXPECT_EQ(view.first_visible_line(), 1);
  view.move(CScrivletView::Move::text_start, true);
  EXPECT_EQ(view.selection_start(), 0);
  EXPECT_EQ(view.selection_end(), 16);
  EXPECT_EQ(view.first_visible_line(), 0);
  // Offset 13 is inside the word, which is selected in both directions from there.
  view.select_word_at(13);
  EXPECT_EQ(view.selected_text(), "uvwxyz");
}

TEST(TextViewTest, ScrollingStopsWithTheLastLineAtTheBottom) {
  CScrivletView view(Build::tailpane);
  view.set_page_lines(10);
  view.set_text(numbered_lines(1, 25));  // 26 lines, the last empty
  view.scroll_lines(100);
  // 26 lines less a page of 10 leave 16 as the highest first line, however far the scroll asks to
  // go.
  EXPECT_EQ(view.first_visible_line(), 16);
  view.scroll_lines(-100);
  EXPECT_EQ(view.first_visible_line(), 0);
  view.set_page_lines(50);
  // A page taller than the text gives 0, not a negative line.
  EXPECT_EQ(view.last_first_line(), 0);
}

TEST(TextViewTest, NeitherBuildLimitsTheTextTo64K) {
  for (Build build : {Build::tailpane98, Build::tailpane}) {
    CScrivletView view(build);
    view.set_text(std::string(200000, 'a') + "\n");
    view.append(std::string(100000, 'b'), true);
    // 200001 bytes and 100000 more. The appended letters have no line feed, so they fill the empty
    // second line.
    EXPECT_EQ(view.text().size(), 300001);
    EXPECT_EQ(view.text().line_count(), 2);
  }
}

TEST(TextViewTest, NulBytesAreTextLikeAnyOther) {
  CScrivletView view(Build::tailpane);
  // The length is given because a string built from the bare literal would end at the NUL, after
  // two bytes.
  view.set_text(std::string("ab\0cd\n", 6));
  EXPECT_EQ(view.text().size(), 6);
  EXPECT_EQ(view.text().line_text(0), std::string_view("ab\0cd", 5));
}

}  // namespace
