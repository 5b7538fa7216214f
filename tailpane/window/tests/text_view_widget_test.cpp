/*
 * Checks the text view from both sides: the pure function that turns bytes into drawn text and
 * column positions, and the live widget driven by synthetic keys, clicks, scroll bars and menu
 * commands. Each widget test writes a log, opens it through the application, lets events settle
 * and then compares the widget with the FileWindow's view, which holds the caret, selection and
 * top line. Expected values are byte offsets into the text or are computed from the widget's own
 * font and viewport sizes, so they do not depend on one font or style.
 */
#include "tailpane/window/text_view_widget.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

#include "tailpane/line_pieces.h"
#include "tailpane/text_view.h"
#include "tailpane/viewer_commands.h"
#include "tailpane/window/tests/window_fixture.h"

namespace {

using tailpane::FileWindow;
using tailpane::shown_line;

TEST(ShownLineTest, TabsRunToTheNextStopAndControlBytesShowAMark) {
  // The explicit length of 7 is needed because the text holds a zero byte, where a plain C string
  // would end.
  tailpane::ShownLine line = shown_line(std::string_view("a\tb\0c\x7F\xE9", 7));
  // The literal is split before "c" because c is a hex digit and would otherwise be read as part
  // of the \xBD escape.
  EXPECT_EQ(line.text, QString::fromUtf8("a       b\xEF\xBF\xBD"
                                         "c\xEF\xBF\xBD\xC3\xA9"));
  // Seven bytes give eight entries: where each byte begins, then the end of the line. The tab
  // begins at 1 and the next stop is 8, so b stands at 8.
  EXPECT_EQ(line.columns, (std::vector<int>{0, 1, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(shown_line("").columns, std::vector<int>{0});
  // A piece of a long line that begins at column 19 has its tab stop at 24.
  EXPECT_EQ(shown_line("a\tb", 19).columns, (std::vector<int>{0, 1, 5, 6}));
}

class TextViewWidgetTest : public tailpane::test::WindowTest {
 protected:
  // Each line ends in a line feed, so the text counts one more, empty line at its end: 10 gives 11
  // lines.
  FileWindow& open_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    FileWindow* window = make_window().application().OpenDocumentFile(write("lines.log", text));
    settle();
    return *window;
  }
  tailpane::TextViewWidget& widget(const FileWindow& window) {
    return *window_->view_widget(window.id());
  }
};

TEST_F(TextViewWidgetTest, TheWidgetsHeightDecidesThePageAndItsScrollBarTheTopLine) {
  FileWindow& file = open_lines(100);
  tailpane::TextViewWidget& view = widget(file);
  // Room for ten rows, plus the frame on both sides and the horizontal scroll bar, which take
  // their height from the viewport.
  view.resize(300, 10 * view.line_height() + 2 * view.frameWidth() +
                       view.horizontalScrollBar()->sizeHint().height());
  settle();
  const int64_t page = file.view().page_lines();
  EXPECT_EQ(page, view.viewport()->height() / view.line_height());
  EXPECT_GT(page, 1);
  // The 100 written lines and the empty one after them make 101. With a page of 10 the last top
  // line would be 91, counted from 0.
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 101 - page);
  view.verticalScrollBar()->setValue(40);
  EXPECT_EQ(file.view().first_visible_line(), 40);
  file.view().scroll_lines(-10);
  // The scroll above was made on the view directly, not through the widget, so sync() is called
  // before the bar is read.
  view.sync();
  EXPECT_EQ(view.verticalScrollBar()->value(), 30);
}

TEST_F(TextViewWidgetTest, KeysMoveTheCaretAndShiftExtendsTheSelection) {
  FileWindow& file = open_lines(10);
  tailpane::TextViewWidget& view = widget(file);
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_EQ(file.view().caret_line_column().line, 3);
  EXPECT_EQ(file.view().caret_line_column().column, 7);
  QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_TRUE(file.view().has_selection());
  // Extending upwards leaves the caret at the selection's start, with the end staying where the
  // caret was.
  EXPECT_EQ(file.view().caret(), file.view().selection_start());
  EXPECT_EQ(file.view().caret_line_column().line, 2);
  QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(file.view().selection_start(), 0);
  EXPECT_EQ(file.view().selection_end(), file.view().text().size());
  // The view takes no typing.
  QTest::keyClicks(&view, QStringLiteral("xyz"));
  EXPECT_EQ(file.document().size(), file.view().text().size());
}

TEST_F(TextViewWidgetTest, AClickPlacesTheCaretAtTheNearestByteAndADoubleClickSelectsAWord) {
  FileWindow& file = open_lines(10);
  tailpane::TextViewWidget& view = widget(file);
  // A point just right of the drawn word "line", so the nearest gap between bytes is the one after
  // its fourth letter.
  const int x = 3 + view.fontMetrics().horizontalAdvance(QStringLiteral("line")) + 1;
  const QPoint third_line(x, 2 * view.line_height() + view.line_height() / 2);
  // Line index 2 is the third line. The two before it take 7 bytes each with their line feeds, so
  // the expected offset is 14 + 4 = 18.
  EXPECT_EQ(view.position_at(third_line), file.view().text().line_index(2) + 4);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, third_line);
  EXPECT_EQ(file.view().caret(), file.view().text().line_index(2) + 4);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                     QPoint(5, view.line_height() / 2));
  EXPECT_EQ(file.view().selected_text(), "line");
  // With text selected a click without a drag is a click.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, third_line);
  EXPECT_FALSE(file.view().has_selection());
  EXPECT_EQ(file.view().caret(), file.view().text().line_index(2) + 4);
  // Far right of a line and below the text: the ends.
  EXPECT_EQ(view.position_at(QPoint(5000, 0)), file.view().text().line_end(0));
  // The last line is the empty one after the final line feed, so its start is also the end of the
  // text.
  EXPECT_EQ(view.position_at(QPoint(0, 100000)),
            file.view().text().line_index(file.view().text().line_count() - 1));
}

