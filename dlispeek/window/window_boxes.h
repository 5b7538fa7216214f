#pragma once
// The window program's message boxes: Qt's boxes, shown over the main window
// (centred on it, modal to it) once it is made. The application takes its
// boxes before the window exists, so the window is given to them after.
// Names from the user's files in a box's lines show their control bytes
// escaped (ShownLines).

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include "platform/ui/message_boxes.h"

class WindowBoxes final : public platform::ui::MessageBoxes {
 public:
  // The window the boxes are shown over; null, or once the window is gone:
  // none (the screen's centre).
  void ShowOver(QWidget* window) { window_ = window; }

  platform::ui::BoxAnswer show(const std::string& text, const std::string& caption, platform::ui::BoxButtons buttons,
                               platform::ui::BoxIcon icon) override;
  platform::ui::BoxAnswer show_preferring(const std::string& text, const std::string& caption,
                                          platform::ui::BoxButtons buttons, platform::ui::BoxIcon icon,
                                          platform::ui::BoxAnswer preferred) override;

 private:
  QPointer<QWidget> window_;
};
