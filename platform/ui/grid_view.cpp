/*
 * Draws a scrolling grid from a model and turns mouse, key and clipboard input into calls on that
 * model. The model holds the cells, the selection and the edit state; its change listener leads
 * back to model_changed, which rebuilds the cached layout, brings the editor widget into line and
 * repaints. Painting, hit tests and editor placement share that cached layout, so relayout has to
 * run before them. Vertical scroll values are indexes into the shown rows, horizontal ones are
 * pixels. Printing goes its own way: it reads the model afresh and takes neither zoom nor scroll
 * position into account.
 */
#include "platform/ui/grid_view.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QMouseEvent>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/browse_button.h"
#include "platform/ui/cell_text.h"
#include "platform/ui/column_resize.h"
#include "platform/ui/picker_format.h"
#include "platform/ui/printer_output.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/read_only_look.h"

namespace platform::ui {
namespace {

const QColor kHeaderColour(212, 208, 200);
const QColor kLineColour(192, 192, 192);
// Translucent, so a selected cell's own interior colour still shows through.
const QColor kSelectionTint(0, 0, 128, 56);

QColor qt_colour(const Rgb& colour) { return QColor(colour.red, colour.green, colour.blue); }

// QRect::right() names the last pixel inside, so left plus width is used to get the edge one past
// it: a rectangle at x 10, 20 wide, gives right 30 where QRect::right() would say 29.
PixelRect pixel_rect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect qt_rect(const PixelRect& rect) { return QRect(rect.left, rect.top, rect.width(), rect.height()); }

// An unset alignment counts as left; vertically the text is centred in each case.
Qt::Alignment qt_alignment(const CellStyle& style) {
  switch (style.alignment.value_or(Alignment::left)) {
    case Alignment::centre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::right:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The form of a date-time cell's edit text in the model. sync_editor parses and writes it,
// whatever format the picker displays.
const char* const kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Header cells are drawn as static text whatever their style says.
CellKind drawn_kind(int row, int column, const CellStyle& style) {
  return row == 0 || column == 0 ? CellKind::static_text : style.kind_or_edit();
}

// An unset weight counts as normal, and weights above bold count as bold too.
bool is_bold(const CellStyle& style) { return style.weight.value_or(kWeightNormal) >= kWeightBold; }

// The colour of `over` laid on `under` by its alpha.
QColor blended(const QColor& under, const QColor& over) {
  // The selection tint over white: alpha 56 of 255 is about 0.22, so red and green go from 255 to
  // 199 and blue to 199 + 28 = 227.
  const double a = over.alphaF();
  const auto mix = [a](int below, int above) { return static_cast<int>(std::lround(below * (1 - a) + above * a)); };
  return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()), mix(under.blue(), over.blue()));
}

// A date-time editor's step buttons, only where it can be edited: they
// would say it can, and take room its text needs.
void show_steps(QDateTimeEdit& picker, bool editable) {
  picker.setButtonSymbols(editable ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

// A cell with buttons at its right (browse, spin): its text keeps the rest.
bool has_side_buttons(CellKind kind) { return kind == CellKind::browse_edit || kind == CellKind::spin_edit; }

// The up and down buttons of a spin cell share the browse button's room,
// one above the other.
QRect spin_button_rect(const QRect& cell, bool up) {
  QRect buttons = qt_rect(browse_button_rect(pixel_rect(cell)));
  buttons.setTop(cell.top() + 1);
  buttons.setBottom(cell.bottom() - 1);
  // With an odd height the lower button takes the spare pixel: 19 pixels give 9 for up and 10 for
  // down, so no gap is left between them.
  const int half = buttons.height() / 2;
  return up ? QRect(buttons.left(), buttons.top(), buttons.width(), half)
            : QRect(buttons.left(), buttons.top() + half, buttons.width(), buttons.height() - half);
}

}  // namespace

GridView::GridView(GridModel& model, MessageBoxes& boxes, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), boxes_(boxes) {
  setFocusPolicy(Qt::StrongFocus);
  // Moves without a button show the split cursor over column borders.
  viewport()->setMouseTracking(true);
  // Both callbacks hold this, so the model has to outlive the view, and the destructor takes them
  // back.
  model_.set_change_listener([this](bool layout) { model_changed(layout); });
  model_.set_warning_sink([this](const std::string& text) {
    boxes_.show(text, std::string(), BoxButtons::ok, BoxIcon::warning);
  });
  // The listener hears of later changes only; what the model holds already is laid out here.
  relayout();
}

GridView::~GridView() {
  // The model lives on after the view, and a callback left in it would run on a destroyed object.
  model_.set_change_listener(nullptr);
  model_.set_warning_sink(nullptr);
}

// Multiplies before dividing, as the whole-number quotient zoom / kZoomNormal would lose the
// fraction of the factor. The result is cut to a whole pixel, so zoomed widths are added up column
// by column, as relayout does, and not zoomed as a sum.
int GridView::zoomed(int pixels) const { return pixels * model_.zoom() / kZoomNormal; }

QFont GridView::zoomed_font() const {
  QFont zoomed_font = font();
  // A font set in pixels reports a point size of -1, so it is scaled by its pixel size instead,
  // which Qt requires to be above zero.
  if (zoomed_font.pointSizeF() > 0) {
    zoomed_font.setPointSizeF(zoomed_font.pointSizeF() * model_.zoom() / kZoomNormal);
  } else {
    zoomed_font.setPixelSize(std::max(1, zoomed(zoomed_font.pixelSize())));
  }
  return zoomed_font;
}

// Taken from the unzoomed font, so the sideways scroll step set in relayout does not change with
// the zoom.
int GridView::average_char_width() const { return QFontMetrics(font()).averageCharWidth(); }

void GridView::model_changed(bool layout) {
  // Layout comes first: sync_editor may create an editor and place it, which needs the new column
  // lefts and row list. An editor that was already open is not moved by sync_editor, hence the
  // separate place_editor after it.
  if (layout) relayout();
  sync_editor();
  // An open editor follows its cell when widths or the zoom change.
  if (layout) place_editor();
  viewport()->update();
}

// Rebuilds the cached geometry from the model, then the scroll ranges from that geometry. The
// caches are filled before the scroll bars are touched, because a range that shrinks can change a
// bar's value, which comes back through scrollContentsBy to place_editor and cell_rect.
void GridView::relayout() {
  shown_rows_.clear();
  shown_rows_.reserve(model_.row_count());
  for (int row = 1; row <= model_.row_count(); ++row) {
    if (!model_.is_row_hidden(row)) shown_rows_.push_back(row);
  }
  // At least 1, since the row height is a divisor here, in cell_at and in paintEvent.
  row_height_ = std::max(1, zoomed(model_.row_height()));
  // Hiding row 0 takes the row header column away as well.
  header_width_ = model_.is_row_hidden(0) ? 0 : zoomed(model_.column_width(0));
  column_left_.assign(model_.column_count() + 1, 0);
  int left = 0;
  for (int column = 1; column <= model_.column_count(); ++column) {
    // Lefts count from the start of the data, without the row header column or scrolling: widths
    // 50 and 30 give lefts 0 and 50 and a data width of 80. Entry 0 is unused, so that columns
    // index the vector directly.
    column_left_[column] = left;
    left += zoomed(model_.column_width(column));
  }
  data_width_ = left;

  // One row height is taken off for the header. A viewport 200 high with rows of 20 shows (200 -
  // 20) / 20 = 9 rows, and 30 shown rows then scroll to index 21 at most, which puts the last row
  // at the bottom.
  int rows_in_page = std::max(1, (viewport()->height() - row_height_) / row_height_);
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(shown_rows_.size()) - rows_in_page));
  verticalScrollBar()->setPageStep(rows_in_page);
  int width_in_page = std::max(1, viewport()->width() - header_width_);
  horizontalScrollBar()->setRange(0, std::max(0, data_width_ - width_in_page));
  horizontalScrollBar()->setPageStep(width_in_page);
  horizontalScrollBar()->setSingleStep(std::max(1, average_char_width() * 2));
}

// Position of a row among the shown ones, or -1 for a hidden row and for row 0, which is never in
// the list. With rows 1, 2 and 5 shown, row 5 gives 2 and row 3 gives -1. The binary search relies
// on relayout adding rows in ascending order.
int GridView::shown_index(int row) const {
  auto found = std::lower_bound(shown_rows_.begin(), shown_rows_.end(), row);
  return found != shown_rows_.end() && *found == row ? static_cast<int>(found - shown_rows_.begin())
                                                     : -1;
}

// The cell's place in viewport coordinates. It is empty for a cell outside the table and for a row
// that is hidden, scrolled off above or below the viewport. Columns are not checked that way: one
// scrolled sideways gets a rectangle under the row headers or beyond the right edge, so painting
// relies on clipping.
QRect GridView::cell_rect(int row, int column) const {
  if (row < 0 || row > model_.row_count() || column < 0 || column > model_.column_count()) {
    return QRect();
  }
  int left = column == 0 ? 0 : header_width_ + column_left_[column] - horizontalScrollBar()->value();
  int width = column == 0 ? header_width_ : zoomed(model_.column_width(column));
  int top = 0;
  if (row > 0) {
    int index = shown_index(row);
    if (index < 0 || index < verticalScrollBar()->value()) return QRect();
    // With rows of 20 and the bar at 3, the row at index 5 starts at 20 + (5 - 3) * 20 = 60; the
    // first 20 belongs to the column headers.
    top = row_height_ + (index - verticalScrollBar()->value()) * row_height_;
    if (top >= viewport()->height()) return QRect();
  }
  return QRect(left, top, width, row_height_);
}

// The reverse of cell_rect: finds the cell under a viewport point, or nothing when the point lies
// past the last row or column. Points in the header strips give row 0 or column 0, whatever the
// scroll position.
std::optional<CellPos> GridView::cell_at(const QPoint& point) const {
  if (point.x() < 0 || point.y() < 0) return std::nullopt;
  int row = 0;
  if (point.y() >= row_height_) {
    std::size_t index = verticalScrollBar()->value() + (point.y() - row_height_) / row_height_;
    if (index >= shown_rows_.size()) return std::nullopt;
    row = shown_rows_[index];
  }
  int column = 0;
  if (point.x() >= header_width_) {
    int x = point.x() - header_width_ + horizontalScrollBar()->value();
    if (x >= data_width_) return std::nullopt;
    // Finds the first column that starts beyond x and steps back one. Columns of zero width share
    // their left with the next one and are passed over: with lefts 0, 50, 50 and x = 50 the result
    // is column 3. The check against data_width_ has already ruled out points past the last
    // column.
    auto after = std::upper_bound(column_left_.begin() + 1, column_left_.end(), x);
    column = static_cast<int>(after - column_left_.begin()) - 1;
  }
  return CellPos{row, column};
}

bool GridView::is_selected(int row, int column) const {
  for (const CellRange& range : model_.selection()) {
    if (range.contains({row, column})) return true;
  }
  return false;
}

// ---- drawing

void GridView::paint_cell(QPainter& painter, int row, int column, const QRect& rect) const {
  // This local hides the widget's style() function, which is why the drawing calls below go
  // through this->style().
  CellStyle style = model_.style(row, column);
  bool header = row == 0 || column == 0;
  QColor fill = style.interior ? qt_colour(*style.interior) : header ? kHeaderColour : QColor(Qt::white);
  painter.fillRect(rect, fill);
  if (!header && is_selected(row, column)) {
    painter.fillRect(rect, kSelectionTint);
    // The tint is already painted; fill is brought up to date because the progress caption picks
    // its text colour by the ground it stands on.
    fill = blended(fill, kSelectionTint);
  }
  painter.setPen(kLineColour);
  // Each cell draws just its right and bottom line, so neighbours do not double the line between
  // them.
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());

