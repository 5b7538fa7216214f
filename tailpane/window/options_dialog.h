#pragma once
// The options sheet: the Update page (interval, scrolling to the end) and
// the Search page (case, regular expressions and their syntax preset).

#include <functional>
#include <optional>

#include "platform/ui/dialog.h"
#include "platform/ui/message_boxes.h"
#include "tailpane/main_frame.h"

class QIcon;

namespace tailpane {

namespace option_ids {
inline constexpr int kAutoScroll = 1001;
inline constexpr int kInterval = 1002;
inline constexpr int kCaseSensitive = 1011;
inline constexpr int kRegularExpression = 1012;
inline constexpr int kSyntax = 1013;
}  // namespace option_ids

class OptionsDialog {
 public:
  // F1 in the sheet asks `help` for the context of the page shown.
  OptionsDialog(const OptionsValues& current, platform::ui::MessageBoxes& boxes, const QIcon& icon,
                std::function<void(unsigned long context)> help, QWidget* owner = nullptr);

  platform::ui::Dialog& dialog() { return dialog_; }
  // The controls' values; the interval is the one OK accepted.
  OptionsValues values() const;
  // Shows the sheet; the values when OK closed it.
  std::optional<OptionsValues> run();

 private:
  void show_syntax_list();

  platform::ui::Dialog dialog_;
  platform::ui::MessageBoxes& boxes_;
  int interval_;
};

}  // namespace tailpane
