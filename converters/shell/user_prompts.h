#pragma once
// Message boxes, as the program-shell pieces and the tape module ask them.
//
// The pieces hold no window code: a window program hands them its message
// boxes through this interface (platform/ui's boxes in the programs, a
// scripted fake in tests). A batch run never asks; it prints instead.

#include <string_view>

namespace converters {

enum class PromptIcon { none, warning, question, information };

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;

  // A box with OK. An empty caption means the program's title.
  virtual void show_message(std::string_view text, std::string_view caption, PromptIcon icon) = 0;
  // A box with Yes and No under the program's title; true for Yes.
  virtual bool ask_yes_no(std::string_view text, PromptIcon icon) = 0;
};

}  // namespace converters