  QFont font = painter.font();
  // Set for plain cells too, since the painter keeps its font from one cell to the next and a bold
  // one would carry over.
  font.setBold(is_bold(style));
  painter.setFont(font);
  painter.setPen(style.text_colour ? qt_colour(*style.text_colour) : QColor(Qt::black));
  QRect text_area = rect.adjusted(kCellTextMargin, 0, -kCellTextMargin, 0);
  CellKind kind = drawn_kind(row, column, style);

  switch (kind) {
    case CellKind::check_box: {
      QStyleOptionButton option;
      // The zoomed box shrinks to fit a low or narrow cell, and stays at least 1 pixel where the
      // cell leaves no room.
      int side = std::min({zoomed(kCheckBoxSide), rect.height() - 2, rect.width() - 2});
      option.rect = QRect(0, 0, std::max(side, 1), std::max(side, 1));
      option.rect.moveCenter(rect.center());
      option.state = QStyle::State_Enabled |
                     (style.value_or_empty() == "1" ? QStyle::State_On : QStyle::State_Off);
      this->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
      return;
    }
    case CellKind::progress: {
      long low = style.progress_low.value_or(0);
      long high = style.progress_high.value_or(100);
      // Text that is no number gives 0 here, which is then clamped into the range like other
      // values.
      long value = std::strtol(style.value_or_empty().c_str(), nullptr, 10);
      // An empty or reversed range gives an empty bar rather than a division by zero. With limits
      // 0 and 200, a value of 50 gives 0.25, so a bar area 100 pixels wide is filled for 25.
      double part = high > low ? std::clamp(double(value - low) / double(high - low), 0.0, 1.0) : 0.0;
      QRect bar = rect.adjusted(2, 2, -2, -2);
      bar.setWidth(static_cast<int>(bar.width() * part));
      const QColor bar_colour = palette().color(QPalette::Highlight);
      painter.fillRect(bar, bar_colour);
      // The caption reads on the bar and on the rest of the cell alike.
      const QString caption = to_qt(model_.display_text(row, column));
      const QColor text = painter.pen().color();
      const std::pair<QRegion, QColor> parts[] = {{QRegion(bar), bar_colour},
                                                  {QRegion(rect).subtracted(QRegion(bar)), fill}};
      // The whole caption is drawn once for each part, clipped to that part and in a colour chosen
      // for its ground, so a letter cut by the bar's edge changes colour at the edge.
      for (const auto& [area, under] : parts) {
        painter.save();
        // Intersecting keeps the clip set by paintEvent; replacing it would let the caption of a
        // half-scrolled cell run over the headers.
        painter.setClipRegion(area, Qt::IntersectClip);
        painter.setPen(readable_on(under, text));
        painter.drawText(rect, Qt::AlignCenter, caption);
        painter.restore();
      }
      return;
    }
    case CellKind::browse_edit: {
      PixelRect cell = pixel_rect(rect);
      // The text area now ends before the button, so just the left margin is added. The shared
      // drawText at the end of the method then draws the text there.
      text_area = qt_rect(browse_text_rect(cell)).adjusted(kCellTextMargin, 0, 0, 0);
      QStyleOptionButton button;
      button.rect = qt_rect(browse_button_rect(cell));
      button.state = QStyle::State_Enabled | QStyle::State_Raised;
      button.text = QStringLiteral("...");
      this->style()->drawControl(QStyle::CE_PushButton, &button, &painter, this);
      break;
    }
    case CellKind::spin_edit: {
      text_area = qt_rect(browse_text_rect(pixel_rect(rect))).adjusted(kCellTextMargin, 0, 0, 0);
      for (bool up : {true, false}) {
        QStyleOptionButton button;
        button.rect = spin_button_rect(rect, up);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        this->style()->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.rect = button.rect.adjusted(2, 1, -2, -1);
        arrow.palette = palette();
        this->style()->drawPrimitive(up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                                     &painter, this);
      }
      break;
    }
    case CellKind::combo: {
      QStyleOption arrow;
      arrow.rect = QRect(rect.right() - kBrowseButtonSize - 1, rect.top(), kBrowseButtonSize, rect.height());
      arrow.palette = palette();
      this->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
      // Keeps the text clear of the arrow, which is painted by hand here, as the real combo box
      // exists only during an edit.
      text_area.setRight(rect.right() - kBrowseButtonSize - kBrowseButtonGap);
      break;
    }
    default:
      break;
  }
  // Check boxes and progress bars have returned by now; headers are centred whatever alignment
  // their style has.
  Qt::Alignment alignment = header ? Qt::AlignCenter : qt_alignment(style);
  painter.drawText(text_area, alignment, to_qt(model_.display_text(row, column)));
}