TEST_F(TextViewWidgetTest, AFileOfOneVeryLongLineShowsAndAnswersKeys) {
  std::string line;
  line.reserve(4'000'000);
  while (line.size() < 4'000'000) line += "value\t0123456789 word,";
  // Whole chunks of 22 bytes are added until the limit is reached, so the length is 4,000,018. The
  // line feed written to the file is not counted, which makes this the offset End must reach.
  const int64_t length = static_cast<int64_t>(line.size());
  FileWindow* opened =
      make_window().application().OpenDocumentFile(write("one-line.log", line + "\n"));
  settle();
  ASSERT_NE(opened, nullptr);
  FileWindow& file = *opened;
  tailpane::TextViewWidget& view = widget(file);
  ASSERT_TRUE(view.isVisible());
  view.setFocus();
  const QPoint left_edge(0, view.line_height() / 2);
  const QPoint right_edge(view.viewport()->width() - 1, view.line_height() / 2);

  // End scrolls the line's end into sight: right of it is no text, and the
  // left edge shows bytes near it.
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_EQ(file.view().caret(), length);
  EXPECT_GT(view.horizontalScrollBar()->value(), 0);
  EXPECT_EQ(view.position_at(right_edge), length);
  // Holds as long as a byte takes at least one pixel: then fewer bytes than the viewport has
  // pixels can lie between its left edge and the line's end.
  EXPECT_GT(view.position_at(left_edge), length - view.viewport()->width());
  // Grabbing renders the widget, so the painting code runs at this scroll position.
  EXPECT_FALSE(view.grab().isNull());

  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_EQ(file.view().caret(), 0);
  EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
  EXPECT_EQ(view.position_at(left_edge), 0);
  QTest::keyClick(&view, Qt::Key_Right);
  QTest::keyClick(&view, Qt::Key_Right);
  EXPECT_EQ(file.view().caret(), 2);

  // A selection to the end of the line is drawn and copied whole.
  QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(file.view().selection_start(), 2);
  EXPECT_EQ(file.view().selection_end(), length);
  EXPECT_FALSE(view.grab().isNull());
  window_->command_table().run(tailpane::ids::kCopy);
  // The clipboard must hold the file's own bytes from offset 2 on, with tabs as tabs and not as
  // the spaces drawn for them.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), line.substr(2));

  // A click in the middle of the line, scrolled there, lands among the
  // bytes in sight and the caret follows it.
  QTest::keyClick(&view, Qt::Key_Home);
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
  // Taken before the click, as the value the caret is compared with afterwards. The click uses the
  // same x in the same row.
  const int64_t clicked = view.position_at(QPoint(view.viewport()->width() / 2, 0));
  // The line repeats one short pattern, so half the scroll range should be near half the bytes.
  // The quarter bounds leave room for the viewport's width.
  EXPECT_GT(clicked, length / 4);
  EXPECT_LT(clicked, 3 * length / 4);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(view.viewport()->width() / 2, view.line_height() / 2));
  EXPECT_EQ(file.view().caret(), clicked);
  // If the click had made the view jump elsewhere, the clicked byte would no longer lie between
  // the two edges.
  EXPECT_LT(view.position_at(left_edge), clicked);
  EXPECT_GT(view.position_at(right_edge), clicked);
}

