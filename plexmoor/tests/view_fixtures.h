#pragma once
// The window around the tabs' and the frame's logic, for tests: it records
// boxes, status texts, the wait cursor, panes, timers, the scan's bar, the
// dialogs, tabs, help and clipboard, answers from scripts, and runs the
// local loop of a wait for a worker as a wait for the worker's wake-up (no
// events, no display). A test can act while the window waits (the user's
// Abort) or when a status text appears.

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "plexmoor/frame_window.h"
#include "plexmoor/pack_view.h"
#include "plexmoor/plexmoor_texts.h"
#include "plexmoor/tests/lis_fixtures.h"
#include "plexmoor/unpack_view.h"

namespace plexmoor::test {

class RecordingWindow : public FrameWindow {
 public:
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScriptedFileChoosers choosers;
  std::vector<std::string> statusTexts;
  std::vector<bool> waitCursor;
  std::vector<std::array<std::string, 4>> panes;
  // Timer ids, started (true) and killed (false), in order.
  std::vector<std::pair<int, bool>> timers;
  // On the window thread: when the status bar shows a text, and each time
  // the window is about to wait for a worker.
  std::function<void(const std::string&)> onStatusText;
  std::function<void()> duringWait;
  // On the scan's worker, with each event of the scan's bar.
  std::function<void(ScanBarEvent)> onScanBar;
  // The dialogs answer through these (Cancel without one) and are kept
  // as they were shown.
  std::function<bool(OptionsValues&)> onOptions;
  std::function<bool(SelectTapeValues&)> onSelectTape;
  std::function<bool(StartupValues&)> onStartup;
  std::vector<OptionsValues> optionsShown;
  std::vector<SelectTapeValues> tapeChoosersShown;
  std::vector<StartupValues> startupShown;
  std::vector<FileProperties> propertiesShown;
  std::vector<int> tabsShown;
  int aboutShown = 0;
  int closeRequests = 0;
  std::string clipboard;
  std::map<int, bool> hiddenBars;
  platform::ui::SilentHelp help;

  platform::ui::MessageBoxes& Boxes() override { return boxes; }
  platform::ui::FileChoosers& Choosers() override { return choosers; }
  void SetStatusText(const std::string& text) override {
    statusTexts.push_back(text);
    if (onStatusText) onStatusText(text);
  }
  void SetOptionPanes(const std::string& format, const std::string& scan, const std::string& filter,
                      const std::string& output) override {
    panes.push_back({format, scan, filter, output});
  }
  void SetWaitCursor(bool on) override { waitCursor.push_back(on); }
  void StartTimer(int id, int) override { timers.emplace_back(id, true); }
  void KillTimer(int id) override { timers.emplace_back(id, false); }

  void RunUntilWoken() override {
    if (duringWait) duringWait();
    std::unique_lock<std::mutex> lock(mutex_);
    woken_.wait(lock, [this] { return wakes_ > consumed_; });
    consumed_ = wakes_;
  }
  void Wake() override {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++wakes_;
    woken_.notify_all();
  }
  void ScanBar(ScanBarEvent event) override {
    if (onScanBar) onScanBar(event);
    const std::lock_guard<std::mutex> lock(mutex_);
    scanBar_.push_back(event);
  }
  bool RunOptionsDialog(OptionsValues& values) override {
    optionsShown.push_back(values);
    return onOptions && onOptions(values);
  }
  bool RunSelectTapeDialog(SelectTapeValues& values) override {
    tapeChoosersShown.push_back(values);
    return onSelectTape && onSelectTape(values);
  }
  void ShowFileProperties(const FileProperties& properties) override {
    propertiesShown.push_back(properties);
  }
  void ShowTab(int tab) override { tabsShown.push_back(tab); }
  bool RunStartupDialog(StartupValues& values) override {
    startupShown.push_back(values);
    return onStartup && onStartup(values);
  }
  void ShowAboutBox() override { ++aboutShown; }
  platform::ui::HelpService& Help() override { return help; }
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  bool IsBarShown(int command) override { return !hiddenBars[command]; }
  void ShowBar(int command, bool shown) override { hiddenBars[command] = !shown; }
  void CloseWindow() override { ++closeRequests; }

  std::vector<ScanBarEvent> scan_bar() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return scanBar_;
  }
  // Waits, woken by Wake, until `done` holds (a worker left after an abort
  // ends on its own).
  void wait_until(const std::function<bool()>& done) {
    std::unique_lock<std::mutex> lock(mutex_);
    woken_.wait(lock, done);
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  long wakes_ = 0;
  long consumed_ = 0;
  std::vector<ScanBarEvent> scanBar_;
};

// The two tabs on the test's application, and a window that records.
class ViewTest : public LisTest {
 protected:
  ViewTest() {
    pack_.SetPartner(&unpack_);
    unpack_.SetPartner(&pack_);
    // Every disk has room.
    app_.SetFreeSpaceQuery([](const std::string&, uint64_t& bytes) {
      bytes = uint64_t{1} << 40;
      return platform::FileStatus{};
    });
  }

  // The row's cell in a view's column, as the grid shows it.
  static std::string cell(const CBaseView& view, int row, int id) {
    return view.Grid().value(row, view.FindColumnById(id));
  }
  static int32_t status_of(const CBaseView& view, int row) {
    return view.GetRowItemPtr(row)->status.load();
  }
  static std::string status_text(const CBaseView& view, int row) { return cell(view, row, 12); }
  // Selects rows one range each, in the order given.
  static void select(CBaseView& view, const std::vector<int>& rows) {
    view.Grid().clear_selection();
    for (const int row : rows) view.Grid().select_rows(row, row, true);
  }

  RecordingWindow window_;
  CPackView pack_{app_, window_};
  CUnpackView unpack_{app_, window_};
};

}  // namespace plexmoor::test
