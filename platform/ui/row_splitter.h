#pragma once
// A window split into rows (a settings strip above a grid, say), each row
// with its height and a minimum the user cannot drag it below.

#include <QtWidgets/QSplitter>

#include <vector>

namespace platform::ui {

class RowSplitter : public QSplitter {
 public:
  RowSplitter(const std::vector<QWidget*>& rows, QWidget* parent = nullptr);

  void set_row_height(int row, int height, int minimum);
  int row_height(int row) const;
};

}  // namespace platform::ui
