#include "platform/ui/grid_view.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/temp_files.h"
#include "platform/ui/browse_button.h"
#include "platform/ui/cell_text.h"
#include "platform/ui/column_resize.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/grid_texts.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/pdf_pages.h"

namespace {

using platform::ui::CellKind;
using platform::ui::CellStyle;
using platform::ui::GridModel;
using platform::ui::GridView;
using platform::ui::Rgb;
using platform::ui::RowRange;

// Columns of the test window, one per cell kind.
enum Column { kEdit = 1, kStatic, kCheck, kDate, kProgress, kBrowse, kCombo, kColumns = kCombo };

const Rgb kGrey{192, 192, 192};
const Rgb kRed{255, 50, 50};

// A grid of every cell kind in a view on the offscreen platform, with the
// dialog services scripted and every store recorded.
struct GridWindow {
  GridModel model;
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScriptedFileChoosers choosers;
  std::vector<std::pair<platform::ui::CellPos, std::string>> stores;
  std::vector<std::pair<int, int>> resized;  // column, width
  GridView view{model, boxes};

  GridWindow() {
    model.set_column_count(kColumns);
    model.set_row_count(5);
    model.set_row_height(20);
    for (int column = 0; column <= kColumns; ++column) model.set_column_width(column, 90);
    auto column_kind = [&](int column, CellKind kind) {
      CellStyle style;
      style.kind = kind;
      model.update_column_base(column, style);
    };
    column_kind(kEdit, CellKind::edit);
    column_kind(kCheck, CellKind::check_box);
    column_kind(kProgress, CellKind::progress);
    column_kind(kBrowse, CellKind::browse_edit);
    CellStyle fixed;
    fixed.kind = CellKind::static_text;
    fixed.read_only = true;
    fixed.interior = kGrey;
    model.update_column_base(kStatic, fixed);
    CellStyle date;
    date.kind = CellKind::date_time;
    date.date_format = platform::ui::kDateFormatDate;
    model.update_column_base(kDate, date);
    CellStyle progress;
    progress.progress_low = 0;
    progress.progress_high = 100;
    progress.caption = "%ld %%";
    model.update_column_base(kProgress, progress);
    CellStyle combo;
    combo.kind = CellKind::combo;
    combo.choices = "Straight Line\nClosest\nAverage";
    model.update_column_base(kCombo, combo);

    model.hooks().stored = [this](int row, int column, const std::string& value) {
      stores.push_back({{row, column}, value});
    };
    model.hooks().column_resized = [this](int column, int width) { resized.push_back({column, width}); };
    model.hooks().choose_folder = [this](int, int) {
      return choosers.choose_folder("Select a directory for the LIS output file", "");
    };
    view.resize(800, 200);
    view.show();
  }

  QPoint centre(int row, int column) const { return view.cell_rect(row, column).center(); }
  void click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, centre(row, column));
  }
  void double_click(int row, int column) {
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre(row, column));
  }
  // Where a column's right border is drawn in the header row.
  QPoint border(int column) const {
    QRect header = view.cell_rect(0, column);
    return QPoint(header.left() + header.width(), header.center().y());
  }
  std::vector<std::string> stored_at(int column) const {
    std::vector<std::string> values;
    for (const auto& [cell, value] : stores) {
      if (cell.column == column) values.push_back(value);
    }
    return values;
  }
};

TEST(GridViewTest, AClickOnACheckCellStoresOneThroughTheStoreHook) {
  GridWindow w;
  w.click(2, kCheck);
  EXPECT_EQ(w.stored_at(kCheck), std::vector<std::string>{"1"});
  EXPECT_EQ(w.model.stored_value(2, kCheck), "1");
  EXPECT_EQ(w.model.current(), (platform::ui::CellPos{2, kCheck}));
  w.click(2, kCheck);
  EXPECT_EQ(w.stored_at(kCheck), (std::vector<std::string>{"1", "0"}));

  // Under the lock a read-only check cell does not flip.
  CellStyle locked;
  locked.read_only = true;
  w.model.set_cell_style(3, kCheck, locked);
  w.click(3, kCheck);
  EXPECT_EQ(w.model.stored_value(3, kCheck), "");
}