// Paints the data cells first, then the row headers, the column headers and the corner, each
// clipped to its own strip, so a data cell scrolled partly under a header does not show there.
void GridView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(zoomed_font());
  painter.fillRect(viewport()->rect(), Qt::white);
  int first = verticalScrollBar()->value();
  // The extra row covers one cut off at the bottom edge; cell_rect gives an empty rectangle for a
  // row that starts below the viewport.
  int rows_shown = viewport()->height() / row_height_ + 1;
  int last = std::min(static_cast<int>(shown_rows_.size()), first + rows_shown);
  int x_from = horizontalScrollBar()->value();
  int x_to = x_from + viewport()->width();
  std::vector<int> columns;
  for (int column = 1; column <= model_.column_count(); ++column) {
    int left = column_left_[column];
    // A column counts as soon as some part of it overlaps the view, so columns cut at either side
    // are drawn too.
    if (left + zoomed(model_.column_width(column)) > x_from && left < x_to) columns.push_back(column);
  }
  QRect data_area(header_width_, row_height_, viewport()->width(), viewport()->height());
  painter.save();
  painter.setClipRect(data_area);
  for (int index = first; index < last; ++index) {
    for (int column : columns) {
      int row = shown_rows_[index];
      paint_cell(painter, row, column, cell_rect(row, column));
    }
  }
  const std::optional<CellPos>& current = model_.current();
  if (current && current->row > 0 && current->column > 0) {
    QRect rect = cell_rect(current->row, current->column);
    if (!rect.isEmpty()) {
      painter.setPen(QPen(Qt::black, 2));
      painter.setBrush(Qt::NoBrush);
      // The pen is 2 pixels wide and centred on the outline, so the frame is moved in by 1 to stay
      // inside the cell.
      painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
  }
  // Drawn after the cells and the frame, or they would cover it, and before the clip is lifted, so
  // it disappears under the headers when its cell scrolls there.
  QRect handle = fill_handle();
  if (!handle.isEmpty()) painter.fillRect(handle, Qt::black);
  painter.restore();
  if (header_width_ > 0) {
    painter.save();
    painter.setClipRect(0, row_height_, header_width_, viewport()->height());
    for (int index = first; index < last; ++index) {
      paint_cell(painter, shown_rows_[index], 0, cell_rect(shown_rows_[index], 0));
    }
    painter.restore();
  }
  if (!model_.is_row_hidden(0)) {
    painter.save();
    painter.setClipRect(header_width_, 0, viewport()->width(), row_height_);
    for (int column : columns) paint_cell(painter, 0, column, cell_rect(0, column));
    painter.restore();
    if (header_width_ > 0) paint_cell(painter, 0, 0, cell_rect(0, 0));
  }
}

void GridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The page sizes of both scroll bars depend on the viewport, so a resize needs a new layout even
  // when the model has not changed.
  relayout();
  place_editor();
}

// The distances are ignored: positions are worked out from the scroll bars' values, and the whole
// viewport is repainted because the headers must not move with the cells.
void GridView::scrollContentsBy(int, int) {
  place_editor();
  viewport()->update();
}

// The small square at the bottom right corner of the range selected last; dragging it fills cells.
// Ranges that start in a header, such as whole rows swept from column 0, have none, and neither
// has a range whose last row is out of view.
QRect GridView::fill_handle() const {
  if (model_.selection().empty()) return QRect();
  const CellRange& range = model_.selection().back();
  if (range.left < 1 || range.top < 1) return QRect();
  // A range may reach past the table, as a column selected in an empty grid runs to row 1, so its
  // corner is brought back inside first.
  QRect corner = cell_rect(std::min(range.bottom, model_.row_count()), std::min(range.right, model_.column_count()));
  if (corner.isEmpty()) return QRect();
  // It straddles the corner: for a cell whose last pixel is x 99 it covers 97 to 102.
  return QRect(corner.right() - 2, corner.bottom() - 2, 6, 6);
}

// ---- resizing columns

std::optional<int> GridView::column_border_at(const QPoint& point) const {
  // Borders can be grabbed only in the column header strip, so there are none while that row is
  // hidden.
  if (model_.is_row_hidden(0) || point.y() < 0 || point.y() >= row_height_) return std::nullopt;
  std::vector<ColumnBorder> borders;
  if (header_width_ > 0) borders.push_back({0, header_width_});
  for (int column = 1; column <= model_.column_count(); ++column) {
    // A column's right edge in viewport coordinates: header 40, left 50, width 30 and scrolled by
    // 10 gives 110. The 0 entry above is the right edge of the row header column, which does not
    // scroll.
    int x = header_width_ + column_left_[column] + zoomed(model_.column_width(column)) -
            horizontalScrollBar()->value();
    // Borders scrolled under the row headers cannot be reached.
    if (x > header_width_) borders.push_back({column, x});
  }
  // Qualified to reach the free function; the bare name would find this member.
  return platform::ui::column_border_at(borders, point.x());
}

// The width that shows the widest text of a column, header included. It measures with the unzoomed
// font because the model keeps unzoomed widths. Hidden rows do not count, and the cost grows with
// the number of shown rows.
int GridView::fitted_width(int column) const {
  QFont bold_font = font();
  bold_font.setBold(true);
  const QFontMetrics plain(font());
  const QFontMetrics bold(bold_font);
  int widest = kMinimumColumnWidth;
  auto fit = [&](int row) {
    CellStyle style = model_.style(row, column);
    int text = (is_bold(style) ? bold : plain).horizontalAdvance(to_qt(model_.display_text(row, column)));
    widest = std::max(widest, fitted_cell_width(text, drawn_kind(row, column, style)));
  };
  fit(0);
  for (int row : shown_rows_) fit(row);
  return widest;
}

// ---- the editor of the current cell

