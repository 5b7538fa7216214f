/*
 * Sizes and places a form by the screen it is on, and fits a grid's columns to what they hold.
 */
#include "lasvet/window/form_routines.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWidget>

#include "lasvet/frontend/certify_window.h"
#include "lasvet/frontend/frontend_texts.h"
#include "platform/ui/qt_text.h"

namespace lasvet {

namespace {

// Null when the program has no screen at all; both callers check for it.
QScreen* screenOf(QWidget& form) {
  QScreen* screen = form.screen();
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

void setFormFonts(QWidget& form) {
  const QScreen* screen = screenOf(form);
  const int size = formFontSize(screen != nullptr ? screen->geometry().width() : 0);
  QFont font(platform::ui::to_qt(std::string(frontend_texts::kGridFontName)), size);
  form.setFont(font);
  // Set on each descendant at any depth, since a font given to a child itself wins over the
  // form's.
  for (QWidget* control : form.findChildren<QWidget*>()) control->setFont(font);
}

void centerForm(QWidget& form) {
  const QScreen* screen = screenOf(form);
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  // The frame's size, so that title bar and borders count: 800 wide on a screen 1920 wide at x 0
  // goes to 960 - 400 = 560.
  const QSize size = form.frameGeometry().size();
  form.move(area.x() + area.width() / 2 - size.width() / 2, area.y() + area.height() / 2 - size.height() / 2);
}

void autoSizeGrid(QTreeWidget& grid) {
  for (int column = 0; column < grid.columnCount(); ++column) grid.resizeColumnToContents(column);
}

}  // namespace lasvet
