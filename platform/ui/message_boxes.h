#pragma once
// Message boxes, as an interface: the window programs ask through it, the Qt
// implementation (qt_dialog_services.h) shows a box, and tests script the
// answers with ScriptedMessageBoxes.

#include <deque>
#include <string>
#include <vector>

namespace platform::ui {

enum class BoxIcon { none, warning, question, information, critical };
enum class BoxButtons { ok, ok_cancel, yes_no, yes_no_cancel, retry_cancel };
enum class BoxAnswer { ok, cancel, yes, no, retry };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // An empty caption shows the program's title.
  virtual BoxAnswer show(const std::string& text, const std::string& caption, BoxButtons buttons,
                         BoxIcon icon) = 0;
  // The box with `preferred`, one of its buttons, as the answer that Enter
  // gives (show() prefers the first button). Boxes that show no preferred
  // button answer as show() does (inline: the interface stays header-only
  // for the code that only asks through it).
  virtual BoxAnswer show_preferring(const std::string& text, const std::string& caption,
                                    BoxButtons buttons, BoxIcon icon, BoxAnswer /*preferred*/) {
    return show(text, caption, buttons, icon);
  }

  // The programs' common forms: a warning with OK, a plain box with OK, a
  // Yes/No question.
  void warn(const std::string& text) { show(text, std::string(), BoxButtons::ok, BoxIcon::warning); }
  void tell(const std::string& text) { show(text, std::string(), BoxButtons::ok, BoxIcon::none); }
  BoxAnswer ask(const std::string& text) {
    return show(text, std::string(), BoxButtons::yes_no, BoxIcon::question);
  }
};

// The first button's answer: OK, Yes or Retry.
BoxAnswer default_answer(BoxButtons buttons);

// Records every box and answers from a script; an empty script answers with
// the box's first button.
class ScriptedMessageBoxes : public MessageBoxes {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    BoxButtons buttons;
    BoxIcon icon;
  };

  void script(BoxAnswer answer) { answers_.push_back(answer); }
  const std::vector<Shown>& shown() const { return shown_; }
  std::vector<std::string> texts() const;

  BoxAnswer show(const std::string& text, const std::string& caption, BoxButtons buttons,
                 BoxIcon icon) override;

 private:
  std::deque<BoxAnswer> answers_;
  std::vector<Shown> shown_;
};

}  // namespace platform::ui