TEST(GridViewTest, TheBrowseButtonOpensTheFolderChooserOnlyInsideItsRectangle) {
  GridWindow w;
  QRect cell = w.view.cell_rect(1, kBrowse);
  platform::ui::PixelRect button = platform::ui::browse_button_rect(
      {cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()});
  EXPECT_EQ(button.width(), 14);
  EXPECT_EQ(button.right, cell.left() + cell.width() - 3);

  // A click on the text part only makes the cell current.
  QTest::mouseClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + 5, cell.center().y()));
  EXPECT_TRUE(w.choosers.folder_titles().empty());

  w.choosers.script_folder("/data/out");
  QTest::mouseClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(button.left + 7, button.top + 7));
  EXPECT_EQ(w.choosers.folder_titles(), std::vector<std::string>{"Select a directory for the LIS output file"});
  auto* editor = qobject_cast<QLineEdit*>(w.view.editor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("/data/out/"));
  // The editor leaves the button free.
  EXPECT_LE(editor->geometry().right(), button.left);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(w.model.stored_value(1, kBrowse), "/data/out/");
  EXPECT_EQ(w.view.editor(), nullptr);
}

// The up and down buttons of a spin cell hand their press to the spin hook,
// with the cell current; the open editor shows what the hook made of its
// text, and the editor leaves the buttons free.
TEST(GridViewTest, TheSpinButtonsHandTheirPressToTheSpinHook) {
  GridWindow w;
  CellStyle spin;
  spin.kind = CellKind::spin_edit;
  spin.value = "X[3]";
  w.model.set_cell_style(2, kEdit, spin);
  std::vector<std::string> presses;
  w.model.hooks().spin = [&w, &presses](int row, int column, bool up) {
    presses.push_back(std::to_string(row) + "," + std::to_string(column) + (up ? " up" : " down"));
    if (w.model.begin_edit()) w.model.set_edit_text(w.model.edit_text() + (up ? "+" : "-"));
  };
  const QRect cell = w.view.cell_rect(2, kEdit);
  platform::ui::PixelRect buttons = platform::ui::browse_button_rect(
      {cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()});
  const QPoint up(buttons.left + buttons.width() / 2, cell.top() + 3);
  const QPoint down(buttons.left + buttons.width() / 2, cell.bottom() - 3);

  // A click on the text part only makes the cell current.
  QTest::mouseClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + 5, cell.center().y()));
  EXPECT_TRUE(presses.empty());
  QTest::mouseClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, up);
  QTest::mouseClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, down);
  EXPECT_EQ(presses, (std::vector<std::string>{"2,1 up", "2,1 down"}));
  auto* editor = qobject_cast<QLineEdit*>(w.view.editor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("X[3]+-"));
  EXPECT_LE(editor->geometry().right(), buttons.left);
  // Return stores the stepped text.
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(w.model.stored_value(2, kEdit), "X[3]+-");
  EXPECT_EQ(w.model.current(), (platform::ui::CellPos{2, kEdit}));
}

// The strongest contrast between `fill` and a pixel of `area` of the image:
// the caption's strokes, if it has any there.
double strongest_contrast(const QImage& image, const QRect& area, const QColor& fill) {
  const auto luminance = [](const QColor& colour) {
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
  };
  double strongest = 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const double one = luminance(image.pixelColor(x, y));
      const double other = luminance(fill);
      strongest = std::max(strongest, (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05));
    }
  }
  return strongest;
}

// A progress cell's caption reads on its bar and on the rest of the cell,
// in a selected row too, whatever grey the program gave its text.
TEST(GridViewTest, AProgressCaptionContrastsWithWhatItIsDrawnOn) {
  GridWindow w;
  CellStyle grey;
  grey.text_colour = Rgb{120, 120, 120};
  grey.value = "50";
  for (int row : {1, 2}) w.model.set_cell_style(row, kProgress, grey);
  w.model.select_rows(2, 2, false);
  const QImage image = w.view.viewport()->grab().toImage();
  const QColor bar = w.view.palette().color(QPalette::Highlight);
  for (int row : {1, 2}) {
    SCOPED_TRACE(row);
    const QRect cell = w.view.cell_rect(row, kProgress);
    const QColor rest = image.pixelColor(cell.right() - 3, cell.top() + 3);
    ASSERT_EQ(image.pixelColor(cell.left() + 3, cell.top() + 3), bar);
    const int middle = cell.left() + cell.width() / 2;
    // Inside the bar, left of the middle; beyond it, right of the middle.
    EXPECT_GE(strongest_contrast(image, QRect(cell.left() + 3, cell.top() + 3, middle - 2 - cell.left() - 3,
                                              cell.height() - 6), bar), 3.0);
    EXPECT_GE(strongest_contrast(image, QRect(middle + 2, cell.top() + 3, cell.right() - 3 - middle - 2,
                                              cell.height() - 6), rest), 3.0);
  }
}

