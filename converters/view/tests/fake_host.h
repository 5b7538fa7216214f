#pragma once
// A converter window for the views' tests: the boxes and choosers answer
// from scripts, the dialogs through the test's functions (none: cancelled),
// the status bar and progress are recorded, and the conversion loop's wait
// runs the calls posted to the window until it is woken, as the window's
// events would.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "converters/view/alias_info_dialog.h"
#include "converters/view/options_dialog.h"
#include "converters/view/select_tape_dialog.h"
#include "converters/view/startup_dialog.h"
#include "converters/view/view_host.h"

namespace converters_test {

class FakeHost : public converters::ViewHost {
 public:
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScriptedFileChoosers choosers;
  platform::ui::SilentHelp help;
  std::map<int, std::string> panes;
  std::vector<std::string> pane0_history;
  int progress_steps = 0;
  bool progress_shown = false;

  // The dialogs: work the model as the user would and answer OK (true).
  std::function<bool(converters::COptionsDlg&)> options;
  std::function<bool(converters::CSelectTapeDlg&)> select_tape;
  std::function<bool(converters::CStartupDlg&)> startup;
  std::vector<converters::CAliasInfoDlg> alias_infos;
  int options_shown = 0;
  // Run at the start of every wait of the conversion loop (the user's
  // Stop or Abort, a look at the commands while a row converts).
  std::function<void()> while_waiting;

  platform::ui::MessageBoxes& Boxes() override { return boxes; }
  platform::ui::FileChoosers& Choosers() override { return choosers; }
  platform::ui::HelpService& Help() override { return help; }
  void SetPaneText(int pane, const std::string& text) override {
    panes[pane] = text;
    if (pane == 0) pane0_history.push_back(text);
  }
  void Redraw() override {}
  void SetWaitCursor(bool) override {}
  void BeginProgress(int, int) override { progress_shown = true; }
  void StepProgress() override { ++progress_steps; }
  void EndProgress() override { progress_shown = false; }
  bool RunOptionsDialog(converters::COptionsDlg& dialog) override {
    ++options_shown;
    dialog.OnInitDialog();
    return options && options(dialog);
  }
  bool RunSelectTapeDialog(converters::CSelectTapeDlg& dialog) override {
    return dialog.OnInitDialog() && select_tape && select_tape(dialog);
  }
  void RunAliasInfoDialog(converters::CAliasInfoDlg& dialog) override {
    alias_infos.push_back(dialog);
  }
  bool RunStartupDialog(converters::CStartupDlg& dialog) override {
    return startup && startup(dialog);
  }

  converters::LoopWake RunLocalLoop() override {
    {
      std::lock_guard lock(mutex_);
      in_loop_ = true;
      woken_ = false;
    }
    if (while_waiting) while_waiting();
    for (;;) {
      std::function<void()> call;
      {
        std::unique_lock lock(mutex_);
        posted_.wait(lock, [this] { return woken_ || !calls_.empty(); });
        if (woken_) {
          in_loop_ = false;
          return wake_;
        }
        call = std::move(calls_.front());
        calls_.pop_front();
      }
      call();
    }
  }
  void Wake(converters::LoopWake why) override {
    std::lock_guard lock(mutex_);
    if (!in_loop_) return;
    woken_ = true;
    wake_ = why;
    posted_.notify_all();
  }
  void PostToWindow(std::function<void()> call) override {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    posted_.notify_all();
  }
  void CloseMainWindowLater() override {}
  void UpdateCommandStates() override {}

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> calls_;
  bool in_loop_ = false;
  bool woken_ = false;
  converters::LoopWake wake_ = converters::LoopWake::message;
};

}  // namespace converters_test
