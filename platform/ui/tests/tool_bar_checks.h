#pragma once
// For window tests: a tool bar whose every button shows a picture (a
// button without one shows its text).

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace platform::ui::test_support {

// Fails the test for each button without a picture; the count of buttons.
inline int expect_pictures_on_every_button(const QToolBar& tool_bar) {
  int buttons = 0;
  for (QAction* item : tool_bar.actions()) {
    if (item->isSeparator()) continue;
    ++buttons;
    EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
  }
  return buttons;
}

}  // namespace platform::ui::test_support