// From an open cell, Shift+Tab ends the edit and moves back a cell whether
// it comes as Backtab or as Tab with Shift.
TEST(GridViewTest, ShiftTabFromAnOpenCellMovesBackEitherWayItComes) {
  for (const Qt::Key key : {Qt::Key_Backtab, Qt::Key_Tab}) {
    GridWindow w;
    w.model.set_value(1, kBrowse, "/data/out/");
    w.double_click(1, kBrowse);
    ASSERT_NE(w.view.editor(), nullptr);
    QTest::keyClick(w.view.editor(), key, Qt::ShiftModifier);
    EXPECT_EQ(w.model.current(), (platform::ui::CellPos{1, kProgress})) << key;
  }
}

TEST(GridViewTest, ARefusedEditShowsTheWarningAndTheOldValueStays) {
  GridWindow w;
  w.model.set_value(1, kBrowse, "/data/out/");
  w.double_click(1, kBrowse);
  auto* editor = qobject_cast<QLineEdit*>(w.view.editor());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(w.boxes.texts(), std::vector<std::string>{platform::ui::kCellCannotBeBlank});
  EXPECT_EQ(w.boxes.shown()[0].icon, platform::ui::BoxIcon::warning);
  EXPECT_EQ(w.model.stored_value(1, kBrowse), "/data/out/");
  ASSERT_EQ(w.view.editor(), editor);
  EXPECT_EQ(editor->text(), QStringLiteral("/data/out/"));
  // The cell stays current: a click elsewhere is refused while the edit is.
  w.model.set_edit_text("");
  w.click(2, kEdit);
  EXPECT_EQ(w.model.current(), (platform::ui::CellPos{1, kBrowse}));
}

TEST(GridViewTest, ATestWindowDrivesEveryCellKind) {
  GridWindow w;
  std::tm when{};
  when.tm_year = 124;
  when.tm_mon = 2;
  when.tm_mday = 7;
  w.model.set_value(1, kDate, platform::ui::date_time_value(when));
  w.model.set_value(1, kProgress, "40");
  {
    platform::ui::LockLifted unlocked(w.model);
    w.model.set_value(1, kStatic, "Not Done");
  }
  CellStyle red;
  red.interior = kRed;
  w.model.set_cell_style(2, kEdit, red);
  w.stores.clear();

  // Edit: typing opens the editor, Enter stores.
  w.click(1, kEdit);
  QTest::keyClick(&w.view, Qt::Key_A);
  ASSERT_NE(w.view.editor(), nullptr);
  QTest::keyClicks(w.view.editor(), QStringLiteral("bc"));
  QTest::keyClick(w.view.editor(), Qt::Key_Return);
  EXPECT_EQ(w.model.stored_value(1, kEdit), "abc");

  // Static text: no editor, nothing stored.
  w.double_click(1, kStatic);
  EXPECT_EQ(w.view.editor(), nullptr);
  EXPECT_EQ(w.model.display_text(1, kStatic), "Not Done");

  // Date-time: shown in the short date form, edited with a date picker.
  EXPECT_EQ(w.model.display_text(1, kDate), "03/07/24");
  w.double_click(1, kDate);
  auto* picker = qobject_cast<QDateTimeEdit*>(w.view.editor());
  ASSERT_NE(picker, nullptr);
  picker->setDate(QDate(2024, 3, 8));
  QTest::keyClick(picker, Qt::Key_Return);
  EXPECT_EQ(w.model.stored_value(1, kDate), "2024-03-08 00:00:00");

  // Progress: the caption with the value.
  EXPECT_EQ(w.model.display_text(1, kProgress), "40 %");
  w.double_click(1, kProgress);
  EXPECT_EQ(w.view.editor(), nullptr);

  // Combo: the choices of the "\n" list; a choice is stored.
  w.double_click(1, kCombo);
  auto* combo = qobject_cast<QComboBox*>(w.view.editor());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(2), QStringLiteral("Average"));
  combo->setCurrentIndex(1);
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_EQ(w.model.stored_value(1, kCombo), "Closest");

  // Check box and browse button: the tests above; here their stores.
  w.click(1, kCheck);
  w.choosers.script_folder("/out/");
  QRect cell = w.view.cell_rect(1, kBrowse);
  platform::ui::PixelRect button = platform::ui::browse_button_rect(
      {cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()});
  QTest::mouseClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(button.left + 2, button.top + 2));
  QTest::keyClick(w.view.editor(), Qt::Key_Return);
  EXPECT_EQ(w.stores.size(), 5u);
  EXPECT_EQ(w.stored_at(kBrowse), std::vector<std::string>{"/out/"});

  // What is drawn: cell colours, the progress bar's filled part.
  QImage image = w.view.viewport()->grab().toImage();
  QPoint grey = w.view.cell_rect(3, kStatic).topLeft() + QPoint(4, 4);
  EXPECT_EQ(image.pixelColor(grey), QColor(192, 192, 192));
  QPoint red_cell = w.view.cell_rect(2, kEdit).topLeft() + QPoint(4, 4);
  EXPECT_EQ(image.pixelColor(red_cell), QColor(255, 50, 50));
  QRect bar = w.view.cell_rect(1, kProgress);
  EXPECT_NE(image.pixelColor(bar.left() + 5, bar.top() + 4), image.pixelColor(bar.right() - 5, bar.top() + 4));
}

