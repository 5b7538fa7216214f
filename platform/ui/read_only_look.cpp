#include "platform/ui/read_only_look.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// The relative luminance of a colour, 0 (black) to 1 (white).
double luminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

}  // namespace

double contrast(const QColor& one, const QColor& other) {
  const double light = std::max(luminance(one), luminance(other));
  const double dark = std::min(luminance(one), luminance(other));
  return (light + 0.05) / (dark + 0.05);
}

QColor readable_on(const QColor& fill, const QColor& text) {
  constexpr double kReadable = 4.5;
  if (contrast(text, fill) >= kReadable) return text;
  return contrast(Qt::black, fill) >= contrast(Qt::white, fill) ? QColor(Qt::black)
                                                                : QColor(Qt::white);
}

void show_read_only(QWidget& editor, bool read_only, const QColor& ground, const QColor& ink) {
  if (!read_only) {
    // A palette that sets nothing gives the editor back the one it inherits.
    editor.setPalette(QPalette());
    return;
  }
  QPalette look =
      editor.parentWidget() != nullptr ? editor.parentWidget()->palette() : QApplication::palette();
  const QColor text = readable_on(ground, ink);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
      look.setColor(group, role, ground);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
      look.setColor(group, role, text);
  }
  editor.setPalette(look);
  // A line only read (a path, most often) shows its start, the folder, as
  // it is shown where it cannot be opened; its cursor at the end, where
  // setting a text leaves it, would show the end alone.
  if (auto* line = qobject_cast<QLineEdit*>(&editor)) line->setCursorPosition(0);
}

void show_read_only(QWidget& editor, bool read_only) {
  const QPalette face =
      editor.parentWidget() != nullptr ? editor.parentWidget()->palette() : QApplication::palette();
  show_read_only(editor, read_only, face.color(QPalette::Active, QPalette::Window),
                 face.color(QPalette::Active, QPalette::WindowText));
}

}  // namespace platform::ui
