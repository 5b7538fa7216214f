#pragma once
// For window tests: a tool bar whose every button shows a picture (a
// button without one shows its text), and looks greyed when it is.

#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>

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

// How far the picture of `icon` in `mode` stands out from the background it
// is laid on: the mean difference of a pixel's grey level from the
// background's (0 to 255).
inline double picture_contrast(const QIcon& icon, QIcon::Mode mode, const QColor& background) {
  constexpr int kSide = 24;
  QImage image(kSide, kSide, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  painter.drawPixmap(0, 0, icon.pixmap(kSide, mode));
  painter.end();
  double total = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) total += std::abs(qGray(image.pixel(x, y)) - qGray(background.rgb()));
  }
  return total / (kSide * kSide);
}

// Fails the test for each button whose disabled picture stands out from the
// bar more than half as much as its normal one: it would not look greyed.
inline void expect_a_greyed_look_on_every_button(const QToolBar& tool_bar) {
  const QColor background = tool_bar.palette().color(QPalette::Button);
  for (QAction* item : tool_bar.actions()) {
    if (item->isSeparator() || item->icon().isNull()) continue;
    EXPECT_LT(picture_contrast(item->icon(), QIcon::Disabled, background),
              picture_contrast(item->icon(), QIcon::Normal, background) / 2)
        << item->text().toStdString();
  }
}

}  // namespace platform::ui::test_support