TEST_F(TextViewWidgetTest, ALongLinesPiecesJoinWhereTheViewShowsThem) {
  // A line of one letter: each byte is as wide as the next, across the
  // pieces' edges too, so a click at a byte's x lands on it.
  const std::string line(3 * tailpane::kLinePieceBytes, 'x');
  FileWindow* opened = make_window().application().OpenDocumentFile(write("pieces.log", line));
  settle();
  ASSERT_NE(opened, nullptr);
  tailpane::TextViewWidget& view = widget(*opened);
  // One byte well inside the first piece, then bytes just before, at and just after its end, and
  // one just past the end of the second.
  for (const int64_t byte : {int64_t{100}, tailpane::kLinePieceBytes - 2, tailpane::kLinePieceBytes,
                             tailpane::kLinePieceBytes + 3, 2 * tailpane::kLinePieceBytes + 1}) {
    SCOPED_TRACE(byte);
    const int x = view.fontMetrics().horizontalAdvance(QString(byte, QLatin1Char('x')));
    view.horizontalScrollBar()->setValue(x - view.viewport()->width() / 2);
    // A scroll bar clamps values to its range. Without this check a clamped value would make the
    // next line measure a different place.
    ASSERT_EQ(view.horizontalScrollBar()->value(), x - view.viewport()->width() / 2);
    EXPECT_EQ(view.position_at(QPoint(view.viewport()->width() / 2 + 3, 0)), byte);
  }
}

TEST_F(TextViewWidgetTest, GrowthFollowsTheEndWhileAutoScrollIsOn) {
  FileWindow& file = open_lines(10);
  tailpane::TextViewWidget& view = widget(file);
  // About five rows for eleven lines of text, so the end is out of sight at the top position and
  // following it needs a real scroll.
  view.resize(300, 5 * view.line_height() + 2 * view.frameWidth() +
                       view.horizontalScrollBar()->sizeHint().height());
  settle();
  append(file.document().path(), "more 1\nmore 2\nmore 3\nmore 4\nmore 5\n");
  // Nothing here switches auto-scroll on, so the test relies on it being on in a newly opened
  // window.
  window_->command_table().run(tailpane::ids::kUpdate);
  settle();
  EXPECT_EQ(file.view().first_visible_line(), file.view().last_first_line());
  EXPECT_EQ(view.verticalScrollBar()->value(), file.view().last_first_line());
}

}  // namespace
