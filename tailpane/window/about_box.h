#pragma once
// The About box: the program's picture turning through sixteen frames,
// the product, its version and build, and the title.

#include <functional>

#include "platform/ui/dialog.h"
#include "platform/ui/timer_set.h"
#include "tailpane/viewer_build.h"

namespace tailpane {

namespace about_ids {
inline constexpr int kPicture = 1003;
inline constexpr int kProduct = 1016;
inline constexpr int kBuild = 1018;
inline constexpr int kTitle = 1020;
inline constexpr int kFrameTimer = 2;
inline constexpr int kFrameMilliseconds = 100;
}  // namespace about_ids

class AboutBox {
 public:
  // F1 in the box asks `help` for the box's context.
  AboutBox(Build build, std::function<void(unsigned long context)> help, QWidget* owner = nullptr);

  platform::ui::Dialog& dialog() { return dialog_; }
  int frame() const { return frame_; }
  // Timer 2's tick: the next frame, the first after the sixteenth.
  void next_frame();
  void run() { dialog_.exec(); }

 private:
  platform::ui::Dialog dialog_;
  platform::ui::TimerSet timers_;
  int frame_ = 0;
};

}  // namespace tailpane
