/*
 * Draws the text of a FileWindow and turns keys, mouse and scroll bar moves into changes of its
 * view, which holds the caret, the selection and the first visible line. Handlers change the view
 * first and then call sync, which copies its state to the scroll bars and asks for a repaint.
 * Lines are measured and drawn in pieces, so a long line is converted only where it is needed.
 * x_in_line turns a byte position into pixels and position_at turns a point back into a byte; both
 * depend on piece_width_, which must be measured again whenever the font changes.
 */
#include "tailpane/window/text_view_widget.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <climits>

#include "platform/ui/qt_text.h"
#include "tailpane/line_pieces.h"
#include "tailpane/text_view.h"
#include "tailpane/viewer_application.h"
#include "tailpane/window/font_conversion.h"

namespace tailpane {

namespace {

constexpr int kMargin = 3;
// The mark of a byte that has no picture of its own.
constexpr char16_t kPlaceholder = 0xFFFD;

// Scroll bars take int while the view counts in int64_t. Values past INT_MAX stop there, and
// negative ones, such as -20 for text narrower than the viewport, become 0.
int clamp_to_int(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, INT_MAX)); }

}  // namespace

// Notes the length of the text before adding each byte's characters, so text.left(columns[i]) is
// what stands before byte i. A tab adds several characters, other bytes one.
ShownLine shown_line(std::string_view bytes, int64_t first_column) {
  const qsizetype past_stop = static_cast<qsizetype>(first_column % kTabColumns);
  ShownLine line;
  line.columns.reserve(bytes.size() + 1);
  line.text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    // Where char is signed, a byte such as 0xE9 would be negative and pass the control test below.
    const auto byte = static_cast<unsigned char>(c);
    line.columns.push_back(static_cast<int>(line.text.size()));
    if (byte == '\t') {
      // With stops every 8 columns, first_column 10 gives past_stop 2. A tab after 3 characters
      // then gets stop ((2 + 3) / 8 + 1) * 8 - 2 = 6, so 3 spaces are added and the text reaches
      // column 16.
      const qsizetype stop =
          ((past_stop + line.text.size()) / kTabColumns + 1) * kTabColumns - past_stop;
      line.text.append(QString(stop - line.text.size(), QLatin1Char(' ')));
    } else if (byte < 0x20 || byte == 0x7F) {
      line.text.append(QChar(kPlaceholder));
    } else {
      line.text.append(QChar(static_cast<char16_t>(byte)));
    }
  }
  line.columns.push_back(static_cast<int>(line.text.size()));
  return line;
}

QString shown_text(std::string_view line, const PlacedPiece& piece) {
  const auto begin = static_cast<size_t>(piece.bytes.begin);
  const auto length = static_cast<size_t>(piece.bytes.end - piece.bytes.begin);
  // The piece's first column is passed on so that its tabs end at the same stops as in the whole
  // line.
  return shown_line(line.substr(begin, length), piece.first_column).text;
}

TextViewWidget::TextViewWidget(FileWindow& window, std::function<QMenu*()> popup, QWidget* parent)
    : QAbstractScrollArea(parent), window_(&window), popup_(std::move(popup)) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Also sets the page size and the scroll bars, which need window_ to be set already.
  apply_font(window.font());
}

void TextViewWidget::apply_font(const std::optional<LogicalFont>& font) {
  setFont(font ? qt_font(*font) : QFont());
  // Measured after setFont, since it reads the new font's metrics, and before sync, which uses it
  // for the horizontal range.
  piece_width_ = piece_width();
  update_page();
  sync();
}

// At least 1, because update_page and position_at divide by it.
int TextViewWidget::line_height() const { return std::max(fontMetrics().lineSpacing(), 1); }

void TextViewWidget::update_page() {
  if (!window_) return;
  // Counts whole lines only: a viewport 100 high with lines of 18 gives 5. A viewport lower than
  // one line still counts as 1.
  window_->view().set_page_lines(std::max(viewport()->height() / line_height(), 1));
}

