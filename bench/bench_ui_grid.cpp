// Fills a grid of 10,000 rows by 10 columns with redraws held, shows it on
// the offscreen platform and draws it once; prints the time and its ratio to
// the same work done with Qt's own item model and table view in this run.
// The window layer's aim: under a second.
//
//   bench_ui_grid [rows]     (default 10000)

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_arguments.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/message_boxes.h"

namespace {

// Times the same job on two widget stacks and compares them. Both fill functions start the clock
// before building their model and view, write the same cell texts, then resize, show, repaint and
// drain events, so each figure covers construction, filling and the first drawing. The reference
// runs first and the grid second, under the one QApplication that widgets need before they are
// built.
constexpr int kColumns = 10;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string cell_text(int row, int column) {
  return "R" + std::to_string(row) + " C" + std::to_string(column);
}

double fill_and_show_grid(int rows) {
  Clock::time_point start = Clock::now();
  platform::ui::GridModel model;
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::GridView view(model, boxes);
  {
    // Both guards live only in this block, so they are released before the view is shown but still
    // within the measured time.
    platform::ui::RedrawHold held(model);
    platform::ui::UndoOff quiet(model);
    model.set_column_count(kColumns);
    model.set_row_count(rows);
    for (int column = 1; column <= kColumns; ++column) {
      platform::ui::CellStyle style;
      style.kind = column % 2 ? platform::ui::CellKind::edit : platform::ui::CellKind::static_text;
      model.update_column_base(column, style);
      model.set_column_width(column, 80);
      // Row 0 takes the headings and cells count from 1, so the last cell of a default run is row
      // 10000, column 10.
      model.set_value(0, column, "Column " + std::to_string(column));
    }
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= kColumns; ++column) model.set_value(row, column, cell_text(row, column));
    }
  }
  view.resize(1000, 700);
  view.show();
  // repaint() draws at once, where update() would only queue the drawing; processEvents() then
  // handles what is still pending.
  view.viewport()->repaint();
  QApplication::processEvents();
  return seconds_since(start);
}

double fill_and_show_reference(int rows) {
  Clock::time_point start = Clock::now();
  QStandardItemModel model(rows, kColumns);
  QTableView view;
  for (int column = 0; column < kColumns; ++column) {
    model.setHorizontalHeaderItem(column, new QStandardItem(QStringLiteral("Column %1").arg(column + 1)));
  }
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // The model takes ownership of the items. Its indexes start at 0, hence the + 1 that gives
      // both grids equal texts.
      model.setItem(row, column, new QStandardItem(QString::fromStdString(cell_text(row + 1, column + 1))));
    }
  }
  view.setModel(&model);
  view.resize(1000, 700);
  view.show();
  view.viewport()->repaint();
  QApplication::processEvents();
  return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a platform already set in the environment. This must precede the
  // QApplication, which reads the variable when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const bench::Arguments arguments(argc, argv, "usage: bench_ui_grid [rows]     (default 10000)\n", 1);
  const unsigned long asked = arguments.number(0, 10000);
  // The upper limit also keeps the cast to int in range.
  if (asked == 0 || asked > 100000000) arguments.refuse("rows from 1 to 100000000");
  const int rows = static_cast<int>(asked);
  QApplication application(argc, argv);
  double reference = fill_and_show_reference(rows);
  double grid = fill_and_show_grid(rows);
  std::printf("grid %d x %d filled with redraws held and shown: %.3f s\n", rows, kColumns, grid);
  std::printf("reference (Qt item model and table view, same cells): %.3f s\n", reference);
  std::printf("ratio grid / reference: %.2f\n", reference > 0 ? grid / reference : 0.0);
  return 0;
}