void GridView::sync_editor() {
  if (!model_.editing() || !model_.current()) {
    close_editor();
    return;
  }
  CellPos cell = *model_.current();
  if (editor_ && !(editor_cell_ == cell)) close_editor();
  QString text = to_qt(model_.edit_text());
  CellStyle style = model_.style(cell.row, cell.column);
  // A read-only style locks the editor only while the model's lock is on; without the lock the
  // cell edits as usual.
  bool locked = model_.read_only_lock() && style.is_read_only();
  // A locked cell's editor looks as the cell does (its interior, else the
  // window's face), never as an editable field.
  const auto show_lock = [&](QWidget& editor) {
    const QColor ground = style.interior ? qt_colour(*style.interior) : palette().color(QPalette::Window);
    show_read_only(editor, locked, ground, style.text_colour ? qt_colour(*style.text_colour) : QColor(Qt::black));
  };
  if (editor_) {
    // The cell may have been locked or freed while its editor stayed open
    // (a program's row began or ended its work): the editor follows.
    if (auto* line = qobject_cast<QLineEdit*>(editor_)) {
      // setText moves the cursor to the end, so a field that already shows the text is left alone;
      // otherwise typing in the middle of a word would lose its place.
      if (line->text() != text) line->setText(text);
      // Freed, the edit goes on at the end of the text, where F2 opens it.
      if (line->isReadOnly() && !locked) line->end(false);
      line->setReadOnly(locked);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor_)) {
      if (combo->currentText() != text) combo->setCurrentText(text);
      if (combo->isEnabled() == locked) combo->setEnabled(!locked);
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(editor_)) {
      picker->setReadOnly(locked);
      show_steps(*picker, !locked);
    }
    show_lock(*editor_);
    return;
  }
  switch (style.kind_or_edit()) {
    case CellKind::combo: {
      auto* combo = new QComboBox(viewport());
      combo->setEditable(true);
      // Choices are stored one per line, and empty lines are dropped.
      for (const QString& choice : to_qt(style.choices.value_or(std::string())).split(QLatin1Char('\n'))) {
        if (!choice.isEmpty()) combo->addItem(choice);
      }
      // The starting text is set before the signals are connected, so filling the editor does not
      // count as an edit. The picker below keeps the same order.
      combo->setCurrentText(text);
      combo->setEnabled(!locked);
      connect(combo, &QComboBox::currentTextChanged, this,
              [this](const QString& now) { model_.set_edit_text(from_qt(now)); });
      // activated comes from the user's choice and not from setCurrentText, so picking an entry
      // finishes the edit without a further key.
      connect(combo, &QComboBox::activated, this, [this] { model_.end_edit(); });
      editor_ = combo;
      break;
    }
    case CellKind::date_time: {
      auto* picker = new QDateTimeEdit(viewport());
      bool time_only = style.date_format.value_or(kDateFormatDate) == kDateFormatTime;
      picker->setDisplayFormat(picker_display_format(time_only));
      QDateTime when = QDateTime::fromString(text, QString::fromLatin1(kDateTimeFormat));
      // Text that does not parse leaves the picker at its own default time, and the model's edit
      // text stays as it was until the user changes the picker.
      if (when.isValid()) picker->setDateTime(when);
      picker->setReadOnly(locked);
      show_steps(*picker, !locked);
      connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& now) {
        model_.set_edit_text(from_qt(now.toString(QString::fromLatin1(kDateTimeFormat))));
      });
      editor_ = picker;
      break;
    }
    // Kinds without an editor of their own, browse and spin cells among them, are edited in a
    // plain line.
    default: {
      auto* line = new QLineEdit(viewport());
      line->setFrame(false);
      line->setText(text);
      line->setReadOnly(locked);
      connect(line, &QLineEdit::textEdited, this, [this, line](const QString& now) {
        // A cell holds one line: text pasted or dropped with line breaks
        // gives its first line only, as a one-line field takes it. Typing
        // makes no line break, so one stands in what was just put in,
        // which ends at the cursor.
        static const QRegularExpression line_break(QStringLiteral("[\r\n]"));
        const qsizetype first_break = now.indexOf(line_break);
        if (first_break < 0) {
          model_.set_edit_text(from_qt(now));
          return;
        }
        QString one_line = now;
        // Pasting x, a line break and y between ab and cd puts the break at 3 and the cursor at 5;
        // removing two characters leaves abxcd. The max covers a cursor standing before the break,
        // where nothing is cut and the next line just takes the breaks out.
        one_line.remove(first_break, std::max<qsizetype>(line->cursorPosition(), first_break) - first_break);
        one_line.remove(line_break);
        // setText does not emit textEdited, so this handler is not entered again. It does move the
        // cursor, which is then put back to the end of what was inserted. The model hears last,
        // when the field already shows the final text.
        line->setText(one_line);
        line->setCursorPosition(static_cast<int>(first_break));
        model_.set_edit_text(from_qt(one_line));
      });
      editor_ = line;
      break;
    }
  }
  // place_editor reads editor_cell_, so it is set before that call. The event filter below lets
  // the grid see Enter, Escape, Tab and the arrows before the editor acts on them.
  editor_cell_ = cell;
  show_lock(*editor_);
  editor_->setFont(zoomed_font());
  editor_->installEventFilter(this);
  place_editor();
  editor_->show();
  editor_->setFocus();
}

void GridView::place_editor() {
  if (!editor_) return;
  QRect rect = cell_rect(editor_cell_.row, editor_cell_.column);
  // An edit goes on while its cell is scrolled out of view: the widget is hidden with its text and
  // comes back when the cell does.
  if (rect.isEmpty()) {
    editor_->hide();
    return;
  }
  // The editor leaves the buttons uncovered, so they can still be clicked during an edit.
  if (has_side_buttons(model_.style(editor_cell_.row, editor_cell_.column).kind_or_edit())) {
    rect = qt_rect(browse_text_rect(pixel_rect(rect)));
  }
  // One pixel is left free on each side, which keeps the grid lines visible around the editor.
  editor_->setGeometry(rect.adjusted(1, 1, -1, -1));
  editor_->show();
}

void GridView::close_editor() {
  if (!editor_) return;
  QWidget* closing = editor_;
  // Cleared before the widget is hidden, so a call that comes back in meanwhile finds no editor
  // and does not close it twice.
  editor_ = nullptr;
  key_seen_by_editor_ = nullptr;
  closing->removeEventFilter(this);
  closing->hide();
  // It may be closing from inside one of its own signals.
  closing->deleteLater();
  // Focus returns to the grid, so the arrow keys move the current cell straight after an edit.
  setFocus();
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  // The mark is just an event's address, which a later event may have again, so it does not
  // outlast the key's release.
  if (watched == editor_ && event->type() == QEvent::KeyRelease) key_seen_by_editor_ = nullptr;
  if (watched != editor_ || event->type() != QEvent::KeyPress) {
    return QAbstractScrollArea::eventFilter(watched, event);
  }
  // A key the editor leaves goes on to its parents and so comes back to the
  // grid's keyPressEvent, which must then not hand it down again.
  key_seen_by_editor_ = event;
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The key is consumed even when the model refuses to end the edit; the editor then stays
      // open on its cell.
      model_.end_edit();
      return true;
    case Qt::Key_Escape:
      model_.cancel_edit();
      return true;
    case Qt::Key_Tab:
      // The current cell moves only if the edit could end, so a refused value keeps the user where
      // it was typed.
      if (model_.end_edit()) move_current(0, (key->modifiers() & Qt::ShiftModifier) ? -1 : 1);
      return true;
    case Qt::Key_Backtab:
      if (model_.end_edit()) move_current(0, -1);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Up and down leave the cell only from a plain line. A combo box or a date picker uses these
      // keys itself, to change its choice or step its value, so they are passed on.
      if (qobject_cast<QLineEdit*>(editor_) && model_.end_edit()) {
        move_current(key->key() == Qt::Key_Up ? -1 : 1, 0);
        return true;
      }
      return false;
    default:
      return false;
  }
}

// ---- the user's clicks and keys

