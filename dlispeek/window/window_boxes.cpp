/*
 * Hands each box to Qt over the window held at that moment, with the text passed through
 * ShownLines first and the caption as given.
 */
#include "dlispeek/window/window_boxes.h"

#include "dlispeek/window/shown_text.h"
#include "platform/ui/qt_dialog_services.h"

platform::ui::BoxAnswer WindowBoxes::show(const std::string& text, const std::string& caption,
                                          platform::ui::BoxButtons buttons, platform::ui::BoxIcon icon) {
  // Made anew for each call, so a window set or destroyed since the last box is noticed.
  return platform::ui::QtMessageBoxes(window_).show(ShownLines(text), caption, buttons, icon);
}

platform::ui::BoxAnswer WindowBoxes::show_preferring(const std::string& text, const std::string& caption,
                                                     platform::ui::BoxButtons buttons, platform::ui::BoxIcon icon,
                                                     platform::ui::BoxAnswer preferred) {
  return platform::ui::QtMessageBoxes(window_).show_preferring(ShownLines(text), caption, buttons, icon, preferred);
}
