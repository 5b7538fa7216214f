#pragma once
// Message boxes that answer as a test says and write down what they were
// shown.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "converters/shell/user_prompts.h"

namespace converters::test_support {

struct ShownPrompt {
  std::string text;
  std::string caption;  // empty for a Yes/No question
  PromptIcon icon;
  bool question;
};

class FakePrompts : public UserPrompts {
 public:
  // The answers of the next questions, in order; a question beyond them
  // answers No.
  void answer(std::initializer_list<bool> yes) { answers_.insert(answers_.end(), yes); }

  void show_message(std::string_view text, std::string_view caption, PromptIcon icon) override {
    shown.push_back({std::string(text), std::string(caption), icon, false});
  }
  bool ask_yes_no(std::string_view text, PromptIcon icon) override {
    shown.push_back({std::string(text), {}, icon, true});
    if (answers_.empty()) return false;
    bool yes = answers_.front();
    answers_.pop_front();
    return yes;
  }

  std::vector<ShownPrompt> shown;

 private:
  std::deque<bool> answers_;
};

}  // namespace converters::test_support