void GridView::move_current(int row_step, int column_step) {
  const std::optional<CellPos>& current = model_.current();
  if (!current) {
    if (!shown_rows_.empty()) model_.set_current(shown_rows_.front(), 1);
    return;
  }
  // The target is worked out in full before set_current, because current refers to the model's own
  // value, which that call may change.
  int index = shown_index(current->row);
  if (index < 0) return;
  index = std::clamp(index + row_step, 0, static_cast<int>(shown_rows_.size()) - 1);
  int column = std::clamp(current->column + column_step, 1, std::max(1, model_.column_count()));
  int row = shown_rows_[index];
  if (!model_.set_current(row, column)) return;
  if (index < verticalScrollBar()->value()) {
    verticalScrollBar()->setValue(index);
  } else if (index >= verticalScrollBar()->value() + verticalScrollBar()->pageStep()) {
    // Scrolls just far enough to make the row the last on the page: with 9 rows to a page and the
    // bar at 0, index 9 sets it to 1.
    verticalScrollBar()->setValue(index - verticalScrollBar()->pageStep() + 1);
  }
}

// The order of the tests matters where targets overlap: a column border lies over header cells and
// the fill handle over a data cell, so these are tried before the cells beneath. Steps that would
// leave an open edit ask commit_edit or set_current first and stop if the model refuses.
void GridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  QPoint point = event->position().toPoint();
  if (std::optional<int> border = column_border_at(point)) {
    // Keeps the column, the pointer's x and the unzoomed width at the start; mouseMoveEvent works
    // from these to the end of the drag.
    resizing_ = ColumnDrag{*border, point.x(), model_.column_width(*border)};
    viewport()->setCursor(Qt::SplitHCursor);
    return;
  }
  std::optional<CellPos> cell = cell_at(point);
  if (!cell) return;
  bool add = event->modifiers() & Qt::ControlModifier;
  bool extend = (event->modifiers() & Qt::ShiftModifier) && anchor_;
  int row = cell->row;
  int column = cell->column;
  QRect handle = fill_handle();
  // The handle is only 6 pixels wide, so 2 more on each side also count as a hit.
  if (!handle.isEmpty() && handle.adjusted(-2, -2, 2, 2).contains(event->position().toPoint())) {
    if (!model_.commit_edit()) return;
    fill_source_ = model_.selection().back();
    // The target starts equal to the source, so a press and release without a move fills nothing.
    fill_target_ = *fill_source_;
    return;
  }
  if (row == 0 && column == 0) {
    // The corner toggles the selection of the whole table.
    if (!model_.commit_edit()) return;
    if (model_.has_selected_rows()) {
      model_.clear_selection();
    } else if (model_.row_count() > 0) {
      model_.select_rows(1, model_.row_count(), false);
    }
    return;
  }
  if (column == 0) {
    if (!model_.commit_edit()) return;
    // Shift keeps the anchor where it was, so further Shift clicks stretch or shrink the range
    // from the same row. A click without Shift sets a new one.
    int first = extend ? anchor_->row : row;
    if (extend) {
      model_.extend_selection({first, 0, row, model_.column_count()});
    } else {
      model_.select_rows(row, row, add);
      anchor_ = CellPos{row, 0};
    }
    sweeping_rows_ = true;
    return;
  }
  if (row == 0) {
    if (!model_.commit_edit()) return;
    // With no rows the range is still row 1 to 1, never a reversed 1 to 0.
    model_.select({1, column, std::max(1, model_.row_count()), column}, add);
    // A press on a column header both selects the column and may begin moving it;
    // mouseReleaseEvent decides by where the button comes up.
    header_drag_ = column;
    return;
  }
  CellStyle style = model_.style(row, column);
  // The browse and spin buttons act without going through set_current here, and return before the
  // click can change the selection or the anchor.
  if (style.kind_or_edit() == CellKind::browse_edit &&
      browse_button_rect(pixel_rect(cell_rect(row, column)))
          .contains(event->position().toPoint().x(), event->position().toPoint().y())) {
    model_.browse(row, column);
    return;
  }
  if (style.kind_or_edit() == CellKind::spin_edit) {
    const QRect cell_area = cell_rect(row, column);
    for (bool up : {true, false}) {
      if (spin_button_rect(cell_area, up).contains(event->position().toPoint())) {
        model_.spin(row, column, up);
        return;
      }
    }
  }
  // If the model will not leave the present cell, the click ends here and the check box, selection
  // and anchor stay as they were.
  if (!model_.set_current(row, column)) return;
  if (style.kind_or_edit() == CellKind::check_box) model_.toggle_check(row, column);
  if (extend) {
    model_.extend_selection({anchor_->row, anchor_->column, row, column});
  } else if (add) {
    model_.select({row, column, row, column}, true);
    anchor_ = cell;
  } else {
    // A plain click leaves no selected range, only a current cell and an anchor. A range appears
    // once mouseMoveEvent sees the pointer reach another cell.
    model_.clear_selection();
    anchor_ = cell;
    sweeping_cells_ = true;
  }
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  QPoint point = event->position().toPoint();
  if (resizing_) {
    // Worked out from the starting width and the whole distance, not from the last move, so
    // rounding does not add up during the drag. The zoom goes along because the distance is in
    // screen pixels and the model's width is unzoomed.
    int width = dragged_column_width(resizing_->width, point.x() - resizing_->grabbed_x, model_.zoom());
    if (width != model_.column_width(resizing_->column)) model_.set_column_width(resizing_->column, width);
    return;
  }
  // Moves without a button arrive because of mouse tracking and only change the cursor.
  if (event->buttons() == Qt::NoButton) {
    if (column_border_at(point)) {
      viewport()->setCursor(Qt::SplitHCursor);
    } else {
      viewport()->unsetCursor();
    }
    return;
  }
  if (fill_source_ && (event->buttons() & Qt::LeftButton)) {
    std::optional<CellPos> cell = cell_at(event->position().toPoint());
    if (!cell || cell->row < 1 || cell->column < 1) return;
    const CellRange& source = *fill_source_;
    // Starts again from the source on each move, so the target shrinks when the pointer comes
    // back.
    fill_target_ = source;
    // Along the rows or the columns, whichever the pointer went further.
    int row_reach = cell->row > source.bottom ? cell->row - source.bottom
                    : cell->row < source.top  ? source.top - cell->row
                                              : 0;
    int column_reach = cell->column > source.right ? cell->column - source.right
                       : cell->column < source.left ? source.left - cell->column
                                                    : 0;
    // With rows 2 to 3 of column 1 as the source and the pointer at row 6, column 2, the reaches
    // are 3 and 1, so the target is rows 2 to 6 of column 1. A tie goes along the rows.
    if (row_reach >= column_reach) {
      fill_target_.top = std::min(source.top, cell->row);
      fill_target_.bottom = std::max(source.bottom, cell->row);
    } else {
      fill_target_.left = std::min(source.left, cell->column);
      fill_target_.right = std::max(source.right, cell->column);
    }
    return;
  }
  if (!(event->buttons() & Qt::LeftButton) || !anchor_ || (!sweeping_rows_ && !sweeping_cells_)) return;
  std::optional<CellPos> cell = cell_at(event->position().toPoint());
  // Over the column headers or outside the table the sweep keeps the range it had last.
  if (!cell || cell->row == 0) return;
  if (sweeping_rows_) {
    model_.extend_selection({anchor_->row, 0, cell->row, model_.column_count()});
  } else if (!(*cell == *anchor_) && cell->column > 0) {
    model_.extend_selection({anchor_->row, anchor_->column, cell->row, cell->column});
  }
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (resizing_) {
    // A resize is no click on the cells: the click hook does not hear of it.
    ColumnDrag drag = *resizing_;
    resizing_.reset();
    int width = model_.column_width(drag.column);
    // Compared with the width at the press: a border pressed and released without a change makes
    // no resize_column call. During the drag mouseMoveEvent used set_column_width instead.
    if (width != drag.width) model_.resize_column(drag.column, width);
    return;
  }
  if (fill_source_) {
    CellRange source = *fill_source_;
    fill_source_.reset();
    // The filled area becomes the selection only when the model accepted the fill.
    if (!(fill_target_ == source) && model_.fill(source, fill_target_)) model_.select(fill_target_, false);
  }
  sweeping_rows_ = false;
  sweeping_cells_ = false;
  std::optional<CellPos> cell = cell_at(event->position().toPoint());
  if (header_drag_) {
    const int from = *header_drag_;
    header_drag_.reset();
    // Letting go on the same column, or off the columns, leaves the press as a simple column
    // selection. After a move the selection follows the column to its new place.
    if (cell && cell->column >= 1 && cell->column != from && model_.move_column(from, cell->column)) {
      model_.select({1, cell->column, std::max(1, model_.row_count()), cell->column}, false);
    }
  }
  // A release outside the cells is reported for the current cell, or as row 0, column 0 when there
  // is none.
  CellPos at = cell.value_or(model_.current().value_or(CellPos{}));
  model_.end_click(at.row, at.column);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    if (std::optional<int> border = column_border_at(point)) {
      int width = fitted_width(*border);
      // The border is set to the fitted width at once. The drag started below takes that width as
      // its starting point, so the release does not call resize_column again unless the pointer
      // moved.
      if (width != model_.column_width(*border)) model_.resize_column(*border, width);
      // The second press holds the border as the first did, to its release.
      resizing_ = ColumnDrag{*border, point.x(), model_.column_width(*border)};
      return;
    }
  }
  std::optional<CellPos> cell = cell_at(point);
  if (!cell || cell->row == 0 || cell->column == 0) return;
  if (model_.set_current(cell->row, cell->column)) model_.begin_edit();
}

