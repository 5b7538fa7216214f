#pragma once
// The Find dialog over the views: plain text, up or down, with or without
// letter case. It stays open while the user works in the views.

#include <functional>
#include <string>

#include "platform/ui/dialog.h"

namespace tailpane {

namespace find_ids {
inline constexpr int kWhat = 1152;
inline constexpr int kMatchCase = 1041;
inline constexpr int kUp = 1056;
inline constexpr int kDown = 1057;
}  // namespace find_ids

class FindDialog {
 public:
  using Search = std::function<void(const std::string& what, bool forward, bool case_sensitive)>;
  // F1 in the dialog asks `help` for the dialog's context.
  FindDialog(Search search, std::function<void(unsigned long context)> help,
             QWidget* owner = nullptr);

  platform::ui::Dialog& dialog() { return dialog_; }
  // Shows the dialog with the text to find filled in.
  void open(const std::string& what);

 private:
  platform::ui::Dialog dialog_;
  Search search_;
};

}  // namespace tailpane
