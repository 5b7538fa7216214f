/*
 * Answers boxes from a queue, oldest answer first, and keeps a record of what was shown for a test
 * to read afterwards.
 */
#include "platform/ui/message_boxes.h"

namespace platform::ui {

BoxAnswer default_answer(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::yes_no:
    case BoxButtons::yes_no_cancel:
      return BoxAnswer::yes;
    case BoxButtons::retry_cancel:
      return BoxAnswer::retry;
    default:
      return BoxAnswer::ok;
  }
}

std::vector<std::string> ScriptedMessageBoxes::texts() const {
  std::vector<std::string> texts;
  for (const Shown& box : shown_) texts.push_back(box.text);
  return texts;
}

BoxAnswer ScriptedMessageBoxes::show(const std::string& text, const std::string& caption,
                                     BoxButtons buttons, BoxIcon icon) {
  shown_.push_back({text, caption, buttons, icon});
  if (answers_.empty()) return default_answer(buttons);
  // A scripted answer is not checked against the buttons: a scripted retry is returned even for a
  // yes_no box.
  BoxAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace platform::ui