void TextViewWidget::sync() {
  if (!window_) return;
  const CScrivletView& view = window_->view();
  QScrollBar* vertical = verticalScrollBar();
  {
    // Without this, setRange or setValue could call scrollContentsBy, which would write a
    // half-updated value back into the view. The range is set before the value because setValue
    // clamps to it.
    QSignalBlocker quiet(vertical);
    vertical->setRange(0, clamp_to_int(view.last_first_line()));
    vertical->setPageStep(clamp_to_int(view.page_lines()));
    vertical->setSingleStep(1);
    vertical->setValue(clamp_to_int(view.first_visible_line()));
  }
  QScrollBar* horizontal = horizontalScrollBar();
  // The widest line at the font's average width (at the pieces' width where
  // that is wider, so a long line's end is reached).
  const int64_t widest = view.text().widest_line();
  // For a widest line of 200, an average width of 7 and pieces 8 pixels a byte, this is max(1400,
  // 1600) plus both margins. Multiplying before dividing keeps the fraction of a pixel per byte.
  const int64_t width = std::max<int64_t>(widest * fontMetrics().averageCharWidth(),
                                          widest * piece_width_ / kLinePieceBytes) +
                        2 * kMargin;
  // This bar is not blocked. If the range shrinks below its value, scrollContentsBy runs and reads
  // the vertical bar, which therefore has to be set first.
  horizontal->setRange(0, clamp_to_int(width - viewport()->width()));
  horizontal->setPageStep(viewport()->width());
  horizontal->setSingleStep(std::max(fontMetrics().averageCharWidth(), 1));
  viewport()->update();
}

int64_t TextViewWidget::piece_width() const {
  // Measured, not the font's stated average: under a fixed-pitch font every
  // character is that wide, so the pieces join exactly.
  return fontMetrics().horizontalAdvance(QString(kLinePieceBytes, QLatin1Char('x')));
}

int64_t TextViewWidget::x_in_line(int64_t line, int64_t position) const {
  const TextBuffer& text = window_->view().text();
  const std::string_view bytes = text.line_text(line);
  const LinePieces pieces(static_cast<int64_t>(bytes.size()), text.piece_columns(line),
                          piece_width_);
  // A position outside the line becomes its start or end: in a 20-byte line that starts at 100, 90
  // gives 0 and 130 gives 20. paintEvent relies on this for selections that cover several lines.
  const int64_t offset =
      std::clamp<int64_t>(position - text.line_index(line), 0, static_cast<int64_t>(bytes.size()));
  const int64_t piece = pieces.piece_of(offset);
  const IndexRange range = pieces.bytes_of(piece);
  const ShownLine shown =
      shown_line(bytes.substr(range.begin, range.end - range.begin), pieces.first_column(piece));
  // The extra last entry of columns makes an offset at the piece's end valid too.
  return pieces.left_of(piece) + fontMetrics().horizontalAdvance(shown.text.left(
                                     shown.columns[static_cast<size_t>(offset - range.begin)]));
}

int64_t TextViewWidget::x_of(int64_t position) const {
  // Includes the margin but not the horizontal scroll, which callers subtract themselves.
  return kMargin + x_in_line(window_->view().text().line_from_char(position), position);
}

int64_t TextViewWidget::position_at(QPoint point) const {
  if (!window_) return 0;
  const CScrivletView& view = window_->view();
  const TextBuffer& text = view.text();
  const int64_t line = std::clamp<int64_t>(view.first_visible_line() + point.y() / line_height(), 0,
                                           text.line_count() - 1);
  const std::string_view bytes = text.line_text(line);
  const LinePieces pieces(static_cast<int64_t>(bytes.size()), text.piece_columns(line),
                          piece_width_);
  // Undoes the shift that paintEvent applies, giving an x from the line's own left edge.
  const int64_t x = int64_t{point.x()} + horizontalScrollBar()->value() - kMargin;
  const int64_t piece = pieces.piece_at(x);
  const IndexRange range = pieces.bytes_of(piece);
  const ShownLine shown =
      shown_line(bytes.substr(range.begin, range.end - range.begin), pieces.first_column(piece));
  // The byte whose left edge is nearest to the point, measured byte by byte
  // in fractions of a pixel (whole pixels a byte drifted by several bytes
  // along a line).
  const QFontMetricsF metrics(font());
  double edge = static_cast<double>(pieces.left_of(piece));
  int64_t best = range.begin;
  double best_distance = std::abs(static_cast<double>(x) - edge);
  // Edges only move right, so the search ends once the distance grows. A tie goes to the later
  // byte: with bytes 8 wide and x 12, edges 8 and 16 are both 4 away and byte 2 is taken.
  for (size_t i = 0; i + 1 < shown.columns.size(); ++i) {
    edge += metrics.horizontalAdvance(
        shown.text.mid(shown.columns[i], shown.columns[i + 1] - shown.columns[i]));
    const double distance = std::abs(edge - static_cast<double>(x));
    if (distance > best_distance) break;
    best_distance = distance;
    best = range.begin + static_cast<int64_t>(i) + 1;
  }
  return text.line_index(line) + best;
}

void TextViewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QPalette& colours = palette();
  // Comes before the window check, so a detached widget is painted blank.
  painter.fillRect(viewport()->rect(), colours.color(QPalette::Base));
  if (!window_) return;
  const CScrivletView& view = window_->view();
  const TextBuffer& text = view.text();
  const QFontMetrics metrics = fontMetrics();
  const int height = line_height();
  const int shift = horizontalScrollBar()->value();
  const int64_t selection_start = view.selection_start();
  const int64_t selection_end = view.selection_end();
  const bool focused = hasFocus();
  const QColor selection_colour =
      colours.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
  const QColor selected_text =
      colours.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
  // The loop includes this line, so one more than page_lines is drawn, to fill the partly visible
  // row at the bottom.
  const int64_t last =
      std::min(text.line_count() - 1, view.first_visible_line() + view.page_lines());
  const int view_width = viewport()->width();
  // An x of the line, kept within a little of the viewport for a QRect.
  auto on_screen = [&](int64_t x) {
    // The limits lie just outside the viewport, so a caret or band that is scrolled away does not
    // show up at its edge.
    return static_cast<int>(std::clamp<int64_t>(x, -1, int64_t{view_width} + 1));
  };
  for (int64_t line = view.first_visible_line(); line <= last; ++line) {
    const int top = static_cast<int>(line - view.first_visible_line()) * height;
    const int64_t begin = text.line_index(line);
    const std::string_view bytes = text.line_text(line);
    const LinePieces pieces(static_cast<int64_t>(bytes.size()), text.piece_columns(line),
                            piece_width_);
    const int left = kMargin - shift;
    std::vector<std::pair<int64_t, QString>> shown;  // each piece's left and text
    // The first argument is the line's x at the viewport's left edge. The texts are kept because a
    // selected line draws them twice.
    for (const PlacedPiece& piece : pieces.placed_in_sight(shift - kMargin, view_width)) {
      shown.emplace_back(piece.left, shown_text(bytes, piece));
    }
    auto x_at = [&](int64_t position) { return left + x_in_line(line, position); };
    const int baseline = top + metrics.ascent();
    auto draw_pieces = [&] {
      for (const auto& [piece_left, piece_text] : shown) {
        painter.drawText(static_cast<int>(left + piece_left), baseline, piece_text);
      }
    };
    painter.setPen(colours.color(QPalette::Text));
    draw_pieces();
    // The selection over this line, its line end included as a little room.
    const int64_t next_line =
        line + 1 < text.line_count() ? text.line_index(line + 1) : text.size();
    // The selection's end is exclusive, so one that ends exactly at this line's start does not
    // touch it. An empty selection must be excluded, as the band below is at least one pixel wide.
    if (selection_start < next_line && selection_end > begin && selection_start != selection_end) {
      const int from = on_screen(x_at(selection_start));
      // The last line has no line end to show. On others the extra width makes even an empty
      // selected line visible.
      const bool through_end = selection_end > text.line_end(line) && line + 1 < text.line_count();
      const int to = on_screen(through_end ? x_at(text.line_end(line)) + metrics.averageCharWidth()
                                           : x_at(selection_end));
      const QRect band(from, top, std::max(to - from, 1), height);
      painter.fillRect(band, selection_colour);
      painter.save();
      // The whole pieces are drawn again at the same place, and the clip limits the new colour to
      // the band, so the characters do not shift.
      painter.setClipRect(band);
      painter.setPen(selected_text);
      draw_pieces();
      painter.restore();
    }
    // Drawn only with focus, which is why the focus events ask for a repaint.
    if (focused && text.line_from_char(view.caret()) == line) {
      const int x = on_screen(x_at(view.caret()));
      painter.setPen(colours.color(QPalette::Text));
      painter.drawLine(x, top, x, top + height - 1);
    }
  }
}

void TextViewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Must come before sync, which reads the page size.
  update_page();
  sync();
}

void TextViewWidget::scrollContentsBy(int, int) {
  if (!window_) return;
  // Reads the bar's value instead of the deltas. A horizontal move lands here too and needs only
  // the repaint, since paintEvent reads that bar itself.
  window_->view().set_first_visible_line(verticalScrollBar()->value());
  viewport()->update();
}

// Leaves room around a caret that had gone out of sight. With width 600 and scroll 0, x 900
// scrolls to 500 and puts the caret two thirds across; going left, it lands one third across, or
// nearer when the scroll stops at 0.
void TextViewWidget::ensure_caret_column_visible() {
  const int x = clamp_to_int(x_of(window_->view().caret()));
  QScrollBar* horizontal = horizontalScrollBar();
  const int width = viewport()->width();
  if (x - horizontal->value() < kMargin) {
    horizontal->setValue(std::max(x - width / 3, 0));
  } else if (x - horizontal->value() > width - kMargin) {
    horizontal->setValue(x - 2 * width / 3);
  }
}