// While an editor is open, keys belong to it. Otherwise keys move the current cell, start an edit
// or toggle a check box, and the remaining ones go to the base class.
void GridView::keyPressEvent(QKeyEvent* event) {
  if (editor_) {
    if (event == key_seen_by_editor_) {
      // The editor had it and left it: on to the window, whose shortcuts
      // were asked before any widget saw the key; there it is dropped.
      key_seen_by_editor_ = nullptr;
      event->ignore();
      return;
    }
    // Typed while the grid itself has the focus (after a click on a browse
    // button): the editor takes it once. What it leaves has gone up past
    // the grid from there, so it ends here.
    QApplication::sendEvent(editor_, event);
    key_seen_by_editor_ = nullptr;
    event->accept();
    return;
  }
  // Select All selects every row, as the corner does when none is
  // selected (a window whose menu binds its key keeps it: the window's
  // shortcut comes first).
  if (event->matches(QKeySequence::SelectAll)) {
    if (model_.row_count() > 0) model_.select_rows(1, model_.row_count(), false);
    return;
  }
  const std::optional<CellPos>& current = model_.current();
  switch (event->key()) {
    case Qt::Key_Up:
      move_current(-1, 0);
      return;
    case Qt::Key_Down:
      move_current(1, 0);
      return;
    case Qt::Key_Left:
    case Qt::Key_Backtab:
      move_current(0, -1);
      return;
    case Qt::Key_Right:
      move_current(0, 1);
      return;
    // Shift+Tab comes as Backtab from most keyboards, as Tab with Shift from some.
    case Qt::Key_Tab:
      move_current(0, (event->modifiers() & Qt::ShiftModifier) ? -1 : 1);
      return;
    // The steps are clamped at the edges: each key reaches its edge at once.
    case Qt::Key_Home:
    case Qt::Key_End: {
      // Without Ctrl only the column changes. In a table of 5 columns, End from column 3 asks for
      // column 8 and Home for column -2, which move_current turns into 5 and 1.
      const int rows = (event->modifiers() & Qt::ControlModifier) ? static_cast<int>(shown_rows_.size()) : 0;
      const int toward = event->key() == Qt::Key_Home ? -1 : 1;
      move_current(toward * rows, toward * model_.column_count());
      return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const int page = std::max(1, verticalScrollBar()->pageStep());
      move_current(event->key() == Qt::Key_PageUp ? -page : page, 0);
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      model_.begin_edit();
      return;
    case Qt::Key_Space:
      // In other kinds of cell a space falls through to the code below and starts an edit like
      // other printable keys.
      if (current && model_.style(current->row, current->column).kind_or_edit() == CellKind::check_box) {
        model_.toggle_check(current->row, current->column);
        return;
      }
      break;
    default:
      break;
  }
  QString typed = event->text();
  // A printable key starts an edit whose text is that key alone, replacing what the cell held.
  // begin_edit stands last in the condition, so shortcuts and keys without text never open an
  // edit.
  if (current && !typed.isEmpty() && typed.front().isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && model_.begin_edit()) {
    model_.set_edit_text(from_qt(typed));
    // Makes sure the editor shows the typed text at once, with the cursor after it, so the next
    // key carries on from there.
    sync_editor();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

// Refusing the focus change makes Qt deliver Tab and Shift+Tab to keyPressEvent, where they move
// between cells.
bool GridView::focusNextPrevChild(bool) { return false; }

bool GridView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // The position is in viewport coordinates, as cell_at expects, because the event was sent to
    // the viewport. Header cells can have tips too.
    std::optional<CellPos> cell = cell_at(help->pos());
    std::string tip = cell ? model_.style(cell->row, cell->column).tooltip.value_or(std::string())
                           : std::string();
    if (tip.empty()) {
      // Takes away the tip of the cell the pointer was over before.
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), to_qt(tip), viewport());
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

// ---- clipboard

void GridView::copy() { QGuiApplication::clipboard()->setText(to_qt(model_.copy_text())); }

void GridView::cut() { QGuiApplication::clipboard()->setText(to_qt(model_.cut())); }

bool GridView::paste() { return model_.paste_text(from_qt(QGuiApplication::clipboard()->text())); }

// ---- printing

void GridView::print(QPrinter& printer) {
  QPainter painter(&printer);
  // Painting could not start on this printer, so nothing is printed.
  if (!painter.isActive()) return;
  QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The painter's origin is the corner of the printable area, not of the paper, so only the size
  // of this rectangle matters.
  page.moveTo(0, 0);
  // Model sizes count as pixels at 96 to the inch: at 600 dots per inch the scale is 6.25 and a
  // row 20 high becomes 125.
  double scale = printer.resolution() / 96.0;
  painter.setFont(font());
  int line_height = painter.fontMetrics().height();
  int row_height = static_cast<int>(model_.row_height() * scale);

  std::vector<int> rows;
  for (int row = 1; row <= model_.row_count(); ++row) {
    if (!model_.is_row_hidden(row)) rows.push_back(row);
  }
  std::vector<int> widths;
  for (int column = 0; column <= model_.column_count(); ++column) {
    widths.push_back(static_cast<int>(model_.column_width(column) * scale));
  }
  auto print_row = [&](int row, int top) {
    int left = 0;
    // Columns that start beyond the page width are not printed, and one that crosses the edge is
    // cut there; rows are not continued on a second sheet.
    for (int column = 0; column <= model_.column_count() && left < page.width(); ++column) {
      QRect rect(left, top, widths[column], row_height);
      painter.setPen(Qt::black);
      painter.drawRect(rect);
      CellStyle style = model_.style(row, column);
      // Check boxes print as an X or as nothing; in the headers the text is kept whatever the
      // style's kind.
      QString text = style.kind_or_edit() == CellKind::check_box && row > 0 && column > 0
                         ? QString::fromLatin1(style.value_or_empty() == "1" ? "X" : "")
                         : to_qt(model_.display_text(row, column));
      painter.drawText(rect.adjusted(static_cast<int>(3 * scale), 0, 0, 0),
                       row == 0 || column == 0 ? Qt::AlignCenter : qt_alignment(style), text);
      left += widths[column];
    }
  };

  // Room taken on each page before the first data row: the header lines, one blank line if there
  // are any, and the column header row. Two lines of 30 with rows of 125 give 60 + 30 + 125 = 215.
  // The page loop below has to use up the same height.
  const int header_height = static_cast<int>(model_.print_header().size()) * line_height +
                            (model_.print_header().empty() ? 0 : line_height) + row_height;
  // Laid out first, so the pages can go to paper in any order: each page
  // starts at the row index it holds first. A page too small for one row
  // holds the header alone and ends the print, as it would never end.
  std::vector<std::size_t> page_starts = {0};
  int top = header_height;
  for (std::size_t next = 0; next < rows.size(); ++next) {
    // With a page 1000 high, a header of 215 and rows of 125, six rows end at 965 and a seventh
    // would not fit, so pages start at indexes 0, 6 and 12.
    if (top + row_height > page.height()) {
      // Equal means that the page just begun has no row on it yet, so a further page would not
      // help.
      if (next == page_starts.back()) break;
      page_starts.push_back(next);
      top = header_height;
    }
    top += row_height;
  }
  const PrintOrder order = ChosenPrintOrder(printer, static_cast<int64_t>(page_starts.size()));
  for (int64_t printed = 0; printed < order.printed_count(); ++printed) {
    // The painter already stands on the first sheet, so a new one is asked for only between pages.
    if (printed > 0) printer.newPage();
    // Position on paper and page number are kept apart: page_at gives the index into page_starts
    // to draw now.
    const auto shown = static_cast<std::size_t>(order.page_at(printed));
    top = 0;
    for (const std::string& line : model_.print_header()) {
      painter.drawText(QRect(0, top, page.width(), line_height), Qt::AlignHCenter, to_qt(line));
      top += line_height;
    }
    if (!model_.print_header().empty()) top += line_height;
    print_row(0, top);
    top += row_height;
    // A page ends where the next one starts, and the last page runs to the final row. The height
    // test in the loop still matters when not even one row fits, where it leaves the header alone
    // on the page.
    const std::size_t end = shown + 1 < page_starts.size() ? page_starts[shown + 1] : rows.size();
    for (std::size_t next = page_starts[shown]; next < end && top + row_height <= page.height();
         ++next) {
      print_row(rows[next], top);
      top += row_height;
    }
  }
}

}  // namespace platform::ui
