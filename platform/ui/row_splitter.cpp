#include "platform/ui/row_splitter.h"

namespace platform::ui {

RowSplitter::RowSplitter(const std::vector<QWidget*>& rows, QWidget* parent)
    : QSplitter(Qt::Vertical, parent) {
  setChildrenCollapsible(false);
  for (QWidget* row : rows) addWidget(row);
}

void RowSplitter::set_row_height(int row, int height, int minimum) {
  if (row < 0 || row >= count()) return;
  widget(row)->setMinimumHeight(minimum);
  // The splitter shares out any height its rows do not add up to, so the
  // row's neighbour takes what the row gives up or gains.
  QList<int> heights = sizes();
  if (count() > 1) heights[row + 1 < count() ? row + 1 : row - 1] += heights[row] - height;
  heights[row] = height;
  setSizes(heights);
}

int RowSplitter::row_height(int row) const {
  QList<int> heights = sizes();
  return row >= 0 && row < heights.size() ? heights[row] : 0;
}

}  // namespace platform::ui