// Home and End go to the row's first and last column, with Ctrl to the
// first and the last shown cell; Page Up and Page Down move the current
// cell a page of rows, stopping at the edges.
TEST(GridViewTest, TheMovingKeysReachTheEdgesOfTheGrid) {
  GridWindow w;
  w.model.set_row_count(40);
  w.model.set_rows_hidden(40, 40, true);
  const int page = w.view.verticalScrollBar()->pageStep();
  ASSERT_GT(page, 1);
  struct Case {
    platform::ui::CellPos from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    platform::ui::CellPos to;
  };
  const Case cases[] = {
      {{3, 3}, Qt::Key_Home, Qt::NoModifier, {3, 1}},
      {{3, 3}, Qt::Key_End, Qt::NoModifier, {3, kColumns}},
      {{3, 3}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
      {{3, 3}, Qt::Key_End, Qt::ControlModifier, {39, kColumns}},  // row 40 is hidden
      {{1, 2}, Qt::Key_PageDown, Qt::NoModifier, {1 + page, 2}},
      {{1 + page, 2}, Qt::Key_PageUp, Qt::NoModifier, {1, 2}},
      {{2, 2}, Qt::Key_PageUp, Qt::NoModifier, {1, 2}},
      {{37, 2}, Qt::Key_PageDown, Qt::NoModifier, {39, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString() + " from row " +
                 std::to_string(c.from.row));
    ASSERT_TRUE(w.model.set_current(c.from.row, c.from.column));
    QTest::keyClick(&w.view, c.key, c.modifiers);
    ASSERT_TRUE(w.model.current().has_value());
    EXPECT_EQ(w.model.current()->row, c.to.row);
    EXPECT_EQ(w.model.current()->column, c.to.column);
    EXPECT_FALSE(w.model.editing());
  }
  // The current cell is scrolled into view.
  EXPECT_FALSE(w.view.cell_rect(39, 2).isEmpty());
  EXPECT_TRUE(w.view.viewport()->rect().contains(w.view.cell_rect(39, 2).center()));
}

// In a window with other controls (a settings strip above the grid), Tab
// and Shift+Tab move the grid's current cell; the focus stays in the grid,
// so a Space after them is no click on the strip's check box.
TEST(GridViewTest, TabMovesTheCurrentCellNotTheFocusOutOfTheGrid) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* strip = new QCheckBox(QStringLiteral("Show Absent Values"), &window);
  layout->addWidget(strip);
  GridModel model;
  model.set_column_count(3);
  model.set_row_count(2);
  platform::ui::ScriptedMessageBoxes boxes;
  auto* view = new GridView(model, boxes, &window);
  layout->addWidget(view);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  view->setFocus();
  ASSERT_TRUE(model.set_current(1, 1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view);
  ASSERT_TRUE(model.current().has_value());
  EXPECT_EQ(model.current()->column, 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), view);
  EXPECT_EQ(model.current()->column, 1);
  // Some keyboards deliver Shift+Tab as Tab with Shift.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), view);
  EXPECT_EQ(model.current()->column, 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(strip->isChecked());
}

TEST(GridViewTest, RowHeadersSelectRowsAndTheLayoutFollowsZoomAndHiddenRows) {
  GridWindow w;
  std::vector<int> clicks_ended;
  w.model.hooks().click_ended = [&](int row, int) { clicks_ended.push_back(row); };
  w.click(2, 0);
  QTest::mousePress(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.centre(2, 0));
  QTest::mouseMove(w.view.viewport(), w.centre(4, 0));
  QTest::mouseRelease(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.centre(4, 0));
  EXPECT_EQ(w.model.selected_rows(), (std::vector<RowRange>{{2, 4}}));
  w.click(5, 0, Qt::ControlModifier);
  EXPECT_EQ(w.model.selected_rows(), (std::vector<RowRange>{{2, 5}}));
  EXPECT_EQ(clicks_ended, (std::vector<int>{2, 4, 5}));
  w.click(0, 0);  // the corner toggles the whole table
  EXPECT_FALSE(w.model.has_selected_rows());
  w.click(0, 0);
  EXPECT_EQ(w.model.selected_rows(), (std::vector<RowRange>{{1, 5}}));

  EXPECT_EQ(w.view.cell_rect(1, kEdit).width(), 90);
  w.model.set_zoom(platform::ui::zoomed_in(100));
  EXPECT_EQ(w.view.cell_rect(1, kEdit).width(), 108);
  EXPECT_EQ(w.view.cell_rect(1, kEdit).height(), 24);
  w.model.set_rows_hidden(2, 2, true);
  EXPECT_TRUE(w.view.cell_rect(2, kEdit).isEmpty());
  EXPECT_EQ(w.view.cell_rect(3, kEdit).top(), 2 * 24);
  EXPECT_EQ(w.view.cell_at(w.view.cell_rect(3, kEdit).center())->row, 3);
}

TEST(GridViewTest, DraggingTheFillHandleFillsWhatTheHookAllows) {
  GridWindow w;
  w.model.set_value(1, kEdit, "fill me");
  w.model.hooks().may_fill = [](const platform::ui::CellRange& source, const platform::ui::CellRange& target) {
    return target.column_count() <= source.column_count();
  };
  auto drag_handle = [&](int row, int column) {
    QRect corner = w.view.cell_rect(1, kEdit);
    QPoint handle(corner.right(), corner.bottom());
    QTest::mousePress(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseMove(w.view.viewport(), w.centre(row, column));
    QTest::mouseRelease(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.centre(row, column));
  };
  w.model.select({1, kEdit, 1, kEdit}, false);
  drag_handle(1, kCheck);  // across: wider than the source, refused
  EXPECT_EQ(w.model.stored_value(1, kCheck), "");
  w.model.select({1, kEdit, 1, kEdit}, false);
  drag_handle(3, kEdit);
  EXPECT_EQ(w.model.stored_value(2, kEdit), "fill me");
  EXPECT_EQ(w.model.stored_value(3, kEdit), "fill me");
  EXPECT_EQ(w.model.stored_value(4, kEdit), "");
  EXPECT_EQ(w.model.selection().back(), (platform::ui::CellRange{1, kEdit, 3, kEdit}));
}

TEST(GridViewTest, DraggingAHeaderBorderResizesItsColumnUnderTheLock) {
  GridWindow w;
  ASSERT_TRUE(w.model.read_only_lock());
  // An open editor right of the dragged columns moves with its cell.
  w.double_click(1, kDate);
  ASSERT_NE(w.view.editor(), nullptr);
  struct Case {
    int column;
    int zoom;
    int moved;
    int width;
  };
  const Case cases[] = {
      {kEdit, 100, 30, 120},
      // Drawn pixels are zoomed; the model keeps the width at 100 %.
      {kEdit, 120, 24, 110},
      {0, 100, 20, 110},  // the row headers
      {kStatic, 100, -200, platform::ui::kMinimumColumnWidth},  // read-only
  };
  for (const Case& c : cases) {
    w.model.set_zoom(c.zoom);
    w.model.set_column_width(c.column, 90);
    w.resized.clear();
    int editor_left = w.view.editor()->x();
    // Grabbed a pixel inside the column, so the drag starts at the border.
    QPoint grab = w.border(c.column) - QPoint(1, 0);
    QPoint to = grab + QPoint(c.moved, 0);
    QTest::mousePress(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(w.view.viewport(), to);
    EXPECT_EQ(w.model.column_width(c.column), c.width) << c.column;  // while dragging
    QTest::mouseRelease(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(w.model.column_width(c.column), c.width) << c.column;
    EXPECT_EQ(w.resized, (std::vector<std::pair<int, int>>{{c.column, c.width}})) << c.column;
    EXPECT_EQ(w.view.cell_rect(1, c.column).width(), c.width * c.zoom / 100) << c.column;
    EXPECT_EQ(w.view.editor()->x(), editor_left + w.view.cell_rect(1, c.column).width() - 90 * c.zoom / 100)
        << c.column;
  }
  // Grabbing the border neither selects the column nor ends the edit.
  EXPECT_TRUE(w.model.selection().empty());
  EXPECT_TRUE(w.model.editing());

  // A press and release on the border without a move changes nothing.
  w.resized.clear();
  QTest::mouseClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.border(kEdit));
  EXPECT_TRUE(w.resized.empty());
  EXPECT_TRUE(w.model.selection().empty());
}

TEST(GridViewTest, TheCursorSplitsOverHeaderRowBordersOnly) {
  GridWindow w;
  auto cursor_at = [&](QPoint point) {
    QTest::mouseMove(w.view.viewport(), point);
    return w.view.viewport()->cursor().shape();
  };
  EXPECT_EQ(cursor_at(w.border(kEdit) + QPoint(2, 0)), Qt::SplitHCursor);
  EXPECT_NE(cursor_at(w.centre(0, kEdit)), Qt::SplitHCursor);
  EXPECT_EQ(cursor_at(w.border(0) - QPoint(3, 0)), Qt::SplitHCursor);
  // The same border below the header row is only a cell edge.
  EXPECT_NE(cursor_at(w.border(kEdit) + QPoint(0, 40)), Qt::SplitHCursor);
  // Without a header row there is nothing to grab.
  w.model.set_rows_hidden(0, 0, true);
  EXPECT_NE(cursor_at(QPoint(w.view.cell_rect(1, kEdit).right() + 1, 5)), Qt::SplitHCursor);
}

TEST(GridViewTest, ADoubleClickOnABorderFitsTheWidestShownText) {
  GridWindow w;
  const QString long_path = QStringLiteral("/data/wells/north field/run 12/a name too long for the column.dlis");
  const QString longer = long_path + QStringLiteral("/and longer still in a hidden row");
  w.model.set_value(2, kBrowse, platform::ui::from_qt(long_path));
  w.model.set_value(3, kBrowse, platform::ui::from_qt(longer));
  w.model.set_rows_hidden(3, 3, true);
  CellStyle bold;
  bold.weight = platform::ui::kWeightBold;
  w.model.set_cell_style(2, kBrowse, bold);
  w.model.set_zoom(platform::ui::zoomed_out(100));  // measured at 100 % all the same
  int clicks_ended = 0;
  w.model.hooks().click_ended = [&](int, int) { ++clicks_ended; };

  auto double_click_border = [&](int column) {
    // A double click is a press and release, then the double click and its release.
    QTest::mouseClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.border(column));
    QTest::mouseDClick(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.border(column));
    QTest::mouseRelease(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.border(column));
  };
  double_click_border(kBrowse);
  QFont bold_font = w.view.font();
  bold_font.setBold(true);
  int fitted = platform::ui::fitted_cell_width(QFontMetrics(bold_font).horizontalAdvance(long_path),
                                               CellKind::browse_edit);
  EXPECT_GT(fitted, 90);
  EXPECT_EQ(w.model.column_width(kBrowse), fitted);
  EXPECT_EQ(w.resized, (std::vector<std::pair<int, int>>{{kBrowse, fitted}}));
  EXPECT_EQ(w.view.editor(), nullptr);
  EXPECT_EQ(clicks_ended, 0);  // a resize is no click on the cells

  // A column of short texts narrows to its header's title.
  w.model.set_value(0, kEdit, "Name");
  double_click_border(kEdit);
  EXPECT_EQ(w.model.column_width(kEdit),
            platform::ui::fitted_cell_width(QFontMetrics(w.view.font()).horizontalAdvance(QStringLiteral("Name")),
                                            CellKind::static_text));
}

TEST(GridViewTest, DraggingAHeaderMovesItsColumn) {
  GridWindow w;
  w.model.set_value(1, kCheck, "1");
  QTest::mousePress(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.centre(0, kCheck));
  QTest::mouseMove(w.view.viewport(), w.centre(0, kEdit));
  QTest::mouseRelease(w.view.viewport(), Qt::LeftButton, Qt::NoModifier, w.centre(0, kEdit));
  EXPECT_EQ(w.model.stored_value(1, kEdit), "1");
  EXPECT_EQ(w.model.style(1, kEdit).kind_or_edit(), CellKind::check_box);
  EXPECT_EQ(w.model.selection().back(),
            (platform::ui::CellRange{1, kEdit, w.model.row_count(), kEdit}));
  // A click on a header moves nothing.
  w.click(0, kEdit);
  EXPECT_EQ(w.model.style(1, kEdit).kind_or_edit(), CellKind::check_box);
}

TEST(GridViewTest, EditCommandsGoThroughTheClipboard) {
  GridWindow w;
  w.model.set_value(1, kEdit, "one");
  w.model.set_value(2, kEdit, "two");
  w.model.select({1, kEdit, 2, kEdit}, false);
  w.view.copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one\ntwo\n"));
  w.model.set_current(4, kEdit);
  EXPECT_TRUE(w.view.paste());
  EXPECT_EQ(w.model.stored_value(5, kEdit), "two");
  w.view.cut();
  EXPECT_EQ(w.model.stored_value(1, kEdit), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one\ntwo\n"));
}

TEST(GridViewTest, PrintsTheHeaderLinesAboveTheRows) {
  GridWindow w;
  w.model.set_value(1, kEdit, "first row");
  w.model.set_print_header({"DLIS files and ASCII output files", "Output Style: LAS 2.0"});
  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create("ui-print").ok());
  std::string pdf = folder.path() + "/grid.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  w.view.print(printer);

  FILE* text = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r");
  ASSERT_NE(text, nullptr);
  std::string printed;
  char buffer[4096];
  while (std::size_t got = fread(buffer, 1, sizeof buffer, text)) printed.append(buffer, got);
  if (pclose(text) != 0) GTEST_SKIP() << "pdftotext is not installed";
  // The text comes back with the font's "fi" ligature.
  for (std::size_t at; (at = printed.find("\xEF\xAC\x81")) != std::string::npos;) printed.replace(at, 3, "fi");
  std::size_t title = printed.find("DLIS files and ASCII output files");
  ASSERT_NE(title, std::string::npos) << printed;
  EXPECT_LT(title, printed.find("Output Style: LAS 2.0"));
  EXPECT_LT(printed.find("Output Style: LAS 2.0"), printed.find("first row"));
}

// The first row a printed page shows, by the number in its text; -1 when
// it shows none.
int first_row_on(const std::string& page) {
  const std::size_t at = page.find("row ");
  return at == std::string::npos ? -1 : std::stoi(page.substr(at + 4));
}

// A PDF file makes no copies itself: the grid prints them, collated or
// not, and in reverse order when asked, as a printer would put them out.
TEST(GridViewTest, PrintsCopiesAndPageOrderAsThePrintDialogLeftThem) {
  GridWindow w;
  w.model.set_row_count(120);
  for (int row = 1; row <= 120; ++row) w.model.set_value(row, kEdit, "row " + std::to_string(row));
  w.model.set_print_header({"Rows"});
  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create("ui-print").ok());
  const std::string pdf = folder.path() + "/grid.pdf";
  auto print = [&](int copies, bool collate, QPrinter::PageOrder order) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setPageOrder(order);
    w.view.print(printer);
    std::vector<int> firsts;
    for (const std::string& page :
         platform::ui::test_support::pdf_page_texts(pdf).value_or(std::vector<std::string>{}))
      firsts.push_back(first_row_on(page));
    return firsts;
  };
  const std::vector<int> once = print(1, true, QPrinter::FirstPageFirst);
  if (once.empty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(once.size(), 3u);
  ASSERT_EQ(once[0], 1);
  const int p1 = once[0], p2 = once[1], p3 = once[2];
  EXPECT_EQ(print(2, true, QPrinter::FirstPageFirst), (std::vector<int>{p1, p2, p3, p1, p2, p3}));
  EXPECT_EQ(print(2, false, QPrinter::LastPageFirst), (std::vector<int>{p3, p3, p2, p2, p1, p1}));
}

}  // namespace