void TextViewWidget::keyPressEvent(QKeyEvent* event) {
  if (!window_) return;
  CScrivletView& view = window_->view();
  if (event->matches(QKeySequence::SelectAll)) {
    view.select_all();
    sync();
    return;
  }
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const bool word = event->modifiers() & Qt::ControlModifier;
  using Move = CScrivletView::Move;
  std::optional<Move> move;
  switch (event->key()) {
    case Qt::Key_Left:
      move = word ? Move::word_left : Move::left;
      break;
    case Qt::Key_Right:
      move = word ? Move::word_right : Move::right;
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // With Ctrl the text scrolls and the caret stays.
      if (word) {
        view.scroll_lines(event->key() == Qt::Key_Up ? -1 : 1);
        sync();
        return;
      }
      move = event->key() == Qt::Key_Up ? Move::up : Move::down;
      break;
    case Qt::Key_Home:
      move = word ? Move::text_start : Move::line_start;
      break;
    case Qt::Key_End:
      move = word ? Move::text_end : Move::line_end;
      break;
    case Qt::Key_PageUp:
      move = Move::page_up;
      break;
    case Qt::Key_PageDown:
      move = Move::page_down;
      break;
    default:
      // A read-only view takes no typing.
      QAbstractScrollArea::keyPressEvent(event);
      // Returning here means move is set wherever the switch is left by a break.
      return;
  }
  view.move(*move, extend);
  // The scroll range has to be current before the caret is brought into sight, because setValue
  // clamps to it.
  sync();
  ensure_caret_column_visible();
}

void TextViewWidget::mousePressEvent(QMouseEvent* event) {
  if (!window_) return;
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  // With text selected, wherever the press is, it may become a drag of the
  // selection; a release without one is a click.
  if (window_->view().has_selection() && !(event->modifiers() & Qt::ShiftModifier)) {
    // Remembers the press and its modifiers for the release. selecting_ stays false, so moves do
    // not extend the selection meanwhile.
    drag_press_ = event->position().toPoint();
    drag_modifiers_ = event->modifiers();
    return;
  }
  window_->view().place_caret(position_at(event->position().toPoint()),
                              event->modifiers() & Qt::ShiftModifier);
  selecting_ = true;
  sync();
}

void TextViewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!window_) return;
  if (drag_press_ && (event->buttons() & Qt::LeftButton)) {
    if ((event->position().toPoint() - *drag_press_).manhattanLength() >=
        QApplication::startDragDistance()) {
      start_drag();
    }
    return;
  }
  if (!selecting_) return;
  const QPoint point = event->position().toPoint();
  CScrivletView& view = window_->view();
  // Scrolls one line for each move event outside the viewport, before position_at reads the new
  // first visible line.
  if (point.y() < 0) view.scroll_lines(-1);
  if (point.y() > viewport()->height()) view.scroll_lines(1);
  view.place_caret(position_at(point), true);
  sync();
}

void TextViewWidget::start_drag() {
  const QPoint press = *drag_press_;
  // Cleared before exec, which runs its own event loop, so that the same press is not handled
  // again.
  drag_press_.reset();
  auto* data = new QMimeData;
  data->setText(platform::ui::to_qt(std::string(window_->view().selected_text())));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
  // Then the press is handled as the click it also was.
  if (window_) {
    window_->view().place_caret(position_at(press), false);
    sync();
  }
}

void TextViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!window_) return;
  if (event->button() == Qt::RightButton && popup_) {
    // The menu function may return null, and then nothing opens.
    if (QMenu* menu = popup_()) menu->exec(event->globalPosition().toPoint());
    return;
  }
  // Still set only if no drag began, so the click takes effect now, at the point and with the
  // Shift state of the press.
  if (drag_press_) {
    window_->view().place_caret(position_at(*drag_press_), drag_modifiers_ & Qt::ShiftModifier);
    drag_press_.reset();
    sync();
  }
  selecting_ = false;
}

void TextViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!window_ || event->button() != Qt::LeftButton) return;
  window_->view().select_word_at(position_at(event->position().toPoint()));
  // A press still waiting would make the next release place the caret and lose the selected word.
  drag_press_.reset();
  sync();
}

void TextViewWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The caret and the selection colour both depend on focus.
  viewport()->update();
}

void TextViewWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

}  // namespace tailpane
